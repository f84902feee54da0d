#include "Pictures.h"
#include "WindowHarness.h"

#include "ui/AppearanceSettings.h"
#include "ui/CreateBookmarkSheet.h"
#include "ui/GeneralSettings.h"
#include "ui/IntegrationsSettings.h"
#include "ui/Palettes.h"
#include "ui/ReadableIndicatorStyle.h"
#include "ui/RepositorySettingsSheet.h"
#include "ui/SettingsWindow.h"
#include "ui/SheetParts.h"

#include <QAccessible>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace tillery;
using test::WindowHarness;

namespace {

// A program that does nothing, under the name a real one is looked up by.
void addProgram(const QString &folder, const QString &name)
{
    QFile program(QDir(folder).filePath(name));
    program.open(QIODevice::WriteOnly);
    program.write("#!/bin/sh\nexit 0\n");
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
}

// Moves a combo box's choice the way a person does with the keyboard.
void chooseWithKeyboard(QComboBox *combo, const QString &item)
{
    combo->setFocus();
    const int target = combo->findText(item);
    QVERIFY2(target >= 0, qPrintable(item));
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// The visible, enabled controls in the window that cannot be reached with Tab or have no name that a
// screen reader can say.
QStringList faultsIn(QWidget &top, const QString &where)
{
    QStringList faults;
    for (QWidget *widget : top.findChildren<QWidget *>()) {
        bool control = false;
        for (const char *type : {"QAbstractButton", "QLineEdit", "QComboBox", "QAbstractItemView", "QPlainTextEdit",
                                 "tillery::DiffCanvas", "tillery::IconWell"})
            control = control || widget->inherits(type);
        if (!control || !widget->isVisibleTo(&top) || !widget->isEnabled()
            || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QString name =
            where + u": "_s + QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        if (!(widget->focusPolicy() & Qt::TabFocus))
            faults.append(u"not reachable with Tab: "_s + name);
        if (QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).trimmed().isEmpty())
            faults.append(u"no accessible name: "_s + name);
    }
    return faults;
}

} // namespace

class SheetsAndSettingsTest : public QObject {
    Q_OBJECT

    // Programs found on the search path: an editor and two terminals.
    QTemporaryDir m_programs;
    std::unique_ptr<test::ScopedEnvironmentVariable> m_path;

    // The settings window of a window without repositories.
    std::unique_ptr<WindowHarness> m_harness;
    SettingsWindow *m_settings = nullptr;

    QString stored(const QString &key) { return m_harness->models.settings().value(key).toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        test::prepareUiTest();
        for (const QString &name : {u"code"_s, u"konsole"_s, u"xterm"_s})
            addProgram(m_programs.path(), name);
        QFile(m_programs.filePath(u"notes.txt"_s)).open(QIODevice::WriteOnly);
        m_path = std::make_unique<test::ScopedEnvironmentVariable>(
            "PATH", (m_programs.path() + u':' + qEnvironmentVariable("PATH")).toUtf8());
        m_harness = std::make_unique<WindowHarness>();
        m_harness->open().openSettings();
        m_settings = m_harness->window().settingsWindow();
    }

    void cleanupTestCase() { m_harness.reset(); }

    void everyControlIsReachableAndNamed_data() { test::addKindColumn(); }

