// What Tillery reads of hg's and git's output, fed literal output.
#include "DiffText.h"
#include "RecordPrinting.h"
#include "TestEnvironment.h"

#include "git/GitParsers.h"
#include "mercurial/IniText.h"
#include "mercurial/MercurialParsers.h"
#include "process/Failure.h"
#include "process/ToolFailure.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tillery;
using test::bytes;
using namespace tillery::git;
using namespace tillery::mercurial;

namespace {

using StringMap = QMap<QString, QString>;
using OptionalString = std::optional<QString>;
using OptionalIdentity = std::optional<tillery::git::GitIdentity>;
constexpr RepositoryKind withHg = RepositoryKind::mercurial;
constexpr RepositoryKind withGit = RepositoryKind::git;

QDateTime at(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

Bookmark branchNamed(const QString &name)
{
    return Bookmark{name, 0, u"h"_s, false, std::nullopt, false};
}

} // namespace

class ParsersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    void status_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QList<WorkingFile>>("expected");

        QTest::newRow("git: rename keeps the new name, skips the source")
            << withGit << bytes("R  new.txt\0old.txt\0 M after.txt\0")
            << QList<WorkingFile>{{u"after.txt"_s, FileState::modified}, {u"new.txt"_s, FileState::modified}};
        QTest::newRow("git: D wins over A")
            << withGit << bytes("AD file\0") << QList<WorkingFile>{{u"file"_s, FileState::removed}};
        QTest::newRow("git: other codes are modifications")
            << withGit << bytes("MM a\0!! b\0T  c\0")
            << QList<WorkingFile>{
                   {u"a"_s, FileState::modified}, {u"b"_s, FileState::modified}, {u"c"_s, FileState::modified}};
        QTest::newRow("git: untracked, added, conflicts")
            << withGit << bytes("?? u\0A  a\0UU c1\0AA c2\0DU c3\0 D gone\0")
            << QList<WorkingFile>{{u"a"_s, FileState::added},       {u"c1"_s, FileState::unresolved},
                                  {u"c2"_s, FileState::unresolved}, {u"c3"_s, FileState::unresolved},
                                  {u"gone"_s, FileState::removed},  {u"u"_s, FileState::untracked}};
        QTest::newRow("git: short and undecodable records skipped, also as rename sources")
            << withGit << bytes("M \0?? caf\xe9\0R  caf\xe9.txt\0source.txt\0?? ok\0")
            << QList<WorkingFile>{{u"ok"_s, FileState::untracked}};
        QTest::newRow("git: names as they stand")
            << withGit << bytes("?? -dash\0?? tab\there\0?? \"quoted\"\0?? caf\xc3\xa9 au lait\0")
            << QList<WorkingFile>{{u"-dash"_s, FileState::untracked},
                                  {u"\"quoted\""_s, FileState::untracked},
                                  {u"caf\u00e9 au lait"_s, FileState::untracked},
                                  {u"tab\there"_s, FileState::untracked}};

