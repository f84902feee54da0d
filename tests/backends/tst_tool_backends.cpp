// What each backend does its own way: Mercurial's and Git's snapshots, history and remotes, on real
// repositories and stand-ins.
#include "Checks.h"
#include "DiffText.h"
#include "FakeTool.h"
#include "RecordPrinting.h"
#include "RepositoryFixtures.h"
#include "TestEnvironment.h"

#include "git/GitBackend.h"
#include "mercurial/MercurialBackend.h"
#include "mercurial/MercurialSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tillery;
using test::changedLines;
using test::failureOf;
using test::FakeTool;
using test::FakeToolBehaviour;
using test::GitFixture;
using test::MercurialFixture;
using test::readFile;
using test::ScopedEnvironmentVariable;

namespace {

const CancellationCheck never = [] { return false; };

RepositorySnapshot loadGitSnapshot(const QString &path)
{
    return gitBackend().loadSnapshot(path);
}

// Each branch's name, and whether it needs a push.
QMap<QString, bool> pushStates(const RepositorySnapshot &snapshot)
{
    QMap<QString, bool> states;
    for (const Bookmark &branch : snapshot.bookmarks)
        states.insert(branch.name, branch.needsPush);
    return states;
}

// A stand-in hg that answers the snapshot's queries as for an empty
// repository, but for the shell snippets given by query; the runner's two
// leading arguments come first, then the command.
FakeToolBehaviour answering(const QMap<QByteArray, QByteArray> &answers)
{
    QMap<QByteArray, QByteArray> all{
        {"status -0", "true"},   {"resolve --list", "true"},
        {"log -l", "echo '[]'"}, {"bookmarks -Tjson", "echo '[]'"},
        {"log -r", "true"},      {"branch ", "echo default"},
        {"paths ", "true"},      {"log --rev=wdir()", "echo 0000000000000000000000000000000000000000"}};
    all.insert(answers);
    FakeToolBehaviour behaviour;
    behaviour.customBody = "case \"$3 $4\" in\n";
    for (auto answer = all.cbegin(); answer != all.cend(); ++answer)
        behaviour.customBody += "'" + answer.key() + "') " + answer.value() + " ;;\n";
    behaviour.customBody += "*) echo \"unexpected: $*\" >&2; exit 99 ;;\nesac";
    return behaviour;
}

} // namespace

class ToolBackendsTest : public QObject {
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

    // Before the first commit the branch exists only as HEAD's name, and a
    // staged file's diff is taken against the index; afterwards staged and
    // unstaged changes together are shown against HEAD.
    void repositoryWithoutCommits()
    {
        const GitFixture repository;
        repository.write(u"new.txt"_s, "hello\n");
        repository.git({u"add"_s, u"new.txt"_s});
        const RepositorySnapshot snapshot = loadGitSnapshot(repository.path());
        QCOMPARE(snapshot.files, (QList<WorkingFile>{{u"new.txt"_s, FileState::added}}));
        QCOMPARE(snapshot.bookmarks, (QList<Bookmark>{{u"main"_s, 0, QString(), true, std::nullopt, true}}));
        QCOMPARE(snapshot.branch, u"main"_s);
        QCOMPARE(snapshot.history, QList<Changeset>());
        QCOMPARE(snapshot.defaultBranch, u"main"_s);
        QVERIFY(!snapshot.currentBranchIsPublished);
        QCOMPARE(changedLines(gitBackend().workingDiff(repository.path(), {u"new.txt"_s, FileState::added}, never)),
                 QStringList{u"+hello"_s});

        repository.write(u"a.txt"_s, "one\ntwo\n");
        repository.commitAll(u"first"_s);
        repository.write(u"a.txt"_s, "one\n2\n");
        repository.git({u"add"_s, u"a.txt"_s});
        repository.write(u"a.txt"_s, "one\n2\nthree\n");
        QCOMPARE(changedLines(gitBackend().workingDiff(repository.path(), {u"a.txt"_s, FileState::modified}, never)),
                 (QStringList{u"-two"_s, u"+2"_s, u"+three"_s}));
    }

