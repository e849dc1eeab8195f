/*
 * Checks the conversion of an address between a record, 16 items joined by apostrophes, and its
 * Address XML. РазобратьАдресXML works both ways and rewrites the text passed to it; its second
 * argument picks the direction, and the way back to a record takes a function that turns region
 * codes into names. toXml and toRecord receive their text by value, so the sample they are given
 * stays unchanged for the comparison. Expected records come from record(), which names just the
 * filled items.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QStringList>

#include "app/AddressRecord.h"
#include "support/QtPrinters.h"

namespace {

// Items not listed stay empty, so there are 15 separators whatever is given: {{3, "X"}} becomes
// three apostrophes, X and twelve more. An index has to lie between 0 and 15.
QString record(std::initializer_list<std::pair<int, const char*>> items) {
    QStringList parts(ЧислоЭлементовЗаписиАдреса);
    for (const auto& [i, text] : items)
        parts[i] = QString::fromUtf8(text);
    return parts.join(u'\'');
}

// value() returns an empty string for a code the table lacks, and the region item then stays
// empty.
const НазваниеРегиона regions = [](const QString& code) {
    static const QHash<QString, QString> names{{"47", "Ленинградская область"}, {"78", "Санкт-Петербург"}};
    return names.value(code);
};

QString toXml(QString text) {
    РазобратьАдресXML(text, true);
    return text;
}

QString toRecord(QString text) {
    РазобратьАдресXML(text, false, regions);
    return text;
}

// A text of blanks and separators counts as no address: it comes back character for character in
// both directions, without an empty Address element or missing apostrophes filled in.
TEST(AddressRecord, BlankTextsStayAsTheyAre) {
    for (const char* text : {"", "   ", "'''", " ' ' '' "}) {
        EXPECT_EQ(toXml(text), text);
        EXPECT_EQ(toRecord(text), text);
    }
}

TEST(AddressRecord, TheItemsMapToTheElementsOfTheTable) {
    // This is the order of the items in a record. The XML has an order of its own, so the two
    // lists must not be used for each other.
    const QStringList names{"KLADR", "OKATO", "PostalCode", "Region", "District", "City", "Locality", "Street",
                            "Level1", "Level2", "Apartment", "Level3", "UrbanDistrict", "SovietVillage", "Note",
                            "Other"};
    for (int i = 0; i < ЧислоЭлементовЗаписиАдреса; ++i)
        EXPECT_EQ(ЭлементЗаписиАдреса(i), names[i]);
    // An index just past the last item gives an empty name.
    EXPECT_EQ(ЭлементЗаписиАдреса(16), "");
}

TEST(AddressRecord, RecordToXml) {
    struct Case {
        const char* what;
        QString record;
        const char* xml;
    };
    // The type is what follows the last blank: "Малая Морская ул" splits into "Малая Морская" and
    // "ул", and a trailing blank leaves the type empty and the whole text as the name. OKTMO is
    // written empty since no item of the record holds it, and a region given by name gets "98!" in
    // front.
    const Case cases[] = {
        {"region only", record({{3, "Ленинградская обл"}}),
         "<Address><OKTMO/><Region>98!Ленинградская обл</Region></Address>"},
        {"district with a type", record({{4, "Кингисеппский р-н"}}),
         "<Address><OKTMO/><District Name=\"Кингисеппский\" Type=\"р-н\"/></Address>"},
        {"district without a type", record({{4, "Кингисеппский"}}),
         "<Address><OKTMO/><District Name=\"Кингисеппский\" Type=\"\"/></Address>"},
        {"house with its type", record({{8, "12 д"}}), "<Address><OKTMO/><Level1 Type=\"д\" Value=\"12\"/></Address>"},
        {"house number alone: the default type goes", record({{8, "12"}}),
         "<Address><OKTMO/><Level1 Type=\"\" Value=\"12\"/></Address>"},
        {"a name of several words", record({{7, "Малая Морская ул"}}),
         "<Address><OKTMO/><Street Name=\"Малая Морская\" Type=\"ул\"/></Address>"},
        {"a trailing blank: no type word", record({{5, "Опольевская волость "}}),
         "<Address><OKTMO/><City Name=\"Опольевская волость\" Type=\"\"/></Address>"},
        {"a blank item is no part", record({{4, " "}, {14, "x"}}), "<Address><OKTMO/><Note>x</Note></Address>"},
        {"fewer than 16 items", "4700800000000'41221000000",
         "<Address><OKATO>41221000000</OKATO><KLADR>4700800000000</KLADR><OKTMO/></Address>"},
        {"markup in the values", record({{14, "a<b & \"c\""}, {7, "<Мира> ул"}}),
         "<Address><OKTMO/><Street Name=\"&lt;Мира>\" Type=\"ул\"/><Note>a&lt;b &amp; \"c\"</Note></Address>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toXml(c.record), QString::fromUtf8(c.xml));
    }
    // Items beyond the sixteenth are ignored.
    EXPECT_EQ(toXml(record({{0, "1"}}) + "'extra'more"), "<Address><KLADR>1</KLADR><OKTMO/></Address>");
}

TEST(AddressRecord, AFullRecordFollowsTheTemplateOrder) {
    const QString full = "4700800000000'41221000000'188480'Ленинградская обл'Кингисеппский р-н'Кингисепп г'"
                         "Большая Пустомержа д'Мира ул'12 д'2 корп'5 кв'1 строен'Центральный р-н'Опольевский с/с'"
                         "примечание'иное";
    // The XML reorders the items: OKATO comes before KLADR, items 12 and 13 move in front of the
    // locality, Level3 (item 11) goes before Apartment (item 10), and Other (item 15) before Note
    // (item 14).
    EXPECT_EQ(toXml(full),
              "<Address><OKATO>41221000000</OKATO><KLADR>4700800000000</KLADR><OKTMO/><PostalCode>188480</PostalCode>"
              "<Region>98!Ленинградская обл</Region><District Name=\"Кингисеппский\" Type=\"р-н\"/>"
              "<City Name=\"Кингисепп\" Type=\"г\"/><UrbanDistrict Name=\"Центральный\" Type=\"р-н\"/>"
              "<SovietVillage Name=\"Опольевский\" Type=\"с/с\"/><Locality Name=\"Большая Пустомержа\" Type=\"д\"/>"
              "<Street Name=\"Мира\" Type=\"ул\"/><Level1 Type=\"д\" Value=\"12\"/><Level2 Type=\"корп\" Value=\"2\"/>"
              "<Level3 Type=\"строен\" Value=\"1\"/><Apartment Type=\"кв\" Value=\"5\"/><Other>иное</Other>"
              "<Note>примечание</Note></Address>");
    // The way back has to undo that order by element name; placing the elements by position would
    // mix the items up.
    EXPECT_EQ(toRecord(toXml(full)), full);
}

TEST(AddressRecord, RoundTripsThroughTheXml) {
    // These cover what is easily lost on the way: an empty type must not come back as a trailing
    // blank, and markup characters must be unescaped again.
    const QString records[] = {
        record({{3, "Ленинградская обл"}}),
        record({{4, "Кингисеппский"}, {8, "12"}, {10, "5 кв"}}),
        record({{0, "4700800000000"}, {7, "Малая Морская ул"}, {9, "2 корп"}, {15, "a<b&\"c\" d"}}),
    };
    for (const QString& r : records) {
        SCOPED_TRACE(r.toStdString());
        EXPECT_EQ(toRecord(toXml(r)), r);
    }
}

TEST(AddressRecord, XmlToRecord) {
    struct Case {
        const char* what;
        const char* xml;
        QString record;
    };
    // The region has three forms: the text after "98!" is taken as the name, "99" leaves the item
    // empty, and other content is looked up as a code, so "Тверская" finds nothing. Prefixes are
    // accepted whether declared or not. Broken XML gives an empty record, without the note read
    // before the error.
    const Case cases[] = {
        {"region written by name", "<Address><Region>98!Тверская обл</Region></Address>", record({{3, "Тверская обл"}})},
        {"no region", "<Address><Region>99</Region></Address>", record({})},
        {"region by code", "<Address><Region>47</Region></Address>", record({{3, "Ленинградская область"}})},
        {"a code the classifier lacks", "<Address><Region>00</Region></Address>", record({})},
        {"anything else is a code too", "<Address><Region>Тверская</Region></Address>", record({})},
        {"house and its type", "<Address><Level1 Type=\"д\" Value=\"12\"/></Address>", record({{8, "12 д"}})},
        {"a type alone", "<Address><Level2 Type=\"корп\"/></Address>", record({{9, "корп"}})},
        {"name wins over value", "<Address><Street Value=\"v\" Name=\"Мира\" Type=\"ул\"/></Address>",
         record({{7, "Мира ул"}})},
        {"no Note", "<Address><OKATO>1</OKATO></Address>", record({{1, "1"}})},
        {"prefixed and undeclared",
         "<adrInp2:Address><adrInp2:Region>78</adrInp2:Region><adrInp2:Street Name=\"Мира\" Type=\"ул\"/>"
         "</adrInp2:Address>",
         record({{3, "Санкт-Петербург"}, {7, "Мира ул"}})},
        {"declaration and comment first",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- адрес --><adrInp2:Address><adrInp2:Note>n</adrInp2:Note>"
         "</adrInp2:Address>",
         record({{14, "n"}})},
        {"declared prefix",
         "<a:Address xmlns:a=\"urn:x\"><a:PostalCode>188480</a:PostalCode></a:Address>", record({{2, "188480"}})},
        {"a namespace declaration is no attribute",
         "<Address xmlns=\"urn:x\"><Note xmlns=\"urn:x\">n</Note></Address>", record({{14, "n"}})},
        {"unreadable XML", "<Address><Note>n</Address>", record({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString result = toRecord(QString::fromUtf8(c.xml));
        EXPECT_EQ(result, c.record);
        // Pins the separators to a literal 15, whereas record() takes its size from the constant
        // and would follow a change of it.
        EXPECT_EQ(result.count(u'\''), 15);
    }
}

TEST(AddressRecord, RegionCodesFromTheRegistryClassifier) {
    const QString path = QString::fromUtf8(TESSERA_SHARED_DIR) + "/registry/dictionaries/dRegionsRF_v01.tsv";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "registry dictionaries not found at " << path.toStdString();
    QHash<QString, QString> names;
    // trimmed() removes a carriage return at the end of a line. Lines without exactly two cells,
    // such as the empty one after a final newline, are passed over.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> cells = line.trimmed().split('\t');
        if (cells.size() == 2) names.insert(QString::fromUtf8(cells[0]), QString::fromUtf8(cells[1]));
    }
    QString text = "<Address><Region>47</Region></Address>";
    // The lambda refers to the local table, so the table has to live until the call returns.
    РазобратьАдресXML(text, false, [&](const QString& code) { return names.value(code); });
    EXPECT_EQ(text, record({{3, "Ленинградская область"}}));
}

}  // namespace
