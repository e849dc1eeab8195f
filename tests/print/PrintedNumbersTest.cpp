#include <gtest/gtest.h>

#include <utility>

#include "plan/DescriptionEnvironment.h"
#include "print/PrintedFields.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"

// A number of a numeric field or column as a printed form shows it: with the decimal comma when
// it is a number, every other text as it is stored, character by character.
TEST(PrintedNumbers, ANumberOfANumericFieldTakesTheCommaAndAnyOtherTextStaysAsStored) {
    // Each stored value and its printed text.
    const std::pair<const char*, const char*> cases[] = {
        {"465123.45", "465123,45"},
        {"2208001.17", "2208001,17"},
        {"0.10", "0,10"},
        {"-12.5", "-12,5"},
        {"+3.25", "+3,25"},
        {" 7.5 ", " 7,5 "},
        {"200±4.95", "200±4,95"},
        {"1200.5 ± 12.1", "1200,5 ± 12,1"},
        {"200±4", "200±4"},
        {"465123", "465123"},
        {"14.02.2025", "14.02.2025"},
        {"50:20:0010203:15", "50:20:0010203:15"},
        {"ул. Ленина, д. 5.1", "ул. Ленина, д. 5.1"},
        {"1.2.3", "1.2.3"},
        {".5", ".5"},
        {"5.", "5."},
        {"-", "-"},
        {"", ""},
    };
    for (const auto& [stored, printed] : cases) {
        EXPECT_EQ(ЧислоДляПечати(QString::fromUtf8(stored)), QString::fromUtf8(printed)) << stored;
        EXPECT_EQ(ТекстЗначенияДляПечати(QString::fromUtf8(stored), true), QString::fromUtf8(printed)) << stored;
    }
}

class PrintedNumbersByField : public PlanFixture<СредаОписаний> {};

// The comma goes by field and column, never by the look of a value: the coordinate, Mt, length
// and area columns and the area fields take it; a coordinate system's code ("50.2"), a point's
// designation ("12.1"), a date and every other field print their text as stored.
TEST_F(PrintedNumbersByField, TheCommaGoesByFieldAndColumnNeverByTheLookOfAValue) {
    PlanDescriptions& описания = m_env.описания();
    const struct {
        const char* table;
        const char* column;
        bool comma;
    } columns[] = {
        {"ОУТочкиЗемУч", "ОУТочкиX", true},
        {"ОУТочкиЗемУч", "ОУТочкиY", true},
        {"ОУТочкиЗемУч", "ОУТСрКвадПогрешность", true},
        {"ОУГраницыЗемУч", "ОУГГоризонтПроложен", true},
        {"ОУТочкиЗемУч", "ОУТНомерТочки", false},
        {"ИДСистемыКоординат", "ИДСККодЗоны", false},
        {"ИДСистемыКоординат", "ИДСКНаименование", false},
        {"ИДДокументы", "ИДДРеквДокумента", false},
    };
    for (const auto& c : columns) {
        const std::optional<int> first = описания.НомерНачальныйТаблицы(c.table);
        ASSERT_TRUE(first) << c.table;
        const int column = описания.НомерГрафы(c.table, c.column);
        ASSERT_GT(column, 0) << c.column;
        EXPECT_EQ(ЧисловаяГрафаПечати(описания, *first + column - 1), c.comma) << c.column;
    }
    const struct {
        const char* field;
        bool comma;
    } fields[] = {
        {"ОУПлощадьЗемУч", true}, {"УУПлощадьЗемУч", true},  {"УУПлощадьРасхождение", true},
        {"ОУПлощадьМин", true},   {"ОУНомерЗемУч", false},   {"КИДата", false},
        {"КРЦель", false},        {"КИАттестат", false},     {"ОУАдресЗемУч", false},
    };
    for (const auto& f : fields) {
        const int d = описания.НомерЗакладки(f.field);
        ASSERT_GE(d, 0) << f.field;
        EXPECT_EQ(ЧисловоеПолеПечати(описания, d), f.comma) << f.field;
    }
    // Outside a numeric field or column a value that looks like a number stays as stored.
    for (const char* stored : {"50.2", "12.1", "465123.45", "200±4.95"})
        EXPECT_EQ(ТекстЗначенияДляПечати(QString::fromUtf8(stored)), QString::fromUtf8(stored)) << stored;
}

// A document's number is kept whole on its line: its hyphens non-breaking, the sign "№" joined
// to it; the rest of the text keeps its hyphens and blanks.
TEST(PrintedNumbers, ADocumentsNumberIsKeptWhole) {
    const QString nbHyphen(QChar(0x2011));
    const QString nbSpace(QChar(0x00A0));
    const std::pair<QString, QString> cases[] = {
        {"Постановление от 01.02.2020 № 456-р", "Постановление от 01.02.2020 №" + nbSpace + "456" + nbHyphen + "р"},
        {"Распоряжение №12-01/3-п, приложение", "Распоряжение №12" + nbHyphen + "01/3" + nbHyphen + "п, приложение"},
        {"№ 1 и № 2-а", "№" + nbSpace + "1 и №" + nbSpace + "2" + nbHyphen + "а"},
        {"Северо-Западный район", "Северо-Западный район"},
    };
    for (const auto& [stored, printed] : cases)
        EXPECT_EQ(ТекстЗначенияДляПечати(stored), printed) << stored.toStdString();
}
