/*
 * Exercises the check that brings the type word of an address part to its short form, and the
 * search for a region code in free text. Both put their questions through the scripted prompter,
 * so the tests compare the returned text together with the messages shown. The alias gives the
 * shared fixture a suite name of its own, and its SetUp fills the type lists before each test.
 */
#include "address/AddressTypeCheck.h"
#include "address/RegionCodes.h"
#include "address/AddressTestSupport.h"

namespace {

using AddressTypeCheck = AddressTest;

TEST_F(AddressTypeCheck, TypesAreBroughtToTheirShortForm) {
    struct Case {
        QString text;
        int kind;
        QString expected;
        int questions;
    };
    // A missing or unknown type gets the default of its kind after one question: "12" of kind 7
    // becomes "12 д", and the unknown "улл" is kept, giving "Ленина улл ул". A type may span
    // several words, as in the one shortened to "пгт". Blank text comes back unchanged.
    const Case cases[] = {
        {"   ", 6, "   ", 0},
        {"Ленина  ул", 6, "Ленина ул", 0},
        {"Ленина улица", 6, "Ленина ул", 0},
        {"Заречный Поселок городского типа", 2, "Заречный пгт", 0},
        {"Новый Городок Город", 2, "Новый Городок г", 0},
        {"Москва г", 0, "Москва г", 0},
        {"12", 7, "12 д", 1},
        {"Заречный", 5, "Заречный нп", 1},
        {"Ленина улл", 6, "Ленина улл ул", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        prompter.clear();
        EXPECT_EQ(ПроверитьТипАдресаСпросить(c.text, c.kind), c.expected);
        EXPECT_EQ(prompter.shown().size(), c.questions);
        prompter.clear();
        // This variant must reach the same text as the asking one without showing a message.
        EXPECT_EQ(ПроверитьТипАдресаПротокол(c.text, c.kind), c.expected);
        EXPECT_TRUE(prompter.shown().isEmpty());
    }
}

TEST_F(AddressTypeCheck, QuestionsNameTheKindAndItsDefault) {
    ПроверитьТипАдресаСпросить("Заречный", 5);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text,
              "Не заполнен тип адресного элемента \"Населенный пункт\". \"Да\" - сохранить значение по умолчанию "
              "\"нп\", \"Нет\" - отменить сохранение.");
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNo);
    prompter.clear();
    // No cancels the save, which the caller sees as the text "Error!" in place of an address.
    prompter.answer(Answer::No);
    EXPECT_EQ(ПроверитьТипАдресаСпросить("Ленина улл", 6), "Error!");
    EXPECT_TRUE(prompter.texts()[0].startsWith("Не заполнен или некорректно заполнен тип адресного элемента \"Улица\""));
}

struct RegionCase {
    const char* text;
    int generation;
    const char* code;  // "" when a question comes
    const char* question;
};

TEST_F(AddressTypeCheck, RegionCodesByFirstMatch) {
    EXPECT_EQ(ЧислоПарРегионов(2), 96);
    EXPECT_EQ(ЧислоПарРегионов(4), 91);
    // Many names contain another one, so the order of the search matters: "Сахалинская" must not
    // stop at "Саха", nor "Ямало-Ненецкий" at "Ненецкий". The generation matters too:
    // "Коми-Пермяцкий АО" gives 81 in 2 and 3, but 11 in 4 and 8. Text without a match proposes
    // 98, empty text or a dash 99, each with a question.
    const RegionCase cases[] = {
        {"Сахалинская обл", 8, "65", ""},
        {"Республика Саха (Якутия)", 8, "14", ""},
        {"Томская обл", 8, "70", ""},
        {"Омская обл", 8, "55", ""},
        {"Республика Алтай", 8, "04", ""},
        {"Алтайский край", 8, "22", ""},
        {"Курганская обл", 8, "45", ""},
        {"Курская обл", 8, "46", ""},
        {"Ямало-Ненецкий АО", 8, "89", ""},
        {"Ненецкий АО", 8, "83", ""},
        {"Ненецкий АО", 2, "83", ""},
        {"Коми-Пермяцкий АО", 2, "81", ""},
        {"Коми-Пермяцкий АО", 3, "81", ""},
        {"Коми-Пермяцкий АО", 4, "11", ""},
        {"Коми-Пермяцкий АО", 8, "11", ""},
        {"Республика Крым", 4, "91", ""},
        {"Республика Крым", 3, "98", "98"},
        {"77", 8, "77", ""},
        {"г. МОСКВА", 8, "77", ""},
        {"Московская обл", 8, "50", ""},
        {"5", 8, "98", "98"},
        {"Неопределено", 8, "98", "98"},
        {"Значение отсутствует", 8, "98", "98"},
        {"", 8, "99", "99"},
        {"-", 8, "99", "99"},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.generation));
        prompter.clear();
        EXPECT_EQ(RegionCod(QString::fromUtf8(c.text), c.generation), QString::fromUtf8(c.code));
        if (*c.question) {
            ASSERT_EQ(prompter.shown().size(), 1);
            EXPECT_TRUE(prompter.texts()[0].contains(QString::fromUtf8(c.question) + " - "));
        } else {
            EXPECT_TRUE(prompter.shown().isEmpty());
        }
    }
    prompter.answer(Answer::No);
    EXPECT_EQ(RegionCod("", 8), "Error!");
    // An answer serves one question, so No is queued again for the second call.
    prompter.answer(Answer::No);
    EXPECT_EQ(RegionCod("Нечто", 8), "Error!");
}

}  // namespace
