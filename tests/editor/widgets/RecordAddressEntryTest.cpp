/*
 * Takes one address through the whole round: a classifier is written to disk, the record editor is
 * opened on a row of the parts table, its button brings up the address dialog, and the chosen
 * address is read back from the session. The opener is handed to the session before loading, and
 * the answers to the dialog are queued before the button is clicked.
 */
#include <gtest/gtest.h>

#include "address/KladrFixture.h"
#include "address/widgets/AddressDialog.h"
#include "editor/widgets/RecordAddressEntry.h"
#include "model/AddressTypes.h"
#include "platform/ScriptedPrompter.h"
#include "records/RecordPlanFixture.h"
#include "records/widgets/RecordEditorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

// The record editor's address row opens the address dialog over the classifier found in
// the user's data folder; OK puts the text, codes first, into the row and keeps the record.
namespace {

// Each press carries only its text, with key code 0 and no release, which is enough for a line
// edit to insert the character.
void keys(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
    }
}

TEST(RecordAddressEntry, TheAddressRowOfTheRecordEditor) {
    ScriptedPrompter prompter;
    ТипыАдреса() = ТипыАдресаПоколения(2);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Тессера ФИАС";
    QDir().mkpath(folder);
    // The fixture's write returns an empty text on success, so a failure shows its message here.
    ASSERT_EQ(KladrFixture::write(folder + "/kladr.mdb"), "");

    RecordPlanFixture fixture(8);
    МестоЗаписи place;
    place.вид = 2;
    place.кодРаздела = "0";
    place.таблица = fixture.parts;
    place.строка = 1;
    RecordEditorSession::Исходное original;
    RecordEditorSession session(fixture.plan, fixture.descriptions, place, original, false);
    // Declared before the editor, so it is still alive while the editor is being destroyed.
    RecordAddressEntry entry(fixture.plan, fixture.descriptions, nullptr);
    session.setAddressOpener(&entry);
    session.загрузить();
    RecordEditorDialog editor(session);
    editor.show();
    QApplication::setActiveWindow(&editor);
    int row = -1;
    for (int i = 0; i < session.числоСтрок(); ++i)
        if (session.строка(i).описание.вид == ВидПоля::Адрес) row = i;
    ASSERT_GE(row, 0);

    bool shown = false;
    // Queued ahead of the click because the code after change->click() expects the dialog to be
    // filled in and closed already. The timer has to fire while the dialog is up; if it finds
    // none, shown stays false and the test stops at its check.
    QTimer::singleShot(0, [&] {
        AddressDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<AddressDialog*>(widget); candidate && candidate->isVisible())
                dialog = candidate;
        if (!dialog) return;
        shown = true;
        QApplication::setActiveWindow(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Адрес");
        dialog->levelBox(0)->setFocus();
        keys(dialog->levelBox(0)->lineEdit(), "Москва");
        dialog->levelBox(6)->setFocus();
        // Only the beginning of the street name is typed; the row is expected to hold the full
        // "Ленина ул".
        keys(dialog->levelBox(6)->lineEdit(), "Лен");
        // Takes the focus out of the street box before OK is pressed.
        dialog->levelBox(7)->setFocus();
        if (const QByteArray shots = qgetenv("TESSERA_SCREENSHOTS"); !shots.isEmpty())
            dialog->grab().save(QString::fromLocal8Bit(shots) + "/address-from-record-editor.png");
        dialog->okButton()->click();
    });
    // The person's rows open with their check box; then the row's button.
    for (QCheckBox* box : editor.findChildren<QCheckBox*>())
        if (!box->isChecked()) box->click();
    QPushButton* change = nullptr;
    for (QPushButton* button : editor.findChildren<QPushButton*>())
        if (button->text() == "Изменить...") change = button;
    ASSERT_NE(change, nullptr);
    // click() does nothing on a disabled button, so this is checked first.
    ASSERT_TRUE(change->isEnabled());
    change->click();
    ASSERT_TRUE(shown);
    // Generation 8: the country first, as the dialog shows its box ticked.
    EXPECT_EQ(session.строка(row).текст, "Российская Федерация, 77000000000000100, 45286000001, 101100, Москва г, Ленина ул");
    // The tag separates its parts with apostrophes and keeps the places of unfilled ones: three
    // empty parts stand between "Москва г" and "Ленина ул", while the text above drops them. The
    // country appears in the text only.
    EXPECT_EQ(session.строка(row).тег, "77000000000000100'45286000001'101100'Москва г''''Ленина ул''''''''");
    if (const QByteArray shots = qgetenv("TESSERA_SCREENSHOTS"); !shots.isEmpty())
        editor.grab().save(QString::fromLocal8Bit(shots) + "/record-editor-with-address.png");
}

}  // namespace
