// The Command Log: real runs of both tools through the backends end up in it
// as lines a person can paste into a terminal, and the window shows and
// copies them.
#include "FakeTool.h"
#include "WindowHarness.h"

#include "model/CommandLogFeed.h"
#include "git/GitTool.h"
#include "mercurial/MercurialTool.h"
#include "model/VersionControl.h"
#include "process/CommandLog.h"
#include "process/ToolRunner.h"
#include "ui/CommandLogModel.h"
#include "ui/CommandLogWindow.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QtConcurrent>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace tillery;

Q_DECLARE_METATYPE(CommandOutcome)

namespace {

enum class Action { resolveParent, pullFromMissingRemote, cloneWithPassword, cancelledPull };

quint64 newestSequence()
{
    const QList<CommandLogEntry> entries = CommandLog::shared().entriesAfter(0);
    return entries.isEmpty() ? 0 : entries.last().sequence;
}

struct ShellRun {
    QByteArray output;
    int status = -1;
};

// The copied line, run by a shell as a person would paste it.
ShellRun runInShell(const QString &line)
{
    QProcess shell;
    shell.start(u"sh"_s, {u"-c"_s, line});
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    return {shell.readAllStandardOutput(), shell.exitCode()};
}

// Counts the calls posted to an object.
class PostedCalls final : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::MetaCall;
        return false;
    }
    int count = 0;
};

} // namespace

class CommandLogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    // A backend action's newest log entry: where it ran, how it ended, that no
    // password shows, and that the line repeats what happened.
    void actionsAreLogged_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("shown");
        test::addRowsForBothKinds("read", [](QTestData &row) { row << Action::resolveParent << QString(); });
        test::addRowsForBothKinds("pull from a missing remote",
                                  [](QTestData &row) { row << Action::pullFromMissingRemote << u"pull"_s; });
        test::addRowsForBothKinds("clone with a password", [](QTestData &row) {
            row << Action::cloneWithPassword << u"https://ann:***@127.0.0.1:1/r"_s;
        });
        test::addRowsForBothKinds("cancelled", [](QTestData &row) { row << Action::cancelledPull << u"pull"_s; });
    }
    void actionsAreLogged()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(Action, action);
        QFETCH(QString, shown);
        const std::unique_ptr<test::RepositoryFixture> repository = test::makeFixture(kind);
        repository->write(u"a.txt"_s, "one\n"_ba);
        repository->commitAll(u"first"_s);
        const VersionControl &backend = repository->backend();
        const QTemporaryDir elsewhere;
        const bool mercurial = kind == RepositoryKind::mercurial;
        const quint64 before = newestSequence();
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
        std::optional<QString> resolved;

        switch (action) {
        case Action::resolveParent:
            resolved = backend.resolveChangeset(repository->path(), mercurial ? u"."_s : u"HEAD"_s);
            QCOMPARE(resolved, repository->parentNode());
            break;
        case Action::pullFromMissingRemote:
            backend.setRemoteAddress(repository->path(), elsewhere.filePath(u"missing"_s));
            QVERIFY(test::failureOf([&] { backend.pull(repository->path()); }) != u"(no failure)");
            break;
        case Action::cloneWithPassword:
            QVERIFY(test::failureOf(
                        [&] { backend.clone(u"https://ann:secret@127.0.0.1:1/r"_s, elsewhere.filePath(u"clone"_s)); })
                    != u"(no failure)");
            break;
        case Action::cancelledPull: {
            backend.setRemoteAddress(repository->path(), elsewhere.path());
            const QString started = elsewhere.filePath(u"started"_s);
            const test::FakeTool tool(test::running(test::interceptedBody(
                kind, "pull",
                "touch '" + started.toUtf8() + "'; " + test::waitForFile(elsewhere.filePath(u"never"_s)))));
            const test::ScopedEnvironmentVariable pointed(test::toolVariable(kind), tool.path().toUtf8());
            std::atomic<bool> stop = false;
            QFuture<QString> pulling = QtConcurrent::run([&] {
                return test::failureOf([&] {
                    RunControl control;
                    control.isCancelled = [&stop] { return stop.load(); };
                    backend.pull(repository->path(), control);
                });
            });
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 20000);
            stop = true;
            QCOMPARE(pulling.result(), CancellationFailure().description());
            break;
        }
        }

        const QList<CommandLogEntry> entries = CommandLog::shared().entriesAfter(before);
        QVERIFY(!entries.isEmpty());
        for (const CommandLogEntry &entry : entries)
            QVERIFY2(!repeatableCommandText(entry).contains(u"secret"_s), qPrintable(repeatableCommandText(entry)));
        const CommandLogEntry &entry = entries.last();
        const QString line = repeatableCommandText(entry);
        QCOMPARE(entry.program, mercurial ? u"hg"_s : u"git"_s);
        QVERIFY2(line.contains(shown), qPrintable(line));
        QCOMPARE(entry.outcome, action == Action::cancelledPull ? CommandOutcome::cancelled : CommandOutcome::exited);
        // The pull and the clone fail.
        QCOMPARE(entry.status != 0, action == Action::pullFromMissingRemote || action == Action::cloneWithPassword);
        QVERIFY(entry.durationMilliseconds >= 0);
        QVERIFY(entry.started >= start && entry.started <= QDateTime::currentDateTimeUtc());
        if (action == Action::cloneWithPassword)
            return;
        QCOMPARE(entry.directory, repository->path());
        if (action == Action::cancelledPull)
            return;
        // Mercurial commands in a repository are answered by a command server.
        QCOMPARE(entry.served, mercurial);
        const ShellRun repeated = runInShell(line);
        QCOMPARE(repeated.status, entry.status);
        if (resolved)
            QCOMPARE(QString::fromUtf8(repeated.output).trimmed(), *resolved);
    }

    // A run with an environment of its own (a second index) repeats with it,
    // words the shell would expand or split kept as they are.
    void perRunEnvironmentIsRepeated()
    {
        test::GitFixture repository;
        repository.write(u"a.txt"_s, "one\n"_ba);
        repository.commitAll(u"first"_s);
        const QString name = u"it's $HOME `id` *.txt"_s;
        repository.write(name, "two\n"_ba);
        const QTemporaryDir scratch;
        RunControl ownIndex;
        ownIndex.environment = {{u"GIT_INDEX_FILE"_s, scratch.filePath(u"the $index"_s)}};
        runGit(ToolCommand{{u"read-tree"_s, u"HEAD"_s}, {0}}, repository.path(), ownIndex);
        runGit(ToolCommand{{u"add"_s, u"--"_s, name}, {0}}, repository.path(), ownIndex);
        const quint64 before = newestSequence();
        const CommandOutput listed = runGit(ToolCommand{{u"ls-files"_s}, {0}}, repository.path(), ownIndex);
        QCOMPARE(listed.standardOutput, "a.txt\n" + name.toUtf8() + '\n');
        const QList<CommandLogEntry> entries = CommandLog::shared().entriesAfter(before);
        QCOMPARE(entries.size(), 1);
        const ShellRun repeated = runInShell(repeatableCommandText(entries.first()));
        QCOMPARE(repeated.output, listed.standardOutput);
    }

    // A stream of git output is logged when it ends, and as cancelled when let go before.
    void streamsAreLoggedWhenTheyEnd_data()
    {
        QTest::addColumn<bool>("readToEnd");
        QTest::addColumn<CommandOutcome>("outcome");
        QTest::newRow("read to the end") << true << CommandOutcome::exited;
        QTest::newRow("let go") << false << CommandOutcome::cancelled;
    }
    void streamsAreLoggedWhenTheyEnd()
    {
        QFETCH(bool, readToEnd);
        QFETCH(CommandOutcome, outcome);
        test::GitFixture repository;
        repository.importCommits(u"main"_s, 3000);
        const quint64 before = newestSequence();
        {
            std::unique_ptr<ToolStream> stream = streamGit(ToolCommand{{u"log"_s}, {0}}, repository.path());
            QByteArray output;
            while (stream->readMore(output) && readToEnd) { }
            QVERIFY(CommandLog::shared().entriesAfter(before).isEmpty() || readToEnd);
        }
        const QList<CommandLogEntry> entries = CommandLog::shared().entriesAfter(before);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().outcome, outcome);
        QCOMPARE(entries.first().arguments.last(), u"log"_s);
    }

    // Rows are newest first, and a burst of runs on another thread reaches the
    // main thread as one batch.
    void newestFirstInOneBatch_data() { test::addKindColumn(); }
    void newestFirstInOneBatch()
    {
        QFETCH(RepositoryKind, kind);
        const std::unique_ptr<test::RepositoryFixture> repository = test::makeFixture(kind);
        const VersionControl &backend = versionControl(kind);
        CommandLogFeed feed;
        CommandLogModel rows(feed);
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy batches(&feed, &CommandLogFeed::entriesAdded);
        PostedCalls posted;
        feed.installEventFilter(&posted);
        const int burst = 30;
        QtConcurrent::run([&] {
            for (int run = 0; run < burst; ++run)
                backend.resolveChangeset(repository->path(), u"name%1"_s.arg(run));
        }).waitForFinished();
        QVERIFY(batches.wait());
        QCOMPARE(batches.size(), 1);
        QCOMPARE(posted.count, 1);
        QCOMPARE(batches.first().first().value<QList<CommandLogEntry>>().size(), burst);
        static const QRegularExpression name(uR"(name(\d+))"_s);
        for (int row = 0; row < burst; ++row) {
            const QString command = rows.index(row, CommandLogModel::command).data().toString();
            QCOMPARE(name.match(command).captured(1).toInt(), burst - 1 - row);
        }
        QCOMPARE(rows.index(0, CommandLogModel::repository).data().toString(),
                 QFileInfo(repository->path()).fileName());
    }

    // A status the command allows is no failure; the same status refused is one.
    void allowedStatusIsNoFailure_data() { test::addKindColumn(); }
    void allowedStatusIsNoFailure()
    {
        QFETCH(RepositoryKind, kind);
        const std::unique_ptr<test::RepositoryFixture> repository = test::makeFixture(kind);
        CommandLogFeed feed;
        CommandLogModel rows(feed);
        const quint64 before = newestSequence();
        // Asks for the remote's address, which is not set: status 1.
        const bool git = kind == RepositoryKind::git;
        ToolCommand lookup = git ? GitTool::originUrlCommand() : MercurialTool::storedDefaultPathCommand();
        const auto run = [&] { return git ? runGit(lookup, repository->path()) : runMercurial(lookup, repository->path()); };
        QCOMPARE(run().status, 1);
        lookup.acceptedStatuses = {0};
        QVERIFY(test::failureOf(run) != u"(no failure)");
        QTRY_VERIFY(rows.rowCount() >= 2 && rows.entry(1).sequence > before);
        QCOMPARE(rows.index(0, CommandLogModel::status).data().toString(), u"Failed (1)"_s);
        QCOMPARE(rows.index(1, CommandLogModel::status).data().toString(), u"1"_s);
        QVERIFY(!rows.entry(0).succeeded());
        QVERIFY(rows.entry(1).succeeded());
    }

    // The log keeps only the newest entries.
    void keepsTheNewest()
    {
        const quint64 before = newestSequence();
        for (qsizetype entry = 0; entry < CommandLog::capacity + 10; ++entry)
            CommandLog::shared().record(CommandLogEntry{});
        const QList<CommandLogEntry> kept = CommandLog::shared().entriesAfter(0);
        QCOMPARE(kept.size(), CommandLog::capacity);
        QCOMPARE(kept.first().sequence, before + 11);
        QCOMPARE(kept.last().sequence, before + CommandLog::capacity + 10);
    }

    // Opened from the View menu, the window shows what an action ran, copies a
    // row as a line for a terminal, filters and clears.
    void windowShowsCopiesAndClears()
    {
        const std::unique_ptr<test::RepositoryFixture> repository = test::makeFixture(RepositoryKind::git);
        repository->write(u"a.txt"_s, "one\n"_ba);
        repository->commitAll(u"first"_s);
        test::WindowHarness harness;
        MainWindow &window = harness.open();
        test::findAction(test::menuAction(window, u"View"_s)->menu(), u"Command Log"_s)->trigger();
        auto *log = window.findChild<CommandLogWindow *>();
        QVERIFY(log && log->isVisible());
        harness.model().commandLog().clear();
        QTableView *table = log->table();
        QCOMPARE(table->model()->rowCount(), 0);

        QVERIFY(harness.adopt(*repository));
        QTRY_VERIFY(table->model()->rowCount() > 0);
        const QString folder = QFileInfo(repository->path()).fileName();
        QCOMPARE(table->model()->index(0, CommandLogModel::repository).data().toString(), folder);

        table->setFocus();
        table->selectRow(0);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(harness.models.desktop.clipboard.size(), 1);
        const QString copied = harness.models.desktop.clipboard.last();
        QVERIFY2(copied.startsWith(u"cd "_s + shellQuoted(repository->path()) + u" && git "_s), qPrintable(copied));
        QCOMPARE(copied, log->selectedCommands());

        auto *filter = test::child<QLineEdit>(*log, u"commandLogFilter"_s);
        QTest::keyClicks(filter, u"no such command"_s);
        QCOMPARE(table->model()->rowCount(), 0);
        filter->clear();
        QVERIFY(table->model()->rowCount() > 0);
        test::child<QPushButton>(*log, u"commandLogClear"_s)->click();
        QCOMPARE(table->model()->rowCount(), 0);
    }
};

QTEST_MAIN(CommandLogTest)
#include "tst_command_log.moc"
