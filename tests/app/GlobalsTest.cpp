/*
 * Compares the application's global constants, version, symbol tables and upper-bound helper with
 * literal values written out again here, so a change to one of them has to be made in both places.
 * The symbol tables are parallel arrays tied together by index, hence the checks of order and
 * length as well as content. The bound helper gives the last index of a list in whatever form it
 * comes, with -1 for nothing, and the last test relies on that value to keep a counting loop from
 * running.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "app/ArrayBounds.h"
#include "app/Globals.h"
#include "support/QtPrinters.h"

TEST(Globals, NamesFixedAtStartUp) {
    EXPECT_EQ(НазваниеПрограммы, QStringLiteral("Тессера: Межевой план"));
    EXPECT_EQ(РасширениеПлана, QStringLiteral("VMR"));
    EXPECT_EQ(ИмяПланаПоУмолчанию, QStringLiteral("План"));
    EXPECT_EQ(ПапкаПланов, QStringLiteral("Планы"));
    EXPECT_EQ(ПапкаДокументов, QStringLiteral("Документы"));
    EXPECT_EQ(ПапкаШаблонов, QStringLiteral("Шаблоны"));
    EXPECT_EQ(ПапкаПримеров, QStringLiteral("Примеры"));
    EXPECT_EQ(ПапкаПолученных, QStringLiteral("Полученные документы"));
    EXPECT_EQ(ИмяБиблиотекиОбмена, QStringLiteral("tessera"));
    // Just the scheme and the path's tail are compared, so another host in between does not break
    // the test.
    EXPECT_TRUE(АдресОбновления.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(АдресОбновления.endsWith(QStringLiteral("/webservices/vmr/")));
    EXPECT_TRUE(АвтоподборВключен);
    // Compared with the data root rather than a literal, since that folder differs between
    // machines.
    EXPECT_EQ(ПапкаПрограммы(), Paths::dataRoot());
}

TEST(Globals, TheVersionComesFromTheBuild) {
    const НомерВерсии v = ВерсияПрограммы();
    EXPECT_EQ(v.major, 7);
    EXPECT_EQ(v.minor, 7);
    EXPECT_EQ(v.revision, 4);
    // The text is the three numbers joined by points. The protocol tests spell the same "7.7.4" in
    // their expected second line, so a new version changes both.
    EXPECT_EQ(ТекстВерсииПрограммы(), QStringLiteral("7.7.4"));
}

TEST(SymbolTables, SpecialSymbolsByIndex) {
    struct Row {
        const char16_t* tag;
        char16_t code;
        const char16_t* reference;
    };
    const Row rows[8] = {
        {u"sqrt", 8730, u"&#x221A;"}, {u"delta", 8710, u"&#x394;"}, {u"2", 178, u"&#xB2;"},
        {u"rho", 961, u"&#x3C1;"},    {u"alpha", 945, u"&#x3B1;"},  {u"beta", 946, u"&#x3B2;"},
        {u"sigma", 963, u"&#x3C3;"},  {u"pi", 960, u"&#x3C0;"},
    };
    // Fatal on purpose: the loop below indexes 0 to 7 and would read past the end of a shorter
    // table.
    ASSERT_EQ(ТегиСимволов.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ТегиСимволов[i], QString::fromUtf16(rows[i].tag));
        EXPECT_EQ(КодыСимволов[i], rows[i].code);
        EXPECT_EQ(СсылкиXMLСимволов[i], QString::fromUtf16(rows[i].reference));
    }
}

TEST(SymbolTables, TheDeltaEntryKeepsTwoDifferentCharacters) {
    // The code is the increment sign, the XML reference the Greek capital delta.
    EXPECT_EQ(КодыСимволов[1], u'\u2206');
    // 916 is 0x394, the very character the reference names, while the code is 8710 (0x2206).
    // Making the two agree would break this entry.
    EXPECT_NE(КодыСимволов[1], 916);
    EXPECT_EQ(СсылкиXMLСимволов[1], QStringLiteral("&#x394;"));
}

TEST(SymbolTables, PointSymbolNamesExactlyInTheirOrder) {
    const QStringList expected = {
        QStringLiteral("окружн. зал. 3 мм"), QStringLiteral("окружн. зал."),
        QStringLiteral("окружн."),           QStringLiteral("квадрат 2 мм"),
        QStringLiteral("кв.зал. 2 мм"),      QStringLiteral("квадрат 3 мм"),
        QStringLiteral("кв.зал. 3 мм"),      QStringLiteral("точка"),
        QStringLiteral("станция"),           QStringLiteral("квадрат пол."),
        QStringLiteral("треуг. вверх"),      QStringLiteral("треуг. вниз"),
        QStringLiteral("треуг. 3 мм с точкой"), QStringLiteral("квадр. 2 мм с точкой"),
        QStringLiteral("окруж. 1 мм с точкой"), QStringLiteral("окруж. 2 мм с точкой"),
    };
    // The whole list is compared in order, so a name inserted in the middle fails here even when
    // all the old names are still present.
    ASSERT_EQ(СимволыТочек.size(), 16u);
    EXPECT_EQ(QStringList(СимволыТочек.begin(), СимволыТочек.end()), expected);
}

TEST(ArrayBounds, MinusOneWhenNothingIsThere) {
    std::vector<int> never;
    EXPECT_EQ(ВГраницаМассива(never), -1);
    std::vector<int> one{7};
    EXPECT_EQ(ВГраницаМассива(one), 0);
    one.clear();  // erased
    EXPECT_EQ(ВГраницаМассива(one), -1);
    // A list indexed from 1 keeps an unused element 0: five items give 5.
    QStringList fromOne(6);
    EXPECT_EQ(ВГраницаМассива(fromOne), 5);
    EXPECT_EQ(ВГраницаМассива(QStringList()), -1);  // an empty split result

    // An empty optional and a null pointer count as a list that is not there, giving -1 like an
    // empty one.
    std::optional<QStringList> missing;
    EXPECT_EQ(ВГраницаМассива(missing), -1);
    const QStringList* none = nullptr;
    EXPECT_EQ(ВГраницаМассива(none), -1);
    QStringList three{"a", "b", "c"};
    EXPECT_EQ(ВГраницаМассива(&three), 2);
    EXPECT_EQ(ВГраницаТочек(three), 2);
    EXPECT_EQ(ВГраницаЛиний(std::vector<double>(4)), 3);

    // A value holding a text or nothing is no list.
    EXPECT_EQ(ВГраницаМассива(QVariant(QStringLiteral("текст"))), -1);
    EXPECT_EQ(ВГраницаМассива(QVariant()), -1);
    EXPECT_EQ(ВГраницаМассива(QVariant(QStringList{"a", "b"})), 1);
    EXPECT_EQ(ВГраницаМассива(QVariant(QVariantList{1, 2, 3})), 2);

    int runs = 0;
    // With a bound of -1 the condition 0 <= -1 fails at once. This needs a signed result: an
    // unsigned one would turn -1 into a huge bound.
    for (int i = 0; i <= ВГраницаМассива(never); ++i)
        ++runs;
    EXPECT_EQ(runs, 0);
}
