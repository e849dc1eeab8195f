/*
 * Runs the path from a click in the main window to the values stored in the plan. The test writes
 * a classifier database, puts its path into the plan, makes sure the section has a first instance,
 * and selects that instance's tab so its button can be found. The dialog is filled in by a
 * callback queued before the click, and the plan is read only after the click has returned.
 */
#include <gtest/gtest.h>

#include "address/KladrFixture.h"
#include "address/widgets/AddressDialog.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The address field's button of the main window opens the address dialog over the plan's
// classifier; OK writes the address XML into the field and the text into its companion.
namespace {

// Sends one key press per character, with key code 0 and only the text set, so the edit reacts to
// each letter as it would to typing. sendEvent delivers at once, so every character has been
// handled when this returns.
void keys(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
    }
}

TEST(AddressFieldButton, OpensTheDialogAndWritesTheField) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    const QString fixture = QDir::currentPath() + "/kladr.sqlite";
    // An empty string means the database was written; otherwise the returned text shows up in the
    // failure.
    ASSERT_EQ(KladrFixture::write(fixture), "");
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    SectionEditorEngine& engine = window.editorEngine();
    const int path = НомерЗакладки("ПутьККладр");
    ASSERT_GE(path, 0);
    engine.plan().setValue(path, fixture);
    engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
    // The section may have no first instance yet, and the button looked up below belongs to
    // instance 1.
    if (!engine.plan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1)) {
        QString name;
        ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
    }
    // A tab's position depends on how many instances come before it, so the tab is found by
    // section and instance instead of a fixed index.
    for (int i = 0; i < engine.tabs().size(); ++i)
        if (engine.tabs()[i].section == РазделОбразуемыеУчастки && engine.tabs()[i].instance == 1)
            engine.выбратьВкладку(i);
    const int d = НомерЗакладки("ОУАдрес");
    ASSERT_GE(d, 0);
    // The element number combines the instance with the field's index. The cast gives null if the
    // element found is not a push button, which the next check catches.
    auto* button = qobject_cast<QPushButton*>(window.sectionEditor()->Элемент(НомерЭлемента(1, d), 3));
    ASSERT_NE(button, nullptr);

    bool shown = false;
    // Must be queued before the click: the callback has to run while click() is still handling the
    // open dialog, because the flag is checked right after it returns. If no dialog is found, the
    // flag stays false and the test stops there.
    QTimer::singleShot(0, [&] {
        AddressDialog* dialog = window.findChild<AddressDialog*>();
        if (!dialog) return;
        shown = true;
        QApplication::setActiveWindow(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Адрес");
        dialog->levelBox(0)->setFocus();
        keys(dialog->levelBox(0)->lineEdit(), "Москва");
        dialog->levelBox(6)->setFocus();
        // Only the first two letters are typed; the stored street is expected to be the full
        // "Тверская" with its type "ул", so the box has to complete the entry.
        keys(dialog->levelBox(6)->lineEdit(), "Тв");
        dialog->levelBox(7)->setFocus();
        keys(dialog->levelBox(7)->lineEdit(), "8 д");
        // Moving to the next box takes focus away from the house box before OK is clicked.
        dialog->levelBox(8)->setFocus();
        // Pictures are saved only when the variable names a folder; a normal run skips this.
        if (const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
            window.grab().save(QString::fromLocal8Bit(folder) + "/address-main-window.png");
            dialog->grab().save(QString::fromLocal8Bit(folder) + "/address-from-field.png");
        }
        dialog->okButton()->click();
    });
    EXPECT_TRUE(button->isEnabled());
    button->click();
    ASSERT_TRUE(shown);
    const QString stored = engine.plan().value(НомерЭлемента(1, d));
    EXPECT_TRUE(stored.startsWith("<Address>")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("<Street Name=\"Тверская\" Type=\"ул\"/>")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("<Region>77</Region>"));
    // The companion field of the same instance gets the readable address, with each type after its
    // name.
    EXPECT_EQ(engine.plan().value(НомерЭлемента(1, НомерЗакладки("ОУАдресЗемУч"))),
              "Российская Федерация, Москва г, Тверская ул, 8 д");
}

}  // namespace
