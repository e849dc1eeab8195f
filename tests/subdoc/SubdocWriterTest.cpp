/*
 * Checks the text that the sub-document writer makes from a kind's description and a set of
 * values. A test loads a description, builds an empty value set from it, fills fields by path or
 * through a table's grid, and compares the XML with an expected string. Later tests reuse one
 * value set and change a field between writes, so the order of the statements matters there. The
 * settings kind takes another path: its values go to SettingsStore and the secret store. Other
 * tests call the branch choice and the per-kind finishing step directly.
 */
#include <QHash>

#include "SubdocKit.h"

#include "platform/SettingsStore.h"
#include "subdoc/SecretStore.h"
#include "support/QtPrinters.h"

namespace {

using О = ОписаниеПоддокумента;

// Builds the XML of one nested document. The code goes in as a caption ending in parentheses, and
// the writer keeps just what stands inside them: "Соглашение об установлении сервитута
// (558401010214)" becomes 558401010214. The date is given as 10.03.2015 and comes out as
// 2015-03-10.
QString documentText(const QString& code, const QString& number, const QString& date) {
    auto d = loadKind("Document");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "Document/Code_Document", "Соглашение об установлении сервитута (" + code + ")");
    set(v, *d, "Document/Name", "Соглашение об установлении сервитута");
    set(v, *d, "Document/Number", number);
    set(v, *d, "Document/Date", date);
    return writeText(*d, v);
}

TEST(SubdocWriter, EncumbranceExample) {
    const QString document = documentText("558401010214", "12", "10.03.2015");
    EXPECT_EQ(document, "<Document><Code_Document>558401010214</Code_Document><Name>Соглашение об установлении "
                        "сервитута</Name><Number>12</Number><Date>2015-03-10</Date></Document>");
    auto d = loadKind("Encumbrance");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "Encumbrance/Name", "Проход к участку");
    set(v, *d, "Encumbrance/Type", "Сервитут");
    set(v, *d, "Encumbrance/CadastralNumber_Restriction", "50:12:0000001:123");
    // Column 1 of this table holds the print text and column 2 the nested document's XML. On
    // writing, the print text is put into that XML as its last child, XMLText, so a row yields one
    // Document element.
    TextGrid& grid = gridOf(v, *d, "Encumbrance/Documents");
    grid.setText(1, 1, "Соглашение № 12 от 10.03.2015");
    grid.setText(1, 2, document);
    // The full result is taken here instead of writeText because the flag is checked along with
    // the text.
    const РезультатЗаписиПоддокумента r = ЗаписатьПоддокумент(*d, v);
    EXPECT_TRUE(r.естьСведения);
    EXPECT_EQ(r.текст,
              "<Encumbrance><Name>Проход к участку</Name><Type>022001000000</Type><CadastralNumber_Restriction>50:12:"
              "0000001:123</CadastralNumber_Restriction><Documents><Document><Code_Document>558401010214</"
              "Code_Document><Name>Соглашение об установлении сервитута</Name><Number>12</Number><Date>2015-03-10</"
              "Date><XMLText>Соглашение № 12 от 10.03.2015</XMLText></Document></Documents></Encumbrance>");
}

TEST(SubdocWriter, OnlyNameAndRequiredEmptyType) {
    auto d = loadKind("Encumbrance");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "Encumbrance/Name", "x");
    // The type is required in the XML: written empty.
    EXPECT_EQ(writeText(*d, v), "<Encumbrance><Name>x</Name><Type/></Encumbrance>");
    set(v, *d, "Encumbrance/Type", "Нет такого вида");
    // A caption that the type's list does not know gives the same empty element as no type at all;
    // the unknown text does not reach the XML.
    EXPECT_EQ(writeText(*d, v), "<Encumbrance><Name>x</Name><Type/></Encumbrance>");
    set(v, *d, "Encumbrance/Name", QString(4001, u'я'));
    // The name is cut to 4000 characters: 4001 go in, 4000 come out.
    EXPECT_EQ(writeText(*d, v), "<Encumbrance><Name>" + QString(4000, u'я') + "</Name><Type/></Encumbrance>");
    set(v, *d, "Encumbrance/Name", "-");
    // A lone dash counts as no value. Name is optional and vanishes, while the required Type still
    // stands empty.
    EXPECT_EQ(writeText(*d, v), "<Encumbrance><Type/></Encumbrance>");
    set(v, *d, "Encumbrance/Name", "a & b <c>");
    EXPECT_EQ(writeText(*d, v), "<Encumbrance><Name>a &amp; b &lt;c&gt;</Name><Type/></Encumbrance>");
}

