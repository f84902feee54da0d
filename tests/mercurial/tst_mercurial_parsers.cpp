#include "DiffText.h"
#include "RecordPrinting.h"
#include "TestEnvironment.h"

#include "mercurial/IniText.h"
#include "mercurial/MercurialParsers.h"
#include "process/Failure.h"
#include "process/ToolFailure.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tillery;
using test::bytes;
using namespace tillery::mercurial;

namespace {

using StringMap = QMap<QString, QString>;
using OptionalString = std::optional<QString>;

QDateTime at(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace

class MercurialParsersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    void status_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QList<WorkingFile>>("expected");

        QTest::newRow("too short, unknown and undecodable records skipped")
            << bytes("M\0X x.txt\0? caf\xe9.txt\0M \0R gone.c\0")
            << QList<WorkingFile>{{u"gone.c"_s, FileState::removed}};
        QTest::newRow("every letter") << bytes("A a\0R b\0! c\0? d\0I e\0C f\0U g\0M h")
                                      << QList<WorkingFile>{
                                             {u"a"_s, FileState::added},      {u"b"_s, FileState::removed},
                                             {u"c"_s, FileState::missing},    {u"d"_s, FileState::untracked},
                                             {u"e"_s, FileState::ignored},    {u"f"_s, FileState::clean},
                                             {u"g"_s, FileState::unresolved}, {u"h"_s, FileState::modified}};
        QTest::newRow("file browser order") << bytes("M file10.txt\0M file9.txt\0M File1.txt\0")
                                            << QList<WorkingFile>{{u"File1.txt"_s, FileState::modified},
                                                                  {u"file9.txt"_s, FileState::modified},
                                                                  {u"file10.txt"_s, FileState::modified}};
        QTest::newRow("names are taken as they stand")
            << bytes("A  lead space\0A -dash\0A re:x\0A tab\there\0A caf\xc3\xa9\0")
            << QList<WorkingFile>{{u" lead space"_s, FileState::added},
                                  {u"-dash"_s, FileState::added},
                                  {u"caf\u00e9"_s, FileState::added},
                                  {u"re:x"_s, FileState::added},
                                  {u"tab\there"_s, FileState::added}};
    }

    void status()
    {
        QFETCH(QByteArray, output);
        QFETCH(QList<WorkingFile>, expected);
        QCOMPARE(parseMercurialStatus(output), expected);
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

    void history()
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

    // The entry of the asked path, its line endings dropped; a binary file's has no lines; output that is
    // not UTF-8 is a file that is not; no entry of the path is a failure.
    void annotation_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<FileAnnotation>("expected");
        const QByteArray lines =
            R"("lines": [{"date": [1000.0, 0], "line": "caf\u00e9\n", "node": "aa11", "user": "Ann <ann@example.com>"},)"
            R"( {"date": [2000.75, -3600], "line": "two\r\n", "node": "bb22", "user": "bob"},)"
            R"( {"date": [1000.0, 0], "line": "no ending", "node": "aa11", "user": "Ann <ann@example.com>"}])";
        const FileAnnotation annotated{FileAnnotation::Content::text,
                                       {{u"aa11"_s, u"Ann <ann@example.com>"_s, 1000, u"caf\u00e9"_s},
                                        {u"bb22"_s, u"bob"_s, 2000, u"two"_s},
                                        {u"aa11"_s, u"Ann <ann@example.com>"_s, 1000, u"no ending"_s}}};
        QTest::newRow("lines") << "[{" + lines + R"(, "path": "f.txt"}])" << annotated;
        QTest::newRow("the entry of the path among others")
            << R"([{"lines": [], "path": "d/f.txt"}, {)" + lines + R"(, "path": "f.txt"}])" << annotated;
        QTest::newRow("binary") << QByteArray(R"([{"path": "f.txt"}])")
                                << FileAnnotation{FileAnnotation::Content::binary, {}};
        QTest::newRow("not UTF-8") << QByteArray(
            "[{\"lines\": [{\"date\": [1.0, 0], \"line\": \"caf\xed\xb3\xa9\\n\", \"node\": \"aa11\", "
            "\"user\": \"bob\"}], \"path\": \"f.txt\"}]")
                                   << FileAnnotation{FileAnnotation::Content::notUtf8, {}};
    }

    void annotation()
    {
        QFETCH(QByteArray, output);
        QFETCH(FileAnnotation, expected);
        QCOMPARE(parseAnnotation(output, u"f.txt"_s), expected);
        // Output that is not UTF-8 is read no further.
        if (expected.content != FileAnnotation::Content::notUtf8)
            QVERIFY_THROWS_EXCEPTION(MercurialFailure, parseAnnotation(output, u"other.txt"_s));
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

QTEST_GUILESS_MAIN(MercurialParsersTest)
#include "tst_mercurial_parsers.moc"
