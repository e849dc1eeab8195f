/*
 * Exercises the browse command of the sub-document editor for files, colours, fonts, templates and
 * folders. The first test checks the rules that pick the dialog's title, filter and start folder,
 * with no window involved. The others open a real source document and replace the dialogs: an
 * answer is queued or a fake installed, the command runs, and then the stored value, the status
 * line and the message boxes are compared. The tests that need another kind of field rewrite the
 * description of the document's number field, and the command then acts by that description.
 */
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

#include "SubdocWindowFixture.h"

#include "app/Globals.h"
#include "editor/CellAttachments.h"
#include "editor/FieldFilePickers.h"
#include "platform/FileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DialogColourChooser.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocBrowseButtons.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "subdoc/widgets/SubdocPrintDialogs.h"
#include "support/DialogDriver.h"

// The browse buttons of the sub-document editor: attachments, colours, fonts, templates.
namespace {

using О = ОписаниеПоддокумента;

// A plain table test of two functions that need no window: one gives the dialog's parameters, the
// other the text to store for the chosen file.
TEST(SubdocFileDialog, TitlesFiltersAndStartFolders) {
    const QString program = "/data/prog";
    struct Case {
        const char* text;
        bool pdf;
        const char* tab;
        int version;
        ДиалогВыбораФайла expected;
    };
    // The first two rows keep "/last" as the start folder even when the field holds "/docs/a.pdf";
    // only the name a.pdf is passed on. With the pdf flag off and version 8, the field's own
    // folder "/docs" is used instead. In the version 6 row " b.tif " is trimmed and, having no
    // folder, starts in the program's Растры.
    const Case cases[] = {
        {"", true, "ИсходныеДанные", 8,
         {"Выбрать образ документа", ФильтрОбразаДокумента, 1, "/last", "", "Выберите файл..."}},
        {"/docs/a.pdf", true, "ОбразуемыеУчастки", 8,
         {"Выбрать образ документа", ФильтрОбразаДокумента, 1, "/last", "a.pdf", "Выберите файл изображения..."}},
        {"/docs/a.pdf", false, "ИсходныеДанные", 8,
         {"Выбрать файл", ФильтрДокументовИсходных, 1, "/docs", "a.pdf", "Выберите файл..."}},
        {" b.tif ", false, "ИсходныеДанные", 6,
         {"Выбрать файл изображения", ФильтрИзображенийИсходных, 1, "/data/prog/Растры", "b.tif",
          "Выберите файл изображения..."}},
        {"", false, "ИсходныеДанные", 4,
         {"Вставить изображение", ФильтрРисунков, 2, "/last", "", "Выберите файл изображения..."}},
        {"", false, "", 8, {"Вставить изображение", ФильтрРисунков, 2, "/last", "", "Выберите файл изображения..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" ") + c.tab + " " + std::to_string(c.version));
        EXPECT_EQ(ПараметрыВыбораФайла(c.text, c.pdf, c.tab, c.version, "/last", program), c.expected);
    }
    // No remembered folder: the program's rasters.
    EXPECT_EQ(ПараметрыВыбораФайла("", true, "", 8, "", program).папка, "/data/prog/Растры");
    // Only a file lying directly in Растры is shortened to its name. One in a subfolder keeps its
    // full path, because the bare name would not tell which folder it came from.
    EXPECT_EQ(ЗначениеВложения("/data/prog/Растры/скан.pdf", program), "скан.pdf");
    EXPECT_EQ(ЗначениеВложения("/data/prog/Растры/старые/скан.pdf", program), "/data/prog/Растры/старые/скан.pdf");
    EXPECT_EQ(ЗначениеВложения("/home/u/скан.pdf", program), "/home/u/скан.pdf");
}

// A generation-8 source document opened from a row of the plan's table of source documents.
class BrowseTest : public SubdocWindowFixture {
protected:
    // Every test starts with the document's window open, the number of its attached-file field
    // found and the Растры folder present on disk.
    BrowseTest() {
        window = openWindow("InputData/Documents/Document08", "Исходные - Перечень документов - строка 1", 1);
        field = window->описание()->НомерЗакладки("InputData/Documents/Document/AppliedFile/@Name");
        rasters = ПапкаПрограммы() + "/Растры";
        QDir().mkpath(rasters);
    }

    // Creates a real empty file and returns its full path. The file has to exist, since the
    // command refuses a path that is not on disk.
    QString file(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        QFile f(folder + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    }
    QString value() { return window->документ().value(field); }
    QString shown() { return window->statusBar()->currentMessage(); }
    // Part 3 of the field is its browse button, part 0 the control that is typed into. The click
    // runs the command before it returns, so the chooser's answer must be queued before this call.
    void press() { qobject_cast<QPushButton*>(window->Элемент(field, 3))->click(); }

    // Declared before the window, so the window is destroyed first and the chooser outlives it.
    ScriptedFileChooser chooser;
    std::unique_ptr<SubdocEditorWindow> window;
    int field = -1;
    QString rasters;
};

TEST_F(BrowseTest, AnAttachmentFromTheRastersIsStoredByItsNameAndMarksTheDocument) {
    ASSERT_GE(field, 0);
    EXPECT_EQ(SubdocBrowseButtons::ключВкладкиГлавного(*window), "ИсходныеДанные");
    const QString before = QDir::currentPath();
    chooser.choose(file(rasters, "скан.pdf"));
    press();
    ASSERT_EQ(chooser.requests().size(), 1);
    const ScriptedFileChooser::Request& asked = chooser.requests()[0];
    EXPECT_EQ(asked.title, "Выбрать файл");
    // The filter constant is kept in Windows form and is converted before it reaches the chooser,
    // so the comparison converts it too.
    EXPECT_EQ(asked.filter, filterFromWindowsForm(ФильтрДокументовИсходных));
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(value(), "скан.pdf");
    EXPECT_EQ(shown(), "Файл успешно выбран.");
    EXPECT_TRUE(window->изменен());
    EXPECT_TRUE(window->windowTitle().endsWith(" *"));
    EXPECT_EQ(QDir::currentPath(), before) << "the current folder is never changed";
    // Choosing a file also remembers its folder as the last one used.
    EXPECT_EQ(ПапкаРастровПоследняя(), rasters);

    // The next dialog starts in the folder of the field's file and on its name.
    const QString elsewhere = file(ПапкаПрограммы() + "/Документы: 2020", "договор.pdf");
    chooser.choose(elsewhere);
    press();
    // The field held the bare name скан.pdf, so the dialog starts in Растры; the name itself
    // becomes the suggested one.
    EXPECT_EQ(chooser.requests()[1].folder, rasters);
    EXPECT_EQ(chooser.requests()[1].startName, "скан.pdf");
    EXPECT_EQ(value(), elsewhere) << "a folder name is not checked for forbidden characters";
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
}

// For each refused choice four things must hold: the old value stays, the status line says that no
// file was chosen, the expected box appears, and the document is not marked changed.
TEST_F(BrowseTest, RefusedChoicesLeaveTheFieldAndSayWhy) {
    window->документ().setValue(field, "старый.pdf");
    // The value was set by the test, so the mark is cleared here; any mark seen later comes from
    // the command.
    window->установитьИзменен(false);
    // No value in `chosen` means the dialog was cancelled, and an empty `box` means no message is
    // expected. Cancelling is therefore silent, while a path of blanks gets a box.
    struct Case {
        std::optional<QString> chosen;
        const char* box;
    };
    const Case cases[] = {
        {std::nullopt, ""},
        {QString("  "), "Файл не был выбран."},
        {QDir::tempPath() + "/скан?.pdf", "Обнаружен недопустимый символ в имени файла ?"},
        {rasters + "/нет такого.pdf", "Файл не существует."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The texts gather across the loop, so they are cleared to leave only this case's box for
        // the comparison.
        prompts.clear();
        if (c.chosen)
            chooser.choose(*c.chosen);
        else
            chooser.cancel();
        press();
        EXPECT_EQ(value(), "старый.pdf");
        EXPECT_EQ(shown(), "Файл не выбран.");
        EXPECT_EQ(prompts.texts(), QString(c.box).isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_FALSE(window->изменен());
    }
}

TEST_F(BrowseTest, KeyRedInTheAttachmentFieldBrowsesAsItsButton) {
    // The window is made active first, because a control gets the keyboard focus only in the
    // active window, and the command finds its field by the focus.
    QApplication::setActiveWindow(window.get());
    window->Элемент(field, 0)->setFocus();
    chooser.choose(file(rasters, "план.pdf"));
    window->кнопка("keyRed")->trigger();
    EXPECT_EQ(value(), "план.pdf");
}

// The colour dialog, once it is open, is left on `colour` (nothing: cancelled), while the
// driver it gives lives.
[[nodiscard]] std::unique_ptr<modal::Driver> answerColourDialog(std::optional<QColor> colour) {
    auto driver = std::make_unique<modal::Driver>();
    // The colour is captured by value, since the handler runs after this function has returned.
    driver->on<QColorDialog>([colour](QColorDialog& dialog) {
        if (!colour) {
            dialog.reject();
            return true;
        }
        dialog.setCurrentColor(*colour);
        dialog.accept();
        return true;
    });
    return driver;
}

TEST_F(BrowseTest, APureRedIsStoredAs255) {
    // A text field of the window made a colour field; the program's colour dialog.
    const int n = window->описание()->НомерЗакладки("InputData/Documents/Document/Number");
    window->описание()->установитьЭлемент(n, О::sEM, "Цвет");
    DialogColourChooser dialog;
    HeldService<Service<ColourChooser>> dialogInstalled;
    dialogInstalled.install(dialog);
    // Red is the lowest byte: 255 + 256 × 0 + 65536 × 0 = 255. The last case cancels, so the
    // number stored by the case before it must remain; the order of the cases matters.
    const std::pair<std::optional<QColor>, const char*> cases[] = {
        {QColor(255, 0, 0), "255"},
        {QColor(1, 2, 3), "197121"},  // 1 + 256 × 2 + 65536 × 3
        {std::nullopt, "197121"},
    };
    for (const auto& [colour, stored] : cases) {
        // The driver has to exist before the command opens the dialog, because the command does
        // not return until the dialog is closed. It is dropped at the end of each turn, so one
        // case cannot answer the next.
        const auto driver = answerColourDialog(colour);
        window->обзор().ОбзорЗначения(n);
        EXPECT_EQ(window->документ().value(n), stored);
    }
    EXPECT_EQ(shown(), "Цвет не был выбран.");
    dialogInstalled.reset();
}

// Stands in for the printing dialogs. While `font` or `symbol` is unset the answer is a cancelled
// dialog; `startedOn` keeps the font name the dialog was opened with.
struct FakePrintDialogs : ДиалогиПечати {
    std::optional<QString> выбратьСимвол(QWidget*) override { return symbol; }
    std::optional<QString> выбратьШрифт(const QString& name, QWidget*) override {
        startedOn = name;
        return font;
    }
    std::optional<QString> symbol, font;
    QString startedOn;
};

// Three passes over one field: with no dialogs installed the status line says so, with the fake
// left unset the value stays, and with a font set the value is replaced.
TEST_F(BrowseTest, FontsThroughThePrintingDialogsOrTheLineThatTheyAreNotAvailableYet) {
    const int n = window->описание()->НомерЗакладки("InputData/Documents/Document/Number");
    window->описание()->установитьЭлемент(n, О::sEM, "Шрифт");
    window->документ().setValue(n, "Arial");
    window->обзор().ОбзорЗначения(n);
    EXPECT_EQ(shown(), "Команда \"Шрифт\" пока недоступна.");
    EXPECT_EQ(window->документ().value(n), "Arial");
    FakePrintDialogs dialogs;
    printDialogs.install(dialogs);
    window->обзор().ОбзорЗначения(n);
    EXPECT_EQ(dialogs.startedOn, "Arial");
    EXPECT_EQ(window->документ().value(n), "Arial") << "cancelled";
    dialogs.font = "Times New Roman";
    window->обзор().ОбзорЗначения(n);
    EXPECT_EQ(window->документ().value(n), "Times New Roman");
    // The fake is a local variable while the service belongs to the fixture and lives longer, so
    // it is released before the fake goes out of scope.
    printDialogs.reset();
}

TEST_F(BrowseTest, ATemplateOfTheTemplatesFolderIsStoredByItsName) {
    const int n = window->описание()->НомерЗакладки("InputData/Documents/Document/Number");
    // An empty mode together with "Обзор" makes this a template field; in the folder test below
    // the same "Обзор" with mode "5" asks for a folder.
    window->описание()->установитьЭлемент(n, О::redM, "");
    window->описание()->установитьЭлемент(n, О::sEM, "Обзор");
    window->документ().setValue(n, "/где-то/бланк.ott");
    chooser.choose(file(ПапкаПрограммы() + "/Шаблоны", "акт.ott"));
    window->обзор().ОбзорЗначения(n);
    ASSERT_EQ(chooser.requests().size(), 1);
    EXPECT_EQ(chooser.requests()[0].title, "Открыть");
    EXPECT_EQ(chooser.requests()[0].filterIndex, 3);
    // The file lies in the program's Шаблоны folder, so its bare name replaces the full path the
    // field held before.
    EXPECT_EQ(window->документ().value(n), "акт.ott");
    EXPECT_EQ(shown(), "Выбран файл шаблона: акт.ott");
}

// Mode "5" stores the full path of the folder, even though it lies inside the program's own
// folder.
TEST_F(BrowseTest, AFolderFieldTakesTheChosenFolder) {
    const int n = window->описание()->НомерЗакладки("InputData/Documents/Document/Number");
    window->описание()->установитьЭлемент(n, О::redM, "5");
    window->описание()->установитьЭлемент(n, О::sEM, "Обзор");
    const QString folder = ПапкаПрограммы() + "/Документы";
    QDir().mkpath(folder);
    chooser.choose(folder);
    window->обзор().ОбзорЗначения(n);
    EXPECT_EQ(window->документ().value(n), folder);
    EXPECT_EQ(shown(), "Папка успешно выбрана.");
    // Mode "12" and a choice field: nothing.
    window->описание()->установитьЭлемент(n, О::redM, "12");
    window->обзор().ОбзорЗначения(n);
    // The count is still the one request made in mode "5", so mode "12" did not open a dialog at
    // all.
    EXPECT_EQ(chooser.requests().size(), 1);
}

}  // namespace
