#include <gtest/gtest.h>

#include "editor/AutoSave.h"
#include "editor/EditButton.h"
#include "plan/ElementNumber.h"
#include "support/FixtureDescriptions.h"

namespace {

using Вид = ДействиеКнопкиРедактировать::Вид;

// A section with an ordinary field, an address pair (visible field of kind "Исправить"
// with its stored value next, mode "1") and a last field.
struct Fields {
    FixtureDescriptions d;
    int plain, visible, stored, last;
    Fields() {
        plain = d.addField(0, "Обычное", "Текст");
        visible = d.addField(0, "Адрес", "Исправить");
        stored = d.addField(0, "АдресXML", "Текст");
        d.field(stored).mode = "1";
        last = d.addField(0, "Последнее", "Исправить");
    }
};

}  // namespace

TEST(EditButton, ChoosesTheBrowseOfAPairTheEditDispatchOrNothing) {
    Fields f;
    const struct {
        int element;
        ДействиеКнопкиРедактировать expected;
    } cases[] = {
        {-1, {Вид::Ничего, -1}},
        {f.plain, {Вид::Редактирование, f.plain}},
        {f.visible, {Вид::ОбзорПоля, f.visible}},
        // On the stored value: the browse of the visible field before it.
        {f.stored, {Вид::ОбзорПредыдущего, f.visible}},
        // The last record has no next one to hold its value.
        {f.last, {Вид::Редактирование, f.last}},
        // Instance 31 and later: their own elements, not those of the first thirty.
        {НомерЭлемента(31, f.visible), {Вид::ОбзорПоля, НомерЭлемента(31, f.visible)}},
        {НомерЭлемента(31, f.stored), {Вид::ОбзорПредыдущего, НомерЭлемента(31, f.visible)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(РешитьКнопкуРедактировать(f.d, c.element), c.expected);
    }
}

TEST(AutoSave, SavesAChangedPlanEveryIntervalNeverWhileBusy) {
    АвтоСохранение autoSave;
    EXPECT_FALSE(autoSave.минутаПрошла(2, true, false));
    EXPECT_TRUE(autoSave.минутаПрошла(2, true, false));
    // Unchanged: nothing to save; the next change is saved at the next minute.
    EXPECT_FALSE(autoSave.минутаПрошла(2, false, false));
    EXPECT_FALSE(autoSave.минутаПрошла(2, false, false));
    EXPECT_TRUE(autoSave.минутаПрошла(2, true, false));
    // A dialog or a cell editor open: the save waits for the first free minute.
    autoSave.минутаПрошла(2, true, false);
    EXPECT_FALSE(autoSave.минутаПрошла(2, true, true));
    EXPECT_TRUE(autoSave.минутаПрошла(2, true, false));
    // 0: never, and the count starts again.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(autoSave.минутаПрошла(0, true, false));
    EXPECT_EQ(autoSave.минут(), 0);
}
