/*
 * Pins the editor's toolbar, drop-down, keyboard and caption tables, and the registry that runs
 * operations by key. Buttons, menu items and keyboard rows each carry an operation string. That
 * string is what the registry looks up and what the caption lookup turns into readable text. When
 * an operation is not registered, its caption goes into a message that reaches both the prompter
 * and the status line. The table tests need no setup, while the registry test has to create the
 * prompter and the status sink first.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "editor/CommandRegistry.h"
#include "editor/CommandTables.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

namespace {

// Flattens the toolbar to a list that can be compared in one step. Hidden buttons are dropped
// first, then each separator becomes "|" whatever its own key, so a separator's key such as "RSep"
// does not appear in the result.
QStringList shownKeys() {
    QStringList keys;
    for (const КнопкаПанели& b : КнопкиПанели())
        if (!b.скрыта)
            keys << (b.стиль == СтильКнопки::Разделитель ? QStringLiteral("|") : b.ключ);
    return keys;
}

}  // namespace

TEST(CommandTables, TheToolbarShowsItsThirtyFiveButtonsInOrder) {
    // The 35 entries include seven separators, which leaves 28 real buttons. A moved separator
    // therefore fails the test just as a moved button does.
    const QStringList expected = {"New", "Open", "Save", "|", "keyChange", "keyVVMR", "keyEDS1", "keyZipVMR", "keyMail",
                                  "|", "Print", "keyView", "|", "Copy", "Paste", "Undo", "|", "RAdd", "RDel", "|",
                                  "RowAdd", "RowDel", "|", "Calculate", "keyCopyFrom", "keyCopyXML", "keySim", "keyRed",
                                  "|", "keyParameters", "keySendMail", "keyUpdate", "Help", "keyPod", "keyPortal"};
    // The whole list is compared at once, so a missing, extra or swapped button shows up together
    // with its neighbours.
    EXPECT_EQ(shownKeys(), expected);
    // The two the window keeps hidden, each before the button that took its place.
    ASSERT_NE(КнопкаПоКлючу("keyV"), nullptr);
    EXPECT_TRUE(КнопкаПоКлючу("keyV")->скрыта);
    // The hidden button still carries the operation of its replacement: keyV runs keyVVMR, so
    // hiding it does not empty its row.
    EXPECT_EQ(КнопкаПоКлючу("keyV")->операция, "keyVVMR");
    ASSERT_NE(КнопкаПоКлючу("keyZip"), nullptr);
    EXPECT_TRUE(КнопкаПоКлючу("keyZip")->операция.isEmpty()) << "no action";
    EXPECT_EQ(КнопкаПоКлючу("RSep")->стиль, СтильКнопки::Разделитель);
    EXPECT_EQ(КнопкаПоКлючу("keyPod")->стиль, СтильКнопки::Флажок);
    EXPECT_EQ(КнопкаПоКлючу("keyPortal")->подсказка, "Вкл/выкл. панель обмена информацией с Росреестром");
    EXPECT_EQ(КнопкаПоКлючу("Calculate")->подсказка, "Рассчитать / заполнить (F9)");
}

TEST(CommandTables, TheDropDownsHoldTheirItems) {
    const auto& open = КнопкаПоКлючу("Open")->пункты;
    // The size is asserted before any indexing, because open[12] exists only when there are 13
    // items.
    ASSERT_EQ(open.size(), 13u);
    // The count takes in the separator at index 3 and the hidden item at index 6, so it is the
    // length of the full list and not of the visible menu.
    EXPECT_EQ(ЧислоПунктовОткрыть(), 13);
    EXPECT_EQ(open[0].текст, "Открыть...");
    EXPECT_TRUE(open[3].разделитель());
    EXPECT_EQ(open[6].ключ, "ImpPic");
    EXPECT_TRUE(open[6].скрыт);
    EXPECT_TRUE(open[6].операция.isEmpty());
    // The caption ends with a space after the dots, and the comparison is exact, so trimming the
    // table text would fail here.
    EXPECT_EQ(open[12].текст, "Вставить растр из плана (проекта, карты)... ");

    const auto& save = КнопкаПоКлючу("Save")->пункты;
    ASSERT_EQ(save.size(), 9u);
    EXPECT_EQ(save[4].ключ, "all_InXML");
    EXPECT_FALSE(save[4].скрыт) << "shown at start-up";
    EXPECT_EQ(КнопкаПоКлючу("keyEDS1")->пункты.size(), 10u);
    EXPECT_EQ(КнопкаПоКлючу("keyEDS1")->пункты[6].ключ, "keyKPTR");
    EXPECT_EQ(КнопкаПоКлючу("Print")->пункты.size(), 12u);
    // The Print drop-down's "Печать в Word..." is not the Print button's command.
    EXPECT_EQ(ПунктПоКлючу("Print")->операция, "PrintChosen");
    // Item keys and operations cross over: item PrintOne carries the operation Print, while item
    // Print carries PrintChosen. Code that dispatches has to use the operation, not the item key.
    EXPECT_EQ(ПунктПоКлючу("PrintOne")->операция, "Print");
    EXPECT_EQ(ПунктПоКлючу("keyEDS")->операция, "keyEDSF");
    EXPECT_EQ(ПунктПоКлючу("keyZIP")->операция, "keyZipVMR");
    EXPECT_EQ(КнопкаПоКлючу("keyEDS1")->операция, "keyEDSAll");
}

TEST(CommandTables, TheKeyboardTableMatchesExactlyNoneCtrlOrShift) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* operation;  // nullptr: no row
    };
    // Modifiers have to match as a set: Shift added to Ctrl+S, or Alt added to F9 or Ctrl+N, finds
    // no row. The keypad flag is the exception, so Ctrl+S with KeypadModifier still gives Save.
    const Case cases[] = {
        {Qt::Key_F9, Qt::NoModifier, "Calculate"},
        {Qt::Key_F1, Qt::NoModifier, "Help"},
        {Qt::Key_F5, Qt::NoModifier, "keyView"},
        {Qt::Key_F12, Qt::ControlModifier, "ResetPlaces"},
        {Qt::Key_C, Qt::ControlModifier, "Copy"},
        {Qt::Key_Insert, Qt::ControlModifier, "Copy"},
        {Qt::Key_V, Qt::ControlModifier, "PasteKey"},
        {Qt::Key_Insert, Qt::ShiftModifier, "Paste"},
        {Qt::Key_F12, Qt::ShiftModifier, "Save"},
        {Qt::Key_S, Qt::ControlModifier, "Save"},
        {Qt::Key_N, Qt::ControlModifier, "New"},
        {Qt::Key_S, Qt::ControlModifier | Qt::KeypadModifier, "Save"},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
        {Qt::Key_N, Qt::ControlModifier | Qt::AltModifier, nullptr},
        {Qt::Key_F9, Qt::AltModifier, nullptr},
        {Qt::Key_Z, Qt::ControlModifier, "Undo"},  // the focused control undoes; nothing to undo is said
        {Qt::Key_S, Qt::NoModifier, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.mods.toInt());
        const КлавишаКоманды* row = НайтиКлавишу(c.key, c.mods);
        // A null operation marks a combination that must have no row; the loop moves on before the
        // row pointer is read.
        if (!c.operation) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->операция, QString::fromLatin1(c.operation));
    }
    // Insert has three meanings by modifier: Ctrl copies, Shift pastes, and alone it is bound to
    // the table condition like Delete. Of the two bare keys, Delete alone has the поИтогу flag
    // set.
    const КлавишаКоманды* del = НайтиКлавишу(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->условие, УсловиеКлавиши::ВТаблице);
    EXPECT_TRUE(del->поИтогу);
    const КлавишаКоманды* ins = НайтиКлавишу(Qt::Key_Insert, Qt::NoModifier);
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->условие, УсловиеКлавиши::ВТаблице);
    EXPECT_FALSE(ins->поИтогу);
}

TEST(CommandTables, EveryKeyHasACaptionForTheSharedLine) {
    // The caption leaves out the shortcut: the button's tooltip is "Рассчитать / заполнить (F9)",
    // the caption stops before the bracket.
    EXPECT_EQ(ИмяКоманды("Calculate"), "Рассчитать / заполнить");
    EXPECT_EQ(ИмяКоманды("keyView"), "Просмотр графики");
    EXPECT_EQ(ИмяКоманды("ImpXML"), "Импорт сведений из XML-файла...");
    EXPECT_EQ(ИмяКоманды("PrintChosen"), "Печать в Word...");
    EXPECT_EQ(ИмяКоманды("keyVKPT"), "Выгрузить в XML схему ЗУ на КПТ...");
    EXPECT_EQ(ИмяКоманды("PasteKey"), "Вставить");
    EXPECT_EQ(ИмяКоманды("RowDelKey"), "Удалить строку");
    EXPECT_EQ(ИмяКоманды("btnSend"), "Отправить");
    // Every operation of the tables gets a caption of its own, never its bare key.
    for (const КнопкаПанели& b : КнопкиПанели()) {
        if (!b.операция.isEmpty()) {
            // An unknown key is returned as its own name, so a result equal to the key means that
            // the caption is missing.
            EXPECT_NE(ИмяКоманды(b.операция), b.операция) << b.операция.toStdString();
        }
        for (const ПунктМеню& p : b.пункты)
            if (!p.операция.isEmpty()) {
                EXPECT_NE(ИмяКоманды(p.операция), p.операция) << p.операция.toStdString();
            }
    }
}

TEST(CommandTables, TheVersionMenuItemNamesItsGeneration) {
    // Position 0 is generation 8 and position 1 is generation 6. There is no item for 7, so the
    // generation cannot be computed as 8 minus the index.
    const int expected[] = {8, 6, 5, 4, 3, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ВерсияПунктаМеню(i), expected[i]) << i;
}

TEST(CommandTables, TheAutoSaveMinutes) {
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 3.5 gives 4. Values above 60
    // are cut to 60, negative ones and text without a leading number give 0, spaces between digits
    // are skipped, and letters after the number are ignored. A leading plus also gives 0.
    const std::pair<const char*, int> cases[] = {
        {"90", 60}, {"15", 15}, {"60", 60}, {"", 0}, {"-5", 0}, {"abc", 0}, {"1.5", 2}, {"2.5", 2},
        {"3.5", 4}, {" 1 0", 10}, {"7мин", 7}, {"0,5", 0}, {"+3", 0},
    };
    for (const auto& [text, minutes] : cases)
        EXPECT_EQ(СколькоМинут(QString::fromUtf8(text)), minutes) << text;
}

TEST(CommandRegistry, RunsTheRegisteredOperationElseTheSharedLine) {
    // Neither object is passed to the registry; its messages reach them through shared state, so
    // both must exist before an operation is run.
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    CommandRegistry registry;
    int runs = 0;
    registry.зарегистрировать("Calculate", [&] { ++runs; });
    EXPECT_TRUE(registry.выполнить("Calculate"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(prompter.shown().isEmpty());

    // An unregistered key returns false and shows its message once, as a prompt and in the status
    // line.
    EXPECT_FALSE(registry.выполнить("keyView"));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "Команда \"Просмотр графики\" пока недоступна.");
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(status.currentStatus(), "Команда \"Просмотр графики\" пока недоступна.");

    // A result of its own; a later registration replaces the earlier; a removed key is unbuilt again.
    registry.зарегистрироватьСИтогом("RowDelKey", [] { return false; });
    // False is the operation's own result here. An unregistered key returns false as well, so the
    // return value alone does not tell the two cases apart.
    EXPECT_FALSE(registry.выполнить("RowDelKey"));
    registry.зарегистрировать("Calculate", [&] { runs += 10; });
    registry.выполнить("Calculate");
    // One run of the first handler plus 10 from its replacement makes 11; if both had run the
    // second time, it would be 12.
    EXPECT_EQ(runs, 11);
    registry.снять("Calculate");
    EXPECT_FALSE(registry.зарегистрирована("Calculate"));
    // The earlier message about keyView is still recorded, and the next check expects a list with
    // a single text.
    prompter.clear();
    registry.выполнить("Calculate");
    EXPECT_EQ(prompter.texts(), QStringList{"Команда \"Рассчитать / заполнить\" пока недоступна."});
    // An unknown key names itself.
    EXPECT_EQ(registry.имя("Нечто"), "Нечто");
}