    void everyControlIsReachableAndNamed()
    {
        QFETCH(RepositoryKind, kind);
        const std::unique_ptr<test::RepositoryFixture> repository = test::chartRepository(kind);
        repository->write(u"chart.txt"_s, "harbour\nbuoy\n");

        WindowHarness harness;
        MainWindow &window = harness.open();
        AppModel &model = harness.model();
        QStringList faults = faultsIn(window, u"Start page"_s);
        harness.addThroughMenu(repository->path());
        model.selectChangeFiles({model.workspace().snapshot().files.first()});
        QVERIFY(harness.settle());
        faults += faultsIn(window, u"Changes"_s);

        model.setTab(WorkspaceTab::history);
        model.selectChangeset(model.workspace().snapshot().history.first());
        QVERIFY(harness.settle());
        model.selectChangesetFile(model.diffSelection().changesetFiles().first());
        QVERIFY(harness.settle());
        faults += faultsIn(window, u"History"_s);

        for (const Workspace::Sheet sheet :
             {Workspace::Sheet::clone, Workspace::Sheet::bookmark, Workspace::Sheet::remote, Workspace::Sheet::about}) {
            model.setSheetShown(sheet, true);
            QTRY_VERIFY(window.sheet(sheet) && window.sheet(sheet)->isVisible());
            faults += faultsIn(*window.sheet(sheet), u"Sheet %1"_s.arg(int(sheet)));
            model.setSheetShown(sheet, false);
        }
        window.openSettings();
        for (int tab = 0; tab < window.settingsWindow()->tabs()->count(); ++tab) {
            window.settingsWindow()->tabs()->setCurrentIndex(tab);
            faults += faultsIn(*window.settingsWindow(), window.settingsWindow()->tabs()->tabText(tab));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void newBookmarkIsCheckedAndBecomesActive()
    {
        const std::unique_ptr<test::RepositoryFixture> repository = test::chartRepository(RepositoryKind::mercurial);
        static_cast<test::MercurialFixture &>(*repository).bookmark(u"main"_s);
        WindowHarness harness;
        harness.openOn(repository->path());
        test::menuAction(harness.window(), u"New Branch…"_s)->trigger();
        auto *sheet = qobject_cast<CreateBookmarkSheet *>(harness.window().sheet(Workspace::Sheet::bookmark));
        QVERIFY(sheet);
        // Refused for Mercurial, for being taken, for reading as an option.
        for (const QString &name : {u"tip"_s, u"main"_s, u"-r"_s}) {
            sheet->name()->setText(name);
            QVERIFY2(!sheet->problemText()->isHidden() && !sheet->problemText()->text().isEmpty(), qPrintable(name));
            QVERIFY(!sheet->createButton()->isEnabled());
        }
        sheet->name()->clear();
        QTest::keyClicks(sheet->name(), u"night lights"_s);
        QVERIFY(sheet->problemText()->isHidden());
        sheet->createButton()->click();
        QVERIFY(harness.settle());
        QCOMPARE(harness.model().workspace().snapshot().activeBookmark, std::optional(u"night lights"_s));
        QVERIFY(!harness.model().workspace().isSheetShown(Workspace::Sheet::bookmark));
    }

    // The sheet shows the address with its password masked and saves it with the password kept.
    void maskedRemoteKeepsItsPassword()
    {
        const test::GitFixture repository;
        repository.git({u"remote"_s, u"add"_s, u"origin"_s, u"https://sailor:s3cret@example.com/charts"_s});
        WindowHarness harness;
        harness.openOn(repository.path());
        auto *sheet = harness.showSheet<RepositorySettingsSheet>(Workspace::Sheet::remote);
        QCOMPARE(sheet->address()->text(), u"https://sailor:***@example.com/charts"_s);
        sheet->address()->setText(u"https://sailor:***@mirror.example.com/charts"_s);
        sheet->saveButton()->click();
        QVERIFY(harness.settle());
        QCOMPARE(repository.git({u"remote"_s, u"get-url"_s, u"origin"_s}).trimmed(),
                 QByteArray("https://sailor:s3cret@mirror.example.com/charts"));
    }

    void repositoryIcon()
    {
        const test::GitFixture repository;
        WindowHarness harness;
        harness.openOn(repository.path());
        auto *sheet = harness.showSheet<RepositorySettingsSheet>(Workspace::Sheet::remote);
        const QString path = harness.model().workspace().selectedRepository()->path;
        QVERIFY(!sheet->removeIconButton()->isEnabled());

        QTemporaryDir folder;
        sheet->takePicture(folder.filePath(u"missing.png"_s));
        QVERIFY(harness.settle());
        QVERIFY(!sheet->iconProblem()->isHidden());
        QVERIFY(!harness.model().icons().icons().contains(path));

        QFile picture(folder.filePath(u"buoy.png"_s));
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write(test::pngBytes(40, 30, Qt::red)) > 0);
        picture.close();
        sheet->takePicture(picture.fileName());
        QVERIFY(harness.settle());
        QVERIFY(sheet->iconProblem()->isHidden());
        QCOMPARE(harness.model().icons().icons().value(path).size(), QSize(256, 256));
        sheet->removeIconButton()->click();
        QVERIFY(!harness.model().icons().icons().contains(path));
        QVERIFY(!sheet->removeIconButton()->isEnabled());
    }

    void generalWritesTheCommitAuthor()
    {
        GeneralSettings &general = *m_settings->general();
        QTest::keyClicks(general.userName(), u"Ann Harbour"_s);
        QCOMPARE(stored(u"commitUsername.v1"_s), u"Ann Harbour"_s);
        QCOMPARE(m_harness->model().workspace().commitUsername(), u"Ann Harbour"_s);
        QVERIFY(!general.gitNote()->isHidden());
        QTest::keyClicks(general.userName(), u" <ann@example.com>"_s);
        QCOMPARE(stored(u"commitUsername.v1"_s), u"Ann Harbour <ann@example.com>"_s);
        QVERIFY(general.gitNote()->isHidden());
    }

    void appearanceWritesItsKeysAndButtonsFollow()
    {
        AppearanceSettings &appearance = *m_settings->appearance();
        const QList<QPushButton *> buttons =
            test::child<WelcomeView>(m_harness->window())->findChildren<QPushButton *>();
        QVERIFY(!buttons.isEmpty());
        chooseWithKeyboard(appearance.buttonAppearance(), u"Mac OS 10.7"_s);
        QCOMPARE(stored(u"buttonAppearance.v1"_s), u"Mac OS 10.7"_s);
        for (const QPushButton *button : buttons)
            QVERIFY(button->styleSheet().contains(u"qlineargradient"_s));
        chooseWithKeyboard(appearance.buttonAppearance(), u"macOS Default"_s);
        QCOMPARE(stored(u"buttonAppearance.v1"_s), u"macOS Default"_s);
        for (const QPushButton *button : buttons)
            QVERIFY(button->styleSheet().isEmpty());

        chooseWithKeyboard(appearance.diffLayout(), u"Split"_s);
        QCOMPARE(stored(u"diffLayout.v1"_s), u"Split"_s);
        QCOMPARE(m_harness->viewSettings().diffLayout(), DiffCanvas::Layout::split);
    }

    void integrationsChooseEditorAndTerminal()
    {
        IntegrationsSettings &integrations = *m_settings->integrations();
        QCOMPARE(integrations.editor()->currentText(), u"VS Code"_s);
        QCOMPARE(integrations.terminal()->itemText(0), u"Konsole"_s);
        chooseWithKeyboard(integrations.terminal(), u"xterm"_s);
        QCOMPARE(stored(u"defaultTerminal.v1"_s), u"xterm"_s);

        QVERIFY(!integrations.takeEditorPath(m_programs.filePath(u"notes.txt"_s)));
        QVERIFY(!integrations.editorProblem()->isHidden());
        QVERIFY(stored(u"externalEditor.path.v2"_s).isEmpty());
        addProgram(m_programs.path(), u"chart-editor"_s);
        QVERIFY(integrations.takeEditorPath(m_programs.filePath(u"chart-editor"_s)));
        QCOMPARE(stored(u"externalEditor.selection.v2"_s), u"other"_s);
        QCOMPARE(stored(u"externalEditor.path.v2"_s), m_programs.filePath(u"chart-editor"_s));
        QVERIFY(test::menuAction(m_harness->window(), u"Open in Editor"_s));

        integrations.editorArguments()->clear();
        QTest::keyClicks(integrations.editorArguments(), u"--wait \"%TARGET_PATH%"_s);
        QVERIFY(!integrations.editorProblem()->isHidden());
        QTest::keyClick(integrations.editorArguments(), Qt::Key_QuoteDbl);
        QVERIFY(integrations.editorProblem()->isHidden());
        QCOMPARE(stored(u"externalEditor.arguments.v2"_s), u"--wait \"%TARGET_PATH%\""_s);

        chooseWithKeyboard(integrations.editor(), u"VS Code"_s);
        QCOMPARE(stored(u"externalEditor.selection.v2"_s), u"vsCode"_s);
        QVERIFY(test::menuAction(m_harness->window(), u"Open in VS Code"_s));
    }

    void darkIndicatorsKeepAVisibleOutline_data()
    {
        QTest::addColumn<bool>("radio");
        QTest::addColumn<bool>("checked");
        QTest::newRow("check box") << false << false;
        QTest::newRow("ticked check box") << false << true;
        QTest::newRow("radio button") << true << false;
    }

    void darkIndicatorsKeepAVisibleOutline()
    {
        QFETCH(bool, radio);
        QFETCH(bool, checked);
        ReadableIndicatorStyle style(u"Fusion"_s);
        const std::unique_ptr<QAbstractButton> button(radio ? static_cast<QAbstractButton *>(new QRadioButton)
                                                            : new QCheckBox);
        button->setStyle(&style);
        button->setPalette(darkPalette());
        button->setChecked(checked);
        button->resize(button->sizeHint());
        QStyleOptionButton option;
        option.initFrom(button.get());
        const QRect indicator = style.subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button.get());
        const QImage picture = button->grab().toImage();

        // The outline is the lightest ring around the indicator; it has to stand out from the window.
        const int window = darkPalette().color(QPalette::Window).lightness();
        int lightest = 0;
        for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
            for (const int x : {indicator.left(), indicator.left() + 1})
                lightest = std::max(lightest, picture.pixelColor(x, y).lightness());
        }
        QVERIFY2(lightest - window >= 40,
                 qPrintable(u"outline lightness %1 on a window of %2"_s.arg(lightest).arg(window)));
    }
};

QTEST_MAIN(SheetsAndSettingsTest)
#include "tst_sheets_and_settings.moc"
