#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>

#include "app/Globals.h"
#include "editor/EditorPlanEnvironment.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/HelpTexts.h"
#include "model/SectionTable.h"
#include "model/widgets/HintPanel.h"
#include "plan/ElementNumber.h"
#include "plan/PlanFileState.h"
#include "planfile/GenerationChange.h"
#include "planfile/TemplatePlans.h"
#include "platform/Paths.h"
#include "model/XmlVersion.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

// The hint panel Frm2 of the main window: switched on and off by the toolbar's check button
// "keyPod", laid out under the tab strip, following the focus through Подсказка, and kept
// on or off across starts (User\fghjk). A field's caption stands above its help text; every
// further line of a text is indented by four blanks.
namespace {

class MainWindowHintPanel : public testing::Test {
protected:
    MainWindowHintPanel() {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        window->resize(1100, 800);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~MainWindowHintPanel() override { УстановитьТекущиеПодсказки({}); }

    SectionEditor& editor() { return *window->sectionEditor(); }
    QString panelText() const { return window->hintPanel()->text(); }
    QString panelTitle() const { return window->hintPanel()->title(); }
    QWidget* field(const QString& key, int mode = 0) {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        return editor().Элемент(НомерЭлемента(1, d), mode);
    }
    // Gives the focus to a control; false when the offscreen platform gives none.
    static bool focus(QWidget* w) {
        w->setFocus();
        return QApplication::focusWidget() == w;
    }
    void selectSection(int s) {
        window->editorEngine().выбратьВкладку(window->editorEngine().последняяВкладкаРаздела(РазделКлюч(s)));
    }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowHintPanel, TheButtonPutsThePanelUnderTheTabStrip) {
    QAction* keyPod = window->hintPanelButton();
    ASSERT_NE(keyPod, nullptr);
    EXPECT_EQ(keyPod->objectName(), "keyPod");
    EXPECT_TRUE(keyPod->isCheckable());
    EXPECT_EQ(keyPod->toolTip(), "Вкл/выкл. панель информации");
    EXPECT_FALSE(keyPod->isChecked()) << "released at the first start";
    HintPanel* panel = window->hintPanel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->objectName(), "Frm2");
    const int pageHeight = window->sectionArea()->height();

    keyPod->trigger();
    ASSERT_TRUE(panel->isVisible());
    // 1500 twips high, 80 twips under the tab strip's area, as wide as the tab strip; the
    // page is shorter by the panel's height.
    EXPECT_EQ(panel->height(), 100);
    EXPECT_EQ(panel->x(), window->tabBar()->x());
    EXPECT_EQ(panel->width(), window->tabBar()->width());
    EXPECT_GT(panel->y(), window->sectionArea()->geometry().bottom());
    EXPECT_NEAR(window->sectionArea()->height(), pageHeight - 100, 1);

