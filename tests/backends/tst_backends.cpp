// What both backends do alike, asked through the one interface the model
// uses, on real repositories of each kind; paging through history and searching it among them.
#include "Checks.h"
#include "DiffText.h"
#include "FakeTool.h"
#include "RecordPrinting.h"
#include "RepositoryFixtures.h"
#include "TestEnvironment.h"

#include "model/VersionControl.h"
#include "process/RemoteAddress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using namespace tillery;
using test::changedLines;
using test::diffHeaders;
using test::failureOf;
using test::FakeTool;
using test::readFile;
using test::ScopedEnvironmentVariable;

Q_DECLARE_METATYPE(tillery::HistoryFilter)

namespace {

const CancellationCheck never = [] { return false; };

// A repository of the kind with one commit of a.txt, on a line of work named "main" (for Mercurial an
// active bookmark).
std::unique_ptr<test::RepositoryFixture> withBase(RepositoryKind kind)
{
    auto repository = test::makeFixture(kind);
    repository->write(u"a.txt"_s, "a\n");
    repository->commitAll(u"base"_s);
    if (!repository->isGit())
        repository->backend().createBookmark(repository->path(), u"main"_s);
    return repository;
}

struct Commit {
    QString file;
    QString message;
    QString author;
};

// Seven commits, newest last; the fourth by a rare author.
const QList<Commit> commits{
    {u"a.txt"_s, u"Start"_s, {}},
    {u"dir/b.txt"_s, u"Add the Needle"_s, {}},
    {u"a.txt"_s, u"Tidy up"_s, {}},
    {u"c.txt"_s, u"Body words\n\nthe needle again"_s, u"Rare Person <rare@example.com>"_s},
    {u"dir/b.txt"_s, u"Touch b"_s, {}},
    {u"-x"_s, u"Option-like name"_s, {}},
    {u"a.txt"_s, u"End"_s, {}},
};

struct HistoryScene {
    explicit HistoryScene(RepositoryKind kind)
        : backend(versionControl(kind))
        , repository(test::makeFixture(kind))
    {
        for (const Commit &commit : commits) {
            repository->write(commit.file, commit.message.toUtf8() + '\n');
            nodes.prepend(repository->commitAll(commit.message));
            if (!commit.author.isEmpty()) {
                // Rewrite the author of the commit just made.
                repository->tool(kind == RepositoryKind::git
                                     ? QStringList{u"commit"_s, u"--quiet"_s, u"--amend"_s, u"--no-edit"_s,
                                                   u"--author="_s + commit.author}
                                     : QStringList{u"commit"_s, u"--amend"_s, u"--user="_s + commit.author,
                                                   u"--message="_s + commit.message});
                nodes.first() = repository->parentNode();
            }
        }
        repository->tool(kind == RepositoryKind::git ? QStringList{u"branch"_s, u"mark"_s, nodes[5]}
                                                     : QStringList{u"bookmark"_s, u"--rev="_s + nodes[5], u"mark"_s});
    }

    // Every page of a pager, each no longer than `limit`.
    QList<Changeset> allPages(HistoryPager &pager, int limit) const
    {
        QList<Changeset> all;
        for (int guard = 0; guard < 20; ++guard) {
            const HistoryPage page = pager.next(limit);
            [&] { QVERIFY(page.changesets.size() <= limit); }();
            all += page.changesets;
            if (page.isLast)
                return all;
        }
        return all;
    }

    QStringList found(const HistoryFilter &filter) const
    {
        const auto pager = backend.historyPager(repository->path(), filter, std::nullopt, 0);
        QStringList summaries;
        for (const Changeset &changeset : allPages(*pager, 2))
            summaries.append(changeset.summary);
        return summaries;
    }

    const VersionControl &backend;
    std::unique_ptr<test::RepositoryFixture> repository;
    QStringList nodes; // newest first
};

// One scene of each kind serves every row: they only read.
const HistoryScene &sceneOf(RepositoryKind kind)
{
    static std::map<RepositoryKind, std::unique_ptr<HistoryScene>> scenes;
    std::unique_ptr<HistoryScene> &scene = scenes[kind];
    if (!scene)
        scene = std::make_unique<HistoryScene>(kind);
    return *scene;
}

} // namespace

