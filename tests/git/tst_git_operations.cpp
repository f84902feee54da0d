#include "Checks.h"
#include "FakeTool.h"
#include "RecordPrinting.h"
#include "RepositoryFixtures.h"
#include "TestEnvironment.h"

#include "git/GitOperations.h"
#include "git/GitSnapshot.h"
#include "model/VersionControl.h"
#include "process/ToolFailure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace tillery;
using test::failureOf;
using test::readFile;
using test::GitFixture;

namespace {

QString show(const GitFixture &repository, const QString &format, const QString &revision = u"HEAD"_s)
{
    return QString::fromUtf8(repository.git({u"log"_s, u"-1"_s, u"--format="_s + format, revision, u"--"_s}))
        .trimmed();
}

const VersionControl &backend()
{
    return versionControl(RepositoryKind::git);
}

} // namespace

using Operation = std::function<void(const QString &repositoryPath)>;
using OptionalIdentity = std::optional<git::GitIdentity>;
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(OptionalIdentity)

class GitOperationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    void identity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalIdentity>("expected");
        QTest::newRow("name and address") << u" Build Robot <robot> \n"_s
                                          << OptionalIdentity(git::GitIdentity{u"Build Robot"_s, u"robot"_s});
        QTest::newRow("last brackets win") << u"A <x> B <y@z>"_s
                                           << OptionalIdentity(git::GitIdentity{u"A <x> B"_s, u"y@z"_s});
        QTest::newRow("empty address") << u"Robot <>"_s << OptionalIdentity();
        QTest::newRow("no address") << u"nobody"_s << OptionalIdentity();
        QTest::newRow("no name") << u"<a@b>"_s << OptionalIdentity();
        QTest::newRow("reversed") << u"Name >a@b<"_s << OptionalIdentity();
    }

    void identity()
    {
        QFETCH(QString, text);
        QFETCH(OptionalIdentity, expected);
        QCOMPARE(git::parseIdentity(text), expected);
    }

    void commitsSelectedPathsOnly()
    {
        const GitFixture repository;
        repository.write(u"kept.txt"_s, "1\n");
        repository.write(u"changed.txt"_s, "1\n");
        repository.write(u"gone.txt"_s, "1\n");
        repository.commitAll(u"base"_s);
        repository.write(u"kept.txt"_s, "2\n");
        repository.git({u"add"_s, u"kept.txt"_s});
        repository.write(u"changed.txt"_s, "2\n");
        repository.removeFromDisk(u"gone.txt"_s);
        repository.write(u"new [draft].txt"_s, "new\n");

        backend().commit(repository.path(),
                     {{u"changed.txt"_s, FileState::modified}, {u"gone.txt"_s, FileState::removed},
                      {u"new [draft].txt"_s, FileState::untracked}},
                     u"  Fix  "_s, QString(), u"Build Robot <robot@example.com>"_s);
        QCOMPARE(show(repository, u"%B"_s), u"Fix"_s);
        QCOMPARE(show(repository, u"%an <%ae>"_s), u"Build Robot <robot@example.com>"_s);
        QCOMPARE(QString::fromUtf8(repository.git({u"show"_s, u"--name-status"_s, u"--format="_s, u"HEAD"_s})),
                 u"M\tchanged.txt\nD\tgone.txt\nA\tnew [draft].txt\n"_s);
        // The file staged beforehand but not selected stays uncommitted.
        QCOMPARE(loadGitSnapshot(repository.path()).files, (QList<WorkingFile>{{u"kept.txt"_s, FileState::modified}}));

        backend().commit(repository.path(), {{u"kept.txt"_s, FileState::modified}}, u"Second"_s, u"Body"_s, u"nobody"_s);
        QCOMPARE(show(repository, u"%B"_s), u"Second\n\nBody"_s);
        QCOMPARE(show(repository, u"%an"_s), u"Tillery Tester"_s);
    }

    void discardTrackedAndNewFiles()
    {
        const GitFixture repository;
        repository.write(u"a.txt"_s, "a\n");
        repository.commitAll(u"base"_s);
        repository.write(u"a.txt"_s, "staged\n");
        repository.git({u"add"_s, u"a.txt"_s});
        repository.write(u"a.txt"_s, "staged and more\n");
        repository.write(u"added.txt"_s, "added\n");
        repository.git({u"add"_s, u"added.txt"_s});
        repository.write(u"untracked.txt"_s, "precious\n");

        backend().discard(repository.path(), {u"a.txt"_s, u"added.txt"_s});
        QCOMPARE(readFile(repository.filePath(u"a.txt"_s)), QByteArray("a\n"));
        QCOMPARE(readFile(repository.filePath(u"added.txt"_s)), QByteArray("added\n"));
        QCOMPARE(loadGitSnapshot(repository.path()).files,
                 (QList<WorkingFile>{{u"added.txt"_s, FileState::untracked},
                                     {u"untracked.txt"_s, FileState::untracked}}));

        repository.write(u"a.txt"_s, "again\n");
        repository.git({u"add"_s, u"added.txt"_s});
        backend().discardAll(repository.path());
        QCOMPARE(readFile(repository.filePath(u"a.txt"_s)), QByteArray("a\n"));
        QCOMPARE(readFile(repository.filePath(u"untracked.txt"_s)), QByteArray("precious\n"));
        QCOMPARE(readFile(repository.filePath(u"added.txt"_s)), QByteArray("added\n"));
    }

    void discardNewFileWithoutCommits()
    {
        const GitFixture repository;
        repository.write(u"first.txt"_s, "first\n");
        repository.git({u"add"_s, u"first.txt"_s});
        backend().discard(repository.path(), {u"first.txt"_s});
        QCOMPARE(loadGitSnapshot(repository.path()).files,
                 (QList<WorkingFile>{{u"first.txt"_s, FileState::untracked}}));
        QCOMPARE(readFile(repository.filePath(u"first.txt"_s)), QByteArray("first\n"));
    }

    void stashIncludesUntrackedFiles()
    {
        const GitFixture repository;
        repository.write(u"a.txt"_s, "a\n");
        repository.commitAll(u"base"_s);
        repository.write(u"a.txt"_s, "changed\n");
        repository.write(u"new.txt"_s, "new\n");
        backend().stash(repository.path(), u"wharf-2026-11-21-101500"_s);
        QCOMPARE(loadGitSnapshot(repository.path()).files, QList<WorkingFile>());
        QVERIFY(repository.git({u"stash"_s, u"list"_s}).contains("wharf-2026-11-21-101500"));
    }

    void branches()
    {
        const GitFixture repository;
        repository.write(u"a.txt"_s, "a\n");
        repository.commitAll(u"base"_s);
        backend().createBookmark(repository.path(), u"feature"_s);
        QCOMPARE(git::currentBranch(repository.path()), u"feature"_s);
        backend().renameBookmark(repository.path(), u"feature"_s, u"topic"_s);
        QCOMPARE(git::currentBranch(repository.path()), u"topic"_s);
        backend().switchTo(repository.path(), u"main"_s);
        QCOMPARE(git::currentBranch(repository.path()), u"main"_s);
        backend().switchTo(repository.path(), repository.head());
        QCOMPARE(git::currentBranch(repository.path()), u"detached"_s);
        backend().switchTo(repository.path(), u"topic"_s);

        // The checked-out branch can go: the head is detached first.
        backend().deleteBookmark(repository.path(), u"topic"_s);
        QCOMPARE(git::currentBranch(repository.path()), u"detached"_s);
        QCOMPARE(git::branches(repository.path()).size(), 1);
    }

    void switchingToAFileNameRestoresNothing()
    {
        const GitFixture repository;
        repository.write(u"notes"_s, "committed\n");
        repository.commitAll(u"base"_s);
        repository.write(u"notes"_s, "unsaved work\n");
        QVERIFY(failureOf([&] { backend().switchTo(repository.path(), u"notes"_s); }).startsWith(u"git checkout notes -- "_s));
        QCOMPARE(readFile(repository.filePath(u"notes"_s)), QByteArray("unsaved work\n"));
    }

    void mergeSquashAndRebase()
    {
        const GitFixture repository;
        repository.write(u"a.txt"_s, "a\n");
        repository.commitAll(u"base"_s);
        repository.branch(u"topic"_s, true);
        repository.write(u"t.txt"_s, "t\n");
        repository.commitAll(u"topic 1"_s);
        repository.write(u"t2.txt"_s, "t2\n");
        repository.commitAll(u"topic 2"_s);
        repository.checkOut(u"main"_s);
        repository.write(u"m.txt"_s, "m\n");
        const QString mainTip = repository.commitAll(u"main work"_s);

        backend().squashMerge(repository.path(), u"topic"_s);
        QCOMPARE(repository.head(), mainTip);
        QCOMPARE(loadGitSnapshot(repository.path()).files,
                 (QList<WorkingFile>{{u"t.txt"_s, FileState::added}, {u"t2.txt"_s, FileState::added}}));
        repository.git({u"reset"_s, u"--quiet"_s, u"--hard"_s});

        repository.checkOut(u"topic"_s);
        backend().rebase(repository.path(), u"main"_s);
        QCOMPARE(show(repository, u"%H"_s, u"HEAD~2"_s), mainTip);
        repository.checkOut(u"main"_s);
        backend().merge(repository.path(), u"topic"_s);
        QCOMPARE(repository.head(), show(repository, u"%H"_s, u"topic"_s));
    }

    void conflictingMerge()
    {
        const GitFixture repository;
        repository.write(u"c.txt"_s, "base\n");
        repository.commitAll(u"base"_s);
        repository.branch(u"theirs"_s, true);
        repository.write(u"c.txt"_s, "theirs\n");
        repository.commitAll(u"theirs"_s);
        repository.checkOut(u"main"_s);
        repository.write(u"c.txt"_s, "ours\n");
        repository.commitAll(u"ours"_s);
        QCOMPARE(failureOf([&] { backend().merge(repository.path(), u"theirs"_s); }),
                 u"git merge theirs exited with status 1.\n\nAuto-merging c.txt\nCONFLICT (content): Merge conflict in "
                 "c.txt\nAutomatic merge failed; fix conflicts and then commit the result."_s);
        QCOMPARE(loadGitSnapshot(repository.path()).files,
                 (QList<WorkingFile>{{u"c.txt"_s, FileState::unresolved}}));
    }

    void remotes()
    {
        const auto origin = GitFixture::bare();
        const GitFixture seed;
        seed.write(u"a.txt"_s, "a\n");
        seed.commitAll(u"first"_s);
        seed.git({u"push"_s, u"--quiet"_s, origin->path(), u"main"_s});

        QTemporaryDir folder;
        const QString clonePath = folder.filePath(u"clone"_s);
        backend().clone(origin->path(), clonePath);
        QCOMPARE(loadGitSnapshot(clonePath).history.size(), 1);

        seed.write(u"b.txt"_s, "b\n");
        seed.commitAll(u"second"_s);
        seed.git({u"push"_s, u"--quiet"_s, origin->path(), u"main"_s});
        backend().fetch(clonePath);
        QVERIFY(!QFile::exists(clonePath + u"/b.txt"_s));
        backend().pull(clonePath);
        QVERIFY(QFile::exists(clonePath + u"/b.txt"_s));

        // A new branch is published to origin with an upstream.
        backend().createBookmark(clonePath, u"topic"_s);
        QVERIFY(!loadGitSnapshot(clonePath).currentBranchIsPublished);
        backend().push(clonePath);
        QVERIFY(origin->git({u"branch"_s, u"--list"_s, u"topic"_s}).contains("topic"));
        QCOMPARE(test::runTool(u"git"_s, {u"config"_s, u"--get"_s, u"branch.topic.remote"_s}, clonePath),
                 QByteArray("origin\n"));
        const RepositorySnapshot published = loadGitSnapshot(clonePath);
        QVERIFY(published.currentBranchIsPublished);
    }

    void pushWithoutOrigin()
    {
        const auto upstream = GitFixture::bare();
        const GitFixture repository;
        repository.write(u"a.txt"_s, "a\n");
        repository.commitAll(u"first"_s);
        repository.git({u"remote"_s, u"add"_s, u"upstream"_s, upstream->path()});
        const QString failure = failureOf([&] { backend().push(repository.path()); });
        QVERIFY2(failure.startsWith(u"git push --progress exited with status 128.\n\nfatal: The current branch main has no "
                                    "upstream branch."_s),
                 qPrintable(failure));
    }

    void createsRepositoryWithParents()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"a/b/new repo"_s);
        QCOMPARE(backend().createRepository(path), (Repository{path, RepositoryKind::git}));
    }

    void remoteAddress()
    {
        const GitFixture repository;
        const auto origin = [&] {
            return QString::fromUtf8(repository.git({u"config"_s, u"--get"_s, u"remote.origin.url"_s})).trimmed();
        };
        backend().setRemoteAddress(repository.path(), u" https://ann:s3cr%40t@old.example.com/r.git \n"_s);
        QCOMPARE(origin(), u"https://ann:s3cr%40t@old.example.com/r.git"_s);
        backend().setRemoteAddress(repository.path(), u"https://ann:***@new.example.com/r.git"_s);
        QCOMPARE(origin(), u"https://ann:s3cr%40t@new.example.com/r.git"_s);
        QCOMPARE(failureOf([&] { backend().setRemoteAddress(repository.path(), u"/srv/a\n/srv/b"_s); }),
                 u"Enter a valid remote address: it cannot be empty, begin with “-” or hold a line break."_s);
        backend().setRemoteAddress(repository.path(), u"/srv/plain"_s);
        QCOMPARE(failureOf([&] { backend().setRemoteAddress(repository.path(), u"https://ann:***@h/r.git"_s); }),
                 u"The masked remote password could not be restored; enter the password again."_s);
        QCOMPARE(origin(), u"/srv/plain"_s);
    }

    // Names and addresses that git would read as options are refused before
    // anything runs; nothing changes in the repository.
    void hostileNames_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("expected");
        const QString branch = u"A branch name cannot begin with “-”."_s;
        QTest::newRow("create") << Operation([](const QString &p) { backend().createBookmark(p, u"-f"_s); }) << branch;
        QTest::newRow("rename to") << Operation([](const QString &p) { backend().renameBookmark(p, u"main"_s, u"-M"_s); })
                                   << branch;
        QTest::newRow("delete") << Operation([](const QString &p) { backend().deleteBookmark(p, u"--all"_s); }) << branch;
        QTest::newRow("switch") << Operation([](const QString &p) { backend().switchTo(p, u"--orphan=x"_s); }) << branch;
        QTest::newRow("merge") << Operation([](const QString &p) { backend().merge(p, u"-"_s); }) << branch;
        QTest::newRow("squash merge") << Operation([](const QString &p) { backend().squashMerge(p, u"--abort"_s); })
                                      << branch;
        QTest::newRow("rebase") << Operation([](const QString &p) { backend().rebase(p, u"--exec=touch PWNED"_s); })
                                << branch;
        QTest::newRow("clone source")
            << Operation([](const QString &p) { backend().clone(u"--upload-pack=touch PWNED"_s, p + u"/c"_s); })
            << u"A clone source cannot begin with “-”."_s;
        QTest::newRow("clone destination")
            << Operation([](const QString &p) { backend().clone(p, u"--template=/tmp"_s); })
            << u"A clone destination cannot begin with “-”."_s;
        QTest::newRow("remote address")
            << Operation([](const QString &p) { backend().setRemoteAddress(p, u"--push"_s); })
            << u"Enter a valid remote address: it cannot be empty, begin with “-” or hold a line break."_s;
    }

    void hostileNames()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, expected);
        const GitFixture repository;
        repository.write(u"a.txt"_s, "a\n");
        repository.commitAll(u"base"_s);
        repository.write(u"a.txt"_s, "work in progress\n");
        const RepositorySnapshot before = loadGitSnapshot(repository.path());

        const test::FakeTool watch({});
        {
            const test::ScopedEnvironmentVariable override("GIT", watch.path().toUtf8());
            QCOMPARE(failureOf([&] { operation(repository.path()); }), expected);
        }
        QCOMPARE(watch.processId(), 0);
        QCOMPARE(loadGitSnapshot(repository.path()), before);
        QCOMPARE(readFile(repository.filePath(u"a.txt"_s)), QByteArray("work in progress\n"));
        QVERIFY(!QFile::exists(repository.filePath(u"PWNED"_s)));
    }
};

QTEST_GUILESS_MAIN(GitOperationsTest)
#include "tst_git_operations.moc"
