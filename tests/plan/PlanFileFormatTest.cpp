/*
 * Checks the text layer of the plan file: building and splitting lines of quoted items, encoding
 * line breaks inside cells, interpreting the version value, the progress text and the parsing of
 * numbers. The functions work on strings alone, so no plan or file is needed. Writing and reading
 * are tested as a pair where one must undo the other.
 */
#include <gtest/gtest.h>

#include "model/QuotedLine.h"
#include "plan/PlanFileFormat.h"
#include "support/QtPrinters.h"

using namespace ФорматПлана;

TEST(PlanFileFormat, LinesOfQuotedItemsDoubleTheirQuotes) {
    QString out;
    ДобавитьСтроку(out, {u"ТитульныйЛист", u"1", u"КИФамилия", u"ООО \"Меридиан\""});
    EXPECT_EQ(out, "\"ТитульныйЛист\",\"1\",\"КИФамилия\",\"ООО \"\"Меридиан\"\"\"\r\n");
    // СтрокаЭлементов leaves out the line end, whereas ДобавитьСтроку and СтрокаЗаголовка end
    // their lines with CR LF.
    EXPECT_EQ(СтрокаЭлементов({"", "a"}), "\"\",\"a\"");
    EXPECT_EQ(СтрокаЗаголовка("7.7.4"), "\"Тессера:МежевойПлан\",\"412\",\"7.7.4\"\r\n");
}

TEST(PlanFileFormat, TextIsSplitAtEveryKindOfLineEnd) {
    // Kept in a named variable because the result consists of views into this text, which must
    // live as long as they are used.
    const QString text = "a\r\nb\nc\rd\r\n\r\ne";
    const QList<QStringView> lines = РазбитьНаСтроки(text);
    QStringList got;
    for (QStringView l : lines)
        got << l.toString();
    EXPECT_EQ(got, (QStringList{"a", "b", "c", "d", "", "e"}));
    // A line end at the very end starts no further line, but two in a row give an empty line
    // between them.
    EXPECT_EQ(РазбитьНаСтроки(u"x\r\n").size(), 1);
    EXPECT_TRUE(РазбитьНаСтроки(u"").isEmpty());
}

TEST(PlanFileFormat, LineBreaksInCellsAreEncoded) {
    EXPECT_EQ(КодироватьПереносыЯчейки("a\r\nb\nc\rd"), "a<ENTER>b<ENTER>c<ENTER>d");
    EXPECT_EQ(ДекодироватьПереносыЯчейки("a<ENTER>b"), "a\r\nb");
    EXPECT_EQ(КодироватьПереносыЯчейки("без переноса"), "без переноса");
    const QString cell = "строка 1\r\nстрока \"2\"";
    // The round trip is exact because this cell uses CR LF. A lone LF or CR would come back as CR
    // LF.
    EXPECT_EQ(ДекодироватьПереносыЯчейки(КодироватьПереносыЯчейки(cell)), cell);
}

TEST(PlanFileFormat, VersionValues) {
    struct Case {
        QString value;
        int generation;
        bool y2017;
        QString rewritten;
    };
    // The yes and no forms are rewritten to a version text; other values are kept as they are,
    // unknown ones included. The spelling counts: "Да" is generation 2, but "да" is unknown and
    // gives 0. Digits are gathered across other characters, so "20-17" reads as 2017, which means
    // generation 8 with the flag set.
    const Case cases[] = {
        {"Да", 2, false, "Версия 02"},        {"1", 2, false, "Версия 02"},
        {"true", 2, false, "Версия 02"},      {"TRUE", 2, false, "Версия 02"},
        {"Нет", 3, false, "Версия 03"},       {"0", 3, false, "Версия 03"},
        {"False", 3, false, "Версия 03"},     {"нет", 0, false, "нет"},
        {"да", 0, false, "да"},               {"Версия 05", 5, false, "Версия 05"},
        {"08", 8, false, "08"},               {"Версия 2017", 8, true, "Версия 2017"},
        {"2017", 8, true, "2017"},            {"20-17", 8, true, "20-17"},
        {"07", 8, false, "07"},               {"Версия 07", 8, false, "Версия 07"},
        {"Версия 04", 4, false, "Версия 04"}, {"", 0, false, ""},
        {"Версия 09", 0, false, "Версия 09"}, {"99999999999", 0, false, "99999999999"},
        {"Версия 1", 0, false, "Версия 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const ВерсияИзФайла v = ВерсияПоЗначению(c.value);
        EXPECT_EQ(v.поколение, c.generation);
        EXPECT_EQ(v.версия2017, c.y2017);
        EXPECT_EQ(ПереписатьЗначениеВерсии(c.value), c.rewritten);
    }
}

TEST(PlanFileFormat, ProgressTicks) {
    // A tick is 2 %, and the bar has 50 places: 5 ticks give 10 %, five colons and 45 dots.
    EXPECT_EQ(ТекстПрогресса(5), "Открытие файла: 10% :::::" + QString(45, u'.'));
    EXPECT_EQ(ТекстПрогресса(0), "Открытие файла: 0% " + QString(50, u'.'));
    EXPECT_EQ(ТекстПрогресса(50), "Открытие файла: 100% " + QString(50, u':'));
}

TEST(PlanFileFormat, NumbersOfItems) {
    EXPECT_EQ(ЧислоВНачале(u"12"), 12);
    // Takes the number at the start and ignores what follows, while НомерСтрокиЯчейки below
    // requires the whole item to be a positive number, apart from spaces around it.
    EXPECT_EQ(ЧислоВНачале(u" 3abc"), 3);
    EXPECT_EQ(ЧислоВНачале(u"-2"), -2);
    EXPECT_EQ(ЧислоВНачале(u"abc"), std::nullopt);
    EXPECT_EQ(ЧислоВНачале(u""), std::nullopt);
    EXPECT_EQ(ЧислоВНачале(u"99999999999"), std::nullopt);

    EXPECT_EQ(НомерСтрокиЯчейки(u"40"), 40);
    EXPECT_EQ(НомерСтрокиЯчейки(u" 7 "), 7);
    EXPECT_EQ(НомерСтрокиЯчейки(u""), std::nullopt);
    EXPECT_EQ(НомерСтрокиЯчейки(u"abc"), std::nullopt);
    EXPECT_EQ(НомерСтрокиЯчейки(u"4a"), std::nullopt);
    EXPECT_EQ(НомерСтрокиЯчейки(u"0"), std::nullopt);
    EXPECT_EQ(НомерСтрокиЯчейки(u"-3"), std::nullopt);
    // A row number has no fixed ceiling of its own (the reader bounds it by the file's lines):
    // nine digits at most.
    EXPECT_EQ(НомерСтрокиЯчейки(u"100001"), 100001);
    EXPECT_EQ(НомерСтрокиЯчейки(u"999999999"), 999999999);
    // Ten digits are refused although this value would still fit into an int; the limit is on
    // length, so no accepted number can overflow.
    EXPECT_EQ(НомерСтрокиЯчейки(u"1000000000"), std::nullopt);
}

TEST(PlanFileFormat, WrittenLinesParseBackAsWritten) {
    // Items that could break a simple parser: empty, a lone quote, doubled quotes, a comma, and a
    // quote at the very end. <ENTER> passes unchanged, as decoding it is a separate step.
    const QStringList items = {"", "\"", "a\"\"b", "x,y", "<ENTER>", "последний\""};
    EXPECT_EQ(РазобратьСтрокиВКавычках(СтрокаЭлементов(items)), items);
}
