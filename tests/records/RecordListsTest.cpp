#include <gtest/gtest.h>

#include "app/ComboState.h"
#include "records/RecordLists.h"

namespace {

TEST(RecordLists, EntriesByGeneration) {
    struct Case {
        int list;
        int version;
        int entries;
    };
    const Case cases[] = {{2, 2, 11}, {2, 3, 14}, {2, 8, 14}, {3, 2, 21}, {3, 6, 40}, {4, 3, 19},
                          {4, 2, 16}, {4, 8, 16}, {0, 8, 2},  {1, 8, 3},  {5, 8, 2},  {8, 8, 0},
                          {176, 8, 0}, {178, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("list %1 generation %2").arg(c.list).arg(c.version).toStdString());
        СостояниеКомбо combo;
        combo.текст = "old";
        ЗаполнитьСписок(combo, c.list, false, 0, c.version);
        EXPECT_EQ(combo.число(), c.entries);
        EXPECT_EQ(ЧислоПунктовСписка(c.list, c.version), c.entries);
        EXPECT_TRUE(combo.текст.isEmpty());
        EXPECT_EQ(combo.выбранный, -1);
    }
}

TEST(RecordLists, CodesOfEntries) {
    СостояниеКомбо combo;
    ЗаполнитьСписок(combo, 5, false, 0, 8);
    EXPECT_EQ(combo.пункты[0].текст, "Мужской");
    EXPECT_EQ(combo.пункты[0].код, 1);
    ЗаполнитьСписок(combo, 7, false, 0, 8);
    EXPECT_EQ(combo.пункты[1].текст, "Не в браке");
    EXPECT_EQ(combo.пункты[1].код, 0);
    ЗаполнитьСписок(combo, 2, false, 0, 8);
    EXPECT_EQ(combo.пункты[13].текст, "Иные ограничения (обременения) прав");
    EXPECT_EQ(combo.пункты[13].код, 13);
    ЗаполнитьСписок(combo, 6, true, 0, 8);
    EXPECT_EQ(combo.число(), 16);
}

TEST(RecordLists, RegistryCodes) {
    struct Case {
        int row, kind, position, version;
        QString code;
    };
    const Case cases[] = {
        {0, 2, 11, 8, "022010000000"}, {0, 5, 10, 8, "022009000000"}, {0, 2, 10, 2, "022099000000"},
        {0, 2, 13, 8, "022099000000"}, {13, 6, 0, 8, "809000000039"}, {13, 3, 0, 2, "009001000000"},
        {13, 7, 18, 3, "007004004000"}, {13, 7, 5, 8, "007001001004"}, {13, 4, 5, 2, "007001001004"},
        {13, 3, 39, 8, "809000000099"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(КодСписка(c.row, c.kind, c.position, c.version).value_or("none"), c.code);
    }
    EXPECT_FALSE(КодСписка(0, 2, 13, 2));
    EXPECT_FALSE(КодСписка(0, 2, -1, 8));
    EXPECT_FALSE(КодСписка(13, 2, 0, 8));
    EXPECT_FALSE(КодСписка(5, 3, 0, 8));
}

СостояниеКомбо encumbranceKinds() {
    СостояниеКомбо combo;
    ЗаполнитьСписок(combo, 2, false, 0, 8);
    return combo;
}

TEST(ComboState, CompletesLowerCaseFromSecondPass) {
    СостояниеКомбо combo = encumbranceKinds();
    combo.текст = "а";
    EXPECT_TRUE(АвтоподборКомбо(combo));
    EXPECT_EQ(combo.текст, "Арест");
    EXPECT_EQ(combo.выбранный, 3);
    EXPECT_EQ(combo.выделенныйТекст(), "рест");
}

TEST(ComboState, ExactTextCompletesAndConfirmsFirstEntry) {
    СостояниеКомбо combo = encumbranceKinds();
    combo.текст = "Ипотека";
    EXPECT_TRUE(АвтоподборКомбо(combo));
    EXPECT_EQ(combo.выбранный, 8);
    EXPECT_EQ(combo.началоВыделения, 7);
    EXPECT_EQ(combo.длинаВыделения, 0);
    EXPECT_TRUE(ПодтвердитьКомбо(combo, 0));
    EXPECT_EQ(combo.выбранный, 8);
}

TEST(ComboState, ConfirmEmptiesTextNotInList) {
    СостояниеКомбо combo = encumbranceKinds();
    combo.текст = "ипотека";
    EXPECT_FALSE(ПодтвердитьКомбо(combo, 8));
    EXPECT_EQ(combo.текст, "ипотека");
    EXPECT_FALSE(ПодтвердитьКомбо(combo, 0));
    EXPECT_TRUE(combo.текст.isEmpty());
}

TEST(ComboState, WideningSelection) {
    СостояниеКомбо combo = encumbranceKinds();
    combo.текст = "Ар";
    АвтоподборКомбо(combo);
    EXPECT_EQ(combo.выделенныйТекст(), "ест");
    ВозвратКомбо(combo);
    EXPECT_EQ(combo.началоВыделения, 1);
    EXPECT_EQ(combo.выделенныйТекст(), "рест");
    // The caret inside the text, nothing selected: the character before it.
    combo.началоВыделения = 3;
    combo.длинаВыделения = 0;
    ВозвратКомбо(combo);
    EXPECT_EQ(combo.выделенныйТекст(), "е");
    // At the first character nothing changes.
    combo.началоВыделения = 0;
    combo.длинаВыделения = 2;
    ВозвратКомбо(combo);
    EXPECT_EQ(combo.началоВыделения, 0);
    EXPECT_EQ(combo.длинаВыделения, 2);
    // An empty combo stays empty.
    СостояниеКомбо empty;
    EXPECT_FALSE(АвтоподборКомбо(empty));
    ВозвратКомбо(empty);
    EXPECT_FALSE(ПодтвердитьКомбо(empty, 0));
    EXPECT_TRUE(empty.текст.isEmpty());
}

}  // namespace
