/*
 * Exercises the check of cadastral numbers through what it returns, what it leaves in the caller's
 * string and the exact lines it writes to the protocol file. The table-driven test starts a fresh
 * protocol for a case, runs one value under a kind code, then reads the entries back from disk.
 * The protocol file and the section name are shared state, so a case must restart the first before
 * it compares lines. The second test turns writing off and looks at the cleaned number and the two
 * grammatical names instead.
 */
#include "subdoc/NumberFormatCheck.h"

#include "app/Protocols.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The protocol lines after the heading.
QStringList protocolLines() {
    int mode = 3;
    const std::optional<QStringList> lines = TextFile::readLines(ФайлПротокола(mode));
    QStringList entries;
    // When readLines gives no value the loop runs over an empty list, so the caller sees "no
    // entries" rather than a failure.
    for (const QString& line : lines.value_or(QStringList()))
        if (line.startsWith("Ошибка: ") || line.startsWith("Предупреждение: "))
            entries.append(line);
    return entries;
}

// Entries carry a running number, and the expected lines start at "1.", so this has to run before
// each checked value.
void startProtocol() {
    int mode = 0;
    ЗаписатьПротокол(true, {}, 0, 0, false, false, "Документ", true, false, mode);
}

const QString Note = QStringLiteral(
    ". Кадастровый номер объекта недвижимости, расположенного на ЗУ, должен быть актуальным номером здания, "
    "сооружения или объекта незавершенного строительства. Условные номера, номера, содержащие буквы, номера "
    "помещений (например, квартир) не следует указывать в XML-документе. Эти номера можно указать в заключении "
    "кадастрового инженера");

TEST(NumberFormatCheck, ValuesAndExactProtocolLines) {
    КодРазделаУчастка = "Объекты";
    // One value with its kind code and the outcome. The same value can pass under one kind and be
    // reported under another: ":ЗУ1" is silent for kind 3 and gives a warning for kind 2.
    struct Case {
        const char* value;
        short kind;
        // With -1 the message names the field and the section; with a row number, such as 3, it
        // names the table and that row.
        int row;
        const char* result;
        // The whole protocol in order; an empty list means the value must pass without an entry.
        QStringList lines;
    };
    const QString fieldStart = "Возможно, некорректно заполнено поле \"Номер\" в разделе \"Объекты\", ";
    // In "50:12:0000001:123/чзу1" the letters ч, з and у are dropped, which leaves "/1" and one
    // warning. In "50:12:0000001:1/x" dropping x leaves nothing after the slash, so a second
    // warning about the format follows the one about the characters.
    const Case cases[] = {
        {"50:12:0000001:123", 2, -1, "50:12:0000001:123", {}},
        {"50:12:0000001:123a", 2, -1, "50:12:0000001:123a",
         {"Ошибка: 1. Некорректно заполнено поле \"Номер\" в разделе \"Объекты\", введено значение "
          "\"50:12:0000001:123a\", не соответствующее формату кадастрового номера земельного участка."}},
        {"50:12:0000001:123/чзу1", 5, -1, "50:12:0000001:123/1",
         {"Предупреждение: 1. " + fieldStart +
          "введено значение \"50:12:0000001:123/чзу1\", где найдены символы, не являющиеся цифрами или знаком "
          "\":/()\". Сохраненное значение: 50:12:0000001:123/1."}},
        {":ЗУ1", 3, -1, ":ЗУ1", {}},
        {":ЗУ1", 2, -1, ":ЗУ1",
         {"Предупреждение: 1. " + fieldStart +
          "введено обозначение образуемого земельного участка или части \":ЗУ1\". Требуется: кадастровый номер "
          "земельного участка."}},
        {"50:12:0000001:456", 4, -1, "50:12:0000001:456",
         {"Предупреждение: 1. " + fieldStart +
          "введен кадастровый номер земельного участка \"50:12:0000001:456\". Требуется: кадастровый номер объекта "
          "недвижимости" + Note + "."}},
        {"50:12:0000001:1/x", 5, -1, "50:12:0000001:1/",
         {"Предупреждение: 1. " + fieldStart +
              "введено значение \"50:12:0000001:1/x\", где найдены символы, не являющиеся цифрами или знаком "
              "\":/()\". Сохраненное значение: 50:12:0000001:1/.",
          "Предупреждение: 2. " + fieldStart +
              "введен учетный номер или обозначение части земельного участка, при этом значение "
              "\"50:12:0000001:1/\" не соответствует формату ХХ:ХХ:ХХХХХХХ:N/Nчасти. Требуется: учетный номер или "
              "обозначение части земельного участка."}},
        {"50:12:000000100:1", 2, 3, "50:12:000000100:1",
         {"Предупреждение: 1. Возможно, некорректно заполнена таблица \"Объекты\" в разделе \"Объекты\". В поле "
          "\"Номер\" строки 3 введен кадастровый номер земельного участка, при этом значение "
          "\"50:12:000000100:1\" не соответствует формату кадастрового номера земельного участка "
          "ХХ:ХХ:ХХХХХХХ:N. Требуется: кадастровый номер земельного участка."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        startProtocol();
        QString value = QString::fromUtf8(c.value), genitive, nominative;
        const QString result = ПроверитьФорматНомера(value, c.kind, "Номер", c.row, "Объекты", true, true, genitive,
                                                     nominative);
        EXPECT_EQ(result, QString::fromUtf8(c.result));
        // The argument is changed in place, so the caller's string must hold the same text as the
        // returned one.
        EXPECT_EQ(value, result);
        EXPECT_EQ(protocolLines(), c.lines);
    }
}

// The value is one that gives two warnings in the table above when writing is on. The genitive
// name starts filled and the nominative empty, and both must come back with the text of kind 5.
TEST(NumberFormatCheck, WithoutWritingOnlyCleansAndNamesAreFilledTogether) {
    startProtocol();
    QString value = "50:12:0000001:1/x", genitive = "something", nominative;
    EXPECT_EQ(ПроверитьФорматНомера(value, 5, "Номер", -1, {}, true, false, genitive, nominative),
              "50:12:0000001:1/");
    EXPECT_TRUE(protocolLines().isEmpty());
    EXPECT_EQ(genitive, "учетного номера или обозначения части земельного участка");
    EXPECT_EQ(nominative, "учетный номер или обозначение части земельного участка");
    // For kind 3 the letters ЗУ belong to the number and survive, while kind 5 above loses its x.
    EXPECT_EQ(ОчиститьНомер("50:12:0000001:ЗУ1", 3), "50:12:0000001:ЗУ1");
}

}  // namespace
