#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "SmallCommandWindow.h"
#include "editor/widgets/ClipboardCommands.h"
#include "plan/ElementNumber.h"
#include "platform/Clipboard.h"
#include "support/HeldService.h"

namespace {

// The clipboard commands over a small window of their own: they register in its registry,
// paste into its plan's field and show what they did in its status.
TEST(ClipboardCommandsInItsWindow, TheyRegisterThereAndPasteAndCopyItsField) {
    SmallCommandWindow window;
    MemoryClipboard clip;
    HeldService<Service<Clipboard>> clipInstalled;
    clipInstalled.install(clip);
    ClipboardCommands commands(window);
    EXPECT_EQ(commands.parent(), window.окно());
    commands.registerCommands();
    for (const char* key : {"Copy", "Paste", "PasteKey", "keyCopyFrom"})
        EXPECT_TRUE(window.registry.зарегистрирована(key)) << key;

    const int n = НомерЭлемента(1, window.descriptions.titleText);
    auto* box = qobject_cast<QLineEdit*>(window.editor->Элемент(n, 0));
    ASSERT_NE(box, nullptr);
    if (!window.focus(box))
        GTEST_SKIP() << "the platform gives no focus";
    clip.setText("x\r\ny");
    EXPECT_TRUE(window.registry.выполнить("PasteKey"));
    EXPECT_EQ(box->text(), "x y");
    EXPECT_EQ(window.plan.value(n), "x y");

    box->selectAll();
    clip.clear();
    EXPECT_TRUE(window.registry.выполнить("Copy"));
    EXPECT_EQ(clip.text(), "x y");
    EXPECT_EQ(window.status.currentStatus(), "Копирование в буфер обмена выполнено.");
}

}  // namespace
