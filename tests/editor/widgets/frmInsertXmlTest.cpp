/*
 * Drives the document picking dialog, first directly and then through the chooser that opens it.
 * The direct tests emit the combo boxes' signals by hand and read back the lists, the label and
 * the result. The last one lets a modal driver answer the dialog from inside the chooser's call,
 * so its handler must be registered before that call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "editor/TabsDocumentWindow.h"
#include "editor/widgets/DocumentRowChooser.h"
#include "editor/widgets/frmInsertXml.h"
#include "platform/ScriptedPrompter.h"
#include "support/Buttons.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"

namespace {

// The third number decides the label's form: -1 gives a "Поле" line and no row, while 0 or more
// gives "Таблица" and "Строка". The last two rows share a field title but sit on different tabs.
QList<ВыборДокументаИзСписка::Строка> store() {
    return {
        {"Паспорт гражданина РФ серия 4510 № 123456", 4, 1, -1, "Титульный лист", "Документ заказчика"},
        {"Выписка из ЕГРН от 01.02.2025 № 77/100/2025-1", 7, 2, 1, "Исходные данные", "Документы"},
        {"Договор подряда № 15", 7, 3, 0, "Исходные данные (2)", "Документы"},
    };
}

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}


}  // namespace

TEST(frmInsertXml, TheListsFollowTheFilters) {
    frmInsertXml dialog(store());
    EXPECT_EQ(dialog.windowTitle(), "Выберите документ из списка");
    EXPECT_EQ(items(dialog.razdel()), (QStringList{"<Все>", "Титульный лист", "Исходные данные", "Исходные данные (2)"}));
    // "Документы" appears twice because equal titles on different tabs are not merged.
    EXPECT_EQ(items(dialog.pole()), (QStringList{"<Все>", "Документ заказчика", "Документы", "Документы"}));
    EXPECT_EQ(dialog.doc()->count(), 3);
    EXPECT_EQ(dialog.lRazdel()->text(), "Вкладка: Титульный лист\n\nПоле: Документ заказчика");

    // Emitting activated leaves the box's current index alone, so the filter has to follow the
    // signal's argument.
    emit dialog.razdel()->activated(3);
    EXPECT_EQ(items(dialog.pole()), (QStringList{"<Все>", "Документы"}));
    EXPECT_EQ(items(dialog.doc()), QStringList{"Договор подряда № 15"});
    EXPECT_EQ(dialog.lRazdel()->text(), "Вкладка: Исходные данные (2)\n\nТаблица: Документы\n\nСтрока: 0");

    emit dialog.pole()->activated(1);
    // Choosing a tab drops the field filter set just before, which would otherwise belong to
    // another tab.
    emit dialog.razdel()->activated(1);
    EXPECT_EQ(dialog.pole()->currentText(), "<Все>");
    EXPECT_EQ(dialog.doc()->currentText(), "Паспорт гражданина РФ серия 4510 № 123456");
}

TEST(frmInsertXml, OkReturnsTheStoreIndexAndNoDocumentWarns) {
    ScriptedPrompter prompter;
    frmInsertXml dialog(store());
    emit dialog.razdel()->activated(2);
    dialog.bPrint_Click();
    EXPECT_TRUE(dialog.ДиалогПодтвержден());
    // The filtered list holds one document, at position 0; the result 1 is its index in the
    // unfiltered store.
    EXPECT_EQ(dialog.ВыборДиалога(), 1);

    frmInsertXml empty({});
    EXPECT_EQ(empty.lRazdel()->text(), "Документ не выбран!");
    empty.bPrint_Click();
    EXPECT_FALSE(empty.ДиалогПодтвержден());
    EXPECT_EQ(prompter.texts(), QStringList{"Выберите значение из списка!"});
}

TEST(frmInsertXml, TheHelpButtonRunsTheManual) {
    int runs = 0;
    frmInsertXml dialog(store(), [&] { ++runs; });
    ASSERT_NE(buttonWithText(dialog, "Помощь"), nullptr);
    buttonWithText(dialog, "Помощь")->click();
    EXPECT_EQ(runs, 1);
    frmInsertXml without(store());
    // isHidden is true only for an explicitly hidden widget, so it works though the dialog was
    // never shown.
    EXPECT_TRUE(buttonWithText(without, "Помощь")->isHidden());
}


TEST(frmInsertXml, TheInstalledChooserReturnsTheChoiceOrNothing) {
    TabsDocumentWindow window(QList<DocumentWindow::Вкладка>{{"ИсходныеДанные", "Исходные данные"}});
    const QList<ЗаписьХранилища> candidates{{"Выписка", 7, 1, 2, "<a/>", {}, {}}, {"Договор", 7, 1, 3, "<b/>", {}, {}}};
    DocumentRowChooser chooser(nullptr, {});
    QString details;
    for (const bool ok : {true, false}) {
        modal::Driver driver;
        driver.on<frmInsertXml>([&](frmInsertXml& dialog) {
            dialog.doc()->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, so the signal is sent separately.
            emit dialog.doc()->activated(1);
            details = dialog.lRazdel()->text();
            if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); ok && !folder.isEmpty()) {
                EXPECT_TRUE(dialog.grab().save(folder + "/frmInsertXml.png"));
            }
            buttonWithText(dialog, ok ? "ОК" : "Отмена")->click();
            return true;
        });
        const std::optional<int> chosen = chooser.выбрать(candidates, window);
        // Cancel yields nothing even though the second row was selected.
        EXPECT_EQ(chosen, ok ? std::optional<int>(1) : std::nullopt);
        EXPECT_EQ(details, "Вкладка: Исходные данные\n\nТаблица: Поле 7\n\nСтрока: 3");
    }
}
