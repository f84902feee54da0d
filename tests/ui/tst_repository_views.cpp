#include "Pictures.h"
#include "WindowHarness.h"

#include "ui/AnnotationCanvas.h"
#include "ui/AnnotationView.h"
#include "ui/ChangesetHeader.h"
#include "ui/CreateBookmarkSheet.h"
#include "ui/EmptyState.h"
#include "ui/HistoryView.h"
#include "ui/ImagePreview.h"
#include "ui/RepositorySettingsSheet.h"
#include "ui/SidebarModel.h"
#include "ui/SidebarView.h"
#include "ui/TextButton.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using namespace tillery;

namespace {

int rowOf(const QListView *list, const QString &path)
{
    return static_cast<int>(test::rowValues(list).indexOf(path));
}

// Selects rows in the list as a person does, which selects them in the model.
void selectRows(QListView *list, const QStringList &paths)
{
    list->clearSelection();
    for (const QString &path : paths)
        list->selectionModel()->select(list->model()->index(rowOf(list, path), 0), QItemSelectionModel::Select);
}

int rowCentre(qsizetype row)
{
    return static_cast<int>(row) * DiffCanvas::rowHeight + DiffCanvas::rowHeight / 2;
}

// A diff canvas of its own, on screen, showing the diff text.
std::unique_ptr<DiffCanvas> shownCanvas(int width, int height, const QString &diff)
{
    auto canvas = std::make_unique<DiffCanvas>();
    canvas->resize(width, height);
    canvas->show();
    if (!QTest::qWaitForWindowExposed(canvas.get()))
        qWarning("The diff canvas was not shown");
    canvas->setDocument(buildDiffDocument(diff));
    return canvas;
}

} // namespace

class RepositoryViewsTest : public QObject {
    Q_OBJECT

    // One window, opened with the split diff layout stored, over three Git repositories: a history of
    // two commits, the chart, then the tides, a wave and a buoy on the chart, with a branch on it, and
    // changes to all three kinds of file and new files; one without history; one whose only commit has
    // no files. And a sidebar folder.
    std::unique_ptr<test::GitFixture> m_git;
    QString m_first;
    QString m_second;
    std::unique_ptr<test::GitFixture> m_empty;
    std::unique_ptr<test::GitFixture> m_withoutFiles;
    std::unique_ptr<test::WindowHarness> m_harness;
    SidebarModel *m_sidebar = nullptr;
    QTreeView *m_tree = nullptr;
    QUuid m_folder;
    QDateTime m_clock;

    AppModel &model() { return m_harness->model(); }
    static QString pathOf(const test::GitFixture &repository) { return QDir::cleanPath(repository.path()); }
    QModelIndex sidebarRow(const test::GitFixture &repository) const
    {
        return m_sidebar->indexOfRepository(pathOf(repository));
    }
    SidebarView *sidebar() { return test::child<SidebarView>(m_harness->window()); }

    // Clicks the row and waits for what it starts.
    void click(QAbstractItemView *view, const QModelIndex &row)
    {
        test::clickRow(view, row);
        QVERIFY(m_harness->settle());
    }

    ChangesView &showChanges(const test::GitFixture &repository)
    {
        model().setTab(WorkspaceTab::changes);
        model().select(Repository{pathOf(repository), RepositoryKind::git});
        m_harness->settle();
        return m_harness->changes();
    }

