/*
 * Checks the dialog model that picks where copied coordinates go: which entries a plan offers,
 * which one is preselected, how the style boxes and combos react, and what is stored on
 * confirmation. Tests load a choice from a fake plan, select an entry and call OK, then read the
 * result through free functions such as выборРастра() and параметрыКопирования(). That state
 * outlives the choice object, so a second choice opened in the same test shows what was
 * remembered. Plan contents and stored parameters are therefore set before the choice is opened.
 */
#include <gtest/gtest.h>

#include "import/CoordinateCopyChoice.h"

#include "drawing/StyleCommands.h"
#include "geometry/CopyFixtures.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"

namespace {

// Gives each test a filled plan and a reset stored choice, because selections and styles live
// outside the objects under test. Tests go through open(), which expects loading to succeed; the
// plan with nothing to copy is tested without this fixture.
class CoordinateCopyChoice : public testing::Test {
protected:
    void SetUp() override {
        СброситьВыборКопирования();
        ЗаполнитьПланДляКопирования(plan);
    }
    QStringList captions(const ВыборКопированияКоординат& choice) const {
        QStringList list;
        for (const auto& e : choice.Список())
            list << e.Заголовок;
        return list;
    }
    std::unique_ptr<ВыборКопированияКоординат> open(bool fromGr) {
        auto choice = std::make_unique<ВыборКопированияКоординат>(plan, fromGr);
        EXPECT_TRUE(choice->Загрузить(asker, status));
        return choice;
    }

