#include <QTest>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "SmallSubdocWindow.h"

#include "editor/CommandRegistry.h"
#include "editor/widgets/ControlUndo.h"
#include "subdoc/SubdocCommandTable.h"
#include "subdoc/widgets/SubdocSymbols.h"

// The sub-document editor's commands over a small window of their own: they reach the window
// only through its command context.
namespace {

// One key press and the operation it must start; `name` only labels a failure.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* operation;
};

TEST(SubdocCommandsOverASmallWindow, TheKeysOfTheDispatchRunTheWindowsOwnCommands) {
    const KeyCase cases[] = {
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, "Save"},
        {"Shift+F12", Qt::Key_F12, Qt::ShiftModifier, "Save"},
        {"F9", Qt::Key_F9, Qt::NoModifier, "Calculate"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each key, so `done` holds that key's operation alone.
        SmallSubdocWindow window;
        if (!window.focus(window.field))
            GTEST_SKIP() << "the platform gives no keyboard focus";
        QTest::keyClick(window.field, c.key, c.modifiers);
        EXPECT_EQ(window.done, QStringList{c.operation});
        // The key was taken as a command and left no text in the field.
        EXPECT_TRUE(window.field->text().isEmpty());
    }
}

TEST(SubdocCommandsOverASmallWindow, EscapeClosesTheWindowAndTheSharedLineNamesAKeyWithoutOperation) {
    SmallSubdocWindow window;
    EXPECT_FALSE(window.dispatch->выполнить(QStringLiteral("keySim")));
    const QString line = ТекстНедоступнойКоманды(КомандыПоддокумента::ИмяКоманды(QStringLiteral("keySim")));
    EXPECT_EQ(window.status->currentMessage(), line);
    EXPECT_EQ(window.prompter.texts(), QStringList{line});
    if (!window.focus(window.field))
        GTEST_SKIP() << "the platform gives no keyboard focus";
    QTest::keyClick(window.field, Qt::Key_Escape);
    EXPECT_FALSE(window.host.isVisible());
    // Escape closes the window without recording any operation.
    EXPECT_TRUE(window.done.isEmpty());
}

TEST(SubdocCommandsOverASmallWindow, SymbolsAndUndoWorkInTheFocusedFieldAndReportInTheWindowsStatusBar) {
    SmallSubdocWindow window;
    SubdocSymbols symbols(window);
    // The handler refers to `symbols`, which must therefore exist whenever Ctrl+Z is dispatched.
    window.dispatch->registry().зарегистрировать(QStringLiteral("Undo"), [&symbols] { symbols.ОтменаПравки(); });
    if (!window.focus(window.field))
        GTEST_SKIP() << "the platform gives no keyboard focus";
    QTest::keyClicks(window.field, "ab");
    // Selects the "b" of "ab", so the symbol replaces it and the field reads "a<sqrt>".
    window.field->setSelection(1, 1);
    symbols.ВставитьСИМВ(QStringLiteral("<sqrt>"));
    EXPECT_EQ(window.field->text(), "a<sqrt>");
    EXPECT_EQ(window.status->currentMessage(), "Вставка успешно выполнена.");

    // Ctrl+Z through the dispatch: the field's own undo, then nothing left to undo.
    while (window.field->isUndoAvailable())
        QTest::keyClick(window.field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.field->text(), "");
    // With the field's own history used up, one more Ctrl+Z reports that nothing is left to undo.
    QTest::keyClick(window.field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.status->currentMessage(), QString::fromUtf16(кНечегоОтменять));
}

}  // namespace
