#include "Checks.h"
#include "Pictures.h"
#include "RepositoryFixtures.h"
#include "TestEnvironment.h"
#include "WindowHarness.h"

#include "ui/AppearanceSettings.h"
#include "ui/CreateBookmarkSheet.h"
#include "ui/GeneralSettings.h"
#include "ui/IconWell.h"
#include "ui/IntegrationsSettings.h"
#include "ui/Palettes.h"
#include "ui/ReadableIndicatorStyle.h"
#include "ui/RepositorySettingsSheet.h"
#include "ui/SettingsWindow.h"
#include "ui/SheetParts.h"
#include "ui/WelcomeView.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOption>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tillery;
using test::GitFixture;
using test::MercurialFixture;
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

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int index = 0; index < combo->count(); ++index)
        items.append(combo->itemText(index));
    return items;
}

// Moves a combo box's choice the way a person does with the keyboard.
void chooseWithKeyboard(QComboBox *combo, const QString &item)
{
    combo->setFocus();
    const int target = combo->findText(item);
    QVERIFY2(target >= 0, qPrintable(item));
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
}

QString storedString(WindowHarness &harness, const QString &key)
{
    return harness.models.settings().value(key).toString();
}

} // namespace

class SheetsAndSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::pinTestEnvironment(); }

    void newBookmarkIsCheckedAndBecomesActive()
    {
        const MercurialFixture repository;
        repository.write(u"chart.txt"_s, "harbour\n");
        repository.commitAll(u"Start"_s);
        repository.bookmark(u"main"_s);

        WindowHarness harness;
        harness.openOn(repository.path());
        harness.model().setSheetShown(Workspace::Sheet::bookmark, true);
        auto *sheet = qobject_cast<CreateBookmarkSheet *>(harness.window().sheet(Workspace::Sheet::bookmark));
        QVERIFY(sheet);
        const QList<std::pair<QString, QString>> refused{
            {u"tip"_s, u"“tip” is a name Mercurial keeps for itself."_s},
            {u"main"_s, u"A bookmark named “main” already exists."_s},
            {u"-r"_s, u"A name cannot begin with “-”."_s}};
        for (const auto &[name, problem] : refused) {
            sheet->name()->setText(name);
            QCOMPARE(sheet->problemText()->text(), problem);
            QVERIFY(!sheet->problemText()->isHidden());
            QVERIFY(!sheet->createButton()->isEnabled());
        }
        sheet->name()->clear();
        QTest::keyClicks(sheet->name(), u"night lights"_s);
        QVERIFY(sheet->problemText()->isHidden());
        sheet->createButton()->click();
        QVERIFY(harness.settle());
        QCOMPARE(harness.model().activityState().presentedError(), std::nullopt);
        QCOMPARE(harness.model().workspace().snapshot().activeBookmark, std::optional(u"night lights"_s));
        QVERIFY(!harness.model().workspace().isSheetShown(Workspace::Sheet::bookmark));
    }

    void maskedRemoteKeepsItsPassword_data() { test::addKindColumn(); }

    void maskedRemoteKeepsItsPassword()
    {
        QFETCH(RepositoryKind, kind);
        const std::unique_ptr<test::RepositoryFixture> repository = test::makeFixture(kind);
        const QString stored = u"https://sailor:s3cret@example.com/charts"_s;
        if (kind == RepositoryKind::git)
            static_cast<GitFixture &>(*repository).git({u"remote"_s, u"add"_s, u"origin"_s, stored});
        else
            repository->write(u".hg/hgrc"_s, "[paths]\ndefault = " + stored.toUtf8() + "\n");

        WindowHarness harness;
        harness.openOn(repository->path());
        harness.model().setSheetShown(Workspace::Sheet::remote, true);
        auto *sheet = qobject_cast<RepositorySettingsSheet *>(harness.window().sheet(Workspace::Sheet::remote));
        QVERIFY(sheet);
        QCOMPARE(sheet->address()->text(), u"https://sailor:***@example.com/charts"_s);
        sheet->address()->setText(u"https://sailor:***@mirror.example.com/charts"_s);
        sheet->saveButton()->click();
        QVERIFY(harness.settle());
        QCOMPARE(harness.model().activityState().presentedError(), std::nullopt);
        const QString saved = u"https://sailor:s3cret@mirror.example.com/charts"_s;
        if (kind == RepositoryKind::git) {
            QCOMPARE(QString::fromUtf8(static_cast<GitFixture &>(*repository).git({u"remote"_s, u"get-url"_s, u"origin"_s}))
                         .trimmed(),
                     saved);
        } else {
            QVERIFY(test::readFile(repository->filePath(u".hg/hgrc"_s)).contains("default = " + saved.toUtf8()));
        }
    }

    void repositoryIcon()
    {
        const GitFixture repository;
        WindowHarness harness;
        harness.openOn(repository.path());
        harness.model().setSheetShown(Workspace::Sheet::remote, true);
        auto *sheet = qobject_cast<RepositorySettingsSheet *>(harness.window().sheet(Workspace::Sheet::remote));
        const QString path = harness.model().workspace().selectedRepository()->path;
        QVERIFY(!sheet->removeIconButton()->isEnabled());

        QTemporaryDir folder;
        sheet->takePicture(folder.filePath(u"missing.png"_s));
        QVERIFY(harness.settle());
        QCOMPARE(sheet->iconProblem()->text(), u"Choose a readable image file."_s);
        QVERIFY(!harness.model().icons().icons().contains(path));

        const QString picture = folder.filePath(u"buoy.png"_s);
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(test::pngBytes(40, 30, Qt::red));
        file.close();
        sheet->takePicture(picture);
        QVERIFY(harness.settle());
        QVERIFY(sheet->iconProblem()->isHidden());
        QCOMPARE(harness.model().icons().icons().value(path).size(), QSize(256, 256));
        QVERIFY(sheet->removeIconButton()->isEnabled());

        sheet->removeIconButton()->click();
        QVERIFY(!harness.model().icons().icons().contains(path));
        QVERIFY(!sheet->removeIconButton()->isEnabled());
    }

    void generalWritesTheCommitAuthor()
    {
        WindowHarness harness;
        harness.open();
        harness.window().openSettings();
        GeneralSettings &general = *harness.window().settingsWindow()->general();
        QTest::keyClicks(general.userName(), u"Ann Harbour"_s);
        QCOMPARE(storedString(harness, u"commitUsername.v1"_s), u"Ann Harbour"_s);
        QCOMPARE(harness.model().workspace().commitUsername(), u"Ann Harbour"_s);
        QVERIFY(!general.gitNote()->isHidden());
        QTest::keyClicks(general.userName(), u" <ann@example.com>"_s);
        QCOMPARE(storedString(harness, u"commitUsername.v1"_s), u"Ann Harbour <ann@example.com>"_s);
        QVERIFY(general.gitNote()->isHidden());
    }

    void appearanceWritesItsKeysAndButtonsFollow()
    {
        WindowHarness harness;
        harness.open();
        harness.window().openSettings();
        AppearanceSettings &appearance = *harness.window().settingsWindow()->appearance();
        const QList<QPushButton *> welcomeButtons = harness.window().welcome()->findChildren<QPushButton *>();
        QVERIFY(!welcomeButtons.isEmpty());
        QCOMPARE(comboItems(appearance.buttonAppearance()), QStringList({u"macOS Default"_s, u"Mac OS 10.7"_s}));

        chooseWithKeyboard(appearance.buttonAppearance(), u"Mac OS 10.7"_s);
        QCOMPARE(storedString(harness, u"buttonAppearance.v1"_s), u"Mac OS 10.7"_s);
        for (const QPushButton *button : welcomeButtons)
            QVERIFY(button->styleSheet().contains(u"qlineargradient"_s));
        chooseWithKeyboard(appearance.buttonAppearance(), u"macOS Default"_s);
        QCOMPARE(storedString(harness, u"buttonAppearance.v1"_s), u"macOS Default"_s);
        for (const QPushButton *button : welcomeButtons)
            QVERIFY(button->styleSheet().isEmpty());

        chooseWithKeyboard(appearance.diffLayout(), u"Split"_s);
        QCOMPARE(storedString(harness, u"diffLayout.v1"_s), u"Split"_s);
        QCOMPARE(harness.viewSettings().diffLayout(), DiffCanvas::Layout::split);
    }

    void integrationsChooseEditorAndTerminal()
    {
        QTemporaryDir programs;
        addProgram(programs.path(), u"code"_s);
        addProgram(programs.path(), u"konsole"_s);
        addProgram(programs.path(), u"xterm"_s);
        QFile notAProgram(programs.filePath(u"notes.txt"_s));
        QVERIFY(notAProgram.open(QIODevice::WriteOnly));
        notAProgram.close();
        const test::ScopedEnvironmentVariable path("PATH", (programs.path() + u':' + qEnvironmentVariable("PATH")).toUtf8());

        WindowHarness harness;
        harness.open();
        harness.window().openSettings();
        IntegrationsSettings &integrations = *harness.window().settingsWindow()->integrations();
        QCOMPARE(comboItems(integrations.editor()), QStringList({u"VS Code"_s, u"Other Application…"_s}));
        QCOMPARE(integrations.editor()->currentText(), u"VS Code"_s);
        QCOMPARE(comboItems(integrations.terminal()), QStringList({u"Konsole"_s, u"xterm"_s}));

        chooseWithKeyboard(integrations.terminal(), u"xterm"_s);
        QCOMPARE(storedString(harness, u"defaultTerminal.v1"_s), u"xterm"_s);

        QVERIFY(!integrations.takeEditorPath(programs.filePath(u"notes.txt"_s)));
        QCOMPARE(integrations.editorProblem()->text(), u"The selected path is not an executable program."_s);
        QVERIFY(storedString(harness, u"externalEditor.path.v2"_s).isEmpty());

        addProgram(programs.path(), u"chart-editor"_s);
        QVERIFY(integrations.takeEditorPath(programs.filePath(u"chart-editor"_s)));
        QCOMPARE(storedString(harness, u"externalEditor.selection.v2"_s), u"other"_s);
        QCOMPARE(storedString(harness, u"externalEditor.path.v2"_s), programs.filePath(u"chart-editor"_s));
        QVERIFY(harness.window().menuAction(u"Open in Editor"_s));

        integrations.editorArguments()->clear();
        QTest::keyClicks(integrations.editorArguments(), u"--wait \"%TARGET_PATH%"_s);
        QCOMPARE(integrations.editorProblem()->text(), u"The arguments contain an unterminated quote."_s);
        QTest::keyClick(integrations.editorArguments(), Qt::Key_QuoteDbl);
        QVERIFY(integrations.editorProblem()->isHidden());
        QCOMPARE(storedString(harness, u"externalEditor.arguments.v2"_s), u"--wait \"%TARGET_PATH%\""_s);

        chooseWithKeyboard(integrations.editor(), u"VS Code"_s);
        QCOMPARE(storedString(harness, u"externalEditor.selection.v2"_s), u"vsCode"_s);
        QVERIFY(harness.window().menuAction(u"Open in VS Code"_s));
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
        QAbstractButton *button = radio ? static_cast<QAbstractButton *>(new QRadioButton)
                                        : static_cast<QAbstractButton *>(new QCheckBox);
        const std::unique_ptr<QAbstractButton> owner(button);
        button->setStyle(&style);
        button->setPalette(darkPalette());
        button->setChecked(checked);
        button->resize(button->sizeHint());
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator = style.subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        const QImage picture = button->grab().toImage();

        // The outline is the lightest ring around the indicator; it has to stand out from the window.
        const int window = darkPalette().color(QPalette::Window).lightness();
        int lightest = 0;
        for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
            for (const int x : {indicator.left(), indicator.left() + 1})
                lightest = std::max(lightest, picture.pixelColor(x, y).lightness());
        }
        QVERIFY2(lightest - window >= 40, qPrintable(u"outline lightness %1 on a window of %2"_s.arg(lightest).arg(window)));
    }
};

QTEST_MAIN(SheetsAndSettingsTest)
#include "tst_sheets_and_settings.moc"
