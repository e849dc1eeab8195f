/*
 * Checks the calculations that gather lists from other parts of the plan: source buildings, parts
 * of plots, rows of the agreement act, appendices and source documents. A test sets fields and
 * tables, runs расчет for the target table and compares its cells, many of which hold XML
 * fragments built from or read out of plain text. The sources read and the columns written depend
 * on the generation, so поколение is called before anything is filled. Row 0 of a grid is its
 * header, so rows() is one more than the number of entries.
 */
#include "CalcFixture.h"

#include "calc/AgreementAct.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

using SourceLists = CalcFixture;

TEST_F(SourceLists, BuildingsOfGenerationSixAsObjectRealty) {
    поколение(6);
    задать("УУНомерЗемУч", "01:01:1:5");
    // The field holds two numbers in one text; column 2 repeats it as typed, while the fragment in
    // column 3 gets one element for each number.
    задать("УУКадНомОКС", "01:01:1:10, 01:01:1:11");
    расчет("ИДЗдания");
    const TextGrid& t = таблица("ИДЗдания");
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.text(1, 1), "01:01:1:5");
    EXPECT_EQ(t.text(1, 2), "01:01:1:10, 01:01:1:11");
    EXPECT_EQ(t.text(1, 3), "<ObjectRealty><InnerCadastralNumbers><CadastralNumber>01:01:1:10</CadastralNumber>"
                            "<CadastralNumber>01:01:1:11</CadastralNumber></InnerCadastralNumbers></ObjectRealty>");
    EXPECT_EQ(t.text(1, 0), "1");

    // A rerun answered No adds nothing.
    m_prompter.answer(Answer::No);
    расчет("ИДЗдания");
    EXPECT_EQ(t.rows(), 2);
}

TEST_F(SourceLists, EarlierNumbersAloneStartWithOldNumbers) {
    поколение(6);
    // A dash is no number for the fragment, so InnerCadastralNumbers is left out, yet the dash
    // still opens the readable text in column 2.
    задать("ИУКадНомОКС", "-");
    строки("ИУКадНомТабл", {{"Условный номер", "77-1<2"}});
    расчет("ИДЗдания");
    const TextGrid& t = таблица("ИДЗдания");
    EXPECT_EQ(t.text(1, 3), "<ObjectRealty><OldNumbers><OldNumber Type=\"02\" Number=\"77-1&lt;2\"/></OldNumbers>"
                            "</ObjectRealty>");
    // The readable column keeps the bare "<"; only the XML in column 3 is escaped.
    EXPECT_EQ(t.text(1, 2), "-, условный номер 77-1<2");
}

TEST_F(SourceLists, NumbersWithMarkupMakeAWellFormedFragment) {
    поколение(6);
    задать("УУКадНомОКС", "1<2&\"3");
    расчет("ИДЗдания");
    XmlDocument document;
    // Parsing the fragment and reading the number back shows that the escaping loses nothing,
    // however the quote itself is written. The load has to succeed before the document can be
    // queried.
    ASSERT_TRUE(document.loadText(таблица("ИДЗдания").text(1, 3))) << document.error().message().toStdString();
    EXPECT_EQ(nodeText(selectSingleNode(document.dom(), "//CadastralNumber").node()), "1<2&\"3");
}

TEST_F(SourceLists, BuildingsOfGenerationEightFromTheObjectsTable) {
    задать("УУНомерЗемУч", "01:01:1:5");
    // Only the row with XML becomes a building; the one with text alone is passed over, which
    // leaves the header and one entry.
    строки("УУКадастрНомерЗданияТабл", {{"", "<ObjectRealty/>"}, {"текст без XML", ""}});
    расчет("ИДЗдания");
    const TextGrid& t = таблица("ИДЗдания");
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.text(1, 2), "добавлены сведения");
    EXPECT_EQ(t.text(1, 3), "<ObjectRealty/>");
}

TEST_F(SourceLists, BuildingsNotInOlderGenerations) {
    поколение(4);
    расчет("ИДЗдания");
    EXPECT_EQ(m_prompter.texts(), QStringList{"К сожалению, расчет для данного реквизита не предусмотрен."});
}

