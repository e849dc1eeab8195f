/*
 * Pins down the exact text and the XML fragment built from an encumbrance or from its document.
 * Each table row goes through a small helper that parses the UTF-8 literal into its own document
 * and hands the root to one function. The two description functions also get the classifier set,
 * because they print names beside codes; the two fragment functions work from the node alone.
 * Expected strings are compared whole, so leading spaces, doubled spaces and "\r\n" between items
 * are part of the contract.
 */
#include "import/ImportFixture.h"

#include "extractimport/generations/EncumbranceTexts.h"
#include "model/ClassifierTable.h"
#include "xml/XmlNodes.h"

namespace {

// The arrays run in parallel: entry 0 is code 558102000000 of "dAllDocuments" with the name
// "Договор", entry 1 is 022001000000 of "dEncumVVText" with "Сервитут". Other codes have no name
// here, which the tables below rely on. The set is static, so the address the helpers pass on
// stays valid after the call.
const НаборСправочников& классификаторы() {
    static const НаборСправочников set = НаборСправочников::изМассивов(
        {"dAllDocuments", "dEncumVVText"}, {"558102000000", "022001000000"}, {"Договор", "Сервитут"}, {"", ""});
    return set;
}

// The node belongs to the local document, so the text must be finished before the helper returns;
// the QString then stands on its own.
QString описаниеДокумента(const char* xml) {
    ТестовыйXML doc(QString::fromUtf8(xml));
    return ОписаниеДокумента(doc.корень(), &классификаторы());
}
QString документXML(const char* xml) {
    ТестовыйXML doc(QString::fromUtf8(xml));
    return ДокументXML(doc.корень());
}
QString описание(const char* xml) {
    ТестовыйXML doc(QString::fromUtf8(xml));
    return ОписаниеОбременения(doc.корень(), &классификаторы());
}
QString фрагмент(const char* xml) {
    ТестовыйXML doc(QString::fromUtf8(xml));
    return ОбременениеXML(doc.корень());
}

TEST(DocumentText, ItemsAndFragment) {
    struct Case {
        const char* xml;
        const char* text;
        const char* fragment;
    };
    // A document code missing from the set keeps its slash with nothing after it
    // ("558101010000/"), while a known one ends in "/Договор". An empty Series still gives a
    // labelled line in the text but no element in the fragment. Prefixes are dropped from names,
    // "&amp;" is decoded for the text and escaped again in the fragment, and unknown children such
    // as Other leave no trace.
    const Case cases[] = {
        {"<Document><CodeDocument>558101010000</CodeDocument></Document>", " Код документа: 558101010000/",
         "<Code_Document>558101010000</Code_Document>"},
        {"<Document><CodeDocument>558102000000</CodeDocument><Series/><Number>7</Number></Document>",
         " Код документа: 558102000000/Договор\r\n Серия документа: \r\n Номер документа: 7",
         "<Code_Document>558102000000</Code_Document><Number>7</Number>"},
        {"<Document><Number>12</Number></Document>", " Номер документа: 12", "<Number>12</Number>"},
        {"<Document><ns5:Name xmlns:ns5='u'>Акт</ns5:Name><Date>2013-10-24</Date><IssueOrgan>А &amp; Б</IssueOrgan>"
         "<Desc>x</Desc><Other>y</Other></Document>",
         " Наименование документа: Акт\r\n Дата выдачи (подписания) документа: 2013-10-24\r\n Организация, выдавшая "
         "документ. Автор документа: А & Б\r\n Особые отметки: x",
         "<Name>Акт</Name><Date>2013-10-24</Date><IssueOrgan>А &amp; Б</IssueOrgan><Desc>x</Desc>"},
        {"<Document><Other/></Document>", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(описаниеДокумента(c.xml), QString::fromUtf8(c.text));
        EXPECT_EQ(документXML(c.xml), QString::fromUtf8(c.fragment));
    }
    // A null node gives an empty text instead of failing.
    EXPECT_EQ(ОписаниеДокумента(pugi::xml_node()), "");
}

TEST(EncumbranceText, Items) {
    struct Case {
        const char* xml;
        const char* text;
    };
    // Type 022012000000 gets its name although the set lacks it, while 022002000000, just as
    // absent, prints the bare code without the slash a document code would keep. A missing first
    // name leaves its space, hence two in "Петров  Петрович". Registration prints its label even
    // when nothing in it is known, but a Duration with only empty children vanishes.
    const Case cases[] = {
        {"<E><Name></Name><Type>022012000000</Type></E>",
         " Код обременения: 022012000000/Запрет на совершение действий в сфере ГКУ в отношении ОН"},
        {"<E><Type>022001000000</Type></E>", " Код обременения: 022001000000/Сервитут"},
        {"<E><Type>022002000000</Type></E>", " Код обременения: 022002000000"},
        {"<E><Name>Аренда</Name><AccountNumber>47.20.2.3</AccountNumber><CadastralNumberRestriction>47:1:2"
         "</CadastralNumberRestriction></E>",
         " Содержание ограничения (обременения) прав: Аренда\r\n Учетный номер зоны: 47.20.2.3\r\n Кадастровый номер "
         "ЗУ, в пользу которого установлен сервитут: 47:1:2"},
        {"<E><OwnersRestrictionInFavorem><Person><F>Иванов</F><I>Иван</I><O>Иванович</O></Person><Person><F>Петров</F>"
         "<I></I><O>Петрович</O></Person><Organization>ООО</Organization></OwnersRestrictionInFavorem></E>",
         " Лица, в пользу которых ограничиваются (обременяются) права:  Иванов Иван Иванович, Петров  Петрович, ООО"},
        {"<E><Registration><RegDate>2010-01-01</RegDate></Registration></E>",
         " Государственная регистрация ограничения (обременения) права:  Дата государственной регистрации 2010-01-01"},
        {"<E><Registration><RegNumber>1</RegNumber><Other>z</Other></Registration><Duration><Started>2001</Started>"
         "<Stopped>2002</Stopped><Term>год</Term></Duration></E>",
         " Государственная регистрация ограничения (обременения) права: Номер государственной регистрации 1\r\n Срок "
         "действия ограничения (обременения) права: Дата возникновения ограничения (обременения) прав 2001 Дата "
         "прекращения ограничения (обременения) прав 2002 Продолжительность год"},
        {"<E><Duration><Started/><Term></Term></Duration><Registration><Other>z</Other></Registration></E>",
         " Государственная регистрация ограничения (обременения) права: "},
        {"<E><Document><Number>5</Number></Document><Other/></E>", " Номер документа: 5"},
        {"<E><Other/></E>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(описание(c.xml), QString::fromUtf8(c.text));
    }
}

TEST(EncumbranceFragment, Pieces) {
    struct Case {
        const char* xml;
        const char* fragment;
    };
    // Type 022012000000 forces its fixed name over "Аренда" and keeps the code; with no Name at
    // all the fixed name is written and the type becomes 022099000000. CadastralNumberRestriction
    // is written as CadastralNumber_Restriction, and the document's pieces follow after "\r\n"
    // without a Document element of their own. If nothing usable is found, even the Encumbrance
    // wrapper is left out.
    const Case cases[] = {
        {"<E><Name>Аренда</Name><Type>022001000000</Type></E>",
         "<Encumbrance><Name>Аренда</Name><Type>022001000000</Type></Encumbrance>"},
        {"<E><Name>Аренда</Name><Type>022012000000</Type></E>",
         "<Encumbrance><Name>Запрет на совершение действий в сфере ГКУ в отношении ОН</Name><Type>022012000000</Type>"
         "</Encumbrance>"},
        {"<E><Type>022012000000</Type></E>",
         "<Encumbrance><Name>Запрет на совершение действий в сфере ГКУ в отношении ОН</Name><Type>022099000000</Type>"
         "</Encumbrance>"},
        {"<E><Name>А &amp; &lt;Б&gt;</Name><CadastralNumberRestriction>1:2</CadastralNumberRestriction>"
         "<Document><CodeDocument>558102000000</CodeDocument><IssueOrgan>ООО &quot;Рога &amp; копыта&quot;</IssueOrgan>"
         "</Document></E>",
         "<Encumbrance><Name>А &amp; &lt;Б&gt;</Name><CadastralNumber_Restriction>1:2</CadastralNumber_Restriction>\r\n"
         "<Code_Document>558102000000</Code_Document><IssueOrgan>ООО \"Рога &amp; копыта\"</IssueOrgan></Encumbrance>"},
        {"<E><Document><Other/></Document><Name/></E>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const QString f = фрагмент(c.xml);
        EXPECT_EQ(f, QString::fromUtf8(c.fragment));
        // A non-empty fragment must also parse by itself, which an unescaped "&" or "<" would
        // break. An empty one has no root to parse and is skipped.
        if (!f.isEmpty()) {
            XmlDocument check;
            EXPECT_TRUE(check.loadText(f)) << check.error().message().toStdString();
        }
    }
}

}  // namespace
