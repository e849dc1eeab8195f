#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/HeldService.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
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
    void save() {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        if (QTest::qWaitForWindowActive(window.get(), 1000))
            QTest::keyClick(window->planNameBox(), Qt::Key_S, Qt::ControlModifier);
        else
            window->planCommands().button("Save")->trigger();
        EXPECT_TRUE(status().startsWith("Файл успешно сохранен.")) << status().toStdString();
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

// Escape leaves the cell as it was when its editor opened, whatever was typed or pasted into it
// (a text that is no number, a wrong digit group, a number past the bound, a good number): the
// grid shows the old value and the file saved holds it.
TEST_F(EscapeInCell, EscapePutsBackTheTextTheCellHeldAndTheSaveKeepsIt) {
    struct Case {
        const char* text;
        bool pasted;
    };
    const Case cases[] = {{"465143,455abc", false}, {"12 34", true}, {"1000000000.01", true}, {"465200.5", false}};
    TextGrid* grid = currentPlan().grid(НомерЭлемента(1, НомерЗакладки("ОУТочкиЗемУч")));
    ASSERT_NE(grid, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QLineEdit* edit = editX();
        if (!edit)
            GTEST_SKIP() << "the platform gives no focus";
        edit->selectAll();
        if (c.pasted) {
            clip.setText(QString::fromUtf8(c.text));
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            typeText(edit, QString::fromUtf8(c.text));
        }
        // The editor wrote its text through while open.
        ASSERT_EQ(grid->text(1, 2), QString::fromUtf8(c.text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(grid->text(1, 2), "465123.45");
        currentPlan().УстановитьПланИзменен(true);
        save();
        const QString saved = TextFile::readAll(path).value_or("");
        EXPECT_TRUE(saved.contains("\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"1\",\"ОУТочкиX\",\"465123.45\"\r\n"))
            << saved.toStdString();
        EXPECT_FALSE(saved.contains(QString::fromUtf8(c.text))) << saved.toStdString();
    }
}
