/*
 * Follows an address through its three forms: the ПоляАдреса fields, a record of items joined by
 * apostrophes, and XML. ЗаписьИзПолей and ЗаполнитьПоляИзЗаписи convert between fields and record.
 * The older writer makes XML from a record, the newer one from the fields, and the reader turns
 * XML back into a record. Mode and generation are passed along to choose what is written. The
 * writers can ask through the prompter and return "Error!" when refused, so several tests queue
 * answers first and count the messages afterwards.
 */
#include "address/AddressFields.h"
#include "address/AddressTestSupport.h"
#include "address/AddressXmlReader.h"
#include "address/AddressXmlWriters.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"

namespace {

using AddressXml = AddressTest;

// Fills the text fields so that a lost or misplaced item shows up. chkRFShown keeps its default,
// so a test that wants the RussianFederation tag has to set it.
ПоляАдреса полныеПоля() {
    ПоляАдреса поля;
    поля.Txt2 = "77000000000123400";
    поля.Txt1 = "45286575000";
    поля.Index1 = "101000";
    поля.txt3 = "45375000";
    поля.Com = {"Москва г", "Пушкинский р-н", "Москва г", "Центральный р-н", "Первый с/с", "Заречный п",
                "Ленина ул", "12 д", "3 корп", "1 строен", "5 кв"};
    поля.Other = "за рекой";
    поля.Note = "примечание";
    return поля;
}

TEST_F(AddressXml, RecordFromFieldsAndBack) {
    ПоляАдреса поля = полныеПоля();
    const QString запись = ЗаписьИзПолей(поля, 0);
    const QStringList пункты = запись.split('\'');
    ASSERT_EQ(пункты.size(), 16);
    // The record does not follow the order of Com: the flat, Com[10], stands at 10 before Com[9]
    // at 11, and Com[3] and Com[4] come after them at 12 and 13.
    EXPECT_EQ(пункты[9], "3 корп");
    EXPECT_EQ(пункты[10], "5 кв");
    EXPECT_EQ(пункты[11], "1 строен");
    EXPECT_EQ(пункты[12], "Центральный р-н");
    EXPECT_EQ(пункты[13], "Первый с/с");
    // Mode 1 appends txt3 as a seventeenth item. Empty fields keep their places, which leaves 15
    // or 16 bare apostrophes.
    EXPECT_EQ(ЗаписьИзПолей(поля, 1).split('\'').size(), 17);
    EXPECT_EQ(ЗаписьИзПолей(ПоляАдреса(), 0), QString(15, '\''));
    EXPECT_EQ(ЗаписьИзПолей(ПоляАдреса(), 1), QString(16, '\''));
    ПоляАдреса назад;
    ЗаполнитьПоляИзЗаписи(назад, ЗаписьИзПолей(поля, 1), 1);
    EXPECT_EQ(назад, поля);
    // Mode 0 never shows the OKTMO code; mode 2 keeps street to note as designed.
    ЗаполнитьПоляИзЗаписи(назад, ЗаписьИзПолей(поля, 1), 0);
    // назад still held the code from the mode 1 fill, so the empty txt3 shows that filling also
    // clears what a mode leaves out.
    EXPECT_EQ(назад.txt3, "");
    ЗаполнитьПоляИзЗаписи(назад, ЗаписьИзПолей(поля, 1), 2);
    // Mode 2 empties the street, house, note and other text, yet keeps the urban district and
    // txt3, although both stand after the street in the record.
    EXPECT_EQ(назад.Com[6], "");
    EXPECT_EQ(назад.Com[7], "");
    EXPECT_EQ(назад.Note, "");
    EXPECT_EQ(назад.Other, "");
    EXPECT_EQ(назад.Com[5], "Заречный п");
    EXPECT_EQ(назад.Com[3], "Центральный р-н");
    EXPECT_EQ(назад.txt3, "45375000");
}

TEST_F(AddressXml, RecordRules) {
    ПоляАдреса поля;
    // The dot after "г" is dropped in the record, whereas the reader returns this city with the
    // dot.
    поля.Com[2] = "Циолковский г.";
    // An apostrophe inside a field would split the record and shift the later items, so it is
    // stored as a double quote. The count of 16 items below confirms that none is left.
    поля.Com[6] = "O'Коннора ул";
    поля.Note = "дом 'Белый'\r\nвторой";
    // Blanks and line breaks alone count as empty, while the line break inside the note above is
    // kept.
    поля.Other = "  \r\n ";
    const QStringList пункты = ЗаписьИзПолей(поля, 0).split('\'');
    ASSERT_EQ(пункты.size(), 16);
    EXPECT_EQ(пункты[5], "Циолковский г");
    EXPECT_EQ(пункты[7], "O\"Коннора ул");
    EXPECT_EQ(пункты[14], "дом \"Белый\"\r\nвторой");
    EXPECT_EQ(пункты[15], "");
    // Mode 4 leaves the note out, but its place stays so that the items after it do not move.
    EXPECT_EQ(ЗаписьИзПолей(поля, 4).split('\'')[14], "");
    // 15 items leave "Иное" empty, 16 fill it.
    ЗаполнитьПоляИзЗаписи(поля, QString(14, '\''), 0);
    EXPECT_EQ(поля.Other, "");
    ЗаполнитьПоляИзЗаписи(поля, QString(15, '\'') + "иное", 0);
    EXPECT_EQ(поля.Other, "иное");
    // Short and long records.
    ЗаполнитьПоляИзЗаписи(поля, "a'b'c", 0);
    // The record ends at its third item, so Index1 is the last field filled and the levels after
    // it come out empty.
    EXPECT_EQ(поля.Index1, "c");
    EXPECT_EQ(поля.Com[0], "");
    ЗаполнитьПоляИзЗаписи(поля, QStringList(40, "x").join('\''), 1);
    // Of the 40 items, the one at index 16 goes to txt3 and the surplus is ignored.
    EXPECT_EQ(поля.txt3, "x");
}

TEST_F(AddressXml, OlderTemplateFromAFullRecord) {
    ПоляАдреса поля = полныеПоля();
    поля.Com[0] = "Московская обл";
    // The region text turns into the code 50, while the other levels are split into a name or
    // value and a type. Tags follow the template and not the record: Code_OKATO comes first
    // although the KLADR code is item 0.
    const QString xml = АдресXMLСтарый(ЗаписьИзПолей(поля, 0), 8);
    EXPECT_EQ(xml,
              "<Location><Code_OKATO>45286575000</Code_OKATO><Code_KLADR>77000000000123400</Code_KLADR>"
              "<Postal_Code>101000</Postal_Code><Region>50</Region><District Name=\"Пушкинский\" Type=\"р-н\"/>"
              "<City Name=\"Москва\" Type=\"г\"/><Urban_District Name=\"Центральный\" Type=\"р-н\"/>"
              "<Soviet_Village Name=\"Первый\" Type=\"с/с\"/><Locality Name=\"Заречный\" Type=\"п\"/>"
              "<Street Name=\"Ленина\" Type=\"ул\"/><Level1 Type=\"д\" Value=\"12\"/>"
              "<Level2 Type=\"корп\" Value=\"3\"/><Level3 Type=\"строен\" Value=\"1\"/>"
              "<Apartment Type=\"кв\" Value=\"5\"/><Other>за рекой</Other><Note>примечание</Note></Location>");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(AddressXml, OlderWriterRules) {
    // A "-" street is removed; house «5» is asked about first and No refuses.
    QStringList пункты(16);
    пункты[3] = "Москва г";
    пункты[7] = "-";
    пункты[6] = "Заречный";
    пункты[8] = "5";
    // One No ends the whole write. The locality has no type either, yet a single message is shown.
    prompter.answer(Answer::No);
    EXPECT_EQ(АдресXMLСтарый(пункты.join('\''), 8), "Error!");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].contains("\"Дом\""));
    prompter.clear();
    // With no answer queued the defaults are accepted, so the same record now gets "нп" and "д".
    const QString xml = АдресXMLСтарый(пункты.join('\''), 8);
    EXPECT_EQ(xml, "<Location><Region>77</Region><Locality Name=\"Заречный\" Type=\"нп\"/>"
                   "<Level1 Type=\"д\" Value=\"5\"/></Location>");
    // Records of 3 and 40 items, escaping intact.
    EXPECT_EQ(АдресXMLСтарый("<&\"'1'2", 8), "<Location><Code_OKATO>1</Code_OKATO><Code_KLADR>&lt;&amp;\"</Code_KLADR>"
                                           "<Postal_Code>2</Postal_Code><Region>99</Region></Location>");
    // Only the start is compared, because the point is that surplus items do not stop the writer.
    EXPECT_TRUE(АдресXMLСтарый(QStringList(40, "Москва г").join('\''), 8).startsWith("<Location>"));
}