TEST_F(SourceLists, PartsOfTheSourcePlots) {
    // The last argument of задать and the middle one of строки below choose the section instance,
    // 1 or 2.
    добавить(РазделУточняемыеУчастки, 2);
    задать("ИУНомерЗемУч", "01:01:1:5");
    строки("ИУСведенияОЧастях", {{"12/3"}, {"1"}, {"-"}});
    задать("УУНомерЗемУч", "01:01:1:6", 1);
    строки("УУЧасти", 1, {{"1"}, {"12/3"}});
    задать("УУНомерЗемУч", "01:01:1:7", 2);
    строки("УУЧасти", 2, {{"1"}});
    расчет("ИДЧастиЗемУч");
    const TextGrid& t = таблица("ИДЧастиЗемУч");
    ASSERT_EQ(t.rows(), 5);
    // Six part rows give four entries. "12/3" names its own plot, 12, before the slash, so it is
    // not put under 01:01:1:5 and its repeat in the first refined plot is dropped. The dash is
    // dropped too, and each "1" goes to the plot of its section.
    const QStringList plots{"12", "01:01:1:5", "01:01:1:6", "01:01:1:7"};
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.text(r, 1), plots[r - 1]);
        EXPECT_EQ(t.text(r, 0), QString::number(r));
    }
    EXPECT_EQ(t.text(1, 2), "12/3");
    EXPECT_EQ(t.text(4, 2), "1");
    m_prompter.answer(Answer::No);
    расчет("ИДЧастиЗемУч");
    // A rerun that keeps the rows compares new parts with those already listed, so none is
    // doubled.
    EXPECT_EQ(t.rows(), 5);
}

// ENTER is never closed, so this text is not well-formed XML as it stands, yet both owners must be
// found in it.
const QString ДваВладельца = QStringLiteral(
    "<Owners><OwnerNeighbour><NameOwner>Петров</NameOwner><Documents><XMLText>доверенность</XMLText></Documents>"
    "</OwnerNeighbour><ENTER><OwnerNeighbour><NameOwner>Сидоров</NameOwner></OwnerNeighbour></Owners>");

TEST_F(SourceLists, ActRowsPerOwner) {
    строки("УУСмежные", {{"н1-н2", "01:01:1:9", "владельцы", ДваВладельца}, {"", "-", ""}});
    строки("ОУСведСмеж", {{"н5", "01:01:1:8", "Иванов", ""}});
    расчет("АктСоглас");
    const TextGrid& t = таблица("АктСоглас");
    ASSERT_EQ(t.rows(), 4);
    // The row from "ОУСведСмеж" comes first although it was filled second. Its XML cell is empty,
    // so the owner is taken from the text beside it.
    EXPECT_EQ(t.text(1, 1), "н5");
    EXPECT_EQ(t.text(1, 4), "01:01:1:8");
    EXPECT_EQ(t.text(1, 5), "Иванов");
    EXPECT_EQ(t.text(2, 1), "н1-н2");
    EXPECT_EQ(t.text(2, 4), "01:01:1:9");
    EXPECT_EQ(t.text(2, 5), "Петров");
    EXPECT_EQ(t.text(2, 7), "доверенность");
    EXPECT_EQ(t.text(3, 5), "Сидоров");
    // The second owner has no Documents, and the first owner's document must not be carried over
    // to this row.
    EXPECT_EQ(t.text(3, 7), "");
}

TEST_F(SourceLists, ActRowsOfOlderGenerationsAndBrokenXml) {
    // An unclosed element, a declared external entity and a dash must all give the same single
    // row, taken from the text cells.
    for (const QString& xml : {QStringLiteral("<Owners><OwnerNeighbour>"),
                               QStringLiteral("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>"),
                               QStringLiteral("-")}) {
        SCOPED_TRACE(xml.toStdString());
        поколение(5);
        строки("УУСмежные", {{"н1", "01:01:1:9", "владельцы", xml}});
        расчет("АктСоглас");
        const TextGrid& t = таблица("АктСоглас");
        ASSERT_EQ(t.rows(), 2);
        // In this generation the number and the owners stand in columns 2 and 3, not in 4 and 5 as
        // in the test above.
        EXPECT_EQ(t.text(1, 2), "01:01:1:9");
        EXPECT_EQ(t.text(1, 3), "владельцы");
    }
    EXPECT_TRUE(ЗагрузитьXMLПоддокумента("<a/>").has_value());
    EXPECT_FALSE(ЗагрузитьXMLПоддокумента("").has_value());
}