    FakePlan plan;
    ScriptedPrompter asker;
    RecordingStatusSink status;
    // Not used by name: it is held for its lifetime, which begins before SetUp and ends after the
    // test body.
    TemporarySettings settings;
};

TEST_F(CoordinateCopyChoice, EveryInstanceWithDataIsAnEntryAndTheChoiceIsRemembered) {
    auto choice = open(false);
    // The order matters, as the tests select by position: 1 is instance 3 of the first table, 5
    // the graphic sections, 6 all sections.
    EXPECT_EQ(captions(*choice), (QStringList{"Образуемые участки", "Образуемые участки (3)", "Чертеж участков",
                                              "Текстовые разделы - участки", "Текстовые разделы - части",
                                              "Графические разделы", "Все разделы"}));
    EXPECT_EQ(choice->Выбранный(), 0);
    EXPECT_EQ(choice->Высота(), 2370);
    EXPECT_EQ(choice->ВсеТаблицы, Флажок::Снят);
    choice->Выбрать(1);
    choice->OK();
    EXPECT_TRUE(choice->Подтвержден());
    EXPECT_EQ(выборРастра().КодРастра, "ОУТочкиЗемУч");
    EXPECT_EQ(выборРастра().НомерРастра, 3);
    // A text target writes no styles.
    EXPECT_EQ(стилиТочекПоУмолчанию().ЗнакТочкиПоУмолчанию, "окружн.");
    EXPECT_EQ(open(false)->Выбранный(), 1);

    // Going back to the entry without a suffix must overwrite the stored 3 with 1, or the next
    // choice would preselect instance 3 again.
    auto first = open(false);
    first->Выбрать(0);
    first->OK();
    EXPECT_EQ(выборРастра().НомерРастра, 1);
    EXPECT_EQ(open(false)->Выбранный(), 0);
}

TEST_F(CoordinateCopyChoice, GroupEntriesGreyTheBoxesWhichCountAsTicked) {
    auto choice = open(true);
    EXPECT_EQ(choice->Высота(), 5055);
    choice->Выбрать(5);  // "Графические разделы"
    EXPECT_EQ(choice->ВсеТаблицы, Флажок::Серый);
    EXPECT_EQ(choice->ВсеЭкземпляры, Флажок::Серый);
    EXPECT_EQ(choice->ПодписьТипов(), ВыборКопированияКоординат::ИзИсходной);
    choice->Выбрать(0);
    EXPECT_EQ(choice->ВсеТаблицы, Флажок::Серый) << "a single table again leaves them greyed";
    EXPECT_EQ(choice->ПодписьТипов(), ВыборКопированияКоординат::ПоПриказу);
    choice->Выбрать(5);
    // A number planted to show that a group entry stores only its code: after OK the code is "-3"
    // and the 7 is still there.
    выборРастра().НомерРастра = 7;
    choice->OK();
    EXPECT_EQ(выборРастра().КодРастра, "-3");
    EXPECT_EQ(выборРастра().НомерРастра, 7);
    // Grey is neither ticked nor cleared, yet it is saved as true for both boxes.
    EXPECT_EQ(ИстинаИзТекста(параметрыКопирования().КопироватьВсеТаблицы), true);
    EXPECT_EQ(ИстинаИзТекста(параметрыКопирования().КопироватьВсеЭкземпляры), true);
    EXPECT_EQ(open(true)->Выбранный(), 5);
}

TEST_F(CoordinateCopyChoice, RefinedSetsInGeneration4) {
    plan.версия = 4;
    plan.addTab("УточняемыеУчастки", 1);
    plan.addTable(1, "УУТочки", {{"1", "", "1", "1", "2", "2"}});
    auto choice = open(false);
    const QStringList list = captions(*choice);
    const qsizetype refined = list.indexOf("Уточняемые участки - уточненные");
    ASSERT_GE(refined, 0);
    EXPECT_EQ(list[refined - 1], "Уточняемые участки - существующие");
    choice->Выбрать(static_cast<int>(refined));
    choice->OK();
    // Both sets come from the one table УУТочки; the refined one is told apart by the У appended
    // to the stored code.
    EXPECT_EQ(выборРастра().КодРастра, "УУТочкиУ");
}

TEST_F(CoordinateCopyChoice, TypeBoxesLockTheCombosOnTheOrderStyles) {
    // Set before opening, since the choice takes its type boxes from the stored parameters.
    параметрыКопирования().ТипыНовыхИзИсходной = true;
    auto choice = open(true);
    EXPECT_TRUE(choice->Тип(1));
    EXPECT_EQ(choice->Комбо(4).Текст, "окружн. зал.");
    EXPECT_EQ(choice->Комбо(7).Текст, "красный");
    EXPECT_FALSE(choice->Комбо(7).Доступен);
    EXPECT_TRUE(choice->Комбо(0).Доступен);
    choice->Выбрать(6);  // "Все разделы": the combos open again
    EXPECT_TRUE(choice->Комбо(7).Доступен);
    // With all sections selected, ticking a type leaves its combo open, but OK still saves the
    // tick.
    choice->УстановитьТип(0, true);
    EXPECT_TRUE(choice->Комбо(0).Доступен);
    choice->OK();
    EXPECT_EQ(стилиТочекПоУмолчанию().ЦветНовойЛинии, "красный");
    EXPECT_TRUE(параметрыКопирования().ТипыСуществующихИзИсходной);
}

TEST_F(CoordinateCopyChoice, ColourChooserAndLineWidth) {
    auto choice = open(true);
    // The last item of the list is a command that asks for a value, not a value itself.
    const int palette = static_cast<int>(choice->Комбо(1).Элементы.size()) - 1;
    choice->ФокусКомбо(1);
    choice->ЩелчокКомбо(1, palette, [](const QString&) { return QString("255"); });
    EXPECT_EQ(choice->Комбо(1).Текст, "255");
    choice->ЩелчокКомбо(1, palette, [](const QString&) { return std::nullopt; });
    EXPECT_EQ(choice->Комбо(1).Текст, "255") << "a cancelled chooser restores the colour chosen before";

    // This index is reused for combo 6 below, so both width lists must keep the command at the
    // same position.
    const int other = static_cast<int>(choice->Комбо(2).Элементы.size()) - 1;
    asker.type("0,5");
    choice->ЩелчокКомбо(2, other, {});
    EXPECT_EQ(choice->Комбо(2).Текст, "0,5");
    EXPECT_EQ(ТолщинаЛинии(), "0,5");
    // A cancelled prompt restores the type chosen before: the command's own text is no style.
    choice->ФокусКомбо(6);
    const QString прежний = choice->Комбо(6).Текст;
    // Text and index are compared separately, as restoring one alone would leave the combo showing
    // one item and pointing at another.
    const int прежнийИндекс = choice->Комбо(6).Индекс;
    asker.type(std::nullopt);
    choice->ЩелчокКомбо(6, other, {});
    EXPECT_EQ(choice->Комбо(6).Текст, прежний);
    EXPECT_EQ(choice->Комбо(6).Индекс, прежнийИндекс);
    EXPECT_NE(choice->Комбо(6).Текст, "другая...");
    EXPECT_EQ(ТолщинаЛинии(), "0,5") << "a cancelled prompt keeps the width";
    choice->OK();
    EXPECT_NE(стилиТочекПоУмолчанию().СтильНовойЛинии, "другая...");
}

TEST_F(CoordinateCopyChoice, ANumberLeftByTheRasterDialogPreselectsByItemData) {
    // The stored code alone decides the preselection; one that matches no entry, numeric or not,
    // falls back to the first.
    выборРастра().КодРастра = "15";  // the row of "Чертеж участков" in generation 8
    EXPECT_EQ(open(false)->Выбранный(), 2);
    выборРастра().КодРастра = "2";  // a row without an entry
    EXPECT_EQ(open(false)->Выбранный(), 0);
    выборРастра().КодРастра = "-4";
    EXPECT_EQ(open(false)->Выбранный(), 6);
    выборРастра().КодРастра = "ЧужойКлюч";
    EXPECT_EQ(open(false)->Выбранный(), 0);
}

// A table without points offers nothing to choose: loading returns false, with one message and a
// status text, and the choice stays unconfirmed.
TEST(CoordinateCopyChoiceEmpty, APlanWithoutPointsSaysSo) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTable(1, "ОУТочкиЗемУч", {{}});
    ScriptedPrompter asker;
    RecordingStatusSink status;
    ВыборКопированияКоординат choice(plan, false);
    EXPECT_FALSE(choice.Загрузить(asker, status));
    EXPECT_EQ(asker.texts(), QStringList{"В текстовых и графических разделах не найдены координаты для переноса!"});
    EXPECT_EQ(status.currentStatus(), "Перенос координат не выполнен.");
    EXPECT_FALSE(choice.Подтвержден());
}

}  // namespace
