#include "FakeTool.h"
#include "RecordPrinting.h"
#include "RepositoryFixtures.h"
#include "TestEnvironment.h"

#include "Checks.h"
#include "MercurialServer.h"

#include "mercurial/MercurialBackend.h"
#include "mercurial/MercurialSnapshot.h"
#include "process/ToolFailure.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tillery;
using test::failureOf;
using test::FakeTool;
using test::FakeToolBehaviour;
using test::MercurialFixture;
using test::readFile;
using test::ScopedEnvironmentVariable;

namespace {

// A stand-in hg that answers each snapshot query from its own shell snippet;
// the runner's two leading arguments come first, then the command.
FakeToolBehaviour answering(const QByteArray &status, const QByteArray &log, const QByteArray &bookmarks,
                            const QByteArray &bookmarkDates, const QByteArray &branch)
{
    FakeToolBehaviour behaviour;
    behaviour.customBody = "case \"$3 $4\" in\n"
                           "'status -0') "
                           + status
                           + " ;;\n"
                             "'resolve --list') ;;\n"
                             "'log -l') "
                           + log
                           + " ;;\n"
                             "'bookmarks -Tjson') "
                           + bookmarks
                           + " ;;\n"
                             "'log -r') "
                           + bookmarkDates
                           + " ;;\n"
                             "'branch ') "
                           + branch
                           + " ;;\n"
                             "'paths ') ;;\n"
                             "*) echo \"unexpected: $*\" >&2; exit 99 ;;\n"
                             "esac";
    return behaviour;
}

QString loadFailure(const QString &path)
{
    try {
        loadMercurialSnapshot(path);
    } catch (const Failure &failure) {
        return failure.description();
    }
    return u"(loaded)"_s;
}

} // namespace

class MercurialBackendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    void emptyRepository()
    {
        const MercurialFixture repository;
        const RepositorySnapshot snapshot = loadMercurialSnapshot(repository.path());
        QCOMPARE(snapshot, (RepositorySnapshot{{}, {}, {}, u"default"_s, std::nullopt, {}, u"default"_s, true}));
    }

    void workingCopyHistoryAndBookmarks()
    {
        const MercurialFixture repository;
        repository.write(u"file10.txt"_s, "a\n");
        repository.write(u"file9.txt"_s, "a\n");
        repository.write(u"gone.txt"_s, "a\n");
        repository.write(u"missing.txt"_s, "a\n");
        const QString first = repository.commitAll(u"First\n\nWith details"_s);
        repository.bookmark(u"old"_s, first);
        repository.branch(u"stable"_s);
        repository.write(u"file9.txt"_s, "b\n");
        const QString second = repository.commitAll(u"Caf\u00e9 au lait"_s);
        repository.bookmark(u"main"_s);
        repository.hg({u"tag"_s, u"-l"_s, u"v1.0"_s});

        repository.write(u"file10.txt"_s, "changed\n");
        repository.write(u"Untracked 2.txt"_s, "new\n");
        repository.hg({u"remove"_s, u"gone.txt"_s});
        repository.removeFromDisk(u"missing.txt"_s);
        repository.write(u".hg/hgrc"_s,
                         "[paths]\ndefault = https://ann:secret@example.com/repo\nmirror = /srv/mirror\n");

        const RepositorySnapshot snapshot = loadMercurialSnapshot(repository.path());
        QCOMPARE(snapshot.files, (QList<WorkingFile>{{u"file10.txt"_s, FileState::modified},
                                                     {u"gone.txt"_s, FileState::removed},
                                                     {u"missing.txt"_s, FileState::missing},
                                                     {u"Untracked 2.txt"_s, FileState::untracked}}));
        QCOMPARE(snapshot.history.size(), 2);
        const Changeset &newest = snapshot.history[0];
        QCOMPARE(newest.node, second);
        QCOMPARE(newest.revision, 1);
        QCOMPARE(newest.summary, u"Caf\u00e9 au lait"_s);
        QCOMPARE(newest.author, u"Tillery Tester <tester@example.com>"_s);
        QCOMPARE(newest.branch, u"stable"_s);
        QCOMPARE(newest.bookmarks, QStringList{u"main"_s});
        QCOMPARE(newest.tags, (QStringList{u"tip"_s, u"v1.0"_s}));
        QVERIFY(qAbs(newest.date.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        QCOMPARE(snapshot.history[1].node, first);
        QCOMPARE(snapshot.history[1].summary, u"First"_s);
        QCOMPARE(snapshot.history[1].description, u"First\n\nWith details"_s);

        QCOMPARE(snapshot.bookmarks.size(), 2);
        QCOMPARE(snapshot.bookmarks[0].name, u"main"_s);
        QVERIFY(snapshot.bookmarks[0].active);
        QCOMPARE(snapshot.bookmarks[0].node, second);
        QCOMPARE(snapshot.bookmarks[0].date, std::optional(newest.date));
        QCOMPARE(snapshot.bookmarks[1].name, u"old"_s);
        QCOMPARE(snapshot.bookmarks[1].revision, 0);
        QVERIFY(!snapshot.bookmarks[1].active);
        QVERIFY(snapshot.bookmarks[1].date.has_value());
        QCOMPARE(snapshot.activeBookmark, std::optional(u"main"_s));
        QCOMPARE(snapshot.branch, u"stable"_s);
        QCOMPARE(snapshot.paths, (QMap<QString, QString>{{u"default"_s, u"https://ann:***@example.com/repo"_s},
                                                         {u"mirror"_s, u"/srv/mirror"_s}}));
        QCOMPARE(snapshot.defaultBranch, u"default"_s);
        QVERIFY(snapshot.currentBranchIsPublished);
    }

    void conflictedFilesAreUnresolved()
    {
        const MercurialFixture repository;
        repository.write(u"other.txt"_s, "x\n");
        repository.makeConflict(u"conflict.txt"_s);
        const RepositorySnapshot snapshot = loadMercurialSnapshot(repository.path());
        QCOMPARE(snapshot.files, (QList<WorkingFile>{{u"conflict.txt"_s, FileState::unresolved},
                                                     {u"conflict.txt.orig"_s, FileState::untracked}}));
        repository.hg({u"resolve"_s, u"--mark"_s, u"conflict.txt"_s});
        QCOMPARE(loadMercurialSnapshot(repository.path()).files,
                 (QList<WorkingFile>{{u"conflict.txt"_s, FileState::modified},
                                     {u"conflict.txt.orig"_s, FileState::untracked}}));
    }

    void historyStopsAt250()
    {
        const MercurialFixture repository;
        repository.hg({u"debugbuilddag"_s, u"+260"_s});
        const RepositorySnapshot snapshot = loadMercurialSnapshot(repository.path());
        QCOMPARE(snapshot.history.size(), 250);
        QCOMPARE(snapshot.history.first().revision, 259);
        QCOMPARE(snapshot.history.last().revision, 10);
    }

    void fileNamesThatAreNotUtf8AreSkipped()
    {
        const MercurialFixture repository;
        repository.write(u"plain.txt"_s, "x\n");
        test::runTool(u"sh"_s, {u"-c"_s, u"printf x > \"$(printf 'caf\\351.txt')\""_s}, repository.path());
        const RepositorySnapshot snapshot = loadMercurialSnapshot(repository.path());
        test::runTool(u"sh"_s, {u"-c"_s, u"rm ./caf*"_s}, repository.path());
        QCOMPARE(snapshot.files, (QList<WorkingFile>{{u"plain.txt"_s, FileState::untracked}}));
    }

    void bookmarkDatesAreOptional()
    {
        const FakeTool hg(answering("printf 'M a\\0'", "echo '[]'",
                                    "echo '[{\"bookmark\": \"b\", \"node\": \"n\", \"active\": true}]'",
                                    "echo 'abort: no dates' >&2; exit 255", "echo default"));
        const ScopedEnvironmentVariable override("HG", hg.path().toUtf8());
        const RepositorySnapshot snapshot = loadMercurialSnapshot(test::testTemporaryFolder());
        QCOMPARE(snapshot.bookmarks, (QList<Bookmark>{{u"b"_s, 0, u"n"_s, true, std::nullopt, false}}));
        QCOMPARE(snapshot.activeBookmark, std::optional(u"b"_s));
        QCOMPARE(snapshot.files, (QList<WorkingFile>{{u"a"_s, FileState::modified}}));
    }

    void faultsEndTheLoad_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QByteArray>("branch");
        QTest::addColumn<QString>("expected");
        QTest::newRow("history is one object")
            << QByteArray("echo '{\"node\": \"n\"}'") << QByteArray("echo default")
            << u"Mercurial returned data that could not be read: history is not a JSON array"_s;
        QTest::newRow("branch query fails")
            << QByteArray("echo '[]'") << QByteArray("echo 'abort: broken' >&2; exit 255")
            << u"hg branch exited with status 255.\n\nabort: broken"_s;
    }

    void faultsEndTheLoad()
    {
        QFETCH(QByteArray, log);
        QFETCH(QByteArray, branch);
        QFETCH(QString, expected);
        const FakeTool hg(answering("true", log, "true", "true", branch));
        const ScopedEnvironmentVariable override("HG", hg.path().toUtf8());
        QCOMPARE(loadFailure(test::testTemporaryFolder()), expected);
    }

    void notARepository()
    {
        QTemporaryDir plain;
        const QString failure = loadFailure(plain.path());
        QVERIFY2(failure.startsWith(u"hg status -0 exited with status 255.\n\nabort: "_s), qPrintable(failure));
    }

    void defaultRemoteKeepsTheRestOfTheFile()
    {
        const MercurialFixture repository;
        const QString hgrc = repository.filePath(u".hg/hgrc"_s);
        repository.write(u".hg/hgrc"_s, "[ui]\nusername = Keep Me\n");
        QVERIFY(QFile::setPermissions(hgrc, QFile::ReadOwner | QFile::WriteOwner));
        const QFile::Permissions permissions = QFile::permissions(hgrc);
        mercurialBackend().setRemoteAddress(repository.path(), u"/srv/repos/app"_s);
        QCOMPARE(readFile(hgrc), QByteArray("[ui]\nusername = Keep Me\n\n[paths]\ndefault = /srv/repos/app\n"));
        QCOMPARE(QFile::permissions(hgrc), permissions);
    }

    void configurationFileThatMustNotBeWritten_data()
    {
        QTest::addColumn<QString>("kind"); // "outside link", "inside link" or "not UTF-8"
        QTest::newRow("link out of the repository") << u"outside link"_s;
        QTest::newRow("link to a file of the repository") << u"inside link"_s;
        QTest::newRow("not UTF-8 text") << u"not UTF-8"_s;
    }
    void configurationFileThatMustNotBeWritten()
    {
        QFETCH(QString, kind);
        const MercurialFixture repository;
        QTemporaryDir outside;
        const QString target =
            kind == u"inside link" ? repository.filePath(u"shared-hgrc"_s) : outside.filePath(u"elsewhere"_s);
        const QByteArray original =
            kind == u"not UTF-8" ? QByteArray("[ui]\nusername = caf\xe9\n") : QByteArray("[ui]\nx = 1\n");
        QFile file(kind == u"not UTF-8" ? repository.filePath(u".hg/hgrc"_s) : target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
        file.close();
        if (kind != u"not UTF-8")
            QVERIFY(QFile::link(target, repository.filePath(u".hg/hgrc"_s)));

        const QString failure = failureOf([&] { mercurialBackend().setRemoteAddress(repository.path(), u"/srv/x"_s); });
        QVERIFY2(failure.startsWith(u"The repository configuration file .hg/hgrc "_s), qPrintable(failure));
        QCOMPARE(readFile(file.fileName()), original);
    }

    // A password shown as "***" survives a round trip through the settings,
    // against a real server on 127.0.0.1.
    void maskedPasswordOverHttp()
    {
        const MercurialFixture served;
        served.write(u"a.txt"_s, "a\n");
        served.commitAll(u"served"_s);
        const test::MercurialServer server(served.path());

        const MercurialFixture repository;
        const QString stored = server.address(u"ann:s3cr%40t@"_s);
        repository.write(u".hg/hgrc"_s, "[paths]\ndefault = " + stored.toUtf8() + "\n");
        const QString shown = loadMercurialSnapshot(repository.path()).paths.value(u"default"_s);
        QCOMPARE(shown, server.address(u"ann:***@"_s));

        mercurialBackend().setRemoteAddress(repository.path(), shown);
        QCOMPARE(readFile(repository.filePath(u".hg/hgrc"_s)), "[paths]\ndefault = " + stored.toUtf8() + "\n");
        mercurialBackend().fetch(repository.path());
        QCOMPARE(loadMercurialSnapshot(repository.path()).history.size(), 1);
    }
};

QTEST_GUILESS_MAIN(MercurialBackendTest)
#include "tst_mercurial_backend.moc"
