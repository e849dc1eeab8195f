/*
 * Opens the address dialog through the main window's field button, the record editor and the edit
 * command, and checks what each caller gets back. Each test first writes a small classifier file,
 * then registers a modal::Driver handler, and only then triggers the dialog, because the opening
 * call does not return until the dialog closes. The handler types an address and closes the
 * dialog, and the checks follow once control is back.
 */
#include <gtest/gtest.h>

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

#include "address/KladrFixture.h"
#include "address/widgets/AddressDialog.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/RecordAddressEntry.h"
#include "editor/widgets/SectionEditor.h"
#include "model/AddressTypes.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "records/RecordPlanFixture.h"
#include "records/widgets/RecordEditorDialog.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"

// The address dialog from its callers in the main window: an address field's button (over
// the plan's classifier; OK writes the address XML into the field and the text into its
// companion) and the record editor's address rows.
namespace {

// Sends one key press per character straight to the widget. The character travels as the event's
// text with key code 0, so Cyrillic letters need no key mapping or keyboard layout.
void keys(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
    }
}

// Types the region «Москва» and the beginning of a street, as a user would, and leaves the
// street for the house.
void typeMoscowStreet(AddressDialog* dialog, const QString& street) {
    // Qt gives keyboard focus only within the active window, so the focus changes below depend on
    // this call.
    QApplication::setActiveWindow(dialog);
    dialog->levelBox(0)->setFocus();
    keys(dialog->levelBox(0)->lineEdit(), "Москва");
    dialog->levelBox(6)->setFocus();
    // Callers pass just the start of a name; the accepted address holds the full one, "Тв" giving
    // Тверская and "Лен" giving Ленина.
    keys(dialog->levelBox(6)->lineEdit(), street);
    dialog->levelBox(7)->setFocus();
}

TEST(AddressFieldButton, OpensTheDialogAndWritesTheField) {
    // Declared before the window and so destroyed after it, which keeps the temporary settings in
    // force while the window closes down.
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    const QString fixture = QDir::currentPath() + "/kladr.sqlite";
    // The writer returns an error text, and an empty one means success.
    ASSERT_EQ(KladrFixture::write(fixture), "");
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    SectionEditorEngine& engine = window.editorEngine();
    const int path = НомерЗакладки("ПутьККладр");
    ASSERT_GE(path, 0);
    // The field's button looks up addresses in the classifier the plan names, so the path must be
    // in the plan before the click.
    engine.plan().setValue(path, fixture);
    engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
    // The field exists only within a section instance, so one is added when the plan has none.
    if (!engine.plan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1)) {
        QString name;
        ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
    }
    // Selects the tab of instance 1 explicitly, because the button looked up below belongs to that
    // instance and the last tab of the section may be another one.
    for (int i = 0; i < engine.tabs().size(); ++i)
        if (engine.tabs()[i].section == РазделОбразуемыеУчастки && engine.tabs()[i].instance == 1)
            engine.выбратьВкладку(i);
    const int d = НомерЗакладки("ОУАдрес");
    ASSERT_GE(d, 0);
    // Element 3 of the address field is its button; the cast gives null if something else sits
    // there, which the next check catches.
    auto* button = qobject_cast<QPushButton*>(window.sectionEditor()->Элемент(НомерЭлемента(1, d), 3));
    ASSERT_NE(button, nullptr);

    // Set by the handler. Without it, a click that opens no dialog would show up only as puzzling
    // failures in the checks on the stored text.
    bool shown = false;
    modal::Driver driver;
    driver.on<AddressDialog>([&](AddressDialog& up) {
        AddressDialog* dialog = &up;
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "Адрес");
        typeMoscowStreet(dialog, "Тв");
        keys(dialog->levelBox(7)->lineEdit(), "8 д");
        // Leaves the house box before OK, as a user would, so that the typed "8 д" is not still
        // being edited when the dialog is accepted.
        dialog->levelBox(8)->setFocus();
        // The pictures have to be taken before OK, while the dialog is still on screen.
        if (const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
            window.grab().save(QString::fromLocal8Bit(folder) + "/address-main-window.png");
            dialog->grab().save(QString::fromLocal8Bit(folder) + "/address-from-field.png");
        }
        dialog->okButton()->click();
        return true;
    });
    EXPECT_TRUE(button->isEnabled());
    button->click();
    ASSERT_TRUE(shown);
    // One confirmation fills two plan values: this field gets the XML, with the region as code 77,
    // and its companion ОУАдресЗемУч gets the readable line.
    const QString stored = engine.plan().value(НомерЭлемента(1, d));
    EXPECT_TRUE(stored.startsWith("<Address>")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("<Street Name=\"Тверская\" Type=\"ул\"/>")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("<Region>77</Region>"));
    EXPECT_EQ(engine.plan().value(НомерЭлемента(1, НомерЗакладки("ОУАдресЗемУч"))),
              "Российская Федерация, Москва г, Тверская ул, 8 д");
}

