#include "RecordPrinting.h"

#include "diff/DiffDocument.h"
#include "model/BranchNames.h"
#include "model/CloneRequest.h"
#include "model/VersionControl.h"
#include "ui/ChangesetText.h"
#include "ui/RelativeDate.h"
#include "ui/SheetParts.h"
#include "ui/Translations.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tillery;
using changesetText::Badge;

namespace {

const QDateTime now = QDateTime(QDate(2026, 11, 21), QTime(12, 0, 0), Qt::UTC);

Changeset onBranch(const QString &branch, const QStringList &bookmarks = {}, const QStringList &tags = {})
{
    Changeset changeset;
    changeset.branch = branch;
    changeset.bookmarks = bookmarks;
    changeset.tags = tags;
    return changeset;
}

// "id kind old new text" for each line, with kind h, c, + or - and "." for
// an absent number, joined by "|".
QString describeUnified(const QList<PresentedDiffLine> &lines)
{
    static const char *const kinds[] = {"h", "c", "+", "-"};
    const auto number = [](const std::optional<qint64> &value) { return value ? QString::number(*value) : u"."_s; };
    QStringList described;
    for (const PresentedDiffLine &line : lines) {
        described.append(u"%1 %2 %3 %4 %5"_s.arg(line.id).arg(QLatin1StringView(kinds[static_cast<int>(line.kind)]),
                                                              number(line.oldLine), number(line.newLine), line.text));
    }
    return described.join(u'|');
}

// "left/right" unified ids for each row, "." for an absent side and a
// trailing "H" for a header row. Rows are numbered from 0.
QString describeSplit(const QList<SplitDiffLine> &rows)
{
    QStringList described;
    for (const SplitDiffLine &row : rows) {
        described.append(u"%1/%2%3%4"_s.arg(
            row.left ? QString::number(row.left->id) : u"."_s, row.right ? QString::number(row.right->id) : u"."_s,
            row.isHeader ? u"H"_s : QString(), row.id == described.size() ? QString() : u"(misnumbered)"_s));
    }
    return described.join(u' ');
}

} // namespace

class ViewTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        installTranslations();
    }

    // Each row sits on one side of a unit's boundary.
    void relativeDates_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same moment") << now << u"now"_s;
        QTest::newRow("seconds") << now.addSecs(-59) << u"59 sec. ago"_s;
        QTest::newRow("a minute") << now.addSecs(-60) << u"1 min. ago"_s;
        QTest::newRow("minutes, rounded down") << now.addSecs(-(59 * 60 + 59)) << u"59 min. ago"_s;
        QTest::newRow("hours, rounded down") << now.addSecs(-(86400 - 1)) << u"23 hr. ago"_s;
        QTest::newRow("one day") << now.addDays(-1) << u"1 day ago"_s;
        QTest::newRow("six days") << now.addDays(-6) << u"6 days ago"_s;
        QTest::newRow("a calendar month") << now.addMonths(-1) << u"1 mo. ago"_s;
        QTest::newRow("just short of a month") << now.addMonths(-1).addSecs(1) << u"4 wk. ago"_s;
        QTest::newRow("eleven months") << now.addMonths(-11) << u"11 mo. ago"_s;
        QTest::newRow("years") << now.addYears(-3).addDays(-20) << u"3 yr. ago"_s;
        QTest::newRow("ahead") << now.addSecs(300) << u"in 5 min."_s;
    }

    void relativeDates()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, expected);
        QCOMPARE(relativeDateText(date, now), expected);
    }

    void changesetTexts()
    {
        QCOMPARE(changesetText::authorName(u"Ann Harbour <ann@example.com>"_s), u"Ann Harbour"_s);
        QCOMPARE(changesetText::authorName(u"\n Ann\t<a> <b>"_s), u"Ann"_s);
        QCOMPARE(changesetText::authorName(u"<ann@example.com>"_s), QString());
        Changeset described;
        described.summary = u"Fix"_s;
        described.description = u"Fix"_s;
        QCOMPARE(changesetText::body(described), QString());
        described.description = u"Fix\n\nThe buoys moved.\n"_s;
        QCOMPARE(changesetText::body(described), u"The buoys moved."_s);
    }

    void badges_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<Changeset>("changeset");
        QTest::addColumn<QList<Badge>>("expected");
        QTest::newRow("mercurial default branch, bookmark, tip left out")
            << RepositoryKind::mercurial << onBranch(u"default"_s, {u"feature"_s}, {u"tip"_s, u"v1"_s})
            << QList<Badge>{{Badge::Kind::bookmark, u"feature"_s, true}, {Badge::Kind::tag, u"v1"_s, false}};
        QTest::newRow("mercurial named branch") << RepositoryKind::mercurial << onBranch(u"stable"_s)
                                                << QList<Badge>{{Badge::Kind::branch, u"stable"_s, true}};
        QTest::newRow("git branches are not repeated as a named branch")
            << RepositoryKind::git << onBranch(u"main"_s, {u"main"_s, u"topic"_s})
            << QList<Badge>{{Badge::Kind::bookmark, u"main"_s, false}, {Badge::Kind::bookmark, u"topic"_s, false}};
    }

    void badges()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(Changeset, changeset);
        QFETCH(QList<Badge>, expected);
        QCOMPARE(changesetText::badges(changeset, versionControl(kind).traits(), {u"feature"_s, u"stable"_s}),
                 expected);
    }

    // Which names the branch and bookmark sheets refuse; "main" is taken.
    void branchNames_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        const QStringList refusedByBoth{u"  "_s, u" topic"_s, u"--force"_s, u"a\nb"_s, u"main"_s, u"a:b"_s};
        const QStringList refusedByMercurial{u"42"_s, u"tip"_s};
        const QStringList refusedByGit{u"my work"_s, u"a..b"_s,  u"topic.lock"_s, u"team/.x"_s,
                                       u"a//b"_s,    u"a@{1}"_s, u"HEAD"_s};
        for (const QString &name :
             refusedByBoth + refusedByMercurial + refusedByGit + QStringList{u"feature/lights"_s}) {
            const bool byBoth = refusedByBoth.contains(name);
            QTest::addRow("mercurial, %s", qPrintable(name))
                << RepositoryKind::mercurial << name << (byBoth || refusedByMercurial.contains(name));
            QTest::addRow("git, %s", qPrintable(name))
                << RepositoryKind::git << name << (byBoth || refusedByGit.contains(name));
        }
    }

    void branchNames()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QList<Bookmark> existing{Bookmark{u"main"_s, 0, {}, true, std::nullopt, false}};
        QCOMPARE(branchNameProblem(name, kind, existing).has_value(), refused);
    }

    void codeSpans()
    {
        QCOMPARE(htmlWithCodeSpans(u"Full Name <address> & `<b>`"_s),
                 u"Full Name &lt;address&gt; &amp; <code>&lt;b&gt;</code>"_s);
    }

    void cloneAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QString>("folder");
        QTest::newRow("git suffix") << u"https://example.com/team/chart.git"_s << RepositoryKind::git << u"chart"_s;
        QTest::newRow("scp form") << u"git@example.com:team/chart.git"_s << RepositoryKind::git << u"chart"_s;
        // A password never becomes a folder name (and so never reaches the sidebar).
        QTest::newRow("password and port, no path")
            << u"https://alice:S3cret@example.com:8000/"_s << RepositoryKind::mercurial << u"example.com"_s;
        QTest::newRow("scp form without a path")
            << u"alice@example.com:"_s << RepositoryKind::mercurial << u"example.com"_s;
    }

    void cloneAddresses()
    {
        QFETCH(QString, address);
        QFETCH(RepositoryKind, kind);
        QFETCH(QString, folder);
        QCOMPARE(guessCloneKind(address), kind);
        QCOMPARE(cloneFolderName(address), folder);
    }

    void cloneProblems()
    {
        QTemporaryDir parent;
        QDir(parent.path()).mkdir(u"taken"_s);
        const QString address = u"https://example.com/chart"_s;
        QVERIFY(cloneProblem(address, parent.path(), u"chart"_s).isEmpty());
        const QStringList refused{cloneProblem(u"  "_s, parent.path(), u"chart"_s),
                                  cloneProblem(address, parent.filePath(u"missing"_s), u"chart"_s),
                                  cloneProblem(address, parent.path(), u"../chart"_s),
                                  cloneProblem(address, parent.path(), u"taken"_s)};
        QVERIFY2(!refused.contains(QString()), qPrintable(refused.join(u" | "_s)));
    }

    // The document the diff view draws from a diff text: its unified lines with their numbers, and the
    // split rows that pair them.
    void document_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unified");
        QTest::addColumn<QString>("split");
        // A binary file's headers and encoded patch say nothing to a person:
        // the document shows a notice instead.
        QTest::newRow("headers and a binary note only")
            << u"diff --git a/x b/x\nindex 1..2\nBinary files a/x and b/x differ\n"_s << QString() << QString();
        QTest::newRow("Mercurial's binary patch")
            << u"diff --git a/x.bin b/x.bin\nindex 1..2\nGIT binary patch\nliteral 9\nQcmZQzU|>Yx\n\n"_s << QString()
            << QString();
        QTest::newRow("placeholder sentence")
            << u"No textual diff is available for this file."_s << QString() << QString();
        QTest::newRow("ordinary file: first hunk line is 4, its row 0")
            << u"diff --git a/f b/f\nindex 1..2 100644\n--- a/f\n+++ b/f\n@@ -10,4 +10,5 @@ fn\n a\n-b\n+B\n+B2\n c\n"_s
            << u"4 h . . @@ -10,4 +10,5 @@ fn|5 c 10 10  a|6 - 11 . -b|7 + . 11 +B|8 + . 12 +B2|9 c 12 13  c"_s
            << u"4/4H 5/5 6/7 ./8 9/9"_s;
        QTest::newRow("new file") << u"@@ -0,0 +1,3 @@\n+a\n+b\n+c"_s
                                  << u"0 h . . @@ -0,0 +1,3 @@|1 + . 1 +a|2 + . 2 +b|3 + . 3 +c"_s
                                  << u"0/0H ./1 ./2 ./3"_s;
        QTest::newRow("three deletions, one addition")
            << u"@@ -1,3 +1 @@\n-a\n-b\n-c\n+d"_s
            << u"0 h . . @@ -1,3 +1 @@|1 - 1 . -a|2 - 2 . -b|3 - 3 . -c|4 + . 1 +d"_s << u"0/0H 1/4 2/. 3/."_s;
        QTest::newRow("deletions, context, additions are not paired")
            << u"@@ -1,3 +1,3 @@\n-a\n x\n+b"_s << u"0 h . . @@ -1,3 +1,3 @@|1 - 1 . -a|2 c 2 1  x|3 + . 2 +b"_s
            << u"0/0H 1/. 2/2 ./3"_s;
        QTest::newRow("no-newline note does not break pairing")
            << u"@@ -1 +1 @@\n-x\n\\ No newline at end of file\n+y\n\\ No newline at end of file\n"_s
            << u"0 h . . @@ -1 +1 @@|1 - 1 . -x|3 + . 1 +y"_s << u"0/0H 1/3"_s;
        QTest::newRow("combined header dropped, context before a real hunk dropped")
            << u"@@@ -1,2 -1,2 +1,3 @@@\n  both\n-gone\n@@ -7 +9 @@\n ctx"_s
            << u"2 - . . -gone|3 h . . @@ -7 +9 @@|4 c 7 9  ctx"_s << u"2/. 3/3H 4/4"_s;
        QTest::newRow("deleted '--- x' and added '++ y' are taken for headers")
            << u"@@ -1,3 +1,3 @@\n---- x\n-a\n+++ y\n+b\n c"_s
            << u"0 h . . @@ -1,3 +1,3 @@|2 - 1 . -a|4 + . 1 +b|5 c 2 2  c"_s << u"0/0H 2/4 5/5"_s;
        QTest::newRow("carriage return before line feed joins lines")
            << u"@@ -1,2 +1,2 @@\n-a\r\n+b\n c\r\r\n"_s
            << u"0 h . . @@ -1,2 +1,2 @@|1 - 1 . -a\r\n+b|2 c 2 1  c\r\r\n"_s << u"0/0H 1/. 2/2"_s;
        QTest::newRow("additions before any hunk are unnumbered")
            << u"diff --git a/n b/n\nnew file\n--- /dev/null\n+++ b/n\n+a\n+"_s << u"4 + . . +a|5 + . . +"_s
            << u"./4 ./5"_s;
        QTest::newRow("second file re-seeds the counters")
            << u"diff --git a/a b/a\n--- a/a\n+++ b/a\n@@ -1 +1 @@\n-x\n+y\n"
               "diff --git a/b b/b\n--- a/b\n+++ b/b\n@@ -20 +30 @@\n z"_s
            << u"3 h . . @@ -1 +1 @@|4 - 1 . -x|5 + . 1 +y|9 h . . @@ -20 +30 @@|10 c 20 30  z"_s
            << u"3/3H 4/5 9/9H 10/10"_s;
        QTest::newRow("header with a tab, a no-break space and an extra @")
            << u"@@\t-1,2\u00a0+3 @@@\n a"_s << u"0 h . . @@\t-1,2\u00a0+3 @@@|1 c 1 3  a"_s << u"0/0H 1/1"_s;
        QTest::newRow("headers not closed, indented or with other digits are not headers")
            << u"@@ -1 +1 @@\n@@ -5 +5\n @@ -5 +5 @@\n@@ -\u0661 +5 @@\n a"_s
            << u"0 h . . @@ -1 +1 @@|2 c 1 1  @@ -5 +5 @@|4 c 2 2  a"_s << u"0/0H 2/2 4/4"_s;
        QTest::newRow("a header that fails to parse keeps the counters")
            << u"@@ -1 +1 @@\n a\n@@ -99999999999999999999 +5 @@\n b"_s
            << u"0 h . . @@ -1 +1 @@|1 c 1 1  a|3 c 2 2  b"_s << u"0/0H 1/1 3/3"_s;
    }

    void document()
    {
        QFETCH(QString, text);
        QFETCH(QString, unified);
        QFETCH(QString, split);
        const PresentedDiffDocument document = buildDiffDocument(text);
        const bool binary = QByteArray(QTest::currentDataTag()).contains("binary");
        QCOMPARE(document.text, binary ? binaryFileNotice() : text);
        QCOMPARE(describeUnified(document.unifiedLines), unified);
        QCOMPARE(describeSplit(document.splitLines), split);
    }
};

QTEST_GUILESS_MAIN(ViewTextsTest)
#include "tst_view_texts.moc"