    keyPod->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(window->sectionArea()->height(), pageHeight);
}

TEST_F(MainWindowHintPanel, ThePanelFollowsTheFocusAndTheTabs) {
    QWidget* name = field("КРНаименование");
    QWidget* purpose = field("КРЦель");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(purpose, nullptr);
    if (!focus(name))
        GTEST_SKIP() << "the offscreen platform gave no keyboard focus";

    // Switched on while a field has the focus: the panel answers for -2.
    window->hintPanelButton()->trigger();
    EXPECT_EQ(panelText(), ТекстПодсказкаНеНайдена().replace("\r\n", "\n"));
    EXPECT_EQ(panelTitle(), ЗаголовокРаздела(РазделТитульныйЛист));

    // The next focus change shows the field's caption and its help text.
    const auto shown = [&](const char* key) {
        return qobject_cast<QLabel*>(field(key, 1))->text() + "\n    " +
               найтиПодсказку(QString::fromUtf8(key)).replace("\r\n", "\n    ");
    };
    ASSERT_FALSE(найтиПодсказку("КРЦель").isEmpty());
    ASSERT_TRUE(focus(purpose));
    EXPECT_EQ(panelText(), shown("КРЦель"));
    ASSERT_TRUE(focus(name));
    EXPECT_EQ(panelText(), shown("КРНаименование"));

    // Another tab: the section's title as caption, the listing of its texts as text.
    selectSection(РазделИсходныеДанные);
    EXPECT_EQ(panelTitle(), ЗаголовокРаздела(РазделИсходныеДанные));
    EXPECT_TRUE(panelText().startsWith("    Раздел \"Исходные данные\".")) << panelText().toStdString();
    EXPECT_TRUE(panelText().contains("\n# " + ЗаклНадпись(НомерЗакладки("ИДДокументы")) + "\n"));

    // Switched off: focus and tab changes leave it as it was.
    window->hintPanelButton()->trigger();
    const QString before = panelText();
    selectSection(РазделТитульныйЛист);
    focus(purpose);
    EXPECT_EQ(panelText(), before);
    EXPECT_EQ(panelTitle(), ЗаголовокРаздела(РазделИсходныеДанные));
}

TEST_F(MainWindowHintPanel, ACellEditorShowsTheColumnOfItsGrid) {
    // The first table of the source data.
    selectSection(РазделИсходныеДанные);
    int table = -1;
    for (int d = НачалоРаздела(РазделИсходныеДанные); d < НачалоРаздела(РазделИсходныеДанные + 1); ++d)
        if (ЗаклВид(d) == "Таблица") {
            table = d;
            break;
        }
    ASSERT_GE(table, 0);
    GridView* grid = editor().gridOf(table);
    ASSERT_NE(grid, nullptr);
    window->hintPanelButton()->trigger();
    grid->setCurrentGridCell(1, 1);
    if (!focus(grid))
        GTEST_SKIP() << "the offscreen platform gave no keyboard focus";
    grid->edit(grid->currentIndex());
    QWidget* cellEditor = QApplication::focusWidget();
    ASSERT_NE(cellEditor, grid);
    const int column = ЗаклПерваяГрафа(table).toInt();
    const QString text = найтиПодсказку(ГрафИмя(column));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(panelText(), "Таблица: " + ЗаклНадпись(table) + " - " + ГрафНадпись(column) + "\n    " +
                               QString(text).replace("\r\n", "\n    "));
}

TEST_F(MainWindowHintPanel, HelpTextsShowInThePanelAndAsTooltips) {
    // Texts for a section whose controls are made when it is first shown.
    НаборПодсказок help;
    help.ПодскРаздел = QStringList{"ИсходныеДанные", "ИсходныеДанные"};
    help.ПодскИмя = QStringList{"", "ИДДокументы"};
    help.ПодскТекст = QStringList{"Раздел исходных данных.", "24. Перечень документов.\r\nВторая строка."};
    help.ПодскНадписьТаблицы = QStringList{"", ""};
    УстановитьТекущиеПодсказки(help);

    window->hintPanelButton()->trigger();
    selectSection(РазделИсходныеДанные);
    EXPECT_EQ(panelText().left(27), "    Раздел исходных данных.");

    QWidget* documents = field("ИДДокументы");
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(documents->toolTip(), "24. Перечень документов.\nВторая строка.");
    EXPECT_EQ(field("ИДДокументы", 1)->toolTip(), documents->toolTip());
    if (!focus(documents))
        GTEST_SKIP() << "the offscreen platform gave no keyboard focus";
    EXPECT_EQ(panelText(), ЗаклНадпись(НомерЗакладки("ИДДокументы")) +
                               "\n    24. Перечень документов.\n    Вторая строка.");
}

// The help texts of the generation's set: generation 8 and, after the change of generation,
// generation 6 show the text of the kind of cadastral works. With TESSERA_SCREENSHOT
// set to a file name the window of each generation is saved beside it ("-8", "-6").
TEST_F(MainWindowHintPanel, EachGenerationShowsTheTextsOfItsOwnSet) {
    ШаблоныПланов::ЗаписатьНедостающиеШаблоны(ПапкаПрограммы());
    EditorPlanEnvironment environment(window->editorEngine());
    window->hintPanelButton()->trigger();
    const QString shot = qEnvironmentVariable("TESSERA_SCREENSHOT");
    for (int generation : {8, 6}) {
        SCOPED_TRACE(generation);
        if (generation != ВерсияXML()) {
            сброситьФайлПланаПрограммы();
            currentPlan().файл().TextFile = QStringLiteral("План подсказок");
            prompter.answer(Answer::Yes);
            int target = generation;
            ASSERT_TRUE(СменаВерсии::СменитьВерсиюXML(environment, target));
            ASSERT_EQ(ВерсияXML(), generation);
        }
        EXPECT_EQ(ТекущиеПодсказки(), ХранимыеПодсказки(generation >= 6 ? 2 : 1));
        QWidget* certificate = field("КРНаименование");
        ASSERT_NE(certificate, nullptr);
        const QString text = найтиПодсказку("КРНаименование");
        EXPECT_TRUE(text.contains("В электронном документе: Вид кадастровых работ")) << text.toStdString();
        EXPECT_EQ(certificate->toolTip(), QString(text).replace("\r\n", "\n"));
        if (!focus(certificate))
            GTEST_SKIP() << "the offscreen platform gave no keyboard focus";
        EXPECT_TRUE(panelText().endsWith(QString(text).replace("\r\n", "\n    "))) << panelText().toStdString();
        if (!shot.isEmpty()) {
            QString name = shot;
            EXPECT_TRUE(window->grab().save(name.insert(name.lastIndexOf('.'), "-" + QString::number(generation))));
        }
    }
    сброситьФайлПланаПрограммы();
}

TEST_F(MainWindowHintPanel, TheButtonsStateIsKeptAcrossStarts) {
    window->hintPanelButton()->trigger();
    window->close();
    EXPECT_EQ(SettingsStore::value("User", "fghjk"), "1");
    window = std::make_unique<MainWindow>();
    window->show();
    EXPECT_TRUE(window->hintPanelButton()->isChecked());
    EXPECT_TRUE(window->hintPanel()->isVisible());
    window->hintPanelButton()->trigger();
    window->close();
    EXPECT_EQ(SettingsStore::value("User", "fghjk"), "0");
}

}  // namespace