    // Push state, publishing and the default branch against real remotes:
    // origin, which also offers branches named like options, and a second
    // remote named like an option.
    void branchesAgainstRemotes()
    {
        const auto origin = GitFixture::bare();
        const GitFixture seed;
        seed.write(u"a.txt"_s, "a\n");
        seed.commitAll(u"first"_s);
        seed.git({u"push"_s, u"--quiet"_s, origin->path(), u"main"_s, u"main:behind"_s, u"main:doomed"_s,
                  u"main:refs/heads/-x"_s, u"main:refs/heads/--output=pwned"_s});
        seed.write(u"a.txt"_s, "ahead on origin\n");
        seed.commitAll(u"second"_s);
        seed.git({u"push"_s, u"--quiet"_s, origin->path(), u"main:behind"_s});

        const auto clone = GitFixture::cloneOf(origin->path());
        clone->git({u"remote"_s, u"add"_s, u"--"_s, u"-x"_s, u"/srv/mirror"_s});
        clone->git({u"branch"_s, u"--quiet"_s, u"--track"_s, u"behind"_s, u"origin/behind"_s});
        clone->git({u"branch"_s, u"--quiet"_s, u"--track"_s, u"doomed"_s, u"origin/doomed"_s});
        clone->git({u"update-ref"_s, u"refs/heads/-x"_s, u"origin/-x"_s});
        clone->git({u"branch"_s, u"--quiet"_s, u"-f"_s, u"behind"_s, u"origin/behind~1"_s});
        clone->write(u"b.txt"_s, "local\n");
        clone->commitAll(u"local work"_s);
        clone->branch(u"feature"_s);
        clone->branch(u"feature-ahead"_s, true);
        clone->git({u"update-ref"_s, u"refs/remotes/-x/feature"_s, u"HEAD"_s});
        clone->git({u"update-ref"_s, u"refs/remotes/-x/feature-ahead"_s, u"HEAD"_s});
        clone->write(u"c.txt"_s, "more\n");
        clone->commitAll(u"more work"_s);
        // Named like the snapshot's word for a detached head, yet a branch.
        clone->branch(u"detached"_s);
        clone->checkOut(u"main"_s);
        origin->git({u"branch"_s, u"-D"_s, u"doomed"_s});
        clone->git({u"fetch"_s, u"--quiet"_s, u"--prune"_s, u"origin"_s});

        RepositorySnapshot snapshot = loadGitSnapshot(clone->path());
        QCOMPARE(snapshot.bookmarks.first().name, u"main"_s);
        QCOMPARE(pushStates(snapshot), (QMap<QString, bool>{{u"main"_s, true},
                                                            {u"behind"_s, false},
                                                            {u"doomed"_s, true}, // its upstream is gone
                                                            {u"feature"_s, false},
                                                            {u"feature-ahead"_s, true},
                                                            {u"detached"_s, true},
                                                            {u"-x"_s, false}}));
        QVERIFY(!QFile::exists(clone->filePath(u"pwned"_s)));
        QCOMPARE(snapshot.paths,
                 (QMap<QString, QString>{
                     {u"default"_s, origin->path()}, {u"origin"_s, origin->path()}, {u"-x"_s, u"/srv/mirror"_s}}));
        QCOMPARE(snapshot.defaultBranch, u"main"_s);
        QVERIFY(snapshot.currentBranchIsPublished);

        // Published through a remote branch of the same name, or by a push to origin.
        clone->checkOut(u"feature"_s);
        QVERIFY(loadGitSnapshot(clone->path()).currentBranchIsPublished);
        clone->checkOut(u"detached"_s);
        snapshot = loadGitSnapshot(clone->path());
        QCOMPARE(snapshot.activeBookmark, std::optional(u"detached"_s));
        QVERIFY(!snapshot.currentBranchIsPublished);
        gitBackend().push(clone->path());
        QVERIFY(origin->git({u"branch"_s, u"--list"_s, u"detached"_s}).contains("detached"));
        QCOMPARE(clone->git({u"config"_s, u"--get"_s, u"branch.detached.remote"_s}), QByteArray("origin\n"));
        QVERIFY(loadGitSnapshot(clone->path()).currentBranchIsPublished);

        // A detached head is on no branch, and counts as published.
        clone->git({u"checkout"_s, u"--quiet"_s, u"--detach"_s});
        snapshot = loadGitSnapshot(clone->path());
        QCOMPARE(snapshot.branch, u"detached"_s);
        QCOMPARE(snapshot.activeBookmark, std::nullopt);
        QVERIFY(snapshot.currentBranchIsPublished);

        // Without origin the conventional name is the default, and a new
        // branch has nowhere to be published to.
        clone->git({u"remote"_s, u"remove"_s, u"origin"_s});
        clone->checkOut(u"main"_s);
        clone->git({u"branch"_s, u"-m"_s, u"main"_s, u"master"_s});
        QCOMPARE(loadGitSnapshot(clone->path()).defaultBranch, u"master"_s);
        const QString failure = failureOf([&] { gitBackend().push(clone->path()); });
        QVERIFY2(failure.startsWith(u"git push --progress exited with status 128.\n\nfatal: The current branch master "
                                    "has no upstream branch."_s),
                 qPrintable(failure));
    }

