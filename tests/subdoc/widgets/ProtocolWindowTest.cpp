/*
 * Checks a window that lists the errors of a save. An instance is first built, read back and
 * closed directly; then the same text goes through the static showModal, where a driver presses
 * the window's button from inside the modal loop. The constant text feeds both routes and is never
 * changed.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "subdoc/widgets/ProtocolWindow.h"
#include "support/DialogDriver.h"

namespace {

const QString Protocol = QStringLiteral(
    "Ошибки и предупреждения при сохранении сведений \"Сведения о заказчиках\"\r\n"
    "(сформировано программой \"Тессера: Межевой план\", версия 1.0.0)\r\n\r\n"
    "Ошибка: 1. Некорректно заполнена таблица \"Сведения о заказчиках - организациях\" на вкладке \"Заказчики\". "
    "В строке 1 некорректно заполнено обязательное поле \"ИНН (10 цифр)\". Введите 10 цифр без разделителей.\r\n"
    "Ошибка: 2. Некорректно заполнена таблица \"Сведения о заказчиках - организациях\" на вкладке \"Заказчики\". "
    "В строке 2 не заполнено обязательное поле \"Страна регистрации (инкорпорации)\", страна указывается "
    "обязательно для иностранных организаций.\r\n\r\n"
    "Ошибок: 2. При сохранении обнаружены ошибки, рекомендуется исправить ошибки, то есть заполнить или изменить "
    "информацию и повторить сохранение.\r\n");

// With TESSERA_SCREENSHOT set to a file name the window is saved there as a picture.
TEST(ProtocolWindow, ShowsTheWholeTextReadOnlyAndWaitsUntilClosed) {
    ProtocolWindow window(Protocol);
    EXPECT_EQ(window.windowTitle(), "Протокол ошибок");
    auto* edit = window.findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    // The window gives the text back with LF alone, so CR LF is folded in the expected text.
    // replace() works in place, hence the copy of the constant.
    EXPECT_EQ(window.text(), QString(Protocol).replace("\r\n", "\n"));
    window.show();
    const QString path = qEnvironmentVariable("TESSERA_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(window.grab().save(path));
    }
    window.close();

    bool shown = false;
    // showModal returns only after the window is closed, so its answer has to be registered before
    // the call.
    modal::Driver driver;
    driver.on<ProtocolWindow>([&shown](ProtocolWindow& dialog) {
        shown = true;
        dialog.findChild<QPushButton*>()->click();
        return true;
    });
    ProtocolWindow::showModal(Protocol);
    // Guards against showModal returning without a window, in which case the handler would never
    // have run.
    EXPECT_TRUE(shown);
}

}  // namespace