// The record editor's address row opens the address dialog over the classifier found in
// the user's data folder; OK puts the text, codes first, into the row and keeps the record.
TEST(RecordAddressEntry, TheAddressRowOfTheRecordEditor) {
    ScriptedPrompter prompter;
    // The address types are shared state, so the test sets the set it needs instead of relying on
    // what an earlier test left.
    ТипыАдреса() = ТипыАдресаПоколения(2);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Тессера ФИАС";
    // Creates missing parent folders too, and succeeds when the folder already exists, so both
    // record tests can call it.
    QDir().mkpath(folder);
    ASSERT_EQ(KladrFixture::write(folder + "/kladr.mdb"), "");

    RecordPlanFixture fixture(8);
    МестоЗаписи place;
    place.вид = 2;
    place.кодРаздела = "0";
    place.таблица = fixture.parts;
    place.строка = 1;
    RecordEditorSession::Исходное original;
    RecordEditorSession session(fixture.plan, fixture.descriptions, place, original, false);
    RecordAddressEntry entry(fixture.plan, fixture.descriptions, nullptr);
    // The session opens addresses through this object, so it must be set before the row's button
    // is clicked and must outlive the editor.
    session.setAddressOpener(&entry);
    session.загрузить();
    RecordEditorDialog editor(session);
    editor.show();
    QApplication::setActiveWindow(&editor);
    // Stays -1 if the record has no address row, which stops the test before the index is used.
    int row = -1;
    for (int i = 0; i < session.числоСтрок(); ++i)
        if (session.строка(i).описание.вид == ВидПоля::Адрес) row = i;
    ASSERT_GE(row, 0);

    bool shown = false;
    modal::Driver driver;
    driver.on<AddressDialog>([&](AddressDialog& up) {
        AddressDialog* dialog = &up;
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "Адрес");
        typeMoscowStreet(dialog, "Лен");
        if (const QByteArray shots = qgetenv("TESSERA_SCREENSHOTS"); !shots.isEmpty())
            dialog->grab().save(QString::fromLocal8Bit(shots) + "/address-from-record-editor.png");
        dialog->okButton()->click();
        return true;
    });
    // The person's rows open with their check box; then the row's button.
    for (QCheckBox* box : editor.findChildren<QCheckBox*>())
        if (!box->isChecked()) box->click();
    // If several buttons carry this caption the last one found is clicked; with none the pointer
    // stays null and the test stops.
    QPushButton* change = nullptr;
    for (QPushButton* button : editor.findChildren<QPushButton*>())
        if (button->text() == "Изменить...") change = button;
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->isEnabled());
    change->click();
    ASSERT_TRUE(shown);
    // Generation 8: the country first, as the dialog shows its box ticked.
    EXPECT_EQ(session.строка(row).текст, "Российская Федерация, 77000000000000100, 45286000001, 101100, Москва г, Ленина ул");
    // The tag keeps empty parts in place between apostrophes: the four between Москва г and Ленина
    // ул enclose three empty parts. The visible text above drops them and starts with the country,
    // which the tag does not hold.
    EXPECT_EQ(session.строка(row).тег, "77000000000000100'45286000001'101100'Москва г''''Ленина ул''''''''");
    if (const QByteArray shots = qgetenv("TESSERA_SCREENSHOTS"); !shots.isEmpty())
        editor.grab().save(QString::fromLocal8Bit(shots) + "/record-editor-with-address.png");
}

// The edit command on an address column of a table (mode 1) opens the same dialog over the
// plan's classifier and gets back the address XML and its text; Cancel gives nothing.
TEST(RecordAddressEntry, TheEditCommandsAddressColumns) {
    ScriptedPrompter prompter;
    ТипыАдреса() = ТипыАдресаПоколения(2);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Тессера ФИАС";
    QDir().mkpath(folder);
    ASSERT_EQ(KladrFixture::write(folder + "/kladr.mdb"), "");
    RecordPlanFixture fixture(8);
    RecordAddressEntry entry(fixture.plan, fixture.descriptions, nullptr);
    РедакторАдреса& editor = entry;

    bool shown = false;
    modal::Driver driver;
    driver.on<AddressDialog>([&](AddressDialog& up) {
        AddressDialog* dialog = &up;
        shown = true;
        typeMoscowStreet(dialog, "Лен");
        dialog->okButton()->click();
        return true;
    });
    // Starts from an empty address in mode 1. The call returns after the handler has pressed OK,
    // and the optional then holds both the XML and the text.
    const auto result = editor.открыть(QString(), 1);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->xml.startsWith('<')) << result->xml.toStdString();
    EXPECT_TRUE(result->текст.contains("Ленина ул")) << result->текст.toStdString();

    // The first driver is still in scope here, so this one has to be the one that answers: an OK
    // from the first would return a value and fail the check below.
    modal::Driver cancelling;
    cancelling.on<AddressDialog>([](AddressDialog& dialog) {
        dialog.reject();
        return true;
    });
    EXPECT_FALSE(editor.открыть(QString(), 1).has_value());
    // Covers both openings: neither the accepted nor the cancelled dialog may have raised a
    // prompt.
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('\n').toStdString();
}

}  // namespace