TEST_F(SourceLists, AppendicesFromTheDocumentsAndThePlansOwnDocuments) {
    добавить(РазделИзвещение, 2);
    // The first document is left out of the appendices, but the third stays: having the words
    // "кадастровая выписка" further on in the name does not exclude it, nor does its broken XML.
    строки("ИДДокументы", {{"Кадастровая выписка о земельном участке", "", ""},
                           {"Договор A&B", "", "<Document><AppliedFile Name=\"dog.pdf\"/></Document>"},
                           {"Справка, кадастровая выписка", "", "<broken"}});
    расчет("СДПриложения");
    const TextGrid& t = таблица("СДПриложения");
    const QString notice = QStringLiteral(
        "Извещение о проведении собрания о согласовании местоположения границ земельных участков");
    // At least four entries are needed for the checks below; further ones may follow them.
    ASSERT_GE(t.rows(), 5);
    EXPECT_EQ(t.text(1, 1), "Договор A&B");
    EXPECT_EQ(t.text(1, 2), "dog.pdf");
    EXPECT_EQ(t.text(2, 1), "Справка, кадастровая выписка");
    EXPECT_EQ(t.text(3, 1), notice);
    // There are two notice sections, and only the second has its number added to the name.
    EXPECT_EQ(t.text(4, 1), notice + " № 2");
    EXPECT_EQ(t.text(4, 0), "4");
}

TEST_F(SourceLists, DocumentsFromTheAppendicesEscapeTheirNames) {
    поколение(6);
    строки("СДПриложения", {{"Схема A&B", "схема \"1\".pdf", "Образ документа"}});
    расчет("ИДДокументы");
    const TextGrid& t = таблица("ИДДокументы");
    EXPECT_EQ(t.text(1, 1), "Схема A&B");
    // The fragment is in the last column, whatever the width of the table. The ampersand and the
    // quotes are escaped here, while column 1 keeps the name as typed.
    EXPECT_EQ(t.text(1, t.cols() - 1), "<Document><Name>Схема A&amp;B</Name><AppliedFilePDF Kind=\"01\" "
                                       "Name=\"схема &quot;1&quot;.pdf\"/></Document>");
}

TEST_F(SourceLists, OwnDocumentsOfGenerationFour) {
    поколение(4);
    добавить(РазделИзвещение, 2);
    расчет("СДПриложения");
    const TextGrid& t = таблица("СДПриложения");
    // No source documents are filled, so row 2 is the second notice, and its fragment ends with
    // the number 2. The text in between is left open.
    EXPECT_TRUE(t.text(2, t.cols() - 1).startsWith("<Document><Code_Document>558502029900</Code_Document><Name>"));
    EXPECT_TRUE(t.text(2, t.cols() - 1).endsWith("<Number>2</Number></Document>"));
}

TEST_F(SourceLists, CancelKeepsBothLists) {
    строки("ИДДокументы", {{"Договор"}});
    строки("СДПриложения", {{"Старое"}});
    // Filling the two tables must not count as a change, so the mark is cleared just before the
    // run that Cancel should leave without effect.
    m_plan.УстановитьПланИзменен(false);
    m_prompter.answer(Answer::Cancel);
    расчет("СДПриложения");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Таблица перечня приложений не пуста. Очистить таблицу? - \"Да\", "
                                              "добавить новые строки - \"Нет\", отменить расчет - \"Отмена\"."});
    EXPECT_EQ(таблица("СДПриложения").rows(), 2);
    EXPECT_FALSE(m_plan.ПланИзменен());
}

}  // namespace