    // Shows the repository on the Changes page, then opens History as a person does.
    HistoryView &openHistory(const test::GitFixture &repository)
    {
        showChanges(repository);
        QTest::mouseClick(m_harness->window().workspace()->tabHeader()->historyButton(), Qt::LeftButton);
        m_harness->settle();
        return *m_harness->window().workspace()->historyView();
    }

private Q_SLOTS:
    void initTestCase()
    {
        test::pinTestEnvironment();
        m_empty = std::make_unique<test::GitFixture>();
        m_withoutFiles = std::make_unique<test::GitFixture>();
        m_withoutFiles->commitAll(u"Nothing but a note"_s);
        m_harness = std::make_unique<test::WindowHarness>();
        m_harness->models.settings().setValue(u"diffLayout.v1"_s, u"Split"_s);
        m_harness->open();
        m_git = std::make_unique<test::GitFixture>();
        m_git->write(u"chart.txt"_s, "harbour\n");
        m_first = m_git->commitAll(u"Chart the harbour"_s);
        m_git->write(u"chart.txt"_s, "harbour\nbuoy\n");
        m_git->write(u"tides.txt"_s, "high at six\n");
        m_git->write(u"wave.bin"_s, QByteArray("\x00\x01\x02\x03binary", 10));
        m_second = m_git->commitAll(u"Add the tide table"_s);
        m_git->branch(u"tides"_s);
        m_git->write(u"wave.bin"_s, QByteArray("\x00\x01\x02\x04binary", 10));
        m_git->write(u"chart.txt"_s, "harbour\nbuoy\nbell\n");
        for (const QString &path : {u"Makefile"_s, u"R&D/guide.v1/plan.v2.a&b"_s, u"<b>bold & brave.txt"_s})
            m_git->write(path, "text\n");
        m_git->write(u"buoy.png"_s, test::pngBytes(40, 30, Qt::red));
        for (const QString &path : {m_git->path(), m_empty->path(), m_withoutFiles->path()})
            m_harness->addThroughMenu(path);
        m_sidebar = test::child<SidebarModel>(*sidebar());
        m_tree = test::child<QTreeView>(*sidebar());
        test::findAction(test::child<QToolButton>(*sidebar(), u"addRepository"_s)->menu(), u"New Folder"_s)->trigger();
        m_folder = model().library().repositoryFolders().value(0).id;
    }

    // The diff follows the clicked file, whatever it holds; the layout chosen in its menu is kept. A
    // file's commands act on the selection when the file is in it, else on the file alone; ignoring
    // offers each enclosing folder and the extension. Last of the Changes tests: it changes the files.
    void changesPage()
    {
        ChangesView &changes = showChanges(*m_git);
        QListView *list = changes.list();
        DiffView &view = *test::child<DiffView>(changes);
        const auto select = [&](const QString &path) {
            click(list, list->model()->index(rowOf(list, path), 0));
            return test::child<QLabel>(view, u"diffPath"_s)->text();
        };
        QCOMPARE(select(u"chart.txt"_s), u"chart.txt"_s);
        const DiffCanvas &canvas = *test::child<DiffCanvas>(view);
        QVERIFY(canvas.isVisible());
        select(u"wave.bin"_s);
        QVERIFY(test::child<QPlainTextEdit>(view)->isVisible());
        QCOMPARE(select(u"buoy.png"_s), u"buoy.png"_s);
        QVERIFY(test::child<ImagePreview>(view)->isVisible());

        QCOMPARE(canvas.layout(), DiffCanvas::Layout::split);
        test::findAction(test::child<QToolButton>(view)->menu(), u"Unified"_s)->trigger();
        QCOMPARE(canvas.layout(), DiffCanvas::Layout::unified);

        const QString nested = u"R&D/guide.v1/plan.v2.a&b"_s;
        const auto menuFor = [&](const QStringList &selected, const QString &clicked) {
            selectRows(list, selected);
            return std::unique_ptr<QMenu>(changes.contextMenuFor(rowOf(list, clicked)));
        };
        // The menu's first part, up to the copy commands.
        const auto firstPart = [](const std::unique_ptr<QMenu> &menu) {
            const QStringList items = test::menuItems(menu.get());
            return items.first(std::max<qsizetype>(0, items.indexOf(u"Copy File Path"_s) - 1)).join(u", "_s);
        };
        QCOMPARE(firstPart(menuFor({u"Makefile"_s, u"chart.txt"_s, nested}, u"Makefile"_s)),
                 u"Discard 3 Selected Changes, Stash Selected Files…, -, Ignore File (Add to .gitignore)"_s);
        const std::unique_ptr<QMenu> menu = menuFor({u"Makefile"_s, u"chart.txt"_s}, nested);
        QCOMPARE(firstPart(menu), u"Discard Changes, Stash Selected Files…, -, Ignore File (Add to .gitignore), Ignore Folder (Add to "
                                  ".gitignore) [R&D, R&D/guide.v1], Ignore All .a&b Files (Add to .gitignore)"_s);
        test::findAction(menu.get(), u"Copy File Path"_s)->trigger();
        test::findAction(menu.get(), u"Copy Relative File Path"_s)->trigger();
        QCOMPARE(m_harness->models.desktop.clipboard, QStringList({m_git->filePath(nested), nested}));
        test::findAction(menu.get(), u"R&D"_s)->trigger();
        QVERIFY(m_harness->settle());
        QCOMPARE(test::readFile(m_git->filePath(u".gitignore"_s)), QByteArray("R&D/\n"));

        m_harness->models.prompts.alertAnswers = {0};
        test::findAction(menuFor({u"chart.txt"_s, u"Makefile"_s}, u"chart.txt"_s).get(),
                         u"Discard 2 Selected Changes"_s)
            ->trigger();
        QVERIFY(m_harness->settle());
        QCOMPARE(test::readFile(m_git->filePath(u"chart.txt"_s)), QByteArray("harbour\nbuoy\n"));
        QCOMPARE(m_harness->models.desktop.trashed, QStringList({m_git->filePath(u"Makefile"_s)}));
    }