TEST(SubdocWriter, NeighbourNumbersAndRowsWithoutData) {
    auto d = loadKind("ParcelNeighbours");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "ParcelNeighbours/Definition", "н1-н2");
    TextGrid& grid = gridOf(v, *d, "ParcelNeighbours/ParcelNeighbour");
    grid.setRows(4);
    grid.setText(1, 1, "A");
    grid.setText(2, 1, "-");  // a row of dashes and blanks is skipped
    grid.setText(3, 1, "B");
    const РезультатЗаписиПоддокумента r = ЗаписатьПоддокумент(*d, v);
    // Besides the XML, the result carries the neighbours' numbers joined with a comma and a blank.
    // The dash of row 2 is missing from this list as well as from the elements.
    EXPECT_EQ(r.списокСмежных, "A, B");
    EXPECT_EQ(r.текст, "<ParcelNeighbours><Definition>н1-н2</Definition><ParcelNeighbour><Cadastral_Number>A</"
                       "Cadastral_Number></ParcelNeighbour><ParcelNeighbour><Cadastral_Number>B</Cadastral_Number></"
                       "ParcelNeighbour></ParcelNeighbours>");
    // A table of nothing but dashes leaves no element.
    grid.setText(1, 1, "-");
    // Row 2 still holds its dash from above, so now no row has data.
    grid.setText(3, 1, "");
    EXPECT_EQ(writeText(*d, v), "<ParcelNeighbours><Definition>н1-н2</Definition></ParcelNeighbours>");
}

// Here the rows share one parent: two numbers give two CadastralNumber elements inside a single
// InnerCadastralNumbers. The neighbours' table above differs, repeating its ParcelNeighbour
// element for each row with data.
TEST(SubdocWriter, SharedParentTableGetsOneElement) {
    auto d = loadKind("ObjectRealty", 6);
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    TextGrid& grid = gridOf(v, *d, "ObjectRealty/InnerCadastralNumbers");
    grid.setRows(3);
    grid.setText(1, 1, "50:12:0000001:10");
    grid.setText(2, 1, "50:12:0000001:11");
    EXPECT_EQ(writeText(*d, v), "<ObjectRealty><InnerCadastralNumbers><CadastralNumber>50:12:0000001:10</"
                                "CadastralNumber><CadastralNumber>50:12:0000001:11</CadastralNumber></"
                                "InnerCadastralNumbers></ObjectRealty>");
}

TEST(SubdocWriter, CheckBoxesDatesAndAmpersandPaths) {
    // The description is made by hand to bring the special cases together. An ampersand in a path
    // gives one field two places, so a single value "v" is written both in A and in B/C.
    auto d = ОписаниеИзЗаписей("Test", {{"", "Test/A&Test/B/C", "", "", "Текст", "1"},
                                        {"", "Test/Flag", "", "", "ГалочкаДа", "1"},
                                        {"", "Test/When", "", "", "ТекстДата", "1"},
                                        {"", "Test/Item/@Code", "", "", "Текст", "1", "", "", "", "1"}},
                               {});
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "Test/A&Test/B/C", "v");
    set(v, *d, "Test/When", "10.03.2015");
    // Flag and Code were never set: an unset check box is written as "Нет", and the attribute is
    // written empty.
    EXPECT_EQ(writeText(*d, v), "<Test><A>v</A><B><C>v</C></B><Flag>Нет</Flag><When>2015-03-10</When><Item "
                                "Code=\"\"/></Test>");
    set(v, *d, "Test/Flag", "1");
    set(v, *d, "Test/When", "31.02.2015");
    set(v, *d, "Test/Item/@Code", "K\"1");
    // There is no 31 February, so the When element is left out instead of carrying a wrong date.
    // The quote inside the attribute is escaped.
    EXPECT_EQ(writeText(*d, v), "<Test><A>v</A><B><C>v</C></B><Flag>Да</Flag><Item Code=\"K&quot;1\"/></Test>");
}