    // More history than is shown, with tags and a merge on top.
    void historyWithMergesAndTags()
    {
        const GitFixture repository;
        repository.importCommits(u"main"_s, 250);
        repository.git({u"checkout"_s, u"--quiet"_s, u"-f"_s, u"main"_s});
        repository.write(u"a.txt"_s, "a\n");
        const QString first = repository.commitAll(u"First\n\nWith a body"_s);
        repository.git({u"tag"_s, u"-a"_s, u"v1.0"_s, u"-m"_s, u"release"_s});
        repository.git({u"tag"_s, u"light"_s});
        repository.branch(u"topic"_s, true);
        repository.write(u"t.txt"_s, "t\n");
        const QString topic = repository.commitAll(u"Topic work"_s);
        repository.checkOut(u"main"_s);
        repository.write(u"m.txt"_s, "m\n");
        const QString mainWork = repository.commitAll(u"Main work"_s);
        repository.git({u"merge"_s, u"--quiet"_s, u"--no-ff"_s, u"-m"_s, u"Merge topic"_s, u"topic"_s});

        const QList<Changeset> history = loadGitSnapshot(repository.path()).history;
        QCOMPARE(history.size(), 250);
        const Changeset &newest = history.first();
        QCOMPARE(newest.node, repository.head());
        QCOMPARE(newest.revision, 253);
        QCOMPARE(newest.summary, u"Merge topic"_s);
        QCOMPARE(newest.parents, (QStringList{mainWork, topic}));
        QCOMPARE(newest.bookmarks, QStringList{u"main"_s});
        const Changeset &tagged = history[3];
        QCOMPARE(tagged.node, first);
        QCOMPARE(tagged.revision, 250);
        QCOMPARE(tagged.description, u"First\n\nWith a body"_s);
        QCOMPARE(tagged.tags, (QStringList{u"light"_s, u"v1.0"_s}));
        QCOMPARE(tagged.files, QStringList{u"a.txt"_s});
        QCOMPARE(history.last().revision, 4);
        QCOMPARE(history.last().summary, u"Imported commit 4"_s);
        for (const Changeset &changeset : history)
            QCOMPARE(changeset.bookmarks.contains(u"topic"_s), changeset.node == topic);
    }

    // A refresh reuses the last log only while nothing it depends on moved:
    // a branch that is not checked out, a stash, a shallow clone deepened.
    void historyFollowsWhatItDependsOn()
    {
        const GitFixture origin;
        origin.importCommits(u"main"_s, 5);
        const GitFixture repository;
        repository.git({u"fetch"_s, u"--quiet"_s, u"--update-head-ok"_s, u"--depth"_s, u"1"_s,
                        u"file://"_s + origin.path(), u"main:main"_s});
        repository.git({u"checkout"_s, u"--quiet"_s, u"-f"_s, u"main"_s});
        QCOMPARE(loadGitSnapshot(repository.path()).history.size(), 1);

        repository.git({u"fetch"_s, u"--quiet"_s, u"--unshallow"_s, u"file://"_s + origin.path(), u"main"_s});
        QCOMPARE(loadGitSnapshot(repository.path()).history.size(), 5);

        const QByteArray tree = repository.git({u"rev-parse"_s, u"HEAD^{tree}"_s}).trimmed();
        const QByteArray side =
            repository.git({u"commit-tree"_s, QString::fromLatin1(tree), u"-m"_s, u"Side work"_s}).trimmed();
        repository.git({u"update-ref"_s, u"refs/heads/side"_s, QString::fromLatin1(side)});
        QList<Changeset> history = loadGitSnapshot(repository.path()).history;
        QCOMPARE(history.size(), 6);
        QCOMPARE(history.first().revision, 5);

        repository.write(u"stashed.txt"_s, "x\n");
        repository.git({u"add"_s, u"stashed.txt"_s});
        repository.git({u"stash"_s, u"--quiet"_s});
        history = loadGitSnapshot(repository.path()).history;
        QCOMPARE(history.size(), 8); // the stash and its index
        QCOMPARE(history.first().revision, 7);
    }

    // A squash merge stages the other branch's work without committing; a
    // switch to a name that is only a file's restores nothing.
    void squashMergeAndSwitch()
    {
        const GitFixture repository;
        repository.write(u"notes"_s, "committed\n");
        repository.commitAll(u"base"_s);
        repository.branch(u"topic"_s, true);
        repository.write(u"t.txt"_s, "t\n");
        repository.commitAll(u"topic 1"_s);
        repository.write(u"t2.txt"_s, "t2\n");
        repository.commitAll(u"topic 2"_s);
        repository.checkOut(u"main"_s);
        const QString mainTip = repository.head();
        QVERIFY(gitBackend().traits().hasSquashMerge);
        gitBackend().squashMerge(repository.path(), u"topic"_s);
        QCOMPARE(repository.head(), mainTip);
        QCOMPARE(loadGitSnapshot(repository.path()).files,
                 (QList<WorkingFile>{{u"t.txt"_s, FileState::added}, {u"t2.txt"_s, FileState::added}}));

        repository.write(u"notes"_s, "unsaved work\n");
        QVERIFY(failureOf([&] {
                    gitBackend().switchTo(repository.path(), u"notes"_s);
                }).startsWith(u"git checkout notes -- "_s));
        QCOMPARE(readFile(repository.filePath(u"notes"_s)), QByteArray("unsaved work\n"));
    }
};

QTEST_GUILESS_MAIN(ToolBackendsTest)
#include "tst_tool_backends.moc"
