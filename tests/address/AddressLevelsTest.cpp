/*
 * Checks how the address levels follow what the user enters: completion, the lists of each level,
 * the codes kept behind the texts, and the index and code boxes filled from a match. The levels
 * object works on the caller's fields by reference, so a test writes a text into the fields, calls
 * the levels and reads the same fields back. Focus comes before the check of a level, because it
 * fills the list the text is matched with. The last test does the same without an open classifier.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "address/AddressLevels.h"
#include "address/KladrFixture.h"

namespace {

class Levels : public ::testing::Test {
protected:
    void SetUp() override {
        // The last search key outlives a single levels object, so a key left by one test would
        // carry over into the next and could pass for a look-up already done.
        УровниАдреса::ПоследнийКлюч().clear();
        const QString path = QDir::currentPath() + "/fixture.sqlite";
        ASSERT_EQ(KladrFixture::write(path), "");
        ASSERT_TRUE(classifier.open(path));
        // The levels object is built before the classifier has its file, so it has to be opened
        // here, after the classifier.
        levels.Открыть();
        ASSERT_TRUE(levels.КладрОткрыт());
    }
    // Types a text into a level and leaves it, as the dialog does.
    void enter(int level, const QString& text) {
        levels.ПриФокусе(level);
        fields.Com[level] = text;
        levels.Проверить(level);
    }
    AddressClassifier classifier;
    ПоляАдреса fields;
    // Must stay below the fields and the classifier: members are built in the order of
    // declaration, and this one is given both.
    УровниАдреса levels{fields, &classifier};
};

TEST_F(Levels, CompletionTakesTheFirstItemThatBeginsSo) {
    fields.Com[0] = "мос";
    const УровниАдреса::Дополнение completion = levels.Autozap(0);
    EXPECT_TRUE(completion.есть);
    // Three characters were typed, so the selection starts at 3 and further typing replaces the
    // completed rest. The typed "мос" also takes the capital letter of the item.
    EXPECT_EQ(completion.выделитьС, 3);
    EXPECT_EQ(fields.Com[0], "Москва г");
    fields.Com[0] = "Моск";
    levels.Autozap(0);
    EXPECT_EQ(fields.Com[0], "Москва г");
    // One letter more rules out "Москва г", so the next item that begins so is taken.
    fields.Com[0] = "Московс";
    levels.Autozap(0);
    EXPECT_EQ(fields.Com[0], "Московская обл");
    fields.Com[0] = "Щ";
    EXPECT_FALSE(levels.Autozap(0).есть);
    EXPECT_EQ(fields.Com[0], "Щ");
}

TEST_F(Levels, PlaceStreetAndHouseFillTheBoxes) {
    enter(0, "Москва г");
    EXPECT_EQ(levels.код(УровниАдреса::Регион), "77");
    EXPECT_EQ(fields.Index1, "101000");
    // The length of the code shows the depth reached: 13 characters for a place, 17 for a street,
    // 19 with a house, whose four digits replace the street's two closing zeros.
    EXPECT_EQ(fields.Txt2, "7700000000000");
    // Free text: the none value, the boxes of the deepest level above that matched.
    enter(2, "Нечто");
    EXPECT_EQ(levels.код(УровниАдреса::Город), "000");
    EXPECT_EQ(fields.Txt2, "7700000000000");
    enter(6, "Ленина ул");
    EXPECT_EQ(levels.список(6).элементы, QStringList({"Ленина ул", "Тверская ул"}));
    EXPECT_EQ(fields.Txt2, "77000000000000100");
    EXPECT_EQ(fields.Index1, "101100");
    EXPECT_EQ(fields.Txt1, "45286000001");
    enter(7, "7 д");
    EXPECT_TRUE(levels.label2Виден());
    EXPECT_EQ(levels.label2Текст(), "Дом в кладр (для сведения): Н(1-9),Ч(2-20),25к1");
    EXPECT_EQ(fields.Txt2, "7700000000000010001");
    EXPECT_EQ(levels.код(УровниАдреса::Дом), "0001");
    // 21 lies outside both ranges of the list, so the house code goes back to none and the box to
    // the street's own code.
    enter(7, "21 д");
    EXPECT_FALSE(levels.label2Виден());
    EXPECT_EQ(levels.код(УровниАдреса::Дом), "0000");
    EXPECT_EQ(fields.Txt2, "77000000000000100");
    // A house with two blanks starts no look-up; a building does.
    enter(7, "12 а д");
    EXPECT_FALSE(levels.label2Виден());
    // A ranged item matches by the leading number; «к2» only as a designation.
    enter(8, "2");
    EXPECT_EQ(fields.Txt2, "7700000000000010001");
    enter(7, "");
    EXPECT_TRUE(levels.label2Виден());
    // Without the house the key is only "к2". It does not count as the number 2 within "Ч(2-20)",
    // so the second house row, which lists "к2", is found.
    EXPECT_EQ(fields.Txt2, "7700000000000010002");
}

TEST_F(Levels, LeavingTwiceLooksUpOnce) {
    enter(0, "Москва г");
    // A marker: a repeated look-up would write the index of the region over it.
    fields.Index1 = "изменен";
    levels.Проверить(0);
    levels.Проверить(0);
    EXPECT_EQ(fields.Index1, "изменен");
    enter(0, "Московская обл");
    EXPECT_EQ(fields.Index1, "140000");
}

TEST_F(Levels, ListsFollowTheHierarchyOfCodes) {
    enter(0, "Московская обл");
    levels.ПриФокусе(1);
    EXPECT_EQ(levels.список(1).элементы, QStringList({"Балашихинский р-н", "Пушкинский р-н"}));
    levels.ПриФокусе(2);
    // With no district chosen, only cities directly under the region are listed; once the district
    // is entered, the same level lists that district's cities.
    EXPECT_EQ(levels.список(2).элементы, QStringList({"Балашиха г"}));
    enter(1, "Пушкинский р-н");
    levels.ПриФокусе(2);
    EXPECT_EQ(levels.список(2).элементы, QStringList({"Ивантеевка г", "Пушкино г"}));
    enter(2, "Пушкино г");
    levels.ПриФокусе(5);
    EXPECT_EQ(levels.список(5).элементы, QStringList({"Заветы Ильича мкр"}));
    enter(5, "Заветы Ильича мкр");
    levels.ПриФокусе(6);
    EXPECT_EQ(levels.список(6).элементы, QStringList({"Школьная ул"}));
    // Entering the city again keeps its list and its text.
    levels.ПриФокусе(2);
    EXPECT_EQ(fields.Com[2], "Пушкино г");
    EXPECT_EQ(levels.список(2).элементы.size(), 2);
    // Without a region and district the city is emptied.
    fields.Com[0].clear();
    fields.Com[1].clear();
    levels.ЗаполнитьУровень(2);
    EXPECT_EQ(fields.Com[2], "");
}

TEST_F(Levels, StoredCodesAndBadCodes) {
    levels.КодыИзКода("5000100100000000000");  // 19 characters: no house part
    // The 19 characters split into 50, 001, 001, 000, 0000 and a rest that is not read as a house,
    // so the house part of the key is zeros.
    EXPECT_EQ(levels.КлючПоиска(), "50001001000" "0000" "0000");
    EXPECT_EQ(levels.список(1).элементы.size(), 2);
    levels.КодыИзКода("77000000000000100017");
    // One character more and the house is read: 77, three times 000, street 0001, house 0001, and
    // a last character outside the key.
    EXPECT_EQ(levels.код(УровниАдреса::Дом), "0001");
    for (const QString bad : {"12' OR 1=1", "abcdefghijklmnopqrst", "1234567890123456789012345"}) {
        SCOPED_TRACE(bad.toStdString());
        // Resets the codes so that digits left by the previous value cannot make this one pass.
        levels.СброситьКоды();
        levels.КодыИзКода(bad);
        for (QChar ch : levels.КлючПоиска()) EXPECT_TRUE(ch.isDigit());
    }
    levels.СброситьКоды();
    levels.КодыИзКода("ab' OR '1'='1");
    EXPECT_EQ(levels.код(УровниАдреса::Регион), "00");
    // Region "00" means none, so no districts are offered.
    EXPECT_TRUE(levels.список(1).элементы.isEmpty());
}

TEST_F(Levels, PickShowsThePickedItem) {
    fields.Com[0] = "Москва г";
    levels.Выбрать(0, levels.список(0).элементы.indexOf("Москва г"));
    EXPECT_EQ(fields.Index1, "101000");
    fields.Com[0].clear();
    levels.Выбрать(7, 0);
    // With the region's text gone, a pick at another level must not leave the index of the former
    // region in the box.
    EXPECT_EQ(fields.Index1, "");
}

TEST(LevelsWithoutClassifier, FreeTextOnly) {
    ПоляАдреса fields;
    AddressClassifier closed;
    УровниАдреса levels(fields, &closed);
    levels.Открыть();
    EXPECT_FALSE(levels.КладрОткрыт());
    fields.Com[0] = "мос";
    levels.Autozap(0);
    levels.Проверить(0);
    // With no classifier the text stays as typed: it is neither completed nor emptied.
    EXPECT_EQ(fields.Com[0], "мос");
    EXPECT_EQ(fields.Index1, "");
}

}  // namespace