TEST(SubdocWriter, PrefixedDocumentRootAndClientsPersonRows) {
    auto d = loadKind("DocumentD03");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "Document/Person2:Number", "123456");
    // The field paths start with a plain "Document", yet the root is written with the Person2
    // prefix. CodeDocument, Date and IssueOrgan have no value and still appear empty.
    EXPECT_EQ(writeText(*d, v), "<Person2:Document><Person2:CodeDocument/><Person2:Number>123456</Person2:Number>"
                                "<Person2:Date/><Person2:IssueOrgan/></Person2:Document>");

    auto c = loadKind("Clients");
    auto cv = ЗначенияПоддокумента::дляОписания(*c);
    TextGrid& persons = gridOf(cv, *c, "Clients/Person");
    persons.setRows(3);
    // Column 3 stays blank and leaves no element. Column 4 is the print text for the nested XML in
    // column 5; the row number in both shows that each text lands in its own row's GroupSnils.
    for (int row : {1, 2}) {
        persons.setText(row, 1, "Фамилия" + QString::number(row));
        persons.setText(row, 2, "Имя");
        persons.setText(row, 4, "СНИЛС " + QString::number(row));
        persons.setText(row, 5, "<GroupSnils><SNILS>" + QString::number(row) + "</SNILS></GroupSnils>");
    }
    EXPECT_EQ(writeText(*c, cv),
              "<Clients><Person><FamilyName>Фамилия1</FamilyName><FirstName>Имя</FirstName><GroupSnils><SNILS>1</"
              "SNILS><XMLText>СНИЛС 1</XMLText></GroupSnils></Person><Person><FamilyName>Фамилия2</FamilyName>"
              "<FirstName>Имя</FirstName><GroupSnils><SNILS>2</SNILS><XMLText>СНИЛС 2</XMLText></GroupSnils></"
              "Person></Clients>");
}

TEST(SubdocWriter, DeclarantBranches) {
    auto d = loadKind("Declarant03");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "Declarant/GKN1:Person/tns:FamilyName", "Иванов");
    set(v, *d, "Declarant/GKN1:Organization/Org2:Name", "ООО Ромашка");
    // Both branches keep their values; the choice alone decides which is written. With 1 the
    // organisation goes out and the person's name stays behind.
    v.выборЗаявителя = 1;
    const QString organisation = writeText(*d, v);
    EXPECT_TRUE(organisation.contains("<Org2:Name>ООО Ромашка</Org2:Name>"));
    EXPECT_FALSE(organisation.contains("Иванов"));
    EXPECT_FALSE(organisation.contains("GKN1:Person"));
    // With -1 no branch is chosen, so the result reports no data although both names are still
    // filled.
    v.выборЗаявителя = -1;
    EXPECT_FALSE(ЗаписатьПоддокумент(*d, v).естьСведения);

    // The kind attribute lies outside the branches and counts as chosen even for 3.
    EXPECT_TRUE(ПолеЗаявителяВыбрано(*d, "Declarant/@declarantKind", 3));
    auto two = loadKind("Declarant");
    EXPECT_TRUE(ПолеЗаявителяВыбрано(*two, "Declarant/Person/FIO/Surname", 0));
    EXPECT_FALSE(ПолеЗаявителяВыбрано(*two, "Declarant/Agent/FIO/Surname", 0));
    EXPECT_TRUE(ПолеЗаявителяВыбрано(*two, "Declarant/Agent/FIO/Surname", 1));
    // Branch numbers depend on the kind: Agent answers to 1 in "Declarant" above, and to 2 here.
    // In this kind Agent also goes with the organisation, choice 1, as the last test shows.
    auto request = loadKind("DeclarantD");
    EXPECT_TRUE(ПолеЗаявителяВыбрано(*request, "Declarant/Person/FIO/Surname", 0));
    EXPECT_FALSE(ПолеЗаявителяВыбрано(*request, "Declarant/Agent/FIO/Surname", 0));
    EXPECT_TRUE(ПолеЗаявителяВыбрано(*request, "Declarant/Agent/FIO/Surname", 2));
    EXPECT_FALSE(ПолеЗаявителяВыбрано(*request, "Declarant/Organization/Name", 3));
}

TEST(SubdocWriter, LockedRequestFieldIsLeftOut) {
    auto d = loadKind("Requests_GZK_Realty", 4);
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    // Locks are kept by field id, not by path.
    const int paper = idOf(*d, "Requests_GZK_Realty/Paper");
    // Required: written empty while the field is free, left out while it is locked.
    EXPECT_TRUE(writeText(*d, v).contains("<Paper/>"));
    v.заблокированные.insert(paper);
    // The bare word is searched for, so a filled Paper element would fail the check as well as an
    // empty one.
    EXPECT_FALSE(writeText(*d, v).contains("Paper"));
}

