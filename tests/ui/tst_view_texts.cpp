#include "RecordPrinting.h"

#include "model/BranchNames.h"
#include "model/CloneRequest.h"
#include "model/VersionControl.h"
#include "ui/ChangesetText.h"
#include "ui/CloneSheet.h"
#include "ui/RelativeDate.h"
#include "ui/SheetParts.h"
#include "ui/Translations.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tillery;
using changesetText::Badge;

Q_DECLARE_METATYPE(tillery::RepositoryKind)

namespace {

const QDateTime now = QDateTime(QDate(2026, 11, 21), QTime(12, 0, 0), Qt::UTC);

Changeset changesetWith(const QString &summary, const QString &branch, const QStringList &bookmarks,
                        const QStringList &tags)
{
    Changeset changeset;
    changeset.node = u"0123456789abcdef0123"_s;
    changeset.summary = summary;
    changeset.branch = branch;
    changeset.bookmarks = bookmarks;
    changeset.tags = tags;
    return changeset;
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

    void relativeDates_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same moment") << now << u"now"_s;
        QTest::newRow("seconds") << now.addSecs(-45) << u"45 sec. ago"_s;
        QTest::newRow("a minute") << now.addSecs(-60) << u"1 min. ago"_s;
        QTest::newRow("minutes, rounded down") << now.addSecs(-(59 * 60 + 59)) << u"59 min. ago"_s;
        QTest::newRow("hours") << now.addSecs(-5 * 3600) << u"5 hr. ago"_s;
        QTest::newRow("one day") << now.addDays(-1) << u"1 day ago"_s;
        QTest::newRow("six days") << now.addDays(-6) << u"6 days ago"_s;
        QTest::newRow("weeks") << now.addDays(-15) << u"2 wk. ago"_s;
        QTest::newRow("a calendar month") << now.addMonths(-1) << u"1 mo. ago"_s;
        QTest::newRow("just short of a month") << now.addMonths(-1).addSecs(1) << u"4 wk. ago"_s;
        QTest::newRow("eleven months") << now.addMonths(-11) << u"11 mo. ago"_s;
        QTest::newRow("years") << now.addYears(-3).addDays(-20) << u"3 yr. ago"_s;
        QTest::newRow("ahead") << now.addSecs(300) << u"in 5 min."_s;
        QTest::newRow("a day ahead") << now.addDays(2) << u"in 2 days"_s;
    }

