/*
 * Exercises EditCommand over a small window with its own plan and prompter, without the main
 * window. One test calls editing where no editor exists and reads the refusal; the other opens the
 * font dialog from a field and follows the chosen font into the plan.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editor/EditDispatch.h"
#include "mainwindow/widgets/EditCommand.h"
#include "plan/ElementNumber.h"
#include "print/FontAndSymbolChoice.h"
#include "print/widgets/FontDialog.h"
#include "SmallCommandWindow.h"
#include "support/DialogDriver.h"

namespace {

// The edit command over a small window of its own, not the main window.
TEST(EditCommandInItsWindow, AFieldWithoutAnEditorSaysSo) {
    SmallCommandWindow window;
    EditCommand command(window);
    const int field = НомерЭлемента(1, window.descriptions.titleText);
    struct Case {
        int field, row;
    };
    // Covers both ways to have nothing to edit: no current field at all (-1), and a real field
    // that has no editor.
    for (const Case c : {Case{-1, -1}, Case{field, field}}) {
        window.prompter.clear();
        command.ТекущееПоле = c.field;
        command.ТекущаяСтрока = c.row;
        command.Редактирование(false, false);
        EXPECT_EQ(window.prompter.texts(), QStringList{НетРедактирования}) << c.field;
    }
}

TEST(EditCommandInItsWindow, AFontFieldsBrowseOpensTheFontDialogOverTheWindowAndFillsItsPlan) {
    const QStringList fonts = СписокШрифтов(QFontDatabase::families());
    if (fonts.isEmpty())
        GTEST_SKIP() << "the platform lists no font";
    // Filled by the callback while the window is being constructed, so it may be read only after
    // that.
    int font = -1;
    SmallCommandWindow window([&font](SampleDescriptions& d) {
        font = d.addField(РазделТитульныйЛист, "КРШрифт", "Шрифт", "Шрифт подписей");
    });
    EditCommand command(window);
    const int p = НомерЭлемента(1, font);
    QWidget* owner = nullptr;
    modal::Driver driver;
    driver.on<FontDialog>([&owner](FontDialog& dialog) {
        owner = dialog.parentWidget();
        // Takes the last row, which is why the plan must end up with fonts.last().
        dialog.list()->setCurrentRow(dialog.list()->count() - 1);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        return true;
    });
    command.ОбзорПоля(p);
    EXPECT_EQ(owner, window.окно());
    EXPECT_EQ(window.plan.value(p), fonts.last());
}

}  // namespace
