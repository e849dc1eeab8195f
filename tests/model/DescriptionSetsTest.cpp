/*
 * Checks the stored field and column descriptions of sets 1 to 5 against key lists and counts read
 * from test data, and against rules the records must keep among themselves. The descriptions and
 * expectations are loaded once for the suite, then the tests run for one set number at a time
 * through fields() and columns(). Both are groups of parallel string lists, so one index addresses
 * the same record in all of them. Set 5 is the reference for key order and kinds, and the other
 * sets are compared with it through their listed differences.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "ExpectedDescriptions.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/DescriptionText.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"

namespace {

// The test parameter is the set number. Expectations are looked up with at(), which throws for a
// set the data files do not define instead of quietly comparing against an empty one.
class DescriptionSets : public ::testing::TestWithParam<int> {
protected:
    // Runs once before the first test of the suite. What it loads is shared by all the tests,
    // which only read it, so they can run in any order.
    static void SetUpTestSuite() {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
        s_fields = expected::fieldSets();
        s_columns = expected::columnSets();
    }

    int set() const { return GetParam(); }
    const ОписанияЗакладок& fields() const { return ХранимыеЗакладки(set()); }
    const ОписанияГраф& columns() const { return ХранимыеГрафы(set()); }

    // Keyed records of one section, in record order.
    QStringList keysOf(const ОписанияЗакладок& f, const QString& section) const {
        // Records without a key are skipped, so the list can be shorter than the number of records
        // in the section.
        QStringList keys;
        for (int d = 0; d < f.size(); ++d)
            if (f.ЗаклРаздел.at(d) == section && !f.ЗаклИмя.at(d).isEmpty())
                keys << f.ЗаклИмя.at(d);
        return keys;
    }

    // Takes the first record with the key. An absent key gives a null string, which compares equal
    // to an empty kind, so callers that care must check for the key themselves.
    QString kindOf(const ОписанияЗакладок& f, const QString& key) const {
        const qsizetype d = f.ЗаклИмя.indexOf(key);
        return d < 0 ? QString() : f.ЗаклВид.at(d);
    }

    // Table key -> column keys in record order.
    QMap<QString, QStringList> tablesOf(const ОписанияГраф& g) const {
        // The map sorts tables by key, while the columns inside a table keep record order. A table
        // split into two runs would be merged here without notice;
        // TablesAreContiguousAndBelongToTableFields catches that case.
        QMap<QString, QStringList> tables;
        for (int c = 0; c < g.size(); ++c)
            tables[g.ГрафТаблица.at(c)] << g.ГрафИмя.at(c);
        return tables;
    }

    static inline std::map<int, expected::FieldSet> s_fields;
    static inline std::map<int, expected::ColumnSet> s_columns;
};

// A data file that cannot be opened yields an empty map, so this test points to the file to look
// at while the other tests fail on their lookups.
TEST_P(DescriptionSets, ExpectationsWereRead) {
    ASSERT_EQ(s_fields.size(), 5u) << "tests/data/model/field_keys.txt";
    ASSERT_EQ(s_columns.size(), 5u) << "tests/data/model/column_keys.txt";
    EXPECT_EQ(s_fields.at(5).sections.size(), size_t(ЧислоРазделов));
}

// The two counts differ by the records that have no key, so both are needed to notice a lost or
// added separator.
TEST_P(DescriptionSets, FieldRecordAndKeyCounts) {
    const expected::FieldSet& e = s_fields.at(set());
    EXPECT_EQ(fields().size(), e.records);
    int keyed = 0;
    for (const QString& key : fields().ЗаклИмя)
        keyed += key.isEmpty() ? 0 : 1;
    EXPECT_EQ(keyed, e.keys);
}

// Splits the section's keys into those shared with set 5 and the set's own, then compares each
// group in order. With keys A B C in set 5, B listed as missing and X as own, an actual A X C
// gives shared A C and own X. Where X stands among the shared keys is not checked.
TEST_P(DescriptionSets, FieldKeysOfEverySectionInRecordOrder) {
    const auto& set5 = s_fields.at(5);
    const expected::FieldSet& e = s_fields.at(set());
    for (const expected::SectionKeys& section : set5.sections) {
        SCOPED_TRACE(section.section.toStdString());
        const QStringList actual = keysOf(fields(), section.section);
        // The reference set has no differences to apply, so its keys must match exactly, and its
        // record count includes the records without a key.
        if (set() == 5) {
            EXPECT_EQ(actual, section.keys);
            EXPECT_EQ(fields().ЗаклРаздел.count(section.section), section.records);
            continue;
        }
        // A section without listed differences gives two empty lists here and must then hold
        // exactly the keys of set 5.
        const QStringList only = e.only.value(section.section);
        const QStringList missing = e.missing.value(section.section);
        QStringList shared;
        for (const QString& key : section.keys)
            if (!missing.contains(key))
                shared << key;
        // Keys of set 5 the set keeps stand in set 5's order, the set's own keys in theirs.
        QStringList actualShared, actualOnly;
        // Each key goes to exactly one list, so an unlisted extra key lands in actualShared and
        // breaks the comparison there.
        for (const QString& key : actual)
            (only.contains(key) ? actualOnly : actualShared) << key;
        if (set() == 1 && section.section == QStringLiteral("УточняемыеУчастки")) {
            // In set 1 the single-land-use field stands after the boundary tables: the records
            // from УУЭтоСмежник through УУВходящийВЕЗП are forty.
            const qsizetype from = fields().ЗаклИмя.indexOf(QStringLiteral("УУЭтоСмежник"));
            // If either key were absent, indexOf would return -1 and the distance would not come
            // out as forty, unless the other index happened to make up for it.
            const qsizetype to = fields().ЗаклИмя.indexOf(QStringLiteral("УУВходящийВЕЗП"));
            EXPECT_EQ(to - from + 1, 40);
            // Taken out of both lists because its place differs from set 5. The distance check
            // above stands in for the order check.
            actualShared.removeAll(QStringLiteral("УУВходящийВЕЗП"));
            shared.removeAll(QStringLiteral("УУВходящийВЕЗП"));
        }
        EXPECT_EQ(actualShared, shared);
        EXPECT_EQ(actualOnly, only);
    }
}

// A listed key must have the listed kind, and that kind must really differ from set 5, so an entry
// that has become pointless fails too. A key that is neither listed nor present in set 5 is not
// checked here.
TEST_P(DescriptionSets, FieldKindsFollowSetFiveButForTheListedOnes) {
    const ОписанияЗакладок& set5 = ХранимыеЗакладки(5);
    const expected::FieldSet& e = s_fields.at(set());
    for (int d = 0; d < fields().size(); ++d) {
        const QString& key = fields().ЗаклИмя.at(d);
        if (key.isEmpty())
            continue;
        SCOPED_TRACE(key.toStdString());
        if (e.otherKind.contains(key)) {
            EXPECT_EQ(fields().ЗаклВид.at(d), e.otherKind.value(key));
            EXPECT_NE(kindOf(set5, key), e.otherKind.value(key));
        } else if (set5.ЗаклИмя.contains(key)) {
            EXPECT_EQ(fields().ЗаклВид.at(d), kindOf(set5, key));
        }
    }
}

// Ties three lists together: the kind must be one of the known words, the size must agree with
// whether the kind is hidden, and a record without a key can only be a separator.
TEST_P(DescriptionSets, EveryFieldHasAKnownKindAndAFittingSize) {
    static const QStringList kinds = {"Текст", "ТекстН", "ТекстДата", "Обзор", "Шрифт", "Цвет",
                                      "Исправить", "Комбо", "Дата", "ГалочкаДа", "ГалочкаНет", "Таблица",
                                      "ТаблицаН", "Разделитель", "Надпись", "Расчет"};
    for (int d = 0; d < fields().size(); ++d) {
        SCOPED_TRACE(d);
        const QString& kind = fields().ЗаклВид.at(d);
        EXPECT_TRUE(kinds.contains(kind)) << kind.toStdString();
        const bool hidden = kind == "ТекстН" || kind == "ТаблицаН" || kind == "Расчет";
        // Works in both directions: a hidden kind must have size "0", and a kind that is not
        // hidden must have some other size.
        EXPECT_EQ(fields().ЗаклРазмер.at(d) == "0", hidden) << fields().ЗаклИмя.at(d).toStdString();
        if (fields().ЗаклИмя.at(d).isEmpty()) {
            EXPECT_EQ(kind, "Разделитель");
        }
    }
}

// A field of the compound kind must be followed directly by a text field in mode "1" whose
// reference entry holds the compound's key. That entry is what links the two, so inserting a
// record between them breaks the pair. The key ТЛСведИн is exempt.
TEST_P(DescriptionSets, CompoundFieldsAreFollowedByTheirDisplayField) {
    for (int d = 0; d < fields().size(); ++d) {
        if (fields().ЗаклВид.at(d) != "Исправить" || fields().ЗаклИмя.at(d) == "ТЛСведИн")
            continue;
        SCOPED_TRACE(fields().ЗаклИмя.at(d).toStdString());
        // Stops the test before d + 1 is used as an index when the compound field is the last
        // record.
        ASSERT_LT(d + 1, fields().size());
        EXPECT_EQ(fields().ЗаклВид.at(d + 1), "Текст");
        EXPECT_EQ(fields().ЗаклРежим.at(d + 1), "1");
        EXPECT_EQ(fields().ЗаклСправочник.at(d + 1), fields().ЗаклИмя.at(d));
    }
}

// The data file states the number of tables as well as building the list of them, so a mistake in
// its own directives shows up here alongside one in the descriptions.
TEST_P(DescriptionSets, ColumnTablesAndTheirKeysInGridOrder) {
    const expected::ColumnSet& e = s_columns.at(set());
    EXPECT_EQ(columns().size(), e.records);
    const QMap<QString, QStringList> actual = tablesOf(columns());
    EXPECT_EQ(actual.size(), e.tables);
    // Both maps sort by key, so this compares which tables exist, not the order in which their
    // records stand.
    EXPECT_EQ(QStringList(actual.keys()), QStringList(e.tables_.keys()));
    for (auto it = e.tables_.cbegin(); it != e.tables_.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(actual.value(it.key()), it.value().columns);
        // Only the first record's section is compared; that the remaining records agree follows
        // from the check against the table field in the next test.
        const qsizetype first = columns().ГрафТаблица.indexOf(it.key());
        ASSERT_GE(first, 0);
        EXPECT_EQ(columns().ГрафРаздел.at(first), it.value().section);
    }
}

// Invariant 1: the records of one table stand together; invariant 2: table fields and
// column tables are the same keys, and a column's section is its table field's section.
TEST_P(DescriptionSets, TablesAreContiguousAndBelongToTableFields) {
    // A table is entered in seen whenever the key changes from one record to the next. For the
    // keys A A B A, the fourth record is a change to a key already seen, so A is reported as
    // split.
    QStringList seen;
    for (int c = 0; c < columns().size(); ++c) {
        const QString& table = columns().ГрафТаблица.at(c);
        if (c == 0 || columns().ГрафТаблица.at(c - 1) != table) {
            EXPECT_FALSE(seen.contains(table)) << table.toStdString() << " is split";
            seen << table;
        }
        const qsizetype d = fields().ЗаклИмя.indexOf(table);
        ASSERT_GE(d, 0) << table.toStdString();
        EXPECT_TRUE(fields().ЗаклВид.at(d) == "Таблица" || fields().ЗаклВид.at(d) == "ТаблицаН");
        EXPECT_EQ(columns().ГрафРаздел.at(c), fields().ЗаклРаздел.at(d));
    }
    // The reverse direction: the loop above shows that column tables have a field, this one that
    // table fields have columns.
    for (int d = 0; d < fields().size(); ++d)
        if (fields().ЗаклВид.at(d) == "Таблица" || fields().ЗаклВид.at(d) == "ТаблицаН") {
            EXPECT_TRUE(seen.contains(fields().ЗаклИмя.at(d))) << fields().ЗаклИмя.at(d).toStdString();
        }
}

// Column keys that differ only in case count as duplicates, while the comparison with the field
// keys is case sensitive.
TEST_P(DescriptionSets, ColumnKeysAreUniqueAndNeverFieldKeys) {
    QSet<QString> keys;
    for (const QString& key : columns().ГрафИмя) {
        EXPECT_FALSE(keys.contains(key.toUpper())) << key.toStdString();
        keys.insert(key.toUpper());
        EXPECT_FALSE(fields().ЗаклИмя.contains(key)) << key.toStdString();
    }
}

// Invariant 3: a record without grid column is the last of its table, and only these keys are.
TEST_P(DescriptionSets, RecordsWithoutGridColumnAreLast) {
    // Collected over the whole set in record order, so the final comparison checks the order of
    // these keys as well as their presence.
    QStringList noGrid;
    for (int c = 0; c < columns().size(); ++c) {
        if (columns().ГрафШирина.at(c) != "-1")
            continue;
        noGrid << columns().ГрафИмя.at(c);
        // The last record of the set has no successor and is the end of its table anyway.
        if (c + 1 < columns().size()) {
            EXPECT_NE(columns().ГрафТаблица.at(c + 1), columns().ГрафТаблица.at(c)) << c;
        }
    }
    const QStringList expected = set() == 1 ? QStringList{"ИДСистемыКод"}
                                            : QStringList{"ОУЧастиВ", "ИУЧастиВ", "УУЧастиВ"};
    EXPECT_EQ(noGrid, expected);
}

// Invariant 4: the visible widths of a table add up to 85.
TEST_P(DescriptionSets, VisibleWidthsAddUpToEightyFive) {
    // Widths of 0 and -1 are left out of the sum. The points table of a drawing shows the rule:
    // 9+7+9+9+10+9+10+9+3+3+7 = 85, and its lines table gives 20+20+15+15+3+12 = 85.
    const QMap<QString, QStringList> tables = tablesOf(columns());
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        int sum = 0;
        // Walking from the first index over the number of columns relies on the records of a table
        // standing together.
        const int first = int(columns().ГрафТаблица.indexOf(it.key()));
        for (int c = first; c < first + it.value().size(); ++c) {
            bool ok = false;
            const int width = columns().ГрафШирина.at(c).toInt(&ok);
            // toInt() returns 0 for text that is not a number, which would otherwise pass as a
            // hidden column.
            ASSERT_TRUE(ok) << columns().ГрафИмя.at(c).toStdString();
            if (width > 0)
                sum += width;
        }
        // In set 5 these tables have no visible column at all, so their sum is 0 and their
        // captions must be empty.
        if (set() == 5 && it.key().endsWith(QStringLiteral("КадНомТабл"))) {
            EXPECT_EQ(sum, 0) << it.key().toStdString();
            for (int c = first; c < first + it.value().size(); ++c)
                EXPECT_TRUE(columns().ГрафНадпись.at(c).isEmpty());
        } else {
            EXPECT_EQ(sum, 85) << it.key().toStdString();
        }
    }
}

// Invariant 5: a table with sub-dialog columns ends in its hidden link column, which lists the
// keys of the sub-dialog columns that carry a kind.
TEST_P(DescriptionSets, LinkColumnIsTheLastGridColumn) {
    const QMap<QString, QStringList> tables = tablesOf(columns());
    int withSubDialogs = 0;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const int first = int(columns().ГрафТаблица.indexOf(it.key()));
        QStringList withKind;
        bool any = false;
        int last = -1;
        for (int c = first; c < first + it.value().size(); ++c) {
            // Records without a grid column come after the link column, so they must be passed
            // over for last to end on it.
            if (columns().ГрафШирина.at(c) == "-1")
                continue;
            last = c;
            // Editor "20" marks a sub-dialog column. Only those with a non-empty reference entry
            // are expected in the link column's list.
            if (columns().ГрафРедактор.at(c) == "20") {
                any = true;
                if (!columns().ГрафСправочник.at(c).isEmpty())
                    withKind << columns().ГрафИмя.at(c);
            }
        }
        if (!any)
            continue;
        ++withSubDialogs;
        // last is valid here because finding a sub-dialog column has already set it. The link
        // column itself has width 0 and no editor, and its keys are separated by single spaces in
        // record order.
        EXPECT_EQ(columns().ГрафШирина.at(last), "0");
        EXPECT_EQ(columns().ГрафРедактор.at(last), "");
        EXPECT_EQ(columns().ГрафСправочник.at(last), withKind.join(u' '));
    }
    // Without this the test would pass with nothing checked if no column carried the sub-dialog
    // editor.
    EXPECT_GT(withSubDialogs, 0);
}

TEST_P(DescriptionSets, DocumentFilterOnlyOnTheFourLinkColumns) {
    static const QStringList filtered = {"УУДоступЗемУчДокXML", "ДУДоступЗемУчДокXML", "ОУСмежПравообладательXML",
                                         "УУЕПравообладательXML"};
    for (int c = 0; c < columns().size(); ++c) {
        const QString& key = columns().ГрафИмя.at(c);
        // The condition covers both tests before the choice is made, so set 1 expects an empty
        // filter even for the four listed keys. A listed key that the set lacks is not reported
        // here.
        EXPECT_EQ(columns().ГрафФильтрДокументов.at(c), set() >= 2 && filtered.contains(key) ? "5584" : "")
            << key.toStdString();
        // A column that is mandatory in the XML must show it by a leading exclamation mark in its
        // caption.
        if (columns().ГрафОбязателенВXML.at(c) == "1") {
            EXPECT_TRUE(columns().ГрафНадпись.at(c).startsWith(u'!')) << key.toStdString();
        }
    }
}

// Compares the drawing tables with literal values instead of the data files, so a change made to
// all sets alike is noticed too.
TEST_P(DescriptionSets, DrawingTablesAreTheSameInEverySet) {
    struct Column {
        const char* key;
        const char* caption;
        const char* width;
        const char* editor;
        const char* format;
    };
    const Column points[] = {{"НомерЗемУч", "Обозначение земельного участка", "9", "", ""},
                             {"НомерТочки", "Обозначение характерных точек границы", "7", "", ""},
                             {"X", "X, м", "9", "", "00"},
                             {"Y", "Y, м", "9", "", "00"},
                             {"ТипТочки", "Тип точки", "10", "1", ""},
                             {"ЦветТочки", "Цвет точки", "9", "3", ""},
                             {"ТипЛинии", "Тип линии", "10", "2", ""},
                             {"ЦветЛинии", "Цвет линии", "9", "3", ""},
                             {"Курсив", "Курсив", "3", "", ""},
                             {"Подч", "Подчеркивание", "3", "", ""},
                             {"Примечание", "Примечание", "7", "", ""}};
    const Column lines[] = {{"ЛНачало", "Начальная точка", "20", "4", ""},
                            {"ЛКонец", "Конечная точка", "20", "4", ""},
                            {"ЛТипЛинии", "Тип линии", "15", "2", ""},
                            {"ЛЦветЛинии", "Цвет линии", "15", "3", ""},
                            {"ЛРасст", "Расстояние подписать", "3", "", ""},
                            {"ЛПримечание", "Примечание", "12", "", ""}};
    // Table name and key prefix differ for some drawings: АбрисА with Точки gives the table
    // АбрисАТочки, whose first column key is ААНомерЗемУч.
    const std::pair<const char*, const char*> pairs[] = {
        {"ГП", "ГП"}, {"РУ", "РУ"}, {"ЧУ", "ЧУ"}, {"АбрисА", "АА"}, {"АбрисБ", "АБ"},
        {"АбрисВ", "АВ"}, {"АбрисГ", "АГ"}, {"СхемаМежЗн", "СхемаМежЗн"}, {"СхемаКПТ", "СхемаКПТ"}};
    for (const auto& [table, prefix] : pairs) {
        // The arrays decay to pointers inside the tuples, which gives both the same type but loses
        // their lengths, so the counts 11 and 6 must be kept in step with the arrays by hand.
        for (const auto& [suffix, cols, count] : {std::tuple{"Точки", points, 11}, std::tuple{"Линии", lines, 6}}) {
            const QString key = QString::fromUtf8(table) + QString::fromUtf8(suffix);
            SCOPED_TRACE(key.toStdString());
            const int first = int(columns().ГрафТаблица.indexOf(key));
            ASSERT_GE(first, 0);
            for (int i = 0; i < count; ++i) {
                const int c = first + i;
                // Catches a table with too few columns, because the index then runs into the
                // records of the next table.
                EXPECT_EQ(columns().ГрафТаблица.at(c), key);
                EXPECT_EQ(columns().ГрафИмя.at(c), QString::fromUtf8(prefix) + QString::fromUtf8(cols[i].key));
                EXPECT_EQ(columns().ГрафНадпись.at(c), QString::fromUtf8(cols[i].caption));
                EXPECT_EQ(columns().ГрафШирина.at(c), QString::fromUtf8(cols[i].width));
                EXPECT_EQ(columns().ГрафРедактор.at(c), QString::fromUtf8(cols[i].editor));
                EXPECT_EQ(columns().ГрафФормат.at(c), QString::fromUtf8(cols[i].format));
                // The remaining lists must be empty for drawing columns, so these carry no XML
                // path, reference or length limit.
                for (const QStringList* item : {&columns().ГрафМаксДлина, &columns().ГрафСправочник,
                                                &columns().ГрафВидНомера, &columns().ГрафПутьXML,
                                                &columns().ГрафОбязателенВXML, &columns().ГрафФильтрДокументов})
                    EXPECT_TRUE(item->at(c).isEmpty());
            }
        }
    }
}

// Reads the resource texts directly with 19 items to a field record and 14 to a column record. The
// parser notes records sharing a line and incomplete records, so an empty list of notes means the
// layout was kept.
TEST_P(DescriptionSets, ResourceFilesKeepOneRecordPerLine) {
    for (const auto& [file, width] : {std::pair{QStringLiteral("fields_%1.txt"), 19},
                                      std::pair{QStringLiteral("columns_%1.txt"), 14}}) {
        const ТекстОписания text = ПрочитатьТекстОписания(ПутьТекстаОписания(file.arg(set())), width);
        EXPECT_TRUE(text.замечания.isEmpty()) << text.замечания.join(u'\n').toStdString();
    }
}

// The name generator puts the set number into the test name, where the default would be an index
// starting at 0.
INSTANTIATE_TEST_SUITE_P(Sets, DescriptionSets, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Set" + std::to_string(info.param);
                         });

}  // namespace