using Operation = std::function<void(const VersionControl &, const QString &)>;

class BackendsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    void commitsExactlyTheGivenFiles_data() { test::addKindColumn(); }
    void commitsExactlyTheGivenFiles()
    {
        QFETCH(RepositoryKind, kind);
        const auto repository = withBase(kind);
        const VersionControl &backend = repository->backend();
        repository->write(u"kept.txt"_s, "1\n");
        repository->write(u"gone.txt"_s, "1\n");
        repository->commitAll(u"more"_s);
        repository->write(u"kept.txt"_s, "2\n");
        // Staged outside Tillery, but not chosen: it stays uncommitted.
        if (repository->isGit())
            repository->tool({u"add"_s, u"kept.txt"_s});
        repository->write(u"a.txt"_s, "2\n");
        if (repository->isGit())
            repository->removeFromDisk(u"gone.txt"_s);
        else
            repository->tool({u"remove"_s, u"gone.txt"_s});
        repository->write(u"new [draft].txt"_s, "new\n");

        backend.commit(repository->path(),
                       {{u"a.txt"_s, FileState::modified},
                        {u"gone.txt"_s, FileState::removed},
                        {u"new [draft].txt"_s, FileState::untracked}},
                       {u"Fix"_s, QString(), u"Build Robot <robot@example.com>"_s});
        RepositorySnapshot snapshot = repository->snapshot();
        const Changeset fix = snapshot.history.value(0);
        QCOMPARE(fix.author, u"Build Robot <robot@example.com>"_s);
        QCOMPARE(backend.changesetFiles(repository->path(), fix),
                 (QList<WorkingFile>{{u"a.txt"_s, FileState::modified},
                                     {u"gone.txt"_s, FileState::removed},
                                     {u"new [draft].txt"_s, FileState::added}}));
        QCOMPARE(snapshot.files, (QList<WorkingFile>{{u"kept.txt"_s, FileState::modified}}));

        // A blank or unusable user name leaves the tool's own.
        backend.commit(repository->path(), {{u"kept.txt"_s, FileState::modified}},
                       {u"Second"_s, QString(), repository->isGit() ? u"nobody"_s : u"   "_s});
        snapshot = repository->snapshot();
        QCOMPARE(snapshot.history.value(0).author, u"Tillery Tester <tester@example.com>"_s);
        QCOMPARE(snapshot.files, QList<WorkingFile>());
    }

    void discardKeepsUntrackedWork_data() { test::addKindColumn(); }
    void discardKeepsUntrackedWork()
    {
        QFETCH(RepositoryKind, kind);
        const auto repository = withBase(kind);
        repository->write(u"b.txt"_s, "b\n");
        repository->commitAll(u"b"_s);
        repository->write(u"a.txt"_s, "changed\n");
        repository->write(u"b.txt"_s, "changed\n");
        repository->write(u"added.txt"_s, "added\n");
        repository->tool({u"add"_s, u"added.txt"_s});
        repository->write(u"untracked.txt"_s, "precious\n");

        repository->backend().discard(repository->path(), {u"a.txt"_s, u"added.txt"_s});
        QCOMPARE(repository->read(u"a.txt"_s) + repository->read(u"added.txt"_s), "a\nadded\n"_ba);
        QCOMPARE(repository->snapshot().files, (QList<WorkingFile>{{u"added.txt"_s, FileState::untracked},
                                                                   {u"b.txt"_s, FileState::modified},
                                                                   {u"untracked.txt"_s, FileState::untracked}}));

        repository->tool({u"add"_s, u"added.txt"_s});
        repository->backend().discardAll(repository->path());
        QCOMPARE(repository->read(u"b.txt"_s) + repository->read(u"untracked.txt"_s) + repository->read(u"added.txt"_s),
                 "b\nprecious\nadded\n"_ba);
        QCOMPARE(QDir(repository->path()).entryList({u"*.orig"_s}), QStringList());
    }

    // A new repository in folders that do not exist yet; discarding an added
    // file before the first commit leaves it untracked.
    void newRepository_data() { test::addKindColumn(); }
    void newRepository()
    {
        QFETCH(RepositoryKind, kind);
        const VersionControl &backend = versionControl(kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"a/b/new repo"_s);
        QCOMPARE(backend.createRepository(path), (Repository{path, kind}));
        test::writeFile(path + u"/first.txt"_s, "first\n");
        test::runTool(test::toolName(kind), {u"add"_s, u"first.txt"_s}, path);
        backend.discard(path, {u"first.txt"_s});
        QCOMPARE(backend.loadSnapshot(path).files, (QList<WorkingFile>{{u"first.txt"_s, FileState::untracked}}));
        QCOMPARE(readFile(path + u"/first.txt"_s), QByteArray("first\n"));
    }

    // A line of work rebased onto main once main has moved on, then compared with it; once both have
    // changed the same line, merging it into main fails and leaves the file unresolved.
    void rebaseAndCompare_data() { test::addKindColumn(); }
    void rebaseAndCompare()
    {
        QFETCH(RepositoryKind, kind);
        const auto repository = withBase(kind);
        const VersionControl &backend = repository->backend();
        const QString base = repository->parentNode();
        backend.createBookmark(repository->path(), u"topic"_s);
        repository->write(u"t.txt"_s, "t\n");
        repository->commitAll(u"topic"_s);
        backend.switchTo(repository->path(), u"main"_s);
        QCOMPARE(repository->parentNode(), base);
        // The working copy's parent is not the newest changeset now.
        QCOMPARE(repository->snapshot().workingParent, base);
        repository->write(u"a.txt"_s, "two\n");
        repository->commitAll(u"main work"_s);
        backend.switchTo(repository->path(), u"topic"_s);
        backend.rebase(repository->path(), u"main"_s);
        // Three commits in a line: no merge, and the old topic commit gone.
        QCOMPARE(repository->snapshot().history.size(), 3);
        const QString diff = backend.compareDiff(repository->path(), u"main"_s);
        QCOMPARE(diffHeaders(diff), QStringList{u"diff --git a/t.txt b/t.txt"_s});
        QCOMPARE(changedLines(diff), QStringList{u"+t"_s});
        QVERIFY(failureOf([&] { backend.compareDiff(repository->path(), u"no such"_s); }).contains(u"no such"_s));

        repository->write(u"a.txt"_s, "topic\n");
        repository->commitAll(u"topic's a"_s);
        backend.switchTo(repository->path(), u"main"_s);
        repository->write(u"a.txt"_s, "main's\n");
        repository->commitAll(u"main's a"_s);
        const QString failure = failureOf([&] { backend.merge(repository->path(), u"topic"_s); });
        const QString command = repository->isGit() ? u"git merge topic"_s : u"hg merge --rev=topic"_s;
        QVERIFY2(failure.startsWith(command + u" exited with status 1.\n\n"_s), qPrintable(failure));
        QVERIFY(repository->snapshot().files.contains(WorkingFile{u"a.txt"_s, FileState::unresolved}));
    }

    void remoteAddress_data() { test::addKindColumn(); }
    void remoteAddress()
    {
        QFETCH(RepositoryKind, kind);
        const auto repository = withBase(kind);
        const auto set = [&](const QString &address) {
            return failureOf([&] { repository->backend().setRemoteAddress(repository->path(), address); });
        };
        const auto stored = [&] {
            return QString::fromUtf8(repository->isGit()
                                         ? repository->tool({u"config"_s, u"--get"_s, u"remote.origin.url"_s})
                                         : repository->tool({u"config"_s, u"paths.default"_s}))
                .trimmed();
        };
        set(u" https://ann:s3cr%40t@old.example.com/r \n"_s);
        QCOMPARE(stored(), u"https://ann:s3cr%40t@old.example.com/r"_s);
        set(u"https://ann:***@new.example.com/r"_s);
        QCOMPARE(stored(), u"https://ann:s3cr%40t@new.example.com/r"_s);
        QCOMPARE(set(u"https://h/x\n[hooks]"_s), invalidAddressSentence());
        set(u"/srv/plain"_s);
        QCOMPARE(set(u"https://ann:***@h/r"_s), unrestorablePasswordSentence());
        QCOMPARE(stored(), u"/srv/plain"_s);
    }

    // Names, revisions and addresses that a tool would read as options are
    // refused before any tool starts.
    void optionLikeValuesStartNoTool_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<Operation>("operation");
        const QString evil = u"--config=hooks.pre-bookmark=touch PWNED"_s;
        Changeset forged;
        forged.node = u"--config=alias.status=!touch PWNED"_s;
        const QList<std::pair<const char *, Operation>> rows{
            {"create", [=](const VersionControl &b, const QString &p) { b.createBookmark(p, evil); }},
            {"rename from", [=](const VersionControl &b, const QString &p) { b.renameBookmark(p, evil, u"x"_s); }},
            {"rename to", [](const VersionControl &b, const QString &p) { b.renameBookmark(p, u"x"_s, u"-r"_s); }},
            {"delete", [](const VersionControl &b, const QString &p) { b.deleteBookmark(p, u"--all"_s); }},
            {"switch", [](const VersionControl &b, const QString &p) { b.switchTo(p, u"-C"_s); }},
            {"merge", [](const VersionControl &b, const QString &p) { b.merge(p, u"--tool=:other"_s); }},
            {"rebase", [](const VersionControl &b, const QString &p) { b.rebase(p, u"--exec=touch PWNED"_s); }},
            {"compare", [](const VersionControl &b, const QString &p) { b.compareDiff(p, u"--output=PWNED"_s); }},
            {"changeset files", [=](const VersionControl &b, const QString &p) { b.changesetFiles(p, forged); }},
            {"changeset diff", [=](const VersionControl &b, const QString &p) { b.changesetDiff(p, forged, u"a"_s); }},
            {"file contents",
             [=](const VersionControl &b, const QString &p) {
                 b.fileContents(p, forged, {u"a"_s, FileState::modified});
             }},
            {"annotate", [=](const VersionControl &b, const QString &p) { b.annotateFile(p, forged.node, u"a"_s); }},
            {"clone source",
             [](const VersionControl &b, const QString &p) { b.clone(u"--upload-pack=x"_s, p + u"/c"_s); }},
            {"clone destination", [](const VersionControl &b, const QString &p) { b.clone(p, u"-U"_s); }},
            {"new repository", [](const VersionControl &b, const QString &) { b.createRepository(u"--template=x"_s); }},
            {"remote address", [](const VersionControl &b, const QString &p) { b.setRemoteAddress(p, u"--push"_s); }},
        };
        for (const RepositoryKind kind : allRepositoryKinds()) {
            for (const auto &[label, operation] : rows)
                QTest::addRow("%s: %s", qPrintable(test::toolName(kind)), label) << kind << operation;
        }
        QTest::newRow("git: squash merge")
            << RepositoryKind::git
            << Operation([](const VersionControl &b, const QString &p) { b.squashMerge(p, u"--abort"_s); });
        QTest::newRow("hg: shelf name") << RepositoryKind::mercurial
                                        << Operation([](const VersionControl &b, const QString &p) {
                                               b.stash(p, u"--cleanup"_s);
                                           });
    }
    void optionLikeValuesStartNoTool()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(Operation, operation);
        const FakeTool watch({});
        const ScopedEnvironmentVariable override(test::toolVariable(kind), watch.path().toUtf8());
        QVERIFY_THROWS_EXCEPTION(RefusedInput, operation(versionControl(kind), QDir::tempPath()));
        QCOMPARE(watch.processId(), 0);
    }

    // Any file is exactly that file through every query that takes a path, whatever its name (one
    // either tool would read as an option, a pattern or pathspec magic, beside decoys such names would
    // match) or its contents; its working-copy diff is the diff of the changeset that records it.
    void anyFileIsReadExactly_data() { test::addKindColumn(); }
    void anyFileIsReadExactly()
    {
        QFETCH(RepositoryKind, kind);
        const VersionControl &backend = versionControl(kind);
        const auto repository = test::makeFixture(kind);
        struct Case {
            QString file;
            QByteArray before;
            QByteArray after;
            QStringList lines; // the diff's +/- lines; none when it shows no text
            std::optional<QStringList> linesWithoutWhitespace = std::nullopt; // when they differ
        };
        QList<Case> cases{{u"no final line feed.txt"_s, "x", "y", {u"-x"_s, u"+y"_s}},
                          {u"spacing changed.txt"_s,
                           "a b\nc\n",
                           "a  b\nC\n",
                           {u"-a b"_s, u"-c"_s, u"+a  b"_s, u"+C"_s},
                           QStringList{u"-c"_s, u"+C"_s}},
                          {u"empty file filled.txt"_s, {}, "z\n", {u"+z"_s}},
                          {u"not UTF-8.txt"_s, "caf\xe9\n", "caf\xe9s\n", {}}};
        for (const QString &name :
             {u"--config=hooks.pre-diff=touch PWNED"_s, u"re:.*"_s, u"set:modified()"_s, u"listfile:decoys"_s,
              u"*.txt"_s, u"[ab].txt"_s, u":!ab.txt"_s, u"caf\u00e9 \"quoted\" \u00fcber.txt"_s, u"decoy.txt"_s,
              u"ab.txt"_s, u"a.txt"_s, u"x.txt"_s}) {
            cases.append({name,
                          "before " + name.toUtf8() + "\n",
                          "after " + name.toUtf8() + "\n",
                          {u"-before "_s + name, u"+after "_s + name}});
        }
        for (const Case &file : std::as_const(cases))
            repository->write(file.file, file.before);
        repository->write(u"decoys"_s, "decoy.txt\nab.txt\n");
        repository->commitAll(u"base"_s);
        for (const Case &file : std::as_const(cases))
            repository->write(file.file, file.after);
        const QList<WorkingFile> files = backend.loadSnapshot(repository->path()).files;
        QCOMPARE(files.size(), cases.size());

        QHash<QString, QString> workingDiffs;
        for (const Case &file : std::as_const(cases)) {
            const WorkingFile working{file.file, FileState::modified};
            workingDiffs.insert(file.file, backend.workingDiff(repository->path(), working, never));
            QCOMPARE(changedLines(backend.workingDiff(repository->path(), working, never, WhitespaceChanges::ignored)),
                     file.linesWithoutWhitespace.value_or(file.lines));
        }
        repository->commitAll(u"change"_s);
        const Changeset change = backend.loadSnapshot(repository->path()).history.value(0);
        const QList<WorkingFile> changed = backend.changesetFiles(repository->path(), change);
        for (const Case &file : std::as_const(cases)) {
            const QString diff = workingDiffs.value(file.file);
            QVERIFY2(files.contains(WorkingFile{file.file, FileState::modified}), qPrintable(file.file));
            QVERIFY2(changed.contains(WorkingFile{file.file, FileState::modified}), qPrintable(file.file));
            QCOMPARE(diffHeaders(diff).size(), file.lines.isEmpty() ? 0 : 1);
            QCOMPARE(changedLines(diff), file.lines);
            QCOMPARE(backend.changesetDiff(repository->path(), change, file.file), diff);
            QCOMPARE(changedLines(backend.changesetDiff(repository->path(), change, file.file, never,
                                                        WhitespaceChanges::ignored)),
                     file.linesWithoutWhitespace.value_or(file.lines));
            QCOMPARE(backend.fileContents(repository->path(), change, {file.file, FileState::modified}), file.after);
            if (!file.lines.isEmpty()) {
                QCOMPARE(backend.annotateFile(repository->path(), std::nullopt, file.file).lines.value(0).text,
                         QString::fromUtf8(file.after).section(u'\n', 0, 0));
            }
        }
        QVERIFY(!QFile::exists(repository->filePath(u"PWNED"_s)));
    }

    // A file as of a changeset (0: the working copy's parent), each line with the changeset that last
    // changed it ("changeset: text"), followed through a rename; a file the changeset lacks fails and
    // says so (no lines given). (Names that would be options or patterns: anyFileIsReadExactly.)
    void annotate_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("asOf");
        QTest::addColumn<QStringList>("lines");
        for (const RepositoryKind kind : allRepositoryKinds()) {
            const QByteArray tool = test::toolName(kind).toUtf8();
            QTest::addRow("%s: three changesets and a rename", tool.constData())
                << kind << u"log.txt"_s << 0
                << QStringList{u"1: one"_s, u"2: TWO"_s, u"1: three"_s, u"1: four"_s, u"3: FIVE"_s, u"1: six"_s};
            QTest::addRow("%s: as of the second", tool.constData())
                << kind << u"log.txt"_s << 2
                << QStringList{u"1: one"_s, u"2: TWO"_s, u"1: three"_s, u"1: four"_s, u"1: five"_s, u"1: six"_s};
            QTest::addRow("%s: renamed away", tool.constData()) << kind << u"notes.txt"_s << 0 << QStringList();
        }
    }

    void annotate()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(QString, path);
        QFETCH(int, asOf);
        QFETCH(QStringList, lines);
        const VersionControl &backend = versionControl(kind);
        const auto repository = test::makeFixture(kind);
        const QStringList authors{u"Ann <ann@example.com>"_s, u"Bob <bob@example.com>"_s, u"Cy <cy@example.com>"_s};
        QStringList nodes;
        const auto commit = [&] {
            const QString author = authors.at(nodes.size());
            const QString date = QString::number(1000000000 + 100000 * nodes.size());
            if (kind == RepositoryKind::git) {
                repository->tool({u"add"_s, u"-A"_s});
                repository->tool({u"commit"_s, u"-qm"_s, author, u"--author="_s + author, u"--date=@"_s + date});
            } else {
                repository->tool({u"commit"_s, u"-A"_s, u"-m"_s, author, u"-u"_s, author, u"-d"_s, date + u" 0"_s});
            }
            nodes.append(repository->parentNode());
        };
        repository->write(u"notes.txt"_s, "one\ntwo\nthree\nfour\nfive\nsix\n");
        commit();
        repository->tool({u"mv"_s, u"notes.txt"_s, u"log.txt"_s});
        repository->write(u"log.txt"_s, "one\nTWO\nthree\nfour\nfive\nsix\n");
        commit();
        repository->write(u"log.txt"_s, "one\nTWO\nthree\nfour\nFIVE\nsix\n");
        commit();

        const std::optional<QString> node = asOf == 0 ? std::nullopt : std::optional(nodes.at(asOf - 1));
        if (lines.isEmpty()) {
            const QString failure = failureOf([&] { backend.annotateFile(repository->path(), node, path); });
            QVERIFY2(failure.contains(u"no such"_s) && failure.contains(path), qPrintable(failure));
            return;
        }
        FileAnnotation expected;
        for (const QString &line : std::as_const(lines)) {
            const qsizetype index = line.first(1).toInt() - 1;
            expected.lines.append({nodes.at(index), authors.at(index), 1000000000 + 100000 * index, line.sliced(3)});
        }
        QCOMPARE(backend.annotateFile(repository->path(), node, path), expected);
    }

    // What an untracked entry holds is shown without the tool, and without
    // following a link (it shows where it leads), reading a pipe, or reading
    // without end.
    void untrackedEntries_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QString>("making"); // a shell command in the folder "in" that makes ":notes" there
        QTest::addColumn<QString>("body"); // what follows the diff's header
        for (const RepositoryKind kind : allRepositoryKinds()) {
            const QByteArray name = test::toolName(kind).toUtf8();
            QTest::addRow("%s: lines", name.constData()) << kind << u"printf 'x\\ny\\n' > :notes"_s << u"+x\n+y\n+"_s;
            QTest::addRow("%s: not UTF-8", name.constData())
                << kind << u"printf 'caf\\351' > :notes"_s << u"+Binary or unreadable file"_s;
        }
        // Reading the entry is the same for both kinds.
        const RepositoryKind git = RepositoryKind::git;
        QTest::newRow("a pipe") << git << u"mkfifo :notes"_s << u"+Binary or unreadable file"_s;
        QTest::newRow("link out of the folder") << git << u"ln -s /etc/passwd :notes"_s << u"+/etc/passwd"_s;
        QTest::newRow("larger than the show limit")
            << git << u"truncate -s 52428801 :notes"_s << u"+File too large to show"_s;
        QTest::newRow("in a linked folder that leads out")
            << git << u"cd .. && rmdir in && out=$(mktemp -d) && echo secret > $out/:notes && ln -s $out in"_s
            << u"+Binary or unreadable file"_s;
    }
    void untrackedEntries()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(QString, making);
        QFETCH(QString, body);
        const QTemporaryDir folder;
        test::runTool(u"sh"_s, {u"-c"_s, u"mkdir in && cd in && "_s + making}, folder.path());
        const FakeTool broken({{}, "must not run", 9, 0, {}});
        const ScopedEnvironmentVariable override(test::toolVariable(kind), broken.path().toUtf8());
        QFuture<QString> diff = QtConcurrent::run([&] {
            return versionControl(kind).workingDiff(folder.path(), {u"in/:notes"_s, FileState::untracked}, never);
        });
        const bool finished = QTest::qWaitFor([&] { return diff.isFinished(); }, 10000);
        if (!finished) {
            // Unblock a reader stuck on the pipe before failing.
            QFile writer(folder.filePath(u"in/:notes"_s));
            writer.open(QIODevice::WriteOnly);
            writer.close();
            diff.waitForFinished();
        }
        QVERIFY2(finished, "the diff did not finish");
        QCOMPARE(diff.result(),
                 u"diff --git a/in/:notes b/in/:notes\nnew file\n--- /dev/null\n+++ b/in/:notes\n"_s + body);
        QCOMPARE(broken.processId(), 0);
    }

    void changesetFilesAndContents_data() { test::addKindColumn(); }
    void changesetFilesAndContents()
    {
        QFETCH(RepositoryKind, kind);
        const auto repository = withBase(kind);
        const VersionControl &backend = repository->backend();
        const QString path = repository->path();
        repository->write(u"old name.c"_s, "int shared = 1;\nint more = 2;\nint lines = 3;\n");
        repository->write(u"doomed.txt"_s, "last words\n");
        repository->write(u"file10.txt"_s, "1\n");
        repository->commitAll(u"base"_s);
        repository->tool({u"mv"_s, u"old name.c"_s, u"new name.c"_s});
        repository->tool({u"rm"_s, u"doomed.txt"_s});
        repository->write(u"file9.txt"_s, "9\n");
        repository->write(u"file10.txt"_s, "10\n");
        repository->commitAll(u"rename, remove, add"_s);
        const Changeset changeset = repository->snapshot().history.value(0);

        // Git follows the rename; Mercurial records a copy and a removal.
        QList<WorkingFile> expected{{u"doomed.txt"_s, FileState::removed},
                                    {u"file9.txt"_s, FileState::added},
                                    {u"file10.txt"_s, FileState::modified}};
        if (repository->isGit())
            expected << WorkingFile{u"new name.c"_s, FileState::modified};
        else
            expected << WorkingFile{u"new name.c"_s, FileState::added}
                     << WorkingFile{u"old name.c"_s, FileState::removed};
        QCOMPARE(backend.changesetFiles(path, changeset), expected);
        QCOMPARE(backend.fileContents(path, changeset, {u"doomed.txt"_s, FileState::removed}), "last words\n"_ba);
        QCOMPARE(backend.fileContents(path, changeset, {u"file10.txt"_s, FileState::modified}), "10\n"_ba);
        QCOMPARE(backend.parentContents(path, u"file10.txt"_s), "10\n"_ba);
        QCOMPARE(changedLines(backend.changesetDiff(path, changeset, u"doomed.txt"_s)), QStringList{u"-last words"_s});
    }

    void pagesAfterTheSnapshot_data() { test::addKindColumn(); }
    void pagesAfterTheSnapshot()
    {
        QFETCH(RepositoryKind, kind);
        const HistoryScene &scene = sceneOf(kind);
        const QList<Changeset> snapshot = scene.backend.loadSnapshot(scene.repository->path()).history;
        QCOMPARE(snapshot.size(), commits.size());
        const auto pager = scene.backend.historyPager(scene.repository->path(), {}, snapshot[2], 3);
        // The pages go on where the snapshot's changesets end, numbered alike.
        QCOMPARE(scene.allPages(*pager, 2), snapshot.mid(3));
        QVERIFY(pager->next(2).isLast);
    }

    void search_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<HistoryFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        const QList<std::pair<const char *, RepositoryKind>> kinds{{"hg", RepositoryKind::mercurial},
                                                                   {"git", RepositoryKind::git}};
        const QStringList bothNeedles{u"Body words"_s, u"Add the Needle"_s};
        for (const auto &[name, kind] : kinds) {
            const auto row = [&](const char *label, HistoryFilter filter, QStringList expected) {
                QTest::addRow("%s: %s", name, label) << kind << filter << expected;
            };
            row("word, any case, in the body too", {{u"NEEDLE"_s}, {}, {}, {}, false}, bothNeedles);
            row("every word", {{u"needle"_s, u"again"_s}, {}, {}, {}, false}, {u"Body words"_s});
            row("author", {{}, {u"rare@"_s}, {}, {}, false}, {u"Body words"_s});
            row("word and author", {{u"needle"_s}, {u"nobody"_s}, {}, {}, false}, {});
            row("path", {{}, {}, {}, u"dir/b.txt"_s, false}, {u"Touch b"_s, u"Add the Needle"_s});
            row("folder", {{}, {}, {}, u"dir"_s, false}, {u"Touch b"_s, u"Add the Needle"_s});
            row("option-like path", {{}, {}, {}, u"-x"_s, false}, {u"Option-like name"_s});
            row("pattern-like path", {{}, {}, {}, u"re:.*"_s, false}, {});
            row("glob-like path", {{}, {}, {}, u"*.txt"_s, false}, {});
            row("regular expression author", {{}, {u".*"_s}, {}, {}, false}, {});
            row("revset-like word", {{u"') or all() or ('"_s}, {}, {}, {}, false}, {});
            row("option-like word", {{u"--output=pwned"_s}, {}, {}, {}, false}, {});
            row("unknown hash", {{}, {}, u"0123456789abc"_s, {}, false}, {});
        }
    }
    void search()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(HistoryFilter, filter);
        QFETCH(QStringList, expected);
        const HistoryScene &scene = sceneOf(kind);
        QCOMPARE(scene.found(filter), expected);
        QVERIFY(!QFile::exists(scene.repository->filePath(u"pwned"_s)));
    }

    // Going to a changeset by name: the name is only ever looked up as one.
    void namedChangesets_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected");
        for (const RepositoryKind kind : {RepositoryKind::mercurial, RepositoryKind::git}) {
            const auto row = [&](const char *label, const QString &name, int expected) {
                QTest::addRow("%s: %s", kind == RepositoryKind::git ? "git" : "hg", label) << kind << name << expected;
            };
            row("hash start", sceneOf(kind).nodes[3].first(10), 3);
            row("bookmark or branch", u"mark"_s, 5);
            row("unknown", u"nothing-here"_s, -1);
            row("option-like", u"--output=pwned"_s, -1);
            row("expression-like", u"') or all() or ('"_s, -1);
            row("range-like", u"0:tip"_s, -1);
        }
    }
    void namedChangesets()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(QString, name);
        QFETCH(int, expected);
        const HistoryScene &scene = sceneOf(kind);
        const std::optional<QString> node = scene.backend.resolveChangeset(scene.repository->path(), name);
        QCOMPARE(node, expected < 0 ? std::nullopt : std::optional(scene.nodes[expected]));
        QVERIFY(!QFile::exists(scene.repository->filePath(u"pwned"_s)));
    }

    void hashPrefix_data() { test::addKindColumn(); }
    void hashPrefix()
    {
        QFETCH(RepositoryKind, kind);
        const HistoryScene &scene = sceneOf(kind);
        HistoryFilter filter;
        filter.hashPrefix = scene.nodes[3].first(10);
        QCOMPARE(scene.found(filter), QStringList{u"Body words"_s});
    }
};

QTEST_GUILESS_MAIN(BackendsTest)
#include "tst_backends.moc"
