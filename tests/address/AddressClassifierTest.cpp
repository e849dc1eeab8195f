/*
 * Checks the classifier's look-ups against a small database, and the making and matching of house
 * keys without one. The fixture writes the database file and opens a classifier on it; most checks
 * then ask for rows by code parts and compare names and order. Checks of missing, cut short or
 * very long data open further classifiers on files of their own. The house tests need no database:
 * they build a key from house, building and structure, then look keys up in house lists.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "address/AddressClassifier.h"
#include "address/HouseLookup.h"
#include "address/KladrFixture.h"

namespace {

class Classifier : public ::testing::Test {
protected:
    void SetUp() override {
        path = QDir::currentPath() + "/fixture.sqlite";
        // The writer returns an empty text on success, otherwise what went wrong. A failed ASSERT
        // here ends SetUp, and the test body is then not run, so no test works on a half-made
        // file.
        ASSERT_EQ(KladrFixture::write(path), "");
        ASSERT_TRUE(classifier.open(path)) << classifier.error().toStdString();
    }
    // Joins name and short type and keeps the order of the rows, so a comparison also checks the
    // sorting. A house row carries its house list as the name, hence "1-99 ДОМ".
    static QStringList names(const QList<СтрокаКладр>& rows) {
        QStringList result;
        for (const СтрокаКладр& row : rows) result << row.name + ' ' + row.socr;
        return result;
    }
    QString path;
    AddressClassifier classifier;
};

TEST_F(Classifier, EveryStatementSelectsItsRows) {
    struct Case {
        const char* statement;
        QList<СтрокаКладр> rows;
        QStringList expected;
    };
    // Code parts run from the region downwards, and zeros mean "none at this level": for
    // settlements, "50", "001", "001" asks within a city, "50", "001", "000" directly within the
    // district, "50", "000", "000" directly within the region. The regions expect Ё among the
    // letters near Е; plain code point order would put it before А.
    const Case cases[] = {
        {"R", classifier.регионы(),
         {"Адыгея Респ", "Дагестан Респ", "Ёлочная обл", "Забайкальский край", "Москва г", "Московская обл"}},
        {"D", classifier.районы("50"), {"Балашихинский р-н", "Пушкинский р-н"}},
        {"C1", classifier.городаРегиона("50"), {"Балашиха г"}},
        {"C2", classifier.городаРайона("50", "001"), {"Ивантеевка г", "Пушкино г"}},
        {"L1", classifier.населенныеПункты("50", "001", "001"), {"Заветы Ильича мкр"}},
        {"L2", classifier.населенныеПункты("50", "001", "000"), {"Ельдигино с"}},
        {"L3", classifier.населенныеПункты("50", "000", "000"), {"Звездный городок п"}},
        {"S1", classifier.улицы("50", "001", "001", "001"), {"Школьная ул"}},
        {"S2", classifier.улицы("50", "001", "001", "000"), {"Московский пр-кт"}},
        {"S3", classifier.улицы("50", "001", "000", "000"), {"Полевая ул"}},
        {"S4", classifier.улицы("77", "000", "000", "000"), {"Ленина ул", "Тверская ул"}},
        {"K", classifier.место("50", "001", "000", "000"), {"Пушкинский р-н"}},
        {"T", classifier.улица("77", "000", "000", "000", "0001"), {"Ленина ул"}},
        {"T ДОМ", classifier.улица("77", "000", "000", "000", "0003"), {}},
        {"H", classifier.дома("77", "000", "000", "000", "0001"), {"Н(1-9),Ч(2-20),25к1 ДОМ", "двлд5, литерА ,к2,стр3 ДОМ"}},
        {"H place", classifier.дома("77", "000", "000", "000", "0000"), {"1-99 ДОМ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(names(c.rows), c.expected);
    }
    const QList<СтрокаКладр> street = classifier.улица("77", "000", "000", "000", "0001");
    ASSERT_EQ(street.size(), 1);
    // The street's code is its parts in a row and two closing zeros: 77, 000, 000, 000, 0001, 00,
    // which makes 17 characters.
    EXPECT_EQ(street[0], (СтрокаКладр{"77000000000000100", "Ленина", "ул", "101100", "45286000001"}));
}

TEST_F(Classifier, CodePartsReachTheStatementsOnlyAsDigits) {
    // A part that is not digits of its width selects what its "none" value selects.
    for (const QString bad : {"12' OR 1=1", "abcdefghijklmnopqrst", "1234567890123456789012345", "7", "\"77\""}) {
        SCOPED_TRACE(bad.toStdString());
        // A bad region falls back to "00", which has no districts, as the check after the loop
        // shows.
        EXPECT_EQ(names(classifier.районы(bad)), names(classifier.районы("00")));
        EXPECT_EQ(names(classifier.улицы(bad, "000", "000", "000")), QStringList());
        // Here only the district is bad. It falls back to "000", so the streets directly under
        // region 77 are still found.
        EXPECT_EQ(names(classifier.улицы("77", bad, "000", "000")), QStringList({"Ленина ул", "Тверская ул"}));
    }
    EXPECT_EQ(classifier.районы("00").size(), 0);
}

TEST_F(Classifier, OpeningOnlyReadsWhatIsThere) {
    AddressClassifier other;
    const QString missing = QDir::currentPath() + "/nothing.sqlite";
    EXPECT_FALSE(other.open(missing));
    // SQLite creates a missing file by default when it opens one, so a mistyped path would leave
    // an empty database behind; opening must not do that.
    EXPECT_FALSE(QFile::exists(missing));
    // Not a database, a truncated one, a database of other tables.
    QFile text(QDir::currentPath() + "/text.sqlite");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some text, no database at all");
    text.close();
    EXPECT_FALSE(other.open(text.fileName()));
    EXPECT_TRUE(other.error().contains("не является")) << other.error().toStdString();
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile truncated(QDir::currentPath() + "/truncated.sqlite");
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // The first third keeps the start of the file, so opening may succeed or fail, and both are
    // accepted. What counts is that reading does not crash or give more than the six regions of
    // the whole file.
    truncated.write(whole.read(whole.size() / 3));
    truncated.close();
    if (other.open(truncated.fileName())) {
        EXPECT_LE(other.регионы().size(), 6);
    }
    EXPECT_TRUE(other.регионы().size() <= 6);
    // A classifier that was never opened answers with an empty list.
    EXPECT_EQ(AddressClassifier().регионы().size(), 0);
}

TEST_F(Classifier, ListsStopAt32001Rows) {
    const QString big = QDir::currentPath() + "/big.sqlite";
    KladrDatabaseWriter writer;
    ASSERT_TRUE(writer.create(big));
    ASSERT_TRUE(writer.beginTable("kladr", {"code", "name", "socr"}));
    ASSERT_TRUE(writer.addRow({"7700000000000", "Москва", "г"}));
    ASSERT_TRUE(writer.beginTable("Street", {"Code", "Name", "Socr"}));
    // The street part has four digits, so it wraps: 1 gives "0001", 10001 gives "0001" again, and
    // 10000 gives "0000". Even without the four rows of "0000" there are 39,996 left, more than
    // the limit.
    for (int i = 1; i <= 40000; ++i)
        ASSERT_TRUE(writer.addRow({"77000000000" + QString("%1").arg(i % 10000, 4, 10, QChar('0')) + "00",
                                   QString("Улица %1").arg(i), "ул"}));
    ASSERT_TRUE(writer.beginTable("DOMA", {"CODE"}));
    ASSERT_TRUE(writer.finish("x", 0, 0));
    AddressClassifier many;
    ASSERT_TRUE(many.open(big));
    // 40,000 streets of one place: the list stops at its limit.
    EXPECT_EQ(many.улицы("77", "000", "000", "000").size(), AddressClassifier::МаксимумСтрок);
}

TEST(HouseLookup, KeysFromTheHouseBuildingAndStructure) {
    struct Case {
        const char* house;
        const char* building;
        const char* structure;
        const char* key;
    };
    // A type written in the text wins over the box it stands in: "6 корп" as the structure gives
    // "к6". Without a type the box decides, so building "2" gives "к2" and structure "3" gives
    // "стр3". The type "д" is dropped, while "вл" goes before the number as "влд".
    const Case cases[] = {
        {"7 д", "1 корп", "2 строен", "7к1стр2"},
        {"5 вл", "", "", "влд5"},
        {"", "", "А литера", "литерА"},
        {"", "2", "", "к2"},
        {"", "", "3", "стр3"},
        {"_ д", "", "", "_"},
        {"12", "", "", "12"},
        {"3 сооружение", "", "", "сооружение3"},
        {"", "4 вл", "", "влд4"},
        {"", "", "6 корп", "к6"},
        {"8 д", "2 строение", "", "8стр2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(КлючДома(c.house, c.building, c.structure), QString::fromUtf8(c.key));
    }
}

TEST(HouseLookup, ItemsOfAHouseList) {
    struct Case {
        const char* list;
        const char* key;
        bool matches;
    };
    // Н takes odd and Ч even numbers, within the range if one is given in brackets. A key with a
    // building matches by its leading number: "25к1" fits "Н(1-99)". An upper bound of 999 is
    // open, so 10000 fits "5-999", but 4 is still too low. Designations such as "влд5" or "к2"
    // never fit a bare range, and letter case does not matter.
    const Case cases[] = {
        {"Н(1-9),Ч(2-20),25к1", "7", true},    {"Н(1-9)", "7", true},       {"Ч(2-20)", "8", true},
        {"25к1", "25к1", true},                {"Н(1-9),Ч(2-20),25к1", "21", false},
        {"Н(1-99)", "25к1", true},             {"Ч", "10000", true},        {"Ч", "7", false},
        {"Ч12", "4", true},                    {"Н", "9999", true},         {"5-999", "10000", true},
        {"5-999", "4", false},                 {"двлд5", "влд5", true},     {"1-9", "влд5", false},
        {"1-9", "к2", false},                  {"литерА", "ЛИТЕРа", true},  {"к2,стр3", "стр3", true},
        {"1-99", "_", false},                  {"Ч(2 - 20)", "20", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.key);
        EXPECT_EQ(ДомВСписке(c.list, c.key), c.matches);
    }
    const QList<СтрокаКладр> rows = {{"1", "Н(1-9),Ч(2-20),25к1", "", "", ""}, {"2", "двлд5,литерА", "", "", ""}};
    // The result is the index of the row, not its code, and -1 when no row fits: 21 is odd but
    // above 9, and is not listed by itself.
    EXPECT_EQ(НайтиДом(rows, "25к1"), 0);
    EXPECT_EQ(НайтиДом(rows, "влд5"), 1);
    EXPECT_EQ(НайтиДом(rows, "21"), -1);
}

}  // namespace
