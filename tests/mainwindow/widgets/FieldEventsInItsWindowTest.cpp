/*
 * Sends Qt events to the controls of a SmallCommandWindow with a FieldEvents attached, and checks
 * where they lead: a context-menu event to the callback given to setPhraseMenu, Return to a change
 * of focus. The controls are found by turning a description's number into an element number for
 * instance 1, then asking the editor for its mode 0 control.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <optional>

#include "SmallCommandWindow.h"
#include "editor/widgets/FieldEvents.h"
#include "plan/ElementNumber.h"

namespace {

// The events of the field controls over a small window of their own: the phrase menu comes
// from whoever the window's owner names, Enter moves on through its section editor.
TEST(FieldEventsInItsWindow, ARightClickOnAPhraseFieldAsksForItsPhrasesAnotherFieldKeepsItsMenu) {
    // Filled in by the callback that adds the field to the descriptions, so the case list below
    // can be built only once the window exists.
    int phrases = -1;
    SmallCommandWindow window([&phrases](SampleDescriptions& d) {
        phrases = d.addField(РазделТитульныйЛист, "КРНаименование", "Текст", "Наименование работ", "3");
    });
    FieldEvents events(window);
    std::optional<std::pair<int, QPoint>> asked;
    events.setPhraseMenu([&asked](int n, const QPoint& at) { asked = std::pair{n, at}; });
    struct Case {
        int field;
        bool phraseField;
    };
    for (const Case c : {Case{НомерЭлемента(1, phrases), true}, Case{НомерЭлемента(1, window.descriptions.titleMemo), false}}) {
        // Without the reset the second case would still see the field recorded by the first, and
        // its check for no request would fail.
        asked.reset();
        auto* memo = qobject_cast<QPlainTextEdit*>(window.editor->Элемент(c.field, 0));
        ASSERT_NE(memo, nullptr) << c.field;
        const QPoint at = memo->mapToGlobal(QPoint(5, 5));
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), at);
        // Delivered to the viewport, the child of a QPlainTextEdit that receives its mouse input.
        // sendEvent returns after handling, so the result can be read at once.
        QApplication::sendEvent(memo->viewport(), &click);
        if (c.phraseField) {
            ASSERT_TRUE(asked.has_value());
            EXPECT_EQ(asked->first, c.field);
            EXPECT_EQ(asked->second, at);
        } else {
            EXPECT_FALSE(asked.has_value()) << c.field;
        }
    }
}

TEST(FieldEventsInItsWindow, EnterMovesToTheNextFieldOfTheWindowsEditor) {
    SmallCommandWindow window;
    FieldEvents events(window);
    QWidget* first = window.editor->Элемент(НомерЭлемента(1, window.descriptions.titleText), 0);
    QWidget* next = window.editor->Элемент(НомерЭлемента(1, window.descriptions.titleMemo), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(next, nullptr);
    // The result is read from the application's focus widget, so it means nothing unless the first
    // field really holds the focus.
    if (!window.focus(first))
        GTEST_SKIP() << "the platform gives no focus";
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), next);
}

}  // namespace