    // The widest line scrolls fully into view, whatever it holds: tabs are wider than a letter, East
    // Asian characters and emoji take two cells.
    void longLinesScrollToTheirEnd()
    {
        const QString line =
            u"x\t"_s.repeated(30) + u"\u6f22\u5b57"_s.repeated(40) + u"\U0001F600"_s.repeated(40) + u"end"_s;
        // Where the line's last ink is, in the canvas's own coordinates, scrolled fully right.
        const auto lastInk = [&line](int width) {
            const std::unique_ptr<DiffCanvas> canvas = shownCanvas(width, 120, u"@@ -1 +1 @@\n+"_s + line + u"\n"_s);
            canvas->horizontalScrollBar()->setValue(canvas->horizontalScrollBar()->maximum());
            const QImage picture = canvas->viewport()->grab().toImage();
            const int y = rowCentre(1);
            const int background =
                picture.pixelColor(picture.width() - 1, y - DiffCanvas::rowHeight / 2 + 1).lightness();
            int rightmost = -1;
            for (int x = 0; x < picture.width(); ++x) {
                for (int row = y - 6; row <= y + 6; ++row) {
                    if (std::abs(picture.pixelColor(x, row).lightness() - background) > 60)
                        rightmost = x;
                }
            }
            return canvas->horizontalScrollBar()->value() + rightmost;
        };
        const int whole = lastInk(16000);
        QVERIFY(whole > 1000);
        QCOMPARE(lastInk(600), whole);
    }

    // The changed word of a paired line is marked, in both layouts, once its changes arrive from their
    // thread; the words around it are not.
    void changedWordsMarked_data() { mouseAndKeys_data(); }
    void changedWordsMarked()
    {
        QFETCH(DiffCanvas::Layout, layout);
        const std::unique_ptr<DiffCanvas> canvas =
            shownCanvas(900, 120, u"@@ -1 +1 @@\n-alpha beta gamma\n+alpha WORDS gamma\n"_s);
        canvas->setLayout(layout);
        const int characterWidth = QFontMetrics(canvas->font()).horizontalAdvance(u'M');
        // Where "alpha" and the changed word are drawn on the added line.
        const bool split = layout == DiffCanvas::Layout::split;
        const int textStart = (split ? canvas->splitHalfWidth() + 1 + DiffCanvas::gutterWidth
                                     : 2 * DiffCanvas::gutterWidth) + 1 + DiffCanvas::textPadding;
        const int y = rowCentre(split ? 1 : 2) + DiffCanvas::rowHeight / 2 - 3;
        const auto colourAt = [&](int column) {
            return canvas->viewport()->grab().toImage().pixelColor(textStart + column * characterWidth + 1, y);
        };
        QTRY_VERIFY(colourAt(9) != colourAt(2));
        QCOMPARE(colourAt(16), colourAt(2));
    }

    // A drag selects rows, Ctrl+C copies them, a click below the last row selects nothing; a narrow
    // split keeps both halves whole and scrolls; Home and End (with Ctrl too) go to the first and the
    // last row.
    void mouseAndKeys_data()
    {
        QTest::addColumn<DiffCanvas::Layout>("layout");
        QTest::newRow("unified") << DiffCanvas::Layout::unified;
        QTest::newRow("split") << DiffCanvas::Layout::split;
    }

