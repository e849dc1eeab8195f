/*
 * Checks the decisions made on field events: where Enter goes, how text is cleaned on leaving,
 * what a key or an option box triggers, and which folders and coordinate systems result. The
 * functions take descriptions, plan data and plain values and return the decision as a value, so
 * no window is needed. An empty optional, Ничего or -1 means that there is nothing to do, which
 * differs from an empty text to be written.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "editor/FieldEventRules.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

TEST(FieldEventRules, TheNextFieldPassesOnlySeparators) {
    FixtureDescriptions d;
    const int a = d.addField(0, "А", "Текст");
    const int line = d.addField(0, "Черта", "Разделитель");
    const int caption = d.addField(0, "Надпись", "Надпись");
    const int b = d.addField(0, "Б", "Текст");
    // The search starts after the second argument and ends at the third, the last element of the
    // page. From а it steps over the separator and stops at the caption.
    EXPECT_EQ(СледующийЭлемент(d, a, b), caption) << "a caption is a target like any field";
    EXPECT_EQ(СледующийЭлемент(d, line, b), caption);
    EXPECT_EQ(СледующийЭлемент(d, caption, b), b);
    EXPECT_EQ(СледующийЭлемент(d, b, b), -1) << "the last row on the page: the page scrolls";
    EXPECT_EQ(СледующийЭлемент(d, a, line), -1) << "only a separator left on the page";
    // Instance 2: its own elements.
    EXPECT_EQ(СледующийЭлемент(d, НомерЭлемента(2, line), НомерЭлемента(2, b)), НомерЭлемента(2, caption));
}

TEST(FieldEventRules, LeavingAFieldCleansItsText) {
    // An empty optional means the text needs no rewriting, either because it is already clean or
    // because the kind is left alone: a path in an Обзор field keeps its outer spaces. A text of
    // dashes and spaces shrinks to one dash.
    const struct {
        const char* kind;
        const char* text;
        std::optional<QString> cleaned;
    } cases[] = {
        {"Текст", "  Иванов ", QString("Иванов")},
        {"Текст", "- -", QString("-")},
        {"Текст", "Иванов", std::nullopt},
        {"Текст", "строка\r\n", QString("строка")},
        {"Обзор", "  C:/Планы/x.vmr ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ОчищенныйТекст(QString::fromUtf8(c.kind), QString::fromUtf8(c.text)), c.cleaned) << c.text;
}

TEST(FieldEventRules, AListTextIsCutToItsLimitOnlyWhenTheLimitIsAPositiveNumber) {
    EXPECT_EQ(ТекстСпискаПриУходе("Москва", 3), QString("Мос"));
    EXPECT_EQ(ТекстСпискаПриУходе("Москва", -1), std::nullopt);
    EXPECT_EQ(ТекстСпискаПриУходе("Москва", 0), std::nullopt) << "never an emptied field";
    // Spaces are trimmed even when the limit is not reached: the 8 characters become 6, under the
    // limit of 10.
    EXPECT_EQ(ТекстСпискаПриУходе(" Москва ", 10), QString("Москва"));
    EXPECT_EQ(ТекстСпискаПриУходе("", 3), std::nullopt);
}

TEST(FieldEventRules, KeysOnALockedDialogFieldEmptyItOrPressTheEditButton) {
    FixtureDescriptions d;
    const int companion = d.addField(0, "Адрес", "Исправить");
    const int dialog = d.addField(0, "АдресТекст", "Текст");
    // Mode 1 and a classifier naming another field make this a field filled through a dialog;
    // plain has neither, so it serves as the contrast.
    d.field(dialog).mode = "1";
    d.field(dialog).classifier = "Адрес";
    const int plain = d.addField(0, "Обычное", "Текст");
    using Д = ДействиеКлавиши;
    // Enter is decided before the lock, so it moves on even from a locked field, but a multi-line
    // field keeps it for itself. On a locked field Delete and Backspace lead to a question, and
    // typing, with or without Shift, to the edit button. Ctrl combinations, Escape, Caps Lock and
    // the function keys, tried at both ends F1 and F12, must not open the dialog.
    const struct {
        int n;
        bool multiLine, locked;
        int key;
        Qt::KeyboardModifiers mods;
        Д expected;
    } cases[] = {
        {plain, false, false, Qt::Key_Return, Qt::NoModifier, Д::СледующееПоле},
        {plain, true, false, Qt::Key_Return, Qt::NoModifier, Д::Ничего},
        {plain, false, false, Qt::Key_Delete, Qt::NoModifier, Д::Ничего},
        {dialog, false, true, Qt::Key_Delete, Qt::NoModifier, Д::ВопросОчистки},
        {dialog, false, true, Qt::Key_Backspace, Qt::NoModifier, Д::ВопросОчистки},
        {dialog, false, true, Qt::Key_A, Qt::NoModifier, Д::Редактировать},
        {dialog, false, true, Qt::Key_A, Qt::ShiftModifier, Д::Редактировать},
        {dialog, false, true, Qt::Key_C, Qt::ControlModifier, Д::Ничего},
        {dialog, false, true, Qt::Key_Escape, Qt::NoModifier, Д::Ничего},
        {dialog, false, true, Qt::Key_CapsLock, Qt::NoModifier, Д::Ничего},
        {dialog, false, true, Qt::Key_F1, Qt::NoModifier, Д::Ничего},
        {dialog, false, true, Qt::Key_F12, Qt::NoModifier, Д::Ничего},
        {dialog, false, false, Qt::Key_A, Qt::NoModifier, Д::Ничего},
        {dialog, false, true, Qt::Key_Return, Qt::NoModifier, Д::СледующееПоле},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " key " << c.key);
        EXPECT_EQ(РешениеКлавиши(d, c.n, c.multiLine, c.locked, c.key, c.mods), c.expected);
    }
    EXPECT_EQ(КомпаньонПоля(d, dialog), companion);
    // The companion is looked up within the same instance: the dialog field of instance 3 gets the
    // button of instance 3, not of instance 1.
    EXPECT_EQ(КомпаньонПоля(d, НомерЭлемента(3, dialog)), НомерЭлемента(3, companion));
    EXPECT_EQ(КомпаньонПоля(d, plain), -1);
}

TEST(FieldEventRules, OptionBoxesByKeyAndGeneration) {
    using Д = ДействиеФлажка;
    EXPECT_EQ(РешениеФлажка("МПШиринаГраф", 2), Д::ШиринаГраф);
    EXPECT_EQ(РешениеФлажка("МПВсеФайлыОдинПуть", 8), Д::ОдинПуть);
    // Some boxes act only from a certain generation, so they are tried on both sides of it:
    // УУЭтоСмежник at 4 and 3, УУВыгрузитьУчасток at 5 and 4.
    EXPECT_EQ(РешениеФлажка("УУЭтоСмежник", 4), Д::ТипСмежника);
    EXPECT_EQ(РешениеФлажка("УУЭтоСмежник", 3), Д::Ничего);
    EXPECT_EQ(РешениеФлажка("УУВыгрузитьУчасток", 5), Д::Доступность);
    EXPECT_EQ(РешениеФлажка("УУВыгрузитьУчасток", 4), Д::Ничего);
    EXPECT_EQ(РешениеФлажка("ОУРеестрНомГрГал", 8), Д::Доступность);
    EXPECT_EQ(РешениеФлажка("ОУРеестрНомГрГал", 6), Д::Ничего);
    EXPECT_EQ(РешениеФлажка("КРЗаказчик", 8), Д::Ничего);
}

TEST(FieldEventRules, TheOneFolderOption) {
    const QString plans = "/opt/tessera/Планы";
    // The first argument is the state of the box; the second is false for a layout pass. A bare
    // plan name gets the default plans folder and stays as it is.
    ПравилоПапок ticked = ПравилоОдногоПути(true, true, "План 1", "", plans);
    EXPECT_EQ(ticked.папкаПлана, plans);
    EXPECT_EQ(ticked.имяПлана, QString("План 1"));
    // The two path fields swap roles: ticked, the common folder is editable and the separate one
    // locked; unticked, МППутьПлана is the locked one.
    EXPECT_TRUE(ticked.заблокированы.contains("МППутьФайлМП"));
    EXPECT_TRUE(ticked.разблокированы.contains("МППутьПлана"));
    // A full path is split: the folder part becomes the plan folder, and the name loses both
    // folder and extension.
    ticked = ПравилоОдногоПути(true, true, "/home/u/Объекты/Участок.vmr", "", plans);
    EXPECT_EQ(ticked.папкаПлана, QString("/home/u/Объекты"));
    EXPECT_EQ(ticked.имяПлана, QString("Участок"));
    // Unticking joins them again. A folder equal to the default one is left out, so Участок stays
    // bare, while /home/u gives /home/u/Участок.
    EXPECT_EQ(ПравилоОдногоПути(false, true, "Участок", plans, plans).имяПлана, QString("Участок"));
    EXPECT_EQ(ПравилоОдногоПути(false, true, "Участок", "/home/u", plans).имяПлана, QString("/home/u/Участок"));
    const ПравилоПапок layout = ПравилоОдногоПути(false, false, "Участок", "/home/u", plans);
    EXPECT_FALSE(layout.имяПлана) << "a layout never rewrites the plan name";
    EXPECT_TRUE(layout.заблокированы.contains("МППутьПлана"));
}

TEST(FieldEventRules, TheCoordinateSystemListsAndTheSeedOfAnOlderPlan) {
    FixtureDescriptions d;
    const int single = d.addField(0, "ИДСистемаКоординат", "Текст");
    const int table = d.addField(0, "ИДСистемыКоординат", "Таблица");
    PlanDocument plan;
    plan.createValue(single, "МСК-69");
    TextGrid* grid = plan.createGrid(table, 3, 3);
    // The grid is still empty here, so the single system serves both as the only list item and as
    // the text proposed for the first cell.
    СписокСистемКоординат list = СистемыКоординат(plan, d, 4);
    EXPECT_EQ(list.пункты, QStringList{"МСК-69"});
    EXPECT_EQ(list.перваяЯчейка, QString("МСК-69"));
    // With a filled first cell no seed is proposed any more. The dash in the next row counts as no
    // value and adds no item.
    grid->setText(1, 1, "МСК-50");
    grid->setText(2, 1, "-");
    list = СистемыКоординат(plan, d, 8);
    EXPECT_EQ(list.пункты, QStringList{"МСК-50"}) << "above generation 4 no single system";
    EXPECT_FALSE(list.перваяЯчейка);
    // At generation 4 the single system comes first, followed by those of the grid.
    EXPECT_EQ(СистемыКоординат(plan, d, 4).пункты, (QStringList{"МСК-69", "МСК-50"}));
}