TEST_F(AddressXml, NewerTemplates) {
    ПоляАдреса поля = полныеПоля();
    // The RussianFederation tag needs two flags: chkRF, which is on by default, and this one. The
    // checks below leave out one at a time.
    поля.chkRFShown = true;
    const QString b8 = АдресXML(поля, 1, 8);
    EXPECT_EQ(b8,
              "<Address><OKATO>45286575000</OKATO><KLADR>77000000000123400</KLADR><OKTMO>45375000</OKTMO>"
              "<PostalCode>101000</PostalCode><RussianFederation>Российская Федерация</RussianFederation>"
              "<Region>77</Region><District Name=\"Пушкинский\" Type=\"р-н\"/><City Name=\"Москва\" Type=\"г\"/>"
              "<UrbanDistrict Name=\"Центральный\" Type=\"р-н\"/><SovietVillage Name=\"Первый\" Type=\"с/с\"/>"
              "<Locality Name=\"Заречный\" Type=\"п\"/><Street Name=\"Ленина\" Type=\"ул\"/>"
              "<Level1 Type=\"д\" Value=\"12\"/><Level2 Type=\"корп\" Value=\"3\"/>"
              "<Level3 Type=\"строен\" Value=\"1\"/><Apartment Type=\"кв\" Value=\"5\"/>"
              "<Other>за рекой</Other><Note>примечание</Note></Address>");
    поля.chkRF = false;
    EXPECT_FALSE(АдресXML(поля, 1, 8).contains("RussianFederation"));
    EXPECT_FALSE(АдресXML(полныеПоля(), 1, 8).contains("RussianFederation"));
    // Mode 3 puts adrInp4: on the parts but writes no xmlns, so whatever document takes the
    // fragment has to declare that prefix.
    const QString c = АдресXML(полныеПоля(), 3, 8);
    EXPECT_TRUE(c.startsWith("<Location><adrInp4:OKATO>45286575000</adrInp4:OKATO><adrInp4:KLADR>")) << c.toStdString();
    EXPECT_FALSE(c.contains("xmlns"));
    EXPECT_FALSE(c.contains("RussianFederation"));
    EXPECT_FALSE(АдресXML(полныеПоля(), 4, 8).contains("<Note>"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(AddressXml, NewerWriterRules) {
    ПоляАдреса поля;
    // With nothing filled the writer returns before it asks: the two messages counted below both
    // come from the next write.
    EXPECT_EQ(АдресXML(поля, 1, 5), "");
    // Only a street: written after the region question (a mend: the levels count).
    поля.Com[6] = "Ленина ул";
    EXPECT_EQ(АдресXML(поля, 1, 5), "<Address><KLADR/><Region>99</Region><Street Name=\"Ленина\" Type=\"ул\"/></Address>");
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_TRUE(prompter.texts()[0].contains("99 - значение отсутствует"));
    EXPECT_EQ(prompter.texts()[1], "Не заполнено обязательное поле \"! КЛАДР:\". Всё равно сохранить?");
    prompter.clear();
    // Answers are used in order: Yes accepts region 99, then No refuses the empty КЛАДР. A late
    // refusal still discards the whole result.
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::No);
    EXPECT_EQ(АдресXML(поля, 1, 5), "Error!");
    prompter.clear();
    поля = ПоляАдреса();
    поля.Txt2 = "1";
    // A dash in this field is written as it stands, unlike the "-" street that the older writer
    // removes.
    поля.Txt1 = "-";
    поля.Com[0] = "Москва г";
    поля.Com[2] = "Циолковский г.";
    // "стр" is not taken as the type of a house, so "5 стр" stays whole as the Value and the
    // default "д" is added.
    поля.Com[7] = "5 стр";
    поля.Note = "<&\"";
    const QString xml = АдресXML(поля, 1, 5);
    EXPECT_EQ(xml, "<Address><OKATO>-</OKATO><KLADR>1</KLADR><Region>77</Region>"
                   "<City Name=\"Циолковский\" Type=\"г\"/><Level1 Type=\"д\" Value=\"5 стр\"/>"
                   "<Note>&lt;&amp;\"</Note></Address>");
    поля.Com[7] = "5";
    prompter.answer(Answer::No);
    EXPECT_EQ(АдресXML(поля, 1, 5), "Error!");
    // Levels of blanks are empty; four words check the last three.
    поля.Com[7] = "   ";
    // The last three words are recognised as "пгт", and the two before them stay together as the
    // Name.
    поля.Com[5] = "Новый Заречный Поселок городского типа";
    EXPECT_TRUE(АдресXML(поля, 1, 5).contains("<Locality Name=\"Новый Заречный\" Type=\"пгт\"/>"));
}

TEST_F(AddressXml, ReaderRules) {
    // The reader turns region codes into names through dRegionsRF, so the descriptions and
    // classifiers must be loaded before it runs.
    ЗагрузитьОписанияРазделов(QString());
    СделатьТекущимиСправочники(false);
    // Input without a usable address gives an empty string and not a row of separators: a dash,
    // blanks, broken XML or a foreign root such as Parcel. An empty Location root, further down,
    // does give 16 apostrophes.
    EXPECT_EQ(ЗагрузитьАдресXML("-", 1), "");
    EXPECT_EQ(ЗагрузитьАдресXML("", 1), "");
    EXPECT_EQ(ЗагрузитьАдресXML("   ", 1), "");
    EXPECT_EQ(ЗагрузитьАдресXML("not xml <", 1), "");
    EXPECT_EQ(ЗагрузитьАдресXML("<Parcel><Region>50</Region></Parcel>", 1), "");
    // The entity declared in the DOCTYPE is not resolved: its reference stays in the note as plain
    // text, and the file it names does not enter the record.
    EXPECT_EQ(ЗагрузитьАдресXML("<!DOCTYPE Address [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Address><Note>&x;</Note></Address>", 1).split('\'')[14],
              "&x;");
    // value(i) yields an empty string past the end of the list, where indexing would be out of
    // range.
    const auto пункт = [](const QString& xml, int i, int mode = 1) { return ЗагрузитьАдресXML(xml, mode).split('\'').value(i); };
    // A region written as code, exclamation mark and text gives the text after the mark; a bare
    // code is looked up in the classifier.
    EXPECT_EQ(пункт("<Address><Region>98!Нечто</Region></Address>", 3), "Нечто");
    EXPECT_EQ(пункт("<Address><Region>50</Region></Address>", 3), НайтиВКлассификатореТекст("50", "dRegionsRF"));
    EXPECT_EQ(пункт("<Address><Region>50</Region></Address>", 3), "Московская обл");
    // An empty Name leaves the type alone, without a leading blank.
    EXPECT_EQ(пункт("<Address><Street Name=\"\" Type=\"ул\"/></Address>", 7), "ул");
    EXPECT_EQ(пункт("<Address><City Name=\"Циолковский\" Type=\"г\"/></Address>", 5), "Циолковский г.");
    const QString сПримечанием = "<Address><Other>Иное описание</Other><Note>примечание</Note></Address>";
    // Mode 4 has no note of its own, so the note is joined to the other text after a comma and
    // item 14 stays empty.
    EXPECT_EQ(пункт(сПримечанием, 15, 4), "Иное описание, примечание");
    EXPECT_EQ(пункт(сПримечанием, 14, 4), "");
    EXPECT_EQ(пункт(сПримечанием, 15, 1), "Иное описание");
    EXPECT_EQ(пункт(сПримечанием, 14, 1), "примечание");
    // Template A loads with its own names left out.
    const QString старый = ЗагрузитьАдресXML("<Location><Code_KLADR>1</Code_KLADR><Street Name=\"Ленина\" Type=\"ул\"/></Location>", 1);
    EXPECT_EQ(старый.count('\''), 16);
    EXPECT_EQ(старый.split('\'')[0], "");
    EXPECT_EQ(старый.split('\'')[7], "Ленина ул");
    // Starting from true shows that the reader clears the flag when the tag is absent. An empty
    // tag also gives false; the one with its text gives true.
    bool rf = true;
    ЗагрузитьАдресXML("<Address><Note>x</Note></Address>", 1, &rf);
    EXPECT_FALSE(rf);
    ЗагрузитьАдресXML("<adrInp2:Address><adrInp2:RussianFederation/></adrInp2:Address>", 1, &rf);
    EXPECT_FALSE(rf);
    ЗагрузитьАдресXML("<Address><RussianFederation>Российская Федерация</RussianFederation></Address>", 1, &rf);
    EXPECT_TRUE(rf);
    // A self-closing root, a declaration and a root tag with a line break load.
    EXPECT_EQ(ЗагрузитьАдресXML("<Location/>", 3), QString(16, '\''));
    EXPECT_EQ(пункт("<?xml version=\"1.0\"?><Location\r\n><adrInp4:Note>n</adrInp4:Note></Location>", 14, 3), "n");
    // A megabyte of text.
    const QString большой = "<Address><Note>" + QString(1 << 20, 'x') + "</Note></Address>";
    EXPECT_EQ(пункт(большой, 14).size(), 1 << 20);
}

TEST_F(AddressXml, RoundTripsThroughEachTemplate) {
    struct Case {
        int mode;
        int generation;
    };
    ЗагрузитьОписанияРазделов(QString());
    СделатьТекущимиСправочники(false);
    for (const Case c : {Case{1, 5}, Case{1, 8}, Case{3, 8}, Case{2, 6}}) {
        SCOPED_TRACE(c.mode * 10 + c.generation);
        ПоляАдреса поля = полныеПоля();
        поля.Com[0] = "Московская обл";
        // The reader returns this city with the dot, so the fields start out that way to compare
        // equal after the trip.
        поля.Com[2] = "Циолковский г.";
        поля.chkRFShown = c.generation == 8;
        const QString xml = АдресXML(поля, c.mode, c.generation);
        bool rf = false;
        const QString запись = ЗагрузитьАдресXML(xml, c.mode, &rf);
        // Mode 3 writes no RussianFederation tag even in generation 8, so nothing sets the flag on
        // the way back.
        EXPECT_EQ(rf, c.generation == 8 && c.mode != 3);
        ПоляАдреса назад;
        // The record does not carry this flag, so it is copied over; otherwise the comparison of
        // whole structures could fail on it.
        назад.chkRFShown = поля.chkRFShown;
        ЗаполнитьПоляИзЗаписи(назад, запись, c.mode);
        if (c.mode == 2) {
            // Mode 2 loses the street, house parts, note and other text, so they are cleared from
            // the expected fields before comparing.
            for (int i : {6, 7, 8, 9, 10}) поля.Com[i].clear();
            поля.Note.clear();
            поля.Other.clear();
        }
        // The region comes back as the classifier words it, so the expected text is taken from the
        // same lookup.
        поля.Com[0] = НайтиВКлассификатореТекст("50", "dRegionsRF");
        EXPECT_EQ(назад, поля) << запись.toStdString();
    }
}

}  // namespace
