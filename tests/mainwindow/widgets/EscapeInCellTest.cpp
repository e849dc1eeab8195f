#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/DialogPrompter.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/TypedText.h"

namespace {

const QString kPlan = QStringLiteral(
    "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n"
    "\"Раздел\",\"ОбразуемыеУчастки\",\"1\",\"1\",\"1\"\r\n"
    "\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"
    "\"ОбразуемыеУчастки\",\"1\",\"ОУНомерЗемУч\",\":ЗУ1\"\r\n"
    "\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТНомерТочки\",\"н1\"\r\n"
    "\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"465123.45\"\r\n"
    "\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиY\",\"1234567.89\"\r\n");

// A plan opened from a file in the main window, its point table's X cell edited and left by
// Escape, the plan then saved with Ctrl+S.
class EscapeInCell : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        window = std::make_unique<MainWindow>();
        window->resize(1200, 800);
        window->show();
        clipInstalled.install(clip);
        path = folder.path() + "/Участок.vmr";
        ASSERT_TRUE(TextFile::writeAll(path, kPlan));
        openPlan();
    }
    // The plan file opened by «Открыть», its parcel's tab shown.
    void openPlan() {
        chooser.choose(path);
        window->planCommands().button("Open")->trigger();
        ASSERT_EQ(status(), "Файл успешно открыт.");
        SectionEditorEngine& engine = window->editorEngine();
        engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
        QApplication::processEvents();
    }
    void TearDown() override {
        clipInstalled.reset();
        window.reset();
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }
    QString status() const { return window->statusPanel().panel()->text(); }
    // The point table with the focus and the editor of its X cell open; nothing where the
    // platform gives no focus.
    QLineEdit* editX() {
        GridView* view = window->sectionEditor()->gridOf(НомерЭлемента(1, НомерЗакладки("ОУТочкиЗемУч")));
        if (!view)
            return nullptr;
        QApplication::setActiveWindow(window.get());
        view->setFocus();
        QApplication::processEvents();
        if (QApplication::focusWidget() != view)
            return nullptr;
        view->setCurrentGridCell(1, 2);
        view->edit(view->currentIndex());
        return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    }

    QTemporaryDir folder;
    QString path;
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    MemoryClipboard clip;
    HeldService<Service<Clipboard>> clipInstalled;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

// Escape closes the cell's editor as leaving the cell does, without a move, and Return leaves it
// for the next cell: a text the column refuses (no number, a wrong digit group, a number past the
// bound; typed or pasted) goes back to the old value with the status that names it, and the
// plan, unchanged before, shows no «*» and asks nothing at «Создать», as after the old value typed
// again; a good number stays in the cell, the plan is marked, and «Да» to the save question of
// «Создать» writes it into the file.
TEST_F(EscapeInCell, EscapeOrReturnKeepsAGoodNumberAndPutsBackARefusedText) {
    struct Case {
        const char* text;
        bool pasted;
        const char* kept;  // what the cell and the file hold afterwards
        bool refused;
    };
    const Case cases[] = {{"465143,455abc", false, "465123.45", true},
                          {"12 34", true, "465123.45", true},
                          {"1000000000.01", true, "465123.45", true},
                          {"465123.45", false, "465123.45", false},
                          {"465200.5", false, "465200.50", false},
                          {"465210,75", true, "465210.75", false}};
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    HeldService<Service<Prompter>> dialogsInstalled;
    dialogsInstalled.install(dialogs);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (key == Qt::Key_Escape ? ", Escape" : ", Return"));
        const QString text = QString::fromUtf8(c.text);
        const bool asked = QString::fromUtf8(c.kept) != u"465123.45";
        openPlan();
        TextGrid* grid = currentPlan().grid(НомерЭлемента(1, НомерЗакладки("ОУТочкиЗемУч")));
        ASSERT_NE(grid, nullptr);
        QLineEdit* edit = editX();
        if (!edit)
            GTEST_SKIP() << "the platform gives no focus";
        edit->selectAll();
        if (c.pasted) {
            clip.setText(text);
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            typeText(edit, text);
        }
        // The editor wrote its text through while open.
        ASSERT_EQ(grid->text(1, 2), text);
        ASSERT_TRUE(window->windowTitle().contains(u'*'));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(grid->text(1, 2), QString::fromUtf8(c.kept));
        if (c.refused) {
            EXPECT_EQ(status(), ОтказГрафы(text, grid->text(0, 2)));
        }
        EXPECT_EQ(window->windowTitle().contains(u'*'), asked) << window->windowTitle().toStdString();
        if (!screenshotFolder().isEmpty() && c.refused && c.pasted)
            window->grab().save(screenshotFolder() + "/escape-refused-" + QString::number(&c - cases) +
                               (key == Qt::Key_Escape ? "" : "-return") + ".png");
        // «Создать»: the save question only where a value was kept, answered «Да».
        modal::MessageBoxes boxes("escape-in-cell");
        boxes.planned = {QMessageBox::Yes};
        window->planCommands().button("New")->trigger();
        QApplication::processEvents();
        const QString question = QStringLiteral("План \"%1/Участок\" изменен. Сохранить изменения?").arg(folder.path());
        EXPECT_EQ(boxes.texts(), asked ? QStringList{question} : QStringList{});
        const QString saved = TextFile::readAll(path).value_or("");
        EXPECT_TRUE(saved.contains("\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"" +
                                   QString::fromUtf8(c.kept) + "\"\r\n"))
            << saved.toStdString();
        // The next case starts from the plan as it was.
        ASSERT_TRUE(TextFile::writeAll(path, kPlan));
    }
}
