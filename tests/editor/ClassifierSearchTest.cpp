/*
 * Covers the classifier search from loading to choosing an entry. Rows are loaded by classifier
 * name and code prefix, put into working order by the sort buttons, filtered by Найти and arranged
 * into a tree whose nodes point into the found rows. The other tests cover the helpers around it:
 * the numeric value of a code, word matching, finding the list item for a chosen node, and the
 * file of recent searches.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/Globals.h"
#include "editor/ClassifierSearch.h"
#include "model/ClassifierTable.h"
#include "platform/TextFile.h"
#include "support/ClassifierSource.h"
#include "support/QtPrinters.h"

namespace {


QStringList codes(const QList<СтрокаКлассификатора>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << r.код;
    return out;
}

// The tree as "code(child,child)" text.
QString treeText(const ПоискВКлассификаторе& search, const QList<ПоискВКлассификаторе::Узел>& nodes) {
    QStringList parts;
    for (const auto& n : nodes) {
        // A node holds only an index into the found rows, so the tree and найденные() must come
        // from the same search.
        QString part = search.найденные()[n.строка].код;
        if (!n.дети.isEmpty())
            part += "(" + treeText(search, n.дети) + ")";
        parts << part;
    }
    return parts.join(",");
}

}  // namespace

TEST(ClassifierSearch, TheNumberOfACode) {
    // Blanks are dropped and the longest leading number counts: « 1 2» gives 12, «1.5x» gives 1.5,
    // and «12e» gives 12 because its exponent has no digits. Text without a leading number gives
    // 0.
    const std::pair<const char*, double> cases[] = {{"", 0},     {"abc", 0},  {"0221", 221}, {" 1 2", 12},
                                                    {"10", 10},  {"1.5x", 1.5}, {"2e3", 2000}, {"12e", 12},
                                                    {"000", 0}, {"-3", -3}};
    for (const auto& [code, value] : cases)
        EXPECT_DOUBLE_EQ(ЧислоКода(QString::fromUtf8(code)), value) << code;
}

TEST(ClassifierSearch, EveryWordMustOccurInAnyOrderAndCase) {
    const СтрокаКлассификатора both{"77", "Субъект РФ: регион город Москва"};
    const СтрокаКлассификатора one{"50", "Московская область"};
    // Words match as parts of the entry: «Рег» is found in «регион» and «МОСК» in «Москва». The
    // second entry has «Моск» but no «рег», so it fails.
    EXPECT_TRUE(СтрокаПодходит(both, "Рег МОСК"));
    EXPECT_TRUE(СтрокаПодходит(both, "москва регион"));
    EXPECT_FALSE(СтрокаПодходит(one, "Рег МОСК"));
    EXPECT_TRUE(СтрокаПодходит(one, ""));
    EXPECT_TRUE(СтрокаПодходит(one, "   ")) << "a search of blanks matches every entry";
    EXPECT_TRUE(СтрокаПодходит(one, "50 обл")) << "the code is searched too";
}

TEST(ClassifierSearch, LoadsOneClassifierWithItsPrefix) {
    const ClassifierSource source({"558101", "558102", "559000"}, {"А", "Б", "В"}, true);
    ПоискВКлассификаторе search;
    search.загрузить(source, "dX", "5585");
    EXPECT_TRUE(search.загруженные().isEmpty());
    search.загрузить(source, "dX", "5581");
    EXPECT_EQ(codes(search.загруженные()), (QStringList{"558101", "558102"}));
    search.Найти("");
    EXPECT_EQ(search.найденные().size(), 2);
    // Each load replaces the rows of the one before, so a name that does not match leaves the list
    // empty.
    search.загрузить(source, "dx", "");
    EXPECT_TRUE(search.загруженные().isEmpty()) << "names compared exactly";
    search.загрузить(source, "dНет", "");
    search.Найти("");
    EXPECT_TRUE(search.дерево().isEmpty());
}

TEST(ClassifierSearch, TheTreeFollowsTheCodeHierarchy) {
    const ClassifierSource source({"0200", "0220", "0221", "0230", "0231", "7", "10"},
                        {"Группа", "Подгруппа", "Вид а", "Подгруппа б", "Вид б", "Семь", "Десять"}, true);
    ПоискВКлассификаторе search;
    search.загрузить(source, "dX", "");
    search.Найти("");
    // 0221 under 0220, 0231 under 0230; 7 and 10 have no entry of value 0 above them.
    EXPECT_EQ(treeText(search, search.дерево()), "0200(0220(0221),0230(0231)),7,10");
    // Without 0220 among the found, 0221 goes under 0200.
    search.Найти("вид");
    EXPECT_EQ(treeText(search, search.дерево()), "0221,0231") << "ancestors that do not match are not parents";
    // The parent stands after its child here: 0221 is cut to 022, which matches 0220 at index 2,
    // although 0200 comes earlier in the list.
    const QList<СтрокаКлассификатора> rows{{"0200", ""}, {"0221", ""}, {"0220", ""}};
    EXPECT_EQ(ПоискВКлассификаторе::РодительСтроки(rows, 1), 2) << "022 first";
    EXPECT_EQ(ПоискВКлассификаторе::РодительСтроки({{"0200", ""}, {"0221", ""}}, 1), 0) << "else 02";
    EXPECT_EQ(ПоискВКлассификаторе::РодительСтроки({{"000", ""}, {"7", ""}}, 1), 0) << "a code of value 0";
    // «abc» has the value 0 and the result is the row's own index, so a returned index need not
    // mean another row.
    EXPECT_EQ(ПоискВКлассификаторе::РодительСтроки({{"abc", ""}}, 0), 0);
}

TEST(ClassifierSearch, SortsByCodeOrNameStablyAndTheButtonsExcludeEachOther) {
    const ClassifierSource source({"10", "9", "100", "5"}, {"абвгд", "Яблоко", "абв", "ёж"}, true);
    ПоискВКлассификаторе search;
    search.загрузить(source, "dX", "");
    // The caller sets the pressed button's flag first; the argument then tells which button it
    // was, true for code and false for name.
    search.сортПоКоду = true;
    search.Сортировать(true);
    // Codes are ordered as numbers; as text, «10» and «100» would come before «5».
    EXPECT_EQ(codes(search.рабочие()), (QStringList{"5", "9", "10", "100"}));
    // keySortA pressed while keySortKod is down: by name, keySortKod released.
    search.сортПоИмени = true;
    search.Сортировать(false);
    EXPECT_FALSE(search.сортПоКоду);
    // "абвгд" and "абв" compare equal over the shorter length: source order kept.
    EXPECT_EQ(codes(search.рабочие()), (QStringList{"10", "100", "9", "5"}));
    // The pressed button released again: the source order.
    search.сортПоИмени = false;
    // With both buttons up the loaded order returns, so sorting must not lose it.
    search.Сортировать(false);
    EXPECT_EQ(codes(search.рабочие()), (QStringList{"10", "9", "100", "5"}));
    // The last search stays in force across a sort.
    search.Найти("абв");
    search.сортПоКоду = true;
    search.Сортировать(true);
    // The found rows are refreshed by the sort itself, without another call of Найти.
    EXPECT_EQ(codes(search.найденные()), (QStringList{"10", "100"}));
}

TEST(ClassifierSearch, TheChosenNodeSelectsItsListItem) {
    const QStringList documents{"Найти...", "Паспорт гражданина Российской Федерации (008001001000)",
                                "Межевой план (558203000000)"};
    // A node's text is the code, a blank and the name, while document items have the code in
    // brackets at the end. The result is an index into the whole list, with «Найти...» at 0.
    EXPECT_EQ(ПунктНайденного(documents, "dAllDocuments08", "008001001000 Паспорт гражданина Российской Федерации"), 1);
    EXPECT_EQ(ПунктНайденного({"Найти...", "Москва", "Тверь", "Москва"}, "dRegions", "77 Москва"), 3)
        << "equal texts: the later";
    EXPECT_EQ(ПунктНайденного({"Москва"}, "dRegions", "77 Тула"), -1);
    EXPECT_EQ(ПунктНайденного({"Найти...", "141000000000 - Сельское хозяйство"}, "dUtilizations",
                              "141000000000 Сельское хозяйство"),
              1)
        << "an entry shown with its code";
}

TEST(ClassifierSearch, RecentSearchesAreStoredOnce) {
    QTemporaryDir folder;
    const QString path = folder.path() + "/clsflist.txt";
    // Storing does not create the file; создать has to be called first.
    EXPECT_FALSE(НедавниеПоиски::запомнить(path, "паспорт")) << "missing file: nothing stored";
    EXPECT_TRUE(НедавниеПоиски::прочитать(path).isEmpty());
    НедавниеПоиски::создать(path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(НедавниеПоиски::запомнить(path, " паспорт "));
    EXPECT_FALSE(НедавниеПоиски::запомнить(path, "паспорт"));
    EXPECT_FALSE(НедавниеПоиски::запомнить(path, "   "));
    EXPECT_TRUE(НедавниеПоиски::запомнить(path, "рег моск"));
    // A search that ends a stored line counts as already stored: «моск» is refused because of «рег
    // моск».
    EXPECT_FALSE(НедавниеПоиски::запомнить(path, "моск")) << "the end of a stored line";
    EXPECT_FALSE(НедавниеПоиски::запомнить(path, "日本")) << "a text Windows-1251 cannot hold";
    EXPECT_EQ(НедавниеПоиски::прочитать(path), (QStringList{"паспорт", "рег моск"}));
    // Comparing raw bytes fixes the encoding and the line break after each entry, the last
    // included.
    EXPECT_EQ(TextFile::readBytes(path).value_or(""), QByteArray("\xEF\xE0\xF1\xEF\xEE\xF0\xF2\r\n\xF0\xE5\xE3 \xEC\xEE\xF1\xEA\r\n"));
}
