#include "FakeTool.h"
#include "RecordPrinting.h"
#include "RepositoryFixtures.h"
#include "TestEnvironment.h"

#include "Checks.h"

#include "mercurial/MercurialBackend.h"
#include "mercurial/MercurialSnapshot.h"

#include <QDir>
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

// A stand-in hg that answers the snapshot's queries as for an empty
// repository, but for the shell snippets given by query; the runner's two
// leading arguments come first, then the command.
FakeToolBehaviour answering(const QMap<QByteArray, QByteArray> &answers)
{
    QMap<QByteArray, QByteArray> all{
        {"status -0", "true"}, {"resolve --list", "true"},  {"log -l", "echo '[]'"}, {"bookmarks -Tjson", "echo '[]'"},
        {"log -r", "true"},    {"branch ", "echo default"}, {"paths ", "true"},
        {"log --rev=wdir()", "echo 0000000000000000000000000000000000000000"}};
    all.insert(answers);
    FakeToolBehaviour behaviour;
    behaviour.customBody = "case \"$3 $4\" in\n";
    for (auto answer = all.cbegin(); answer != all.cend(); ++answer)
        behaviour.customBody += "'" + answer.key() + "') " + answer.value() + " ;;\n";
    behaviour.customBody += "*) echo \"unexpected: $*\" >&2; exit 99 ;;\nesac";
    return behaviour;
}

} // namespace

class MercurialBackendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    // An empty repository, then one with more history than is shown.
    void emptyRepositoryAndLongHistory()
    {
        const MercurialFixture repository;
        RepositorySnapshot empty;
        empty.branch = empty.defaultBranch = u"default"_s;
        QCOMPARE(loadMercurialSnapshot(repository.path()), empty);
        repository.hg({u"debugbuilddag"_s, u"+260"_s});
        const QList<Changeset> history = loadMercurialSnapshot(repository.path()).history;
        QCOMPARE(history.size(), 250);
        QCOMPARE(history.first().revision, 259);
        QCOMPARE(history.last().revision, 10);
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
        QCOMPARE(newest.parents, QStringList{first});
        QCOMPARE(newest.revision, 1);
        QCOMPARE(newest.summary, u"Caf\u00e9 au lait"_s);
        QCOMPARE(newest.branch, u"stable"_s);
        QCOMPARE(newest.bookmarks, QStringList{u"main"_s});
        QCOMPARE(newest.tags, (QStringList{u"tip"_s, u"v1.0"_s}));
        QVERIFY(qAbs(newest.date.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        const Changeset &oldest = snapshot.history[1];
        QCOMPARE(oldest.node, first);
        QCOMPARE(oldest.parents, QStringList());
        QCOMPARE(oldest.description, u"First\n\nWith details"_s);
        QCOMPARE(snapshot.bookmarks, (QList<Bookmark>{{u"main"_s, 1, second, true, newest.date, false},
                                                      {u"old"_s, 0, first, false, oldest.date, false}}));
        QCOMPARE(snapshot.activeBookmark, std::optional(u"main"_s));
        QCOMPARE(snapshot.branch, u"stable"_s);
        QCOMPARE(snapshot.paths, (QMap<QString, QString>{{u"default"_s, u"https://ann:***@example.com/repo"_s},
                                                         {u"mirror"_s, u"/srv/mirror"_s}}));
    }

    void bookmarkDatesAreOptional()
    {
        const FakeTool hg(
            answering({{"bookmarks -Tjson", "echo '[{\"bookmark\": \"b\", \"node\": \"n\", \"active\": true}]'"},
                       {"log -r", "echo 'abort: no dates' >&2; exit 255"}}));
        const ScopedEnvironmentVariable override("HG", hg.path().toUtf8());
        const RepositorySnapshot snapshot = loadMercurialSnapshot(QDir::tempPath());
        QCOMPARE(snapshot.bookmarks, (QList<Bookmark>{{u"b"_s, 0, u"n"_s, true, std::nullopt, false}}));
        QCOMPARE(snapshot.activeBookmark, std::optional(u"b"_s));
    }

    // A query that fails, or whose output cannot be read (the parser tests), ends the whole load; in a
    // folder that is no repository, where all fail, the failure told is the status's.
    void failingQueryEndsTheLoad()
    {
        QTemporaryDir plain;
        const QString failure = failureOf([&] { loadMercurialSnapshot(plain.path()); });
        QVERIFY2(failure.startsWith(u"hg status -0 exited with status 255.\n\nabort: "_s), qPrintable(failure));
        const FakeTool hg(answering({{"branch ", "echo 'abort: broken' >&2; exit 255"}}));
        const ScopedEnvironmentVariable override("HG", hg.path().toUtf8());
        QCOMPARE(failureOf([] { loadMercurialSnapshot(QDir::tempPath()); }),
                 u"hg branch exited with status 255.\n\nabort: broken"_s);
    }

    // The default remote is written into .hg/hgrc beside what it holds; a file that is a link is left
    // as it is. (The ignore-file tests cover the other files Tillery does not write: text that is not
    // UTF-8, and the permissions kept.)
    void writingTheDefaultRemote_data()
    {
        QTest::addColumn<bool>("linked"); // .hg/hgrc a link to a file out of the repository
        QTest::newRow("kept with the rest of the file") << false;
        QTest::newRow("link out of the repository") << true;
    }
    void writingTheDefaultRemote()
    {
        QFETCH(bool, linked);
        const MercurialFixture repository;
        QTemporaryDir outside;
        const QString hgrc = repository.filePath(u".hg/hgrc"_s);
        const QString target = linked ? outside.filePath(u"elsewhere"_s) : hgrc;
        const QByteArray original("[ui]\nusername = Keep Me\n");
        test::writeFile(target, original);
        if (linked)
            QVERIFY(QFile::link(target, hgrc));

        const QString failure = failureOf([&] { mercurialBackend().setRemoteAddress(repository.path(), u"/srv/x"_s); });
        if (linked) {
            QVERIFY2(failure.startsWith(u"The repository configuration file .hg/hgrc "_s), qPrintable(failure));
            QCOMPARE(readFile(target), original);
        } else {
            QCOMPARE(readFile(hgrc), original + "\n[paths]\ndefault = /srv/x\n");
        }
    }
};

QTEST_GUILESS_MAIN(MercurialBackendTest)
#include "tst_mercurial_backend.moc"
