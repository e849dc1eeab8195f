/*
 * Drives the address dialog as its callers and users do. A test fills an AddressRequest, builds
 * the dialog from it, calls load(), edits boxes or sends keys, then calls confirm() and reads
 * result() or the plan's values. The fixture writes a small SQLite classifier for the tests that
 * pass its path; the others see the dialog without one. Questions the dialog asks are answered
 * through the prompter, so the answer has to be given before the call that asks.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "address/AddressTestSupport.h"
#include "address/KladrFixture.h"
#include "address/widgets/AddressDialog.h"
#include "model/AddressTypes.h"
#include "model/XmlVersion.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "support/Waits.h"

namespace {

// Leaves plan, field and companion at their defaults; a test that wants values written to a plan
// sets these three itself.
AddressRequest ask(int mode, ОткрывательАдреса opener = ОткрывательАдреса::КомандаРедактирования,
                   const QString& value = {}, int generation = 0, const QString& kladrPath = {}) {
    AddressRequest request;
    request.mode = mode;
    request.opener = opener;
    request.value = value;
    request.generation = generation;
    request.kladrPath = kladrPath;
    return request;
}

// Shows the dialog as the active window, so that the focus moves as it does for a user.
void activate(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    // A window that does not become active is recorded as a non-fatal failure, so the test goes on
    // and its focus checks may then fail as well.
    if (!QTest::qWaitForWindowActive(&dialog, modal::kAMomentMs)) ADD_FAILURE() << "the dialog did not become active";
}

class Dialog : public AddressTest {
protected:
    void SetUp() override {
        AddressTest::SetUp();
        // The last key is reached without a dialog object, so it can outlast the dialog that set
        // it. Clearing it keeps one test's address out of the next.
        УровниАдреса::ПоследнийКлюч().clear();
        fixture = QDir::currentPath() + "/kladr.sqlite";
        // write() gives an empty text on success; comparing with "" prints the error text when it
        // fails, and the fatal check stops the test before it uses a missing classifier.
        ASSERT_EQ(KladrFixture::write(fixture), "");
    }
    // Saves what the dialog shows when screenshots are asked for.
    static void screenshot(QWidget& widget, const QString& name) {
        // With the variable unset or empty this returns before show(), so an ordinary run does not
        // open the window here.
        const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS");
        if (folder.isEmpty()) return;
        widget.show();
        QApplication::processEvents();
        widget.grab().save(QString::fromLocal8Bit(folder) + '/' + name + ".png");
    }
    // Types text as key presses (Cyrillic included).
    static void keys(QWidget* target, const QString& text) {
        for (const QChar ch : text) {
            // The key code is 0 and the letter travels as the event's text, which is what a line
            // edit inserts. sendEvent handles each event before it returns, so completion has run
            // before the next letter arrives.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
        }
    }
    static void type(QComboBox* box, const QString& text) {
        box->setFocus();
        // Focus changes have to be handled before the first key, or their effect on the box would
        // mix with the typing.
        QApplication::processEvents();
        keys(box->lineEdit(), text);
    }
    QString fixture;
};

TEST_F(Dialog, BrowseButtonWritesTheRecordAndTheText) {
    PlanDocument plan;
    plan.createValue(100, "старое");
    plan.createValue(101, "старое");
    AddressRequest request;
    request.mode = 0;
    request.opener = ОткрывательАдреса::КнопкаОбзора;
    request.plan = &plan;
    request.field = 100;
    request.companion = 101;
    request.generation = 5;
    AddressDialog dialog(request);
    dialog.load();
    EXPECT_EQ(dialog.windowTitle(), "Адрес (классификатор не найден)");
    EXPECT_TRUE(dialog.houseHint()->text().contains("«Путь к адресному классификатору (КЛАДР)»"));
    EXPECT_EQ(dialog.levelBox(0)->count(), 0);
    dialog.levelBox(0)->setEditText("Москва г");
    dialog.levelBox(6)->setEditText("Ленина ул");
    dialog.confirm();
    ASSERT_TRUE(dialog.result());
    // The dialog's own text keeps the separator after the last part, while the companion value in
    // the plan, checked below, ends without it.
    EXPECT_EQ(dialog.result()->АдресТекст, "Москва г, Ленина ул, ");
    // Level 0 lands in item 3 and level 6 in item 7, counted from 0: three apostrophes stand
    // before the region, four between the two and eight after, 15 in all for 16 items.
    EXPECT_EQ(plan.value(100), "'''Москва г''''Ленина ул''''''''");
    EXPECT_EQ(plan.value(100).count('\''), 15);
    EXPECT_EQ(plan.value(101), "Москва г, Ленина ул");
    // Without a classifier the stored value is still shown.
    AddressDialog again(ask(0, ОткрывательАдреса::КнопкаОбзора, plan.value(100), 5));
    again.load();
    EXPECT_EQ(again.windowTitle(), "Адрес (классификатор не найден)");
    EXPECT_EQ(again.levelBox(0)->currentText(), "Москва г");
    EXPECT_EQ(again.levelBox(6)->currentText(), "Ленина ул");
}

TEST_F(Dialog, EmptyAndRefused) {
    PlanDocument plan;
    plan.createValue(1, "x");
    plan.createValue(2, "y");
    AddressRequest request = ask(0, ОткрывательАдреса::КнопкаОбзора);
    request.plan = &plan;
    request.field = 1;
    request.companion = 2;
    AddressDialog empty(request);
    empty.load();
    empty.confirm();
    // Confirming with nothing entered still replaces the old value: 16 empty items joined by 15
    // apostrophes, and an empty companion text.
    EXPECT_EQ(plan.value(1), QString(15, '\''));
    EXPECT_EQ(plan.value(2), "");
    // No to the KLADR question: open, nothing written.
    const AddressRequest xml = ask(1);
    AddressDialog refused(xml);
    refused.load();
    refused.levelBox(0)->setEditText("Москва г");
    prompter.answer(Answer::No);
    refused.confirm();
    EXPECT_FALSE(refused.result());
    EXPECT_EQ(refused.result(), std::nullopt);
    // Mode 1 with nothing at all confirms empty.
    AddressDialog nothing(xml);
    nothing.load();
    nothing.confirm();
    ASSERT_TRUE(nothing.result());
    // An address without content gives an empty text here, not an empty Address element, and it is
    // still a result, unlike the refused dialog above.
    EXPECT_EQ(nothing.result()->АдресXMLРезультат, "");
}

// An empty or damaged classifier file is named so in Russian, and the caption says that the
// classifier is not open rather than not found.
TEST_F(Dialog, AnEmptyOrDamagedClassifierIsNotOpen) {
    const QString path = QDir::currentPath() + "/испорченный/kladr.mdb";
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray contents[] = {QByteArray(), QByteArray("PK\3\4 not an Access file")};
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.size());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // The dialog is built anew for each content, after the file is closed, so that load()
        // meets the finished bytes.
        AddressDialog dialog(ask(0, ОткрывательАдреса::КомандаРедактирования, {}, 5, path));
        dialog.load();
        EXPECT_FALSE(dialog.classifierOpen());
        EXPECT_EQ(dialog.windowTitle(), "Адрес (классификатор не открыт)");
        const QString hint = dialog.houseHint()->text();
        EXPECT_TRUE(hint.startsWith(QString("Адресный классификатор не открыт. Файл \"%1\" пуст или не является базой "
                                            "данных Access.").arg(path)))
            << hint.toStdString();
        EXPECT_TRUE(hint.contains("«Путь к адресному классификатору (КЛАДР)»"));
        EXPECT_EQ(dialog.levelBox(0)->count(), 0);
        if (content.isEmpty()) screenshot(dialog, "address-damaged-classifier");
    }
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
}

TEST_F(Dialog, LoadsTheValueByMode) {
    QStringList items(16);
    // Counted from 1, characters 3 to 5 are "001", the district code checked below, and characters
    // 16 to 19 are "0007", the house code.
    items[0] = "50001001000000000079";  // 20 characters: the house part is taken
    items[3] = "Московская обл";
    items[7] = "Ленина ул";
    items[10] = "5 кв";
    items[11] = "1 строен";
    items[15] = "иное";
    AddressRequest request = ask(0, ОткрывательАдреса::РедакторЗаписей, items.join('\''), 0, fixture);
    AddressDialog dialog(request);
    dialog.load();
    EXPECT_TRUE(dialog.classifierOpen());
    EXPECT_EQ(dialog.windowTitle(), "Адрес");
    EXPECT_EQ(dialog.levelBox(10)->currentText(), "5 кв");
    // Items and boxes cross here: item 11 fills box 9, while item 10 fills box 10. Copying by
    // equal index would swap the flat and the building.
    EXPECT_EQ(dialog.levelBox(9)->currentText(), "1 строен");
    EXPECT_EQ(dialog.otherBox()->toPlainText(), "иное");
    EXPECT_EQ(dialog.levels().код(УровниАдреса::Дом), "0007");
    EXPECT_EQ(dialog.levels().код(УровниАдреса::Район), "001");
    EXPECT_EQ(dialog.levelBox(1)->count(), 2);
    // The dialog has not been shown, so isVisible() would be false for any of its boxes.
    // isVisibleTo() asks whether the box would appear together with the dialog.
    EXPECT_FALSE(dialog.oktmoBox()->isVisibleTo(&dialog));
    // 19 characters leave the house part at "0000"; 15 items leave "Иное" empty.
    items[0] = "5000100100000000000";
    // Joining items 0 to 14 drops "иное", the sixteenth, together with its separator.
    request.value = items.mid(0, 15).join('\'');
    AddressDialog shorter(request);
    shorter.load();
    EXPECT_EQ(shorter.levels().код(УровниАдреса::Дом), "0000");
    EXPECT_EQ(shorter.otherBox()->toPlainText(), "");
    // Mode 2 keeps street to note as designed.
    const AddressRequest zone = ask(2, ОткрывательАдреса::КомандаРедактирования,
        "<Address><Street Name=\"Ленина\" Type=\"ул\"/><Note>n</Note><OKTMO>123</OKTMO></Address>");
    AddressDialog mode2(zone);
    mode2.load();
    // The XML carries a street and a note, yet both boxes stay empty in this mode; the OKTMO value
    // does reach its box.
    EXPECT_EQ(mode2.levelBox(6)->currentText(), "");
    EXPECT_EQ(mode2.noteBox()->toPlainText(), "");
    EXPECT_EQ(mode2.oktmoBox()->text(), "123");
    EXPECT_FALSE(mode2.caption(16)->isVisibleTo(&mode2));
    // A record in mode 1, XML in mode 0, items of letters: no crash, and what each mode makes of them.
    AddressDialog recordInXmlMode(ask(1, ОткрывательАдреса::КомандаРедактирования, "a'b'c"));
    recordInXmlMode.load();
    // Read as a record, "c" would be item 2, the postal index. The empty box shows that mode 1
    // does not fall back to reading a record.
    EXPECT_EQ(recordInXmlMode.indexBox()->text(), "");
    AddressDialog xmlInRecordMode(ask(0, ОткрывательАдреса::РедакторЗаписей, "<Address><Note>x</Note></Address>"));
    xmlInRecordMode.load();
    // The XML holds no apostrophe, so as a record it is a single item of 33 characters in the
    // place of the KLADR code; the box ends up with 20.
    EXPECT_EQ(xmlInRecordMode.kladrBox()->text().size(), 20);
    AddressDialog letters(ask(0, ОткрывательАдреса::РедакторЗаписей, "abcdefghijklmnopqrstuvwxy'''Москва г", 0, fixture));
    letters.load();
    // A code made of letters yields no digits for the key, and the region name beside it does not
    // fill them in. The adjacent literals join into one text of 11 + 4 + 4 = 19 characters.
    EXPECT_EQ(letters.levels().КлючПоиска(), "00000000000" "0000" "0000");
}

// The whole caption is compared, so a doubled "! " fails just as a missing one does.
TEST_F(Dialog, CaptionsCarryTheMarkOnce) {
    AddressDialog browse(ask(0, ОткрывательАдреса::КнопкаОбзора, {}, 4));
    browse.load();
    EXPECT_EQ(browse.caption(3)->text(), "! Код КЛАДР:");
    EXPECT_EQ(browse.caption(9)->text(), "! Регион:");
    EXPECT_EQ(browse.caption(2)->text(), "! Код ОКАТО:");
    AddressDialog edit(ask(1, ОткрывательАдреса::КомандаРедактирования, {}, 4));
    edit.load();
    EXPECT_EQ(edit.caption(3)->text(), "! Код КЛАДР:");
    EXPECT_EQ(edit.caption(9)->text(), "! Регион:");
}

TEST_F(Dialog, KeysEscapeAndEnter) {
    AddressDialog dialog(ask(1, ОткрывательАдреса::КомандаРедактирования, "<Address><Other>иное</Other></Address>"));
    dialog.load();
    // hasFocus() holds just in an active window, so the focus checks below depend on this call.
    activate(dialog);
    dialog.otherBox()->setFocus();
    // Escape inside the box for other text must not close the dialog; the same key in a level box,
    // further down, closes it without a result.
    QTest::keyClick(dialog.otherBox(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.indexBox()->setFocus();
    QTest::keyClick(dialog.indexBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog.levelBox(0)->hasFocus());
    QTest::keyClick(dialog.levelBox(0)->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.levelBox(1)->hasFocus());
    QTest::keyClick(dialog.levelBox(1)->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), std::nullopt);
    EXPECT_EQ(dialog.result(), std::nullopt);
}

TEST_F(Dialog, PicksFromTheClassifierAsAUserWould) {
    AddressDialog dialog(ask(1, ОткрывательАдреса::КомандаРедактирования, {}, 8, fixture));
    dialog.load();
    activate(dialog);
    type(dialog.levelBox(0), "мос");
    EXPECT_EQ(dialog.levelBox(0)->currentText(), "Москва г");
    // The box completes the typed "мос" to "Москва г" and leaves the added "ква г" selected, so
    // that the next key replaces it.
    EXPECT_EQ(dialog.levelBox(0)->lineEdit()->selectedText(), "ква г");
    // Backspace takes the selected tail and one typed letter as well, "Мос" to "Мо", and the box
    // does not complete again. Typing "сква" then gives "Москва", which completes once more.
    QTest::keyClick(dialog.levelBox(0)->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.levelBox(0)->currentText(), "Мо");
    keys(dialog.levelBox(0)->lineEdit(), "сква");
    EXPECT_EQ(dialog.levelBox(0)->currentText(), "Москва г");
    // Moving the focus away makes the choice take effect: the code gets its region digits, and the
    // street list is filled from them.
    dialog.levelBox(6)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.kladrBox()->text(), "7700000000000");
    EXPECT_EQ(dialog.levelBox(6)->count(), 2);
    type(dialog.levelBox(6), "Лен");
    dialog.levelBox(7)->setFocus();
    QApplication::processEvents();
    // The street makes the code longer, from 13 to 17 digits. The house later turns it into 19:
    // the first 15 digits stay, and "0001" replaces the closing "00".
    EXPECT_EQ(dialog.kladrBox()->text(), "77000000000000100");
    type(dialog.levelBox(7), "7 д");
    dialog.levelBox(8)->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.houseHint()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.houseHint()->text(), "Дом в кладр (для сведения): Н(1-9),Ч(2-20),25к1");
    screenshot(dialog, "address-mode1-generation8");
    dialog.confirm();
    ASSERT_TRUE(dialog.result());
    // In mode 1 the text begins with the country, which the text of mode 0 in the browse test
    // lacks.
    EXPECT_EQ(dialog.result()->АдресТекст, "Российская Федерация, Москва г, Ленина ул, 7 д, ");
    EXPECT_TRUE(dialog.result()->АдресXMLРезультат.contains("<KLADR>7700000000000010001</KLADR>"));
}

TEST_F(Dialog, FillOtherAndClear) {
    // Counted from 0, the items are 101000 at 2, the region at 3, "-" at 7 and the house at 8. The
    // "-" for the street leaves no trace in the composed text.
    AddressRequest request = ask(0, ОткрывательАдреса::РедакторЗаписей, "''101000'Москва г''''-'12 д");
    request.typeFirst = true;
    AddressDialog dialog(request);
    dialog.load();
    prompter.answer(Answer::Yes);
    dialog.pasteOther();
    // With typeFirst the type word goes before the name: "Москва г" turns into "г Москва" and "12
    // д" into "д 12". The region box is emptied by the move, while the index keeps its value.
    EXPECT_EQ(dialog.otherBox()->toPlainText(), "г Москва, д 12");
    EXPECT_EQ(dialog.levelBox(0)->currentText(), "");
    EXPECT_EQ(dialog.indexBox()->text(), "101000");
    dialog.clearButton()->click();
    EXPECT_EQ(dialog.otherBox()->toPlainText(), "");
    EXPECT_EQ(dialog.indexBox()->text(), "");
}

// Holds no expectations: it runs to produce pictures and is skipped unless a folder is named.
TEST_F(Dialog, ScreenshotsOfTheModes) {
    if (qEnvironmentVariableIsEmpty("TESSERA_SCREENSHOTS")) GTEST_SKIP() << "TESSERA_SCREENSHOTS names no folder";
    const QString full = "<Address><OKATO>45286575000</OKATO><KLADR>77000000000000100</KLADR><OKTMO>45375000</OKTMO>"
                         "<PostalCode>101100</PostalCode><Region>98!Москва г</Region><Street Name=\"Ленина\" Type=\"ул\"/>"
                         "<Level1 Type=\"д\" Value=\"7\"/><Other>во дворе</Other><Note>примечание</Note></Address>";
    AddressDialog mode4(ask(4, ОткрывательАдреса::КомандаРедактирования, full, 6, fixture));
    mode4.load();
    screenshot(mode4, "address-mode4");
    AddressDialog mode0(ask(0, ОткрывательАдреса::КнопкаОбзора, "'''Московская обл'Пушкинский р-н'Пушкино г''Школьная ул'5 д", 4));
    mode0.load();
    screenshot(mode0, "address-mode0-no-classifier");
    AddressDialog mode1(ask(1, ОткрывательАдреса::КомандаРедактирования, full, 8, fixture));
    mode1.load();
    screenshot(mode1, "address-mode1");
    // The region list as it drops down.
    activate(mode1);
    mode1.levelBox(0)->showPopup();
    QApplication::processEvents();
    // The drop-down list is a window of its own, so a grab of the dialog would miss it.
    mode1.levelBox(0)->view()->window()->grab().save(qEnvironmentVariable("TESSERA_SCREENSHOTS") + "/address-regions.png");
    mode1.levelBox(0)->hidePopup();
}

}  // namespace