// For Agent and AttorneyDocument the root takes the GKN1 prefix in both its opening and closing
// tag, and the GKN1 declaration is removed; children keep their own prefixes. Document passes
// through unchanged.
TEST(SubdocWriter, FinishingByKind) {
    EXPECT_EQ(ЗавершитьТекстПоддокумента("Agent", R"(<Agent xmlns:GKN1="GKN1"><Person2:X/></Agent>)"),
              "<GKN1:Agent><Person2:X/></GKN1:Agent>");
    EXPECT_EQ(ЗавершитьТекстПоддокумента("AttorneyDocument", "<AttorneyDocument><Doc4:N/></AttorneyDocument>"),
              "<GKN1:AttorneyDocument><Doc4:N/></GKN1:AttorneyDocument>");
    EXPECT_EQ(ЗавершитьТекстПоддокумента("Document", "<Document><Number/></Document>"),
              "<Document><Number/></Document>");
}

TEST(SubdocWriter, SettingsModeStoresValuesAndKeepsThePasswordOutOfTheFile) {
    auto d = loadSettings();
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "МПЗаявлениеОКУ", QString(1200, u'о'));
    set(v, *d, "МПЗаявление", "1");
    set(v, *d, "МППароль", "секрет");
    set(v, *d, "МПРегионПакет", "Республика Адыгея (Адыгея)");
    // Without a secret store the password is not stored, and the save is told why (it stops).
    РезультатЗаписиПоддокумента r = ЗаписатьПоддокумент(*d, v);
    EXPECT_FALSE(r.естьСведения);
    EXPECT_EQ(r.ошибкиСекретов, QStringList{ХранилищеСекретовНедоступно});
    // Declared outside the block below so that it outlives the installed scope and can be read
    // afterwards.
    ПамятьСекретов secrets;
    {
        const Service<ХранилищеСекретов>::Scope installed(secrets);
        r = ЗаписатьПоддокумент(*d, v);
    }
    EXPECT_TRUE(r.замечания.isEmpty());
    EXPECT_TRUE(r.ошибкиСекретов.isEmpty());
    EXPECT_TRUE(r.сведенияСекретов.isEmpty());
    EXPECT_EQ(secrets.прочитать("МППароль"), QString("секрет"));
    // This setting is cut to 1000 characters of the 1200 given.
    EXPECT_EQ(SettingsStore::value("Settings", "МПЗаявлениеОКУ"), QString(1000, u'о'));
    EXPECT_EQ(SettingsStore::value("Settings", "МПЗаявление"), "1");
    // Never set in this test: an unset check box is stored as "0", not skipped.
    EXPECT_EQ(SettingsStore::value("Settings", "МПАрхивЗипВЗип"), "0");
    // The region is chosen by its caption but stored as its code.
    EXPECT_EQ(SettingsStore::value("Settings", "МПРегионПакет"), "01");
    EXPECT_TRUE(SettingsStore::contains("Settings", "МПОКТМОПакет"));
    // The key itself must be absent; an empty stored value would not pass.
    EXPECT_FALSE(SettingsStore::contains("Settings", "МППароль"));
}

}  // namespace

namespace {

// Two nested documents whose print fields end alike ("Document/XMLText") stay each under its own
// owner: the organisation's and its representative's.
TEST(SubdocWriter, PrintTextsOfNestedDocumentsStayApart) {
    auto d = loadKind("DeclarantD");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    // With this choice the organisation and its representative are both written, which puts two
    // nested documents into one text.
    v.выборЗаявителя = 1;
    set(v, *d, "Declarant/Organization/Name", "ООО");
    set(v, *d, "Declarant/Organization/Document", "<Document><Number>1</Number></Document>");
    set(v, *d, "Declarant/Organization/Document/XMLText", "Свидетельство 1");
    set(v, *d, "Declarant/Agent/Document", "<Document><Number>2</Number></Document>");
    set(v, *d, "Declarant/Agent/Document/XMLText", "Паспорт 2");
    const QString text = writeText(*d, v);
    // The expected piece runs from the opening Organization tag through its document, so a print
    // text placed under the other owner would fail.
    EXPECT_TRUE(text.contains("<Organization><Name>ООО</Name><INN/><Document><Number>1</Number><XMLText>Свидетельство 1"
                              "</XMLText></Document>"))
        << text.toStdString();
    // The closing FIO tag ties this document to the representative, since the organisation's
    // document follows INN.
    EXPECT_TRUE(text.contains("</FIO><Document><Number>2</Number><XMLText>Паспорт 2</XMLText></Document>"))
        << text.toStdString();
}

}  // namespace