        QTest::newRow("hg: too short, unknown and undecodable records skipped")
            << withHg << bytes("M\0X x.txt\0? caf\xe9.txt\0M \0R gone.c\0")
            << QList<WorkingFile>{{u"gone.c"_s, FileState::removed}};
        QTest::newRow("hg: every letter")
            << withHg << bytes("A a\0R b\0! c\0? d\0I e\0C f\0U g\0M h")
            << QList<WorkingFile>{{u"a"_s, FileState::added},      {u"b"_s, FileState::removed},
                                  {u"c"_s, FileState::missing},    {u"d"_s, FileState::untracked},
                                  {u"e"_s, FileState::ignored},    {u"f"_s, FileState::clean},
                                  {u"g"_s, FileState::unresolved}, {u"h"_s, FileState::modified}};
        QTest::newRow("hg: file browser order") << withHg << bytes("M file10.txt\0M file9.txt\0M File1.txt\0")
                                                << QList<WorkingFile>{{u"File1.txt"_s, FileState::modified},
                                                                      {u"file9.txt"_s, FileState::modified},
                                                                      {u"file10.txt"_s, FileState::modified}};
        QTest::newRow("hg: names are taken as they stand")
            << withHg << bytes("A  lead space\0A -dash\0A re:x\0A tab\there\0A caf\xc3\xa9\0")
            << QList<WorkingFile>{{u" lead space"_s, FileState::added},
                                  {u"-dash"_s, FileState::added},
                                  {u"caf\u00e9"_s, FileState::added},
                                  {u"re:x"_s, FileState::added},
                                  {u"tab\there"_s, FileState::added}};
    }

    void status()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(QByteArray, output);
        QTEST(kind == withGit ? parseStatus(output) : parseMercurialStatus(output), "expected");
    }

    // git blame: a commit's author is named at its first line only; the text after the tab is the line,
    // whatever it holds. A NUL anywhere makes the file binary, a line that is not UTF-8 makes it not
    // text. hg annotate: the entry of the asked path, its line endings dropped; a binary file's has no
    // lines; output that is not UTF-8 is a file that is not; no entry of the path is a failure.
    void annotation_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<FileAnnotation>("expected");

        const QByteArray first = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 1 1 2\n"
                                 "author Ann Harbour\nauthor-mail <ann@example.com>\nauthor-time 1000\n"
                                 "author-tz +0100\ncommitter Cy\ncommitter-mail <cy@example.com>\n"
                                 "committer-time 3000\nsummary bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb 9 9\n"
                                 "boundary\nfilename old name.txt\n\tcaf\xc3\xa9\r\n";
        const QByteArray second = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb 2 2 1\nauthor Bob\nauthor-mail <>\n"
                                  "author-time 2000\nsummary two\nprevious aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa "
                                  "old name.txt\nfilename new.txt\n\tauthor Mallory\n";
        const QByteArray third = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 2 3\n\t\tindented\n";
        const QString a = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s;
        QTest::newRow("git: lines") << withGit << first + second + third
                                    << FileAnnotation{FileAnnotation::Content::text,
                                                      {{a, u"Ann Harbour <ann@example.com>"_s, 1000, u"caf\u00e9"_s},
                                                       {u"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s, u"Bob <>"_s,
                                                        2000, u"author Mallory"_s},
                                                       {a, u"Ann Harbour <ann@example.com>"_s, 1000, u"\tindented"_s}}};
        QTest::newRow("git: not UTF-8") << withGit
                                        << first + "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 2 2\n\tcaf\xe9\n"
                                        << FileAnnotation{FileAnnotation::Content::notUtf8, {}};
        QTest::newRow("git: a NUL after a line that is not UTF-8")
            << withGit
            << first + "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 2 2\n\tcaf\xe9\n" + third
                   + bytes("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 4 4\n\tx\0y\n")
            << FileAnnotation{FileAnnotation::Content::binary, {}};

        const QByteArray lines =
            R"("lines": [{"date": [1000.0, 0], "line": "caf\u00e9\n", "node": "aa11", "user": "Ann <ann@example.com>"},)"
            R"( {"date": [2000.75, -3600], "line": "two\r\n", "node": "bb22", "user": "bob"},)"
            R"( {"date": [1000.0, 0], "line": "no ending", "node": "aa11", "user": "Ann <ann@example.com>"}])";
        const FileAnnotation annotated{FileAnnotation::Content::text,
                                       {{u"aa11"_s, u"Ann <ann@example.com>"_s, 1000, u"caf\u00e9"_s},
                                        {u"bb22"_s, u"bob"_s, 2000, u"two"_s},
                                        {u"aa11"_s, u"Ann <ann@example.com>"_s, 1000, u"no ending"_s}}};
        QTest::newRow("hg: lines") << withHg << "[{" + lines + R"(, "path": "f.txt"}])" << annotated;
        QTest::newRow("hg: the entry of the path among others")
            << withHg << R"([{"lines": [], "path": "d/f.txt"}, {)" + lines + R"(, "path": "f.txt"}])" << annotated;
        QTest::newRow("hg: binary") << withHg << QByteArray(R"([{"path": "f.txt"}])")
                                    << FileAnnotation{FileAnnotation::Content::binary, {}};
        QTest::newRow("hg: not UTF-8")
            << withHg
            << QByteArray("[{\"lines\": [{\"date\": [1.0, 0], \"line\": \"caf\xed\xb3\xa9\\n\", \"node\": \"aa11\", "
                          "\"user\": \"bob\"}], \"path\": \"f.txt\"}]")
            << FileAnnotation{FileAnnotation::Content::notUtf8, {}};
    }

    void annotation()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(QByteArray, output);
        QFETCH(FileAnnotation, expected);
        QCOMPARE(kind == withGit ? parseBlame(output) : parseAnnotation(output, u"f.txt"_s), expected);
        // Output that is not UTF-8 is read no further.
        if (kind == withHg && expected.content != FileAnnotation::Content::notUtf8)
            QVERIFY_THROWS_EXCEPTION(MercurialFailure, parseAnnotation(output, u"other.txt"_s));
    }

    void localBranches()
    {
        const QList<LocalBranchRecord> branches =
            parseLocalBranches("main\taaa\t*\t1700000000\torigin/main\t[ahead 2, behind 1]\n"
                               "topic\tbbb\t \t 1700000000\t\t\n"
                               "short\tccc\t*\t1\n"
                               "\n"
                               "caf\xe9\tddd\t \t1\t\t\n"
                               "odd\teee\t \tnot a number\t\t\textra\n");
        QCOMPARE(branches.size(), 3);
        QCOMPARE(branches[0], (LocalBranchRecord{u"main"_s, u"aaa"_s, true, at(1700000000), u"origin/main"_s,
                                                 u"[ahead 2, behind 1]"_s}));
        QCOMPARE(branches[1], (LocalBranchRecord{u"topic"_s, u"bbb"_s, false, std::nullopt, QString(), QString()}));
        QCOMPARE(branches[2].name, u"odd"_s);
        QCOMPARE(branches[2].date, std::nullopt);
    }

    void remoteCounterpart_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("remoteBranches");
        QTest::addColumn<OptionalString>("expected");
        const auto refs = [](const QStringList &names) {
            QStringList full;
            for (const QString &name : names)
                full.append(u"refs/remotes/"_s + name);
            return full;
        };
        QTest::newRow("origin preferred") << u"feature"_s << refs({u"upstream/feature"_s, u"origin/feature"_s})
                                          << OptionalString(u"refs/remotes/origin/feature"_s);
        QTest::newRow("first otherwise") << u"feature"_s << refs({u"b/feature"_s, u"a/feature"_s, u"origin/other"_s})
                                         << OptionalString(u"refs/remotes/b/feature"_s);
        QTest::newRow("whole last component only")
            << u"x"_s << refs({u"origin/xx"_s, u"origin/ax"_s}) << OptionalString();
        QTest::newRow("nested names") << u"fix/a"_s << refs({u"origin/fix/a"_s})
                                      << OptionalString(u"refs/remotes/origin/fix/a"_s);
    }

    void remoteCounterpart()
    {
        QFETCH(QString, branch);
        QFETCH(QStringList, remoteBranches);
        QFETCH(OptionalString, expected);
        QCOMPARE(git::remoteCounterpart(branch, remoteBranches), expected);
    }

    void gitHistory()
    {
        // Pieces end in NUL; a record starts with "/" and a hash, then the
        // parents; files follow the message, the first after a line feed.
        const QByteArray output = bytes("/c3\0c2 t1\0Ann <ann@example.com>\0"
                                        "1700000300\0Merge topic\n\nDetails\n\n\0"
                                        "\na.txt\0src/b c.txt\0\nodd\0"
                                        "/c2\0c1\0Bob <bob@example.com>\0"
                                        "1700000200\0caf\xe9\0"
                                        "/c1\0\0Bob <bob@example.com>\0"
                                        "1700000100\0  one line  \n\0"
                                        "/   \0\0X <x>\0"
                                        "1\0no hash\0"
                                        "/cz\0\0 Dee <d@example.com>\0nope\0\0"
                                        "/cut\0\0short\0");
        const QHash<QString, QStringList> branches{{u"c3"_s, {u"main"_s, u"topic"_s}}};
        const QHash<QString, QStringList> tags{{u"c1"_s, {u"v1.0"_s}}};
        const QList<Changeset> history = parseHistory(output, 7, branches, tags);

        QCOMPARE(history.size(), 3);
        QCOMPARE(history[0], (Changeset{6,
                                        u"c3"_s,
                                        u"Merge topic"_s,
                                        u"Merge topic\n\nDetails"_s,
                                        u"Ann <ann@example.com>"_s,
                                        at(1700000300),
                                        u"main"_s,
                                        {u"main"_s, u"topic"_s},
                                        {},
                                        {u"a.txt"_s, u"src/b c.txt"_s, u"\nodd"_s},
                                        {u"c2"_s, u"t1"_s}}));
        // The unreadable record still counts: c1 is the third record.
        QCOMPARE(history[1], (Changeset{4,
                                        u"c1"_s,
                                        u"one line"_s,
                                        u"one line"_s,
                                        u"Bob <bob@example.com>"_s,
                                        at(1700000100),
                                        u"Git"_s,
                                        {},
                                        {u"v1.0"_s},
                                        {},
                                        {}}));
        QCOMPARE(history[2].node, u"cz"_s);
        QCOMPARE(history[2].revision, 2);
        QCOMPARE(history[2].author, u" Dee <d@example.com>"_s);
        QCOMPARE(history[2].date, at(0));
        // Numbers never go below zero.
        QCOMPARE(parseHistory(output, 3, {}, {}).last().revision, 0);
    }

    void refTargets()
    {
        const QHash<QString, QStringList> targets = parseRefTargets("c1\t\tmain\n"
                                                                    "t9\tc1\tv1.0\n"
                                                                    "c1\t\tlight\n"
                                                                    "c2\t\n"
                                                                    "c3\t\tname\textra\n");
        QCOMPARE(targets, (QHash<QString, QStringList>{{u"c1"_s, {u"main"_s, u"v1.0"_s, u"light"_s}}}));
    }

    void defaultBranch_data()
    {
        QTest::addColumn<QByteArray>("originHead");
        QTest::addColumn<QStringList>("branches");
        QTest::addColumn<OptionalString>("current");
        QTest::addColumn<QString>("expected");
        QTest::newRow("origin's HEAD") << QByteArray("origin/develop\n") << QStringList{u"main"_s}
                                       << OptionalString(u"main"_s) << u"develop"_s;
        QTest::newRow("last component of origin's HEAD")
            << QByteArray("origin/release/2.0\n") << QStringList{} << OptionalString(u"x"_s) << u"2.0"_s;
        QTest::newRow("main") << QByteArray() << QStringList{u"master"_s, u"main"_s} << OptionalString(u"topic"_s)
                              << u"main"_s;
        QTest::newRow("master") << QByteArray() << QStringList{u"master"_s, u"zeta"_s} << OptionalString(u"zeta"_s)
                                << u"master"_s;
        QTest::newRow("detached: first sorted")
            << QByteArray() << QStringList{u"alpha"_s, u"zeta"_s} << OptionalString() << u"alpha"_s;
        QTest::newRow("detached, no branches") << QByteArray() << QStringList{} << OptionalString() << u"main"_s;
        QTest::newRow("current branch") << QByteArray() << QStringList{u"trunk"_s} << OptionalString(u"trunk"_s)
                                        << u"trunk"_s;
        // A branch with the name of the snapshot's word for a detached head is a branch.
        QTest::newRow("branch named detached")
            << QByteArray() << QStringList{u"alpha"_s, u"detached"_s} << OptionalString(u"detached"_s) << u"detached"_s;
    }

    void defaultBranch()
    {
        QFETCH(QByteArray, originHead);
        QFETCH(QStringList, branches);
        QFETCH(OptionalString, current);
        QFETCH(QString, expected);
        QList<Bookmark> branchList;
        for (const QString &name : branches)
            branchList.append(branchNamed(name));
        QCOMPARE(chooseDefaultBranch(parseOriginHead(originHead), branchList, current), expected);
    }

    void commitFiles_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QList<WorkingFile>>("expected");
        QTest::newRow("rename then modification")
            << bytes("R087\0old.c\0new.c\0M\0x.h\0")
            << QList<WorkingFile>{{u"new.c"_s, FileState::modified}, {u"x.h"_s, FileState::modified}};
        QTest::newRow("copy is an addition")
            << bytes("C100\0a.c\0b.c\0") << QList<WorkingFile>{{u"b.c"_s, FileState::added}};
        QTest::newRow("added, deleted, type change")
            << bytes("A\0file10\0D\0file9\0T\0link\0")
            << QList<WorkingFile>{
                   {u"file9"_s, FileState::removed}, {u"file10"_s, FileState::added}, {u"link"_s, FileState::modified}};
        QTest::newRow("path after a tab in the status token")
            << bytes("M\tinline.c\0A\0next.c\0")
            << QList<WorkingFile>{{u"inline.c"_s, FileState::modified}, {u"next.c"_s, FileState::added}};
        QTest::newRow("tokens run out") << bytes("R100\0only-old.c\0")
                                        << QList<WorkingFile>{{u"only-old.c"_s, FileState::modified}};
        QTest::newRow("undecodable names dropped in step")
            << bytes("M\0caf\xe9\0R100\0caf\xe9\0x\xff\0M\0ok\0") << QList<WorkingFile>{{u"ok"_s, FileState::modified}};
    }

    void commitFiles()
    {
        QFETCH(QByteArray, output);
        QFETCH(QList<WorkingFile>, expected);
        QCOMPARE(parseCommitFiles(output), expected);
    }

    void identity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalIdentity>("expected");
        QTest::newRow("name and address")
            << u" Build Robot <robot> \n"_s << OptionalIdentity(GitIdentity{u"Build Robot"_s, u"robot"_s});
        QTest::newRow("last brackets win")
            << u"A <x> B <y@z>"_s << OptionalIdentity(GitIdentity{u"A <x> B"_s, u"y@z"_s});
        QTest::newRow("empty address") << u"Robot <>"_s << OptionalIdentity();
        QTest::newRow("no address") << u"nobody"_s << OptionalIdentity();
        QTest::newRow("no name") << u"<a@b>"_s << OptionalIdentity();
        QTest::newRow("reversed") << u"Name >a@b<"_s << OptionalIdentity();
    }

    void identity()
    {
        QFETCH(QString, text);
        QFETCH(OptionalIdentity, expected);
        QCOMPARE(parseIdentity(text), expected);
    }

    void unresolvedMarking()
    {
        QList<WorkingFile> files{
            {u"src/x.c"_s, FileState::modified}, {u"src/y.c"_s, FileState::modified}, {u"z.c"_s, FileState::added}};
        const QSet<QString> unresolved = parseUnresolvedPaths("U src/x.c\nR src/y.c\nU absent.c\n\n");
        QCOMPARE(unresolved, (QSet<QString>{u"src/x.c"_s, u"absent.c"_s}));
        markUnresolved(files, unresolved);
        QCOMPARE(files, (QList<WorkingFile>{{u"src/x.c"_s, FileState::unresolved},
                                            {u"src/y.c"_s, FileState::modified},
                                            {u"z.c"_s, FileState::added}}));
        QCOMPARE(parseUnresolvedPaths("U caf\xe9\n"), QSet<QString>{});
    }

    void mercurialHistory()
    {
        const QByteArray output = R"([
 {
  "bookmarks": ["feature", "main"],
  "branch": "stable",
  "date": [1700000000, -3600],
  "desc": "\n\nFix crash\nDetails",
  "node": "1111111111111111111111111111111111111111",
  "parents": ["0000000000000000000000000000000000000000"],
  "phase": "draft",
  "rev": 7,
  "tags": ["tip"],
  "user": "Ann <ann@example.com>",
  "files": ["a.c", "b/c.h"]
 },
 {"node": "2222222222222222222222222222222222222222", "rev": 3.0, "date": [1.5e9, 0],
  "parents": ["1111111111111111111111111111111111111111", "3333333333333333333333333333333333333333"]},
 {"node": "3333333333333333333333333333333333333333", "date": [1, "x"], "bookmarks": "main",
  "tags": [1], "user": 5, "desc": "one line"},
 {"desc": "no node"},
 {"node": 4}
])";
        const QList<Changeset> history = parseHistory(output);
        QCOMPARE(history.size(), 3);
        QCOMPARE(history[0], (Changeset{7,
                                        u"1111111111111111111111111111111111111111"_s,
                                        u"Fix crash"_s,
                                        u"\n\nFix crash\nDetails"_s,
                                        u"Ann <ann@example.com>"_s,
                                        at(1700000000),
                                        u"stable"_s,
                                        {u"feature"_s, u"main"_s},
                                        {u"tip"_s},
                                        {u"a.c"_s, u"b/c.h"_s},
                                        {}}));
        QCOMPARE(history[1], (Changeset{3,
                                        u"2222222222222222222222222222222222222222"_s,
                                        QString(),
                                        QString(),
                                        u"Unknown"_s,
                                        at(1500000000),
                                        u"default"_s,
                                        {},
                                        {},
                                        {},
                                        {u"1111111111111111111111111111111111111111"_s,
                                         u"3333333333333333333333333333333333333333"_s}}));
        QCOMPARE(history[2].date, at(0));
        QCOMPARE(history[2].author, u"Unknown"_s);
        QCOMPARE(history[2].summary, u"one line"_s);
        QCOMPARE(history[2].bookmarks, QStringList());
        QCOMPARE(history[2].tags, QStringList());
    }

    void malformedJson_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("expected"); // empty: a JSON parse failure
        QTest::newRow("history with a non-object")
            << QByteArray(R"([{"node": "1"}, 2])") << true
            << u"Mercurial returned data that could not be read: history is not a JSON array"_s;
        QTest::newRow("bookmarks object")
            << QByteArray(R"({"bookmark": "x", "node": "n"})") << false
            << u"Mercurial returned data that could not be read: bookmarks are not a JSON array"_s;
        QTest::newRow("history cut short") << QByteArray(R"([{"node": )") << true << QString();
        QTest::newRow("bookmarks not JSON") << QByteArray("abort: x") << false << QString();
        QTest::newRow("a bare string is not a JSON document") << QByteArray(R"("x")") << true << QString();
    }

    void malformedJson()
    {
        QFETCH(QByteArray, output);
        QFETCH(bool, history);
        QFETCH(QString, expected);
        const auto parse = [&] { history ? (void)parseHistory(output) : (void)parseBookmarks(output, {}); };
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(PlatformFailure, parse());
            return;
        }
        try {
            parse();
            QFAIL("the output should have been refused");
        } catch (const MercurialFailure &failure) {
            QCOMPARE(failure.failureCase(), ToolFailure::Case::malformedOutput);
            QCOMPARE(failure.description(), expected);
        }
    }

    void bookmarksWithDates()
    {
        const QHash<QString, QDateTime> dates = parseBookmarkDates("aaa\t1700000000 -3600\n"
                                                                   "bbb\t1600000000.5 0\n"
                                                                   "bbb\t1600000001 0\n"
                                                                   "ccc\tnot-a-number 0\n"
                                                                   "\tddd 1\n"
                                                                   "eee\n"
                                                                   "fff\t\t12 0\n");
        QCOMPARE(dates.size(), 3);
        QCOMPARE(dates.value(u"aaa"_s), at(1700000000));
        QCOMPARE(dates.value(u"bbb"_s), at(1600000001));
        QCOMPARE(dates.value(u"fff"_s), at(12));

        const QByteArray output = R"([
 {"active": true, "bookmark": "main", "node": "aaa", "rev": 12},
 {"active": false, "bookmark": "old", "node": "zzz"},
 {"bookmark": "no-node"},
 {"bookmark": 3, "node": "aaa"}
])";
        const QList<Bookmark> bookmarks = parseBookmarks(output, dates);
        QCOMPARE(bookmarks, (QList<Bookmark>{{u"main"_s, 12, u"aaa"_s, true, at(1700000000), false},
                                             {u"old"_s, 0, u"zzz"_s, false, std::nullopt, false}}));
    }

    void paths_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<StringMap>("expected");
        QTest::newRow("masked password kept") << QByteArray("default = https://ann:***@example.com/repo\n")
                                              << StringMap{{u"default"_s, u"https://ann:***@example.com/repo"_s}};
        QTest::newRow("later name wins, equals in address kept")
            << QByteArray("a = /one\na = /two?x=1\n") << StringMap{{u"a"_s, u"/two?x=1"_s}};
        QTest::newRow("empty address after space kept, bare equals dropped")
            << QByteArray("blank = \nbare =\n= nameless\n") << StringMap{{u"blank"_s, QString()}};
        QTest::newRow("tabs trimmed") << QByteArray("\tup\t=\t/srv/up\t\n") << StringMap{{u"up"_s, u"/srv/up"_s}};
        QTest::newRow("not UTF-8") << QByteArray("a = /caf\xe9\n") << StringMap{};
    }

    void paths()
    {
        QFETCH(QByteArray, output);
        QFETCH(StringMap, expected);
        QCOMPARE(parsePaths(output), expected);
    }

    // The default remote written into an hgrc text.
    void iniValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<OptionalString>("expected");
        QTest::newRow("empty text") << QString() << u"/srv/a"_s << OptionalString(u"[paths]\ndefault = /srv/a\n"_s);
        QTest::newRow("other section without final line feed")
            << u"[ui]\nusername = Ann"_s << u"/srv/a"_s
            << OptionalString(u"[ui]\nusername = Ann\n\n[paths]\ndefault = /srv/a\n"_s);
        QTest::newRow("existing key, any case, before another section")
            << u"[Paths]\n  Default=old\nupstream = /u\n[ui]\nx = 1\n"_s << u"new"_s
            << OptionalString(u"[Paths]\ndefault = new\nupstream = /u\n[ui]\nx = 1\n"_s);
        QTest::newRow("missing key goes before the next section")
            << u"[paths]\nupstream = /u\n[ui]\nx = 1\n"_s << u"new"_s
            << OptionalString(u"[paths]\nupstream = /u\ndefault = new\n[ui]\nx = 1\n"_s);
        QTest::newRow("comments and lines without = are skipped")
            << u"[paths]\n# default = commented\n; default = too\nnot a pair\n"_s << u"new"_s
            << OptionalString(u"[paths]\n# default = commented\n; default = too\nnot a pair\ndefault = new\n"_s);
        QTest::newRow("only the first section of the name")
            << u"[paths]\na = 1\n[paths]\ndefault = later\n"_s << u"new"_s
            << OptionalString(u"[paths]\na = 1\ndefault = new\n[paths]\ndefault = later\n"_s);
        QTest::newRow("continuation lines of the old value go with it")
            << u"[paths]\ndefault = old\n  still old\n\tand more\nnext = 1\n"_s << u"new"_s
            << OptionalString(u"[paths]\ndefault = new\nnext = 1\n"_s);
        QTest::newRow("carriage returns of the file are understood")
            << u"[paths]\r\ndefault = old\r\n"_s << u"new"_s << OptionalString(u"[paths]\r\ndefault = new\n"_s);
        QTest::newRow("IPv6 address") << QString() << u"ssh://[::1]/repo"_s
                                      << OptionalString(u"[paths]\ndefault = ssh://[::1]/repo\n"_s);
        QTest::newRow("line feed would open a section") << QString() << u"x\n[hooks]"_s << OptionalString();
        QTest::newRow("carriage return would start a line")
            << QString() << u"x\r%include /etc/passwd"_s << OptionalString();
        QTest::newRow("line separator") << QString() << u"x\u2028%include y"_s << OptionalString();
    }

    void iniValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(OptionalString, expected);
        QCOMPARE(setIniValue(text, u"paths"_s, u"default"_s, value), expected);
    }
};

QTEST_GUILESS_MAIN(ParsersTest)
#include "tst_parsers.moc"