    void mouseAndKeys()
    {
        QFETCH(DiffCanvas::Layout, layout);
        const std::unique_ptr<DiffCanvas> canvas = shownCanvas(500, 200, u"@@ -1,4 +1,4 @@\n a\n b\n c\n-d\n+e\n"_s);
        canvas->setLayout(layout);
        QWidget *viewport = canvas->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(60, rowCentre(1)));
        QTest::mouseMove(viewport, QPoint(60, rowCentre(3)));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(60, rowCentre(3)));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(canvas.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u" a\n b\n c"_s);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(60, viewport->height() - 2));
        QCOMPARE(canvas->selectedText(), QString());
        if (layout == DiffCanvas::Layout::split) {
            QCOMPARE(canvas->splitHalfWidth(), DiffCanvas::minimumHalfWidth);
            QCOMPARE(canvas->horizontalScrollBar()->maximum(), canvas->contentWidth() - viewport->width());
            // Scrolled fully right, the added line is drawn at the right edge.
            canvas->horizontalScrollBar()->setValue(canvas->horizontalScrollBar()->maximum());
            const QColor rightEdge = viewport->grab().toImage().pixelColor(viewport->width() - 4, rowCentre(4));
            QVERIFY2(rightEdge.green() > rightEdge.red() + 10, qPrintable(rightEdge.name()));
        }

        canvas->resize(500, 60);
        QScrollBar *vertical = canvas->verticalScrollBar();
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ControlModifier}) {
            canvas->horizontalScrollBar()->setValue(canvas->horizontalScrollBar()->maximum());
            QTest::keyClick(canvas.get(), Qt::Key_End, modifiers);
            QVERIFY(vertical->value() > 0 && vertical->value() == vertical->maximum());
            QCOMPARE(canvas->horizontalScrollBar()->value(), 0);
            QTest::keyClick(canvas.get(), Qt::Key_Home, modifiers);
            QCOMPARE(vertical->value(), 0);
        }
    }

    // Opening History shows the newest commit; its rows, header, files and diff follow the clicks and
    // the keys.
    void history()
    {
        HistoryView &view = openHistory(*m_git);
        QAbstractItemView *list = test::child<QAbstractItemView>(view, u"history"_s);
        QListView *files = test::child<QListView>(view, u"changesetFiles"_s);
        ChangesetHeader &header = *test::child<ChangesetHeader>(view);
        const auto shownFile = [&view] { return test::child<QLabel>(view, u"diffPath"_s)->text(); };
        QCOMPARE(list->currentIndex().row(), 0);
        QVERIFY(header.isVisible());
        const QModelIndex newest = list->model()->index(0, 0);
        QCOMPARE(newest.data().toString(), u"Add the tide table"_s);
        QCOMPARE(newest.data(HistoryModel::HashRole).toString(), m_second.first(12));
        const QList<changesetText::Badge> badges = test::child<HistoryModel>(view)->badgesAt(0);
        QVERIFY(std::any_of(badges.cbegin(), badges.cend(), [](const auto &badge) { return badge.name == u"tides"; }));

        // Each row's lane and dot are drawn before its title.
        const QRect older = list->visualRect(list->model()->index(1, 0));
        const QImage shot = list->viewport()->grab().toImage();
        const QColor base = list->palette().color(QPalette::Base);
        int drawn = 0;
        for (int x = older.left(); x < older.left() + 24; ++x) {
            const QColor pixel = shot.pixelColor(x, older.center().y());
            drawn +=
                qAbs(pixel.red() - base.red()) + qAbs(pixel.green() - base.green()) + qAbs(pixel.blue() - base.blue())
                > 120;
        }
        QVERIFY2(drawn >= 4, qPrintable(QString::number(drawn)));

        click(list, list->model()->index(1, 0));
        QCOMPARE(header.summary()->text(), u"Chart the harbour"_s);
        QCOMPARE(header.hashButton()->text(), m_first.first(12));
        QCOMPARE(test::rowValues(files), QStringList({u"chart.txt"_s}));
        QCOMPARE(shownFile(), u"chart.txt"_s);
        m_harness->models.desktop.clipboard.clear();
        header.copyButton()->click();
        header.hashButton()->click();
        QCOMPARE(m_harness->models.desktop.clipboard, QStringList({m_first, m_first}));

        // Up the list with the keyboard: the newer changeset and its first file, then the other one.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
        QVERIFY(m_harness->settle());
        QCOMPARE(header.summary()->text(), u"Add the tide table"_s);
        QCOMPARE(test::child<QLabel>(view, u"changesetFileCount"_s)->text(), u"3"_s);
        QCOMPARE(shownFile(), u"chart.txt"_s);
        click(files, files->model()->index(1, 0));
        QCOMPARE(shownFile(), u"tides.txt"_s);
        QCOMPARE(test::accessibilityFaults(m_harness->window()), QStringList());

        // A comparison shows alone under its own title, not under a commit's header, until a commit is
        // chosen again.
        m_harness->models.prompts.choiceAnswers = {0};
        model().compare();
        QVERIFY(m_harness->settle());
        QVERIFY(!header.isVisible());
        QCOMPARE(shownFile(), u"Changes on main since tides"_s);
        click(list, list->model()->index(1, 0));
        QVERIFY(header.isVisible());
        QCOMPARE(shownFile(), u"chart.txt"_s);

        // An empty history shows one empty state; dates age without a refresh.
        openHistory(*m_withoutFiles);
        QVERIFY(test::child<QLabel>(view, u"noChangedFiles"_s)->isVisible());
        openHistory(*m_empty);
        QVERIFY(test::child<EmptyState>(view, u"noHistory"_s)->isVisible());
        QVERIFY(!test::child<EmptyState>(view, u"nothingSelected"_s)->isVisible());

        openHistory(*m_git);
        const QDateTime committed = model().workspace().snapshot().history.first().date;
        m_clock = committed.addSecs(30);
        view.setClock([this] { return m_clock; }, std::chrono::milliseconds(20));
        HistoryModel *history = test::child<HistoryModel>(view);
        QSignalSpy aged(history, &QAbstractItemModel::dataChanged);
        m_clock = committed.addSecs(2 * 3600 + 5);
        QTRY_VERIFY(!aged.isEmpty());
        QCOMPARE(aged.last().at(2).value<QList<int>>(), QList<int>({HistoryModel::DateRole, Qt::AccessibleTextRole}));
        QCOMPARE(history->index(0).data(HistoryModel::DateRole).toString(), u"2 hr. ago"_s);
    }

    // Annotate in the History page's file menu puts the file as of the commit in place of the diff, one
    // block a run of lines from one commit; a click on a block selects that commit in History, Escape
    // brings the diff back. A binary file says so.
    void annotateFromHistory()
    {
        HistoryView &view = openHistory(*m_git);
        QListView *files = test::child<QListView>(view, u"changesetFiles"_s);
        AnnotationView &pane = *view.annotationView();
        const auto annotate = [&](const QString &path) {
            const std::unique_ptr<QMenu> menu(view.fileContextMenuFor(rowOf(files, path)));
            test::findAction(menu.get(), u"Annotate"_s)->trigger();
            QVERIFY(m_harness->settle());
        };
        annotate(u"chart.txt"_s);
        const AnnotationCanvas &canvas = *pane.canvas();
        QVERIFY(canvas.isVisible());
        QCOMPARE(test::child<QLabel>(pane, u"annotationRevision"_s)->text(), u"at "_s + m_second.first(12));
        QCOMPARE(canvas.runStarts(), (QList<qsizetype>{0, 1}));
        QCOMPARE(canvas.blockTexts(0).mid(0, 2), (QStringList{m_first.first(12), u"Tillery Tester"_s}));
        QCOMPARE(canvas.blockTexts(1).first(), m_second.first(12));

        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, QPoint(20, AnnotationCanvas::rowHeight / 2));
        QVERIFY(m_harness->settle());
        QCOMPARE(model().diffSelection().selectedChangeset()->node, m_first);
        QCOMPARE(test::child<QAbstractItemView>(view, u"history"_s)->currentIndex().row(), 1);
        QVERIFY(pane.isAnnotationShown());
        // Shortcuts reach the active window only; the canvases of the tests before took that role.
        m_harness->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_harness->window()));
        QTest::keyClick(canvas.viewport(), Qt::Key_Escape);
        QVERIFY(!pane.isAnnotationShown());

        QAbstractItemView *history = test::child<QAbstractItemView>(view, u"history"_s);
        click(history, history->model()->index(0, 0));
        annotate(u"wave.bin"_s);
        QCOMPARE(pane.body(), AnnotationView::Body::message);
    }

    // The sheets of a Git repository whose remote address holds a password.
    void repositorySheets()
    {
        const test::GitFixture &repository = *m_withoutFiles;
        repository.git({u"remote"_s, u"add"_s, u"origin"_s, u"https://sailor:s3cret@example.com/charts"_s});
        model().select(Repository{QDir::cleanPath(repository.path()), RepositoryKind::git});
        test::WindowHarness &harness = *m_harness;
        QVERIFY(harness.settle());
        test::menuAction(harness.window(), u"New Branch…"_s)->trigger();
        auto *branch = qobject_cast<CreateBookmarkSheet *>(harness.window().sheet(Workspace::Sheet::bookmark));
        QVERIFY(branch);
        QCOMPARE(test::accessibilityFaults(*branch), QStringList());
        branch->name()->setText(u"main"_s);
        QVERIFY(!branch->problemText()->isHidden() && !branch->problemText()->text().isEmpty());
        QVERIFY(!branch->createButton()->isEnabled());
        branch->name()->clear();
        QTest::keyClicks(branch->name(), u"night-lights"_s);
        QVERIFY(branch->problemText()->isHidden());
        branch->createButton()->click();
        QVERIFY(harness.settle());
        QCOMPARE(harness.model().workspace().snapshot().activeBookmark, std::optional(u"night-lights"_s));
        QVERIFY(!harness.model().workspace().isSheetShown(Workspace::Sheet::bookmark));

        // A file that is no picture is refused; a picture is taken and drawn small with rounded corners
        // in the sidebar, until it is removed.
        harness.model().setSheetShown(Workspace::Sheet::remote, true);
        auto *sheet = qobject_cast<RepositorySettingsSheet *>(harness.window().sheet(Workspace::Sheet::remote));
        QCOMPARE(test::accessibilityFaults(*sheet), QStringList());
        QVERIFY(!sheet->removeIconButton()->isEnabled());
        sheet->takePicture(repository.filePath(u"missing.png"_s));
        QVERIFY(harness.settle());
        QVERIFY(!sheet->iconProblem()->isHidden());
        repository.write(u"wide.png"_s, test::pngBytes(300, 120, Qt::blue));
        sheet->takePicture(repository.filePath(u"wide.png"_s));
        QVERIFY(harness.settle());
        QVERIFY(sheet->iconProblem()->isHidden());
        const auto drawn = [&] {
            const QModelIndex row = m_sidebar->indexOfRepository(QDir::cleanPath(repository.path()));
            return row.data(Qt::DecorationRole).value<QIcon>().pixmap(20, 20).toImage();
        };
        QCOMPARE(qAlpha(drawn().pixel(0, 0)), 0);
        QCOMPARE(drawn().pixelColor(10, 10), QColor(Qt::blue));
        sheet->removeIconButton()->click();
        QVERIFY(drawn().pixelColor(10, 10) != QColor(Qt::blue));

        // The address shows with its password masked and is saved with the password kept.
        QCOMPARE(sheet->address()->text(), u"https://sailor:***@example.com/charts"_s);
        sheet->address()->setText(u"https://sailor:***@mirror.example.com/charts"_s);
        sheet->saveButton()->click();
        QVERIFY(harness.settle());
        QCOMPARE(repository.git({u"remote"_s, u"get-url"_s, u"origin"_s}).trimmed(),
                 QByteArray("https://sailor:s3cret@mirror.example.com/charts"));
    }

    // Names and tool output that look like markup or carry "&" are shown exactly as they are; a
    // newer error replaces the shown one.
    void namesAndErrorsShowAsTheyAre()
    {
        const QString hostile = u"<b>bold & brave.txt"_s;
        QListView *list = showChanges(*m_git).list();
        const QModelIndex row = list->model()->index(rowOf(list, hostile), 0);
        click(list, row);
        QCOMPARE(row.data().toString(), hostile);
        QTextDocument tip;
        tip.setHtml(row.data(Qt::ToolTipRole).toString());
        QCOMPARE(tip.toPlainText(), hostile);

        MainWindow &window = m_harness->window();
        model().presentError(u"Pushing changes"_s, u"abort: no remote"_s);
        auto *alert = test::child<QMessageBox>(window);
        QTRY_VERIFY(alert->isVisible());
        model().presentError(u"Discarding “"_s + hostile + u'”', u"error: "_s + hostile);
        QCOMPARE(test::child<QMessageBox>(window), alert);
        QCOMPARE(alert->informativeText(), u"error: "_s + hostile);
        // No visible label reads the name as markup.
        for (const QLabel *label : window.findChildren<QLabel *>()) {
            const bool markup = label->textFormat() == Qt::RichText
                                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            QVERIFY2(!label->isVisibleTo(&window) || !markup || !label->text().contains(u"<b>bold"_s),
                     qPrintable(label->text()));
        }
        alert->button(QMessageBox::Ok)->click();
    }

    // Into a folder by drag (which opens it) and back; a click selects the folder without folding it.
    void sidebarFolders()
    {
        // A drag of the row, dropped on the folder, then on the section.
        const auto dragOnto = [this](const QModelIndex &target) {
            const std::unique_ptr<QMimeData> data(m_sidebar->mimeData({sidebarRow(*m_empty)}));
            return m_sidebar->dropMimeData(data.get(), Qt::MoveAction, -1, 0, target);
        };
        QVERIFY(dragOnto(m_sidebar->indexOfFolder(m_folder)));
        QCOMPARE(sidebarRow(*m_empty).parent(), m_sidebar->indexOfFolder(m_folder));
        QVERIFY(m_tree->isExpanded(m_sidebar->indexOfFolder(m_folder)));
        QVERIFY(dragOnto(m_sidebar->sectionIndex()));
        QCOMPARE(sidebarRow(*m_empty).parent(), m_sidebar->sectionIndex());

        const bool expanded = m_tree->isExpanded(m_sidebar->indexOfFolder(m_folder));
        test::clickRow(m_tree, m_sidebar->indexOfFolder(m_folder));
        QCOMPARE(model().library().selectedSidebarFolderID(), std::optional(m_folder));
        QCOMPARE(m_tree->isExpanded(m_sidebar->indexOfFolder(m_folder)), expanded);
    }

    // Whatever makes a row current selects its repository; a right click only opens the row's menu.
    void sidebarHighlightAndSelectionAgree()
    {
        model().moveRepositoryBefore(pathOf(*m_empty), sidebarRow(*m_git).row());
        test::clickRow(m_tree, sidebarRow(*m_git));
        QCOMPARE(model().workspace().selectedRepository()->path, pathOf(*m_git));
        m_tree->setFocus();
        QTest::keyClick(m_tree, Qt::Key_Up);
        QCOMPARE(m_tree->currentIndex(), sidebarRow(*m_empty));
        QCOMPARE(model().workspace().selectedRepository()->path, pathOf(*m_empty));
        // Rows are as high as their 20-point icons need.
        QVERIFY(m_tree->visualRect(sidebarRow(*m_empty)).height() >= 24);
        test::clickRow(m_tree, sidebarRow(*m_git), Qt::RightButton);
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        QCOMPARE(m_tree->currentIndex(), sidebarRow(*m_empty));
        QCOMPARE(model().workspace().selectedRepository()->path, pathOf(*m_empty));
        QVERIFY(m_harness->settle());
    }

    // Text that names no repository is refused; of what the file manager drops, folders are added.
    void sidebarDropsFromElsewhere()
    {
        QMimeData text;
        text.setText(u"--config=alias.x=!touch /tmp/owned"_s);
        QVERIFY(!m_sidebar->dropMimeData(&text, Qt::MoveAction, -1, 0, m_sidebar->sectionIndex()));
        const test::GitFixture third;
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(third.filePath(u".git/HEAD"_s)), QUrl(u"https://example.com/repo"_s)});
        QVERIFY(!m_sidebar->canDropMimeData(&files, Qt::CopyAction, -1, 0, m_sidebar->sectionIndex()));
        files.setUrls(files.urls() << QUrl::fromLocalFile(third.path()));
        QVERIFY(m_sidebar->dropMimeData(&files, Qt::CopyAction, -1, 0, m_sidebar->sectionIndex()));
        QVERIFY(m_harness->settle());
        QCOMPARE(model().workspace().selectedRepository()->path, QDir::cleanPath(third.path()));
        QVERIFY(m_sidebar->indexOfRepository(QDir::cleanPath(third.path())).isValid());
    }

    // Last: it takes a repository out of the window.
    void removingFromTheSidebar()
    {
        const std::unique_ptr<QMenu> menu(sidebar()->contextMenuFor(sidebarRow(*m_empty)));
        m_harness->models.prompts.alertAnswers = {0};
        test::findAction(menu.get(), u"Remove Repository…"_s)->trigger();
        QVERIFY(m_harness->settle());
        QVERIFY(!sidebarRow(*m_empty).isValid());
    }
};

QTEST_MAIN(RepositoryViewsTest)
#include "tst_repository_views.moc"
