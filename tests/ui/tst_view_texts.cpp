// The texts the views show: dates, changesets, names refused, clone addresses; and the window in German
// and in English: menus, the commit button's plural and the page texts come from the translation of the
// chosen language.
#include "WindowHarness.h"

#include "model/BranchNames.h"
#include "model/CloneRequest.h"
#include "model/VersionControl.h"
#include "ui/ChangesetText.h"
#include "ui/RelativeDate.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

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

} // namespace

class ViewTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The window's own first install is the system locale's; it must not come after the chosen one.
    void initTestCase()
    {
        test::pinTestEnvironment();
        qputenv("TZ", "UTC");
        installTranslations();
    }
    void cleanup() { useTranslation(QLocale(QLocale::English)); }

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

    void window_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("selectAll");
        QTest::newRow("German, one file") << QLocale::German << 1 << u"Ablage"_s << u"Alle Änderungen verwerfen…"_s
                                          << u"1 Datei committen"_s << u"Alle geänderten Dateien auswählen"_s;
        QTest::newRow("German, two files") << QLocale::German << 2 << u"Darstellung"_s << u"Befehlsprotokoll"_s
                                           << u"2 Dateien committen"_s << u"Alle geänderten Dateien auswählen"_s;
        QTest::newRow("English, one file") << QLocale::English << 1 << u"File"_s << u"Discard All Changes…"_s
                                           << u"Commit 1 File"_s << u"Select all changed files"_s;
        QTest::newRow("English, two files") << QLocale::English << 2 << u"View"_s << u"Command Log"_s
                                            << u"Commit 2 Files"_s << u"Select all changed files"_s;
    }

    void window()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(int, files);
        QFETCH(QString, menu);
        QFETCH(QString, action);
        const auto repository = test::makeFixture(RepositoryKind::git);
        repository->write(u"base.txt"_s, "base\n"_ba);
        repository->commitAll(u"base"_s);
        for (int file = 0; file < files; ++file)
            repository->write(u"new%1.txt"_s.arg(file), "new\n"_ba);

        useTranslation(QLocale(language));
        test::WindowHarness harness;
        MainWindow &window = harness.open();
        QVERIFY(harness.adopt(*repository));

        QStringList menus;
        for (QAction *title : window.menuBar()->actions())
            menus.append(title->text());
        QVERIFY2(menus.contains(menu), qPrintable(menus.join(u", "_s)));
        QVERIFY(test::menuAction(window, action));
        auto *all = test::child<QCheckBox>(harness.changes(), u"selectAllFiles"_s);
        QTEST(all->accessibleName(), "selectAll");
        all->click();
        QVERIFY(harness.settle());
        QTEST(test::child<CommitBox>(harness.changes())->commitButton()->text(), "commit");
    }
};

QTEST_MAIN(ViewTextsTest)
#include "tst_view_texts.moc"
