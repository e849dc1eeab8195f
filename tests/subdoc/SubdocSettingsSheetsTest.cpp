/*
 * Checks how one sheet of settings travels between a window's values and SettingsStore. Saving and
 * loading both walk the fields from a first key to a last key. Plain fields go to the store one by
 * one, while tables are gathered into a single text for the caller. The store is shared by the
 * cases, so they remove or overwrite the keys they depend on.
 */
#include "SubdocKit.h"

#include "plan/SettingsSheets.h"
#include "platform/SettingsStore.h"
#include "subdoc/SubdocSettingsSheets.h"
#include "support/QtPrinters.h"

namespace {

// The id serves as the caption too. The fifth cell is the field kind, which decides how saving and
// loading treat the value.
QStringList запись(const QString& id, const QString& kind = "Текст") { return {"", id, id, "", kind, "1"}; }

// A sheet of the kind "Лист": a text, a tick, a date, the plan folder, a password, a table, a last text.
struct Sheet {
    std::unique_ptr<ОписаниеПоддокумента> d;
    ЗначенияПоддокумента v;
    QString tables;  // what СохранитьЛист collects
    // The order of the records is the order of the run, so "A" to "C" covers exactly A, B and C.
    // Moving a record changes what the range tests expect.
    Sheet() {
        d = ОписаниеИзЗаписей("Лист",
                              {запись("A"), запись("B", "ГалочкаНет"), запись("C", "ТекстДата"), запись("МППутьПлана", "Обзор"),
                               запись("Пароль", "Пароль"), запись("T", "Таблица"), запись("Z")},
                              {{"", "T", "T1", "T1", "50"}, {"", "T", "T2", "T2", "50"}});
        v = ЗначенияПоддокумента::дляОписания(*d);
    }
};

TEST(SubdocSettingsSheets, SaveStoresTheFieldsAndCollectsTheTables) {
    Sheet s;
    set(s.v, *s.d, "A", "текст");
    set(s.v, *s.d, "B", "1");
    set(s.v, *s.d, "МППутьПлана", "/home/планы");
    set(s.v, *s.d, "Пароль", "тайна");
    TextGrid& g = gridOf(s.v, *s.d, "T");
    // Row 0 and column 0 are not data, so a 3 by 3 grid holds two rows of two values.
    g.resize(3, 3);
    g.setText(1, 1, "a");
    g.setText(1, 2, "b");
    g.setText(2, 1, "c");
    g.setText(2, 2, "d");
    s.tables.clear();
    СохранитьЛист(*s.d, s.v, "Лист", "A", "-1", s.tables);
    EXPECT_EQ(SettingsStore::value("Settings", "A"), "текст");
    EXPECT_EQ(SettingsStore::value("Settings", "B"), "1");
    EXPECT_TRUE(SettingsStore::contains("Settings", "C"));  // empty texts are stored too
    // The plan folder, the password and the table are passed over though they lie inside the run;
    // the table goes to s.tables instead.
    EXPECT_FALSE(SettingsStore::contains("Settings", "МППутьПлана"));
    EXPECT_FALSE(SettingsStore::contains("Settings", "Пароль"));
    EXPECT_FALSE(SettingsStore::contains("Settings", "T"));
    // The table's id stands between a bar and a line break, then come the rows, parted by an
    // asterisk. Each value has // before it, so the row a, b reads //a//b.
    EXPECT_EQ(s.tables, "\r\n|T\r\n//a//b*//c//d");

    // An empty table adds nothing; another kind code stores nothing.
    s.tables.clear();
    // One data row remains with both cells blank, which counts as an empty table.
    g.resize(2, 3);
    g.setText(1, 1, "");
    g.setText(1, 2, "");
    СохранитьЛист(*s.d, s.v, "Лист", "A", "-1", s.tables);
    EXPECT_EQ(s.tables, "");
    // The first save ran to the end and stored Z, so the key must go before its absence can prove
    // anything.
    SettingsStore::remove("Settings", "Z");
    СохранитьЛист(*s.d, s.v, "Другой", "A", "-1", s.tables);
    EXPECT_FALSE(SettingsStore::contains("Settings", "Z"));
}

// "-1" runs to the end of the sheet, and equal keys store a single field. A last key that isn't in
// the sheet stores nothing at all, not even the first field.
TEST(SubdocSettingsSheets, TheLastKeyEndsTheRun) {
    struct Case {
        const char* first;
        const char* last;
        QStringList stored;
    };
    for (const Case& c : {Case{"B", "B", {"B"}}, Case{"A", "C", {"A", "B", "C"}}, Case{"C", "-1", {"C", "Z"}},
                          Case{"A", "Нет", {}}}) {
        SCOPED_TRACE(c.last);
        // Keys left by an earlier case or test would be counted as stored by this one.
        for (const QString& key : SettingsStore::keys("Settings"))
            SettingsStore::remove("Settings", key);
        Sheet s;
        СохранитьЛист(*s.d, s.v, "Лист", c.first, c.last, s.tables);
        QStringList keys = SettingsStore::keys("Settings");
        keys.sort();
        EXPECT_EQ(keys, c.stored);
    }
}

TEST(SubdocSettingsSheets, LoadPutsBackWhatTheFieldsCanTake) {
    SettingsStore::setValue("Settings", "A", "сохранено");
    SettingsStore::setValue("Settings", "B", "да");  // not a tick: skipped
    // It has the shape of a date, but February has no such day.
    SettingsStore::setValue("Settings", "C", "31.02.2020");  // not a date: skipped
    SettingsStore::setValue("Settings", "МППутьПлана", "/чужой");
    SettingsStore::setValue("Settings", "Пароль", "старое");
    SettingsStore::setValue("Settings", "Z", "");
    // B and Z get values of their own before loading, so that a skipped entry can be told from one
    // that cleared the field.
    Sheet s;
    set(s.v, *s.d, "B", "0");
    set(s.v, *s.d, "Z", "своё");
    ЗагрузитьЛист(*s.d, s.v, "Лист", "A", "-1");
    EXPECT_EQ(s.v.значение(idOf(*s.d, "A")), "сохранено");
    EXPECT_EQ(s.v.значение(idOf(*s.d, "B")), "0");
    EXPECT_EQ(s.v.значение(idOf(*s.d, "C")), "");
    EXPECT_EQ(s.v.значение(idOf(*s.d, "МППутьПлана")), "");
    EXPECT_EQ(s.v.значение(idOf(*s.d, "Пароль")), "");
    EXPECT_EQ(s.v.значение(idOf(*s.d, "Z")), "своё");  // an empty stored value keeps the field

    // A run ends at the last key; an unknown last key loads to the end.
    SettingsStore::setValue("Settings", "C", "01.02.2020");
    SettingsStore::setValue("Settings", "Z", "из настроек");
    // A new sheet, because s already holds loaded values that would hide a wrong range.
    Sheet t;
    ЗагрузитьЛист(*t.d, t.v, "Лист", "B", "B");
    EXPECT_EQ(t.v.значение(idOf(*t.d, "A")), "");
    EXPECT_EQ(t.v.значение(idOf(*t.d, "C")), "");
    // Here loading differs from saving: with the same unknown last key, saving stores nothing.
    ЗагрузитьЛист(*t.d, t.v, "Лист", "B", "Нет");
    EXPECT_EQ(t.v.значение(idOf(*t.d, "C")), "01.02.2020");
    EXPECT_EQ(t.v.значение(idOf(*t.d, "Z")), "из настроек");
}

}  // namespace