    void relativeDates()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, expected);
        QCOMPARE(relativeDateText(date, now), expected);
    }

    void authorNames_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name and address") << u"Ann Harbour <ann@example.com>"_s << u"Ann Harbour"_s;
        QTest::newRow("no address") << u"  Ann Harbour "_s << u"Ann Harbour"_s;
        QTest::newRow("address only") << u"<ann@example.com>"_s << QString();
        QTest::newRow("cut at the first <") << u"Ann <a> <b>"_s << u"Ann"_s;
        QTest::newRow("line breaks trimmed") << u"\nAnn\t<a>"_s << u"Ann"_s;
    }

    void authorNames()
    {
        QFETCH(QString, author);
        QFETCH(QString, expected);
        QCOMPARE(changesetText::authorName(author), expected);
    }

    void titlesAndHashes()
    {
        QCOMPARE(changesetText::title(changesetWith(QString(), {}, {}, {}), versionControl(RepositoryKind::mercurial).traits()),
                 u"Untitled changeset"_s);
        QCOMPARE(changesetText::title(changesetWith(QString(), {}, {}, {}), versionControl(RepositoryKind::git).traits()),
                 u"Untitled commit"_s);
        QCOMPARE(changesetText::title(changesetWith(u"Fix"_s, {}, {}, {}), versionControl(RepositoryKind::git).traits()), u"Fix"_s);
        QCOMPARE(changesetText::shortHash(u"0123456789abcdef"_s), u"0123456789ab"_s);
        QCOMPARE(changesetText::shortHash(u"abc"_s), u"abc"_s);
        Changeset described = changesetWith(u"Fix the chart"_s, {}, {}, {});
        described.description = u"Fix the chart\n\nThe buoys moved.\n"_s;
        QCOMPARE(changesetText::body(described), u"The buoys moved."_s);
        described.description = u"Fix the chart"_s;
        QCOMPARE(changesetText::body(described), QString());
    }

    void badges_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<Changeset>("changeset");
        QTest::addColumn<QList<Badge>>("expected");
        QTest::newRow("mercurial default branch, bookmark, tip left out")
            << RepositoryKind::mercurial << changesetWith(u"s"_s, u"default"_s, {u"feature"_s}, {u"tip"_s, u"v1"_s})
            << QList<Badge>{{Badge::Kind::bookmark, u"feature"_s, true}, {Badge::Kind::tag, u"v1"_s, false}};
        QTest::newRow("mercurial named branch")
            << RepositoryKind::mercurial << changesetWith(u"s"_s, u"stable"_s, {}, {})
            << QList<Badge>{{Badge::Kind::branch, u"stable"_s, true}};
        QTest::newRow("git branches are not repeated as a named branch")
            << RepositoryKind::git << changesetWith(u"s"_s, u"main"_s, {u"main"_s, u"topic"_s}, {})
            << QList<Badge>{{Badge::Kind::bookmark, u"main"_s, false}, {Badge::Kind::bookmark, u"topic"_s, false}};
    }

    void badges()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(Changeset, changeset);
        QFETCH(QList<Badge>, expected);
        const QSet<QString> unpushed{u"feature"_s, u"stable"_s};
        QCOMPARE(changesetText::badges(changeset, versionControl(kind).traits(), unpushed), expected);
    }

    void branchNames_data()
    {
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const auto both = [](const char *row, const QString &name, const QString &problem) {
            QTest::newRow((QByteArray(row) + " (mercurial)").constData())
                << RepositoryKind::mercurial << name << problem;
            QTest::newRow((QByteArray(row) + " (git)").constData()) << RepositoryKind::git << name << problem;
        };
        both("fine", u"feature/lights"_s, QString());
        both("empty", u"  "_s, u"Enter a name."_s);
        both("spaces around", u" topic"_s, u"A name cannot begin or end with a space."_s);
        both("option", u"--force"_s, u"A name cannot begin with “-”."_s);
        both("line break", u"a\nb"_s, u"A name cannot contain line breaks or other control characters."_s);
        both("taken", u"main"_s, QString());
        QTest::newRow("mercurial colon") << RepositoryKind::mercurial << u"a:b"_s << u"A bookmark name cannot contain “:”."_s;
        QTest::newRow("mercurial number") << RepositoryKind::mercurial << u"42"_s << u"A bookmark name cannot be a number."_s;
        QTest::newRow("mercurial tip") << RepositoryKind::mercurial << u"tip"_s << u"“tip” is a name Mercurial keeps for itself."_s;
        QTest::newRow("mercurial space inside") << RepositoryKind::mercurial << u"my work"_s << QString();
        QTest::newRow("git space inside") << RepositoryKind::git << u"my work"_s
                                          << u"A branch name cannot contain spaces or any of ~ ^ : ? * [ \\."_s;
        QTest::newRow("git dots") << RepositoryKind::git << u"a..b"_s << u"A branch name cannot contain “..”."_s;
        QTest::newRow("git lock") << RepositoryKind::git << u"topic.lock"_s << u"A branch name cannot end with “.” or “.lock”."_s;
        QTest::newRow("git hidden part") << RepositoryKind::git << u"team/.x"_s << u"No part of a branch name can begin with “.”."_s;
        QTest::newRow("git double slash") << RepositoryKind::git << u"a//b"_s
                                          << u"A branch name cannot begin or end with “/” or hold “//”."_s;
        QTest::newRow("git reflog syntax") << RepositoryKind::git << u"a@{1}"_s << u"A branch name cannot be “@” or contain “@{”."_s;
        QTest::newRow("git HEAD") << RepositoryKind::git << u"HEAD"_s << u"“HEAD” is a name Git keeps for itself."_s;
    }

    void branchNames()
    {
        QFETCH(RepositoryKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, problem);
        const QList<Bookmark> existing{Bookmark{u"main"_s, 0, {}, true, std::nullopt, false}};
        QString expected = problem;
        if (name == u"main")
            expected = kind == RepositoryKind::git ? u"A branch named “main” already exists."_s
                                                   : u"A bookmark named “main” already exists."_s;
        QCOMPARE(branchNameProblem(name, kind, existing).value_or(QString()), expected);
    }

    void codeSpans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("one span") << u"Set the Git `origin` remote."_s << u"Set the Git <code>origin</code> remote."_s;
        QTest::newRow("two spans") << u"`a` and `b`"_s << u"<code>a</code> and <code>b</code>"_s;
        QTest::newRow("markup escaped") << u"Full Name <address> & `<b>`"_s
                                        << u"Full Name &lt;address&gt; &amp; <code>&lt;b&gt;</code>"_s;
        QTest::newRow("unpaired backtick kept") << u"a `b` c `d"_s << u"a <code>b</code> c `d"_s;
        QTest::newRow("no backticks") << u"plain"_s << u"plain"_s;
    }

    void codeSpans()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(htmlWithCodeSpans(text), html);
    }

    void cloneAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<RepositoryKind>("kind");
        QTest::addColumn<QString>("folder");
        QTest::newRow("git suffix") << u"https://example.com/team/chart.git"_s << RepositoryKind::git << u"chart"_s;
        QTest::newRow("scp form") << u"git@example.com:team/chart.git"_s << RepositoryKind::git << u"chart"_s;
        QTest::newRow("known git host") << u"https://github.com/team/chart/"_s << RepositoryKind::git << u"chart"_s;
        QTest::newRow("other host") << u"https://hg.example.com/chart"_s << RepositoryKind::mercurial << u"chart"_s;
        QTest::newRow("ssh mercurial") << u"ssh://hg@example.com/chart"_s << RepositoryKind::mercurial << u"chart"_s;
        // A password never becomes a folder name (and so never reaches the sidebar).
        QTest::newRow("password, no path") << u"https://alice:S3cret@example.com"_s << RepositoryKind::mercurial
                                           << u"example.com"_s;
        QTest::newRow("password and port") << u"https://alice:S3cret@example.com:8000/"_s
                                           << RepositoryKind::mercurial << u"example.com"_s;
        QTest::newRow("scp form without a path") << u"alice@example.com:"_s << RepositoryKind::mercurial
                                                 << u"example.com"_s;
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
        QCOMPARE(cloneProblem(address, parent.path(), u"chart"_s), QString());
        QCOMPARE(cloneProblem(u"  "_s, parent.path(), u"chart"_s),
                 u"Enter the address of the repository to clone."_s);
        QCOMPARE(cloneProblem(u"--upload-pack=touch x"_s, parent.path(), u"chart"_s),
                 u"The address cannot begin with “-” or hold a line break."_s);
        QCOMPARE(cloneProblem(address, parent.filePath(u"missing"_s), u"chart"_s),
                 u"Choose an existing folder to clone into."_s);
        QCOMPARE(cloneProblem(address, parent.path(), u"../chart"_s),
                 u"The folder name cannot contain “/” or be “.” or “..”."_s);
        QCOMPARE(cloneProblem(address, parent.path(), u"taken"_s), u"“taken” already exists in that folder."_s);
    }
};

QTEST_GUILESS_MAIN(ViewTextsTest)
#include "tst_view_texts.moc"
