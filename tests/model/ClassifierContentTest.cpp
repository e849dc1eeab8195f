// The content of the two built-in classifier sets: sizes, order, well-formedness, known
// entries of the large registry dictionaries, look-ups on them, and agreement with the
// registry's dictionary schemas when those are at hand.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "model/ClassifierTable.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/DescriptionText.h"
#include "model/XmlVersion.h"
#include "support/QtPrinters.h"

namespace {

// An entry of a set, copied out of the set's four arrays for comparisons.
struct Entry {
    // One entry is the values found at the same index in the set's four arrays. They are copied as
    // strings, so an Entry can be compared without going back to the set.
    QString name, code, text, extra;
};

// Returns the whole file decoded as UTF-8. A file that cannot be opened is recorded as a non-fatal
// failure and gives an empty string, so the caller's startsWith check fails as well instead of the
// test stopping here.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Parses one description text from disk and builds a set from its elements. Remarks of the parser
// are reported with the file name through a non-fatal check, so the set is still built from
// whatever elements were read and the tests after it go on.
НаборСправочников readSet(const char* file) {
    const ТекстОписания text = ПрочитатьТекстОписания(ПутьТекстаОписания(QString::fromUtf8(file)), 4);
    EXPECT_TRUE(text.замечания.isEmpty()) << file << ": " << text.замечания.join(u'\n').toStdString();
    return НаборСправочников::изЭлементов(text.элементы);
}

// The function-local static is built on the first call, so the file is parsed once and parser
// remarks show up in whichever test calls first. The set is independent of the program-wide sets:
// switching the current classifiers does not change what this returns.
const НаборСправочников& fullSet() {
    static const НаборСправочников set = readSet("classifiers_full.txt");
    return set;
}

// Built once on first use, as fullSet is, and likewise unaffected by the program-wide state.
const НаборСправочников& shortSet() {
    static const НаборСправочников set = readSet("classifiers_small.txt");
    return set;
}

// Relies on the four arrays being parallel, each with size() items. The result keeps the table
// order, which the order and run checks depend on.
QList<Entry> entries(const НаборСправочников& set) {
    QList<Entry> out;
    for (int i = 0; i < set.size(); ++i)
        out.append({set.СпрИмя()[i], set.СпрКод()[i], set.СпрТекст()[i], set.СпрДополнение()[i]});
    return out;
}

// Collects the entries at the indices that the set reports for one classifier. For dRegionsRF in
// the full set this joins both runs into one list of 174, the first 87 from the first run and the
// next 87 from the second.
QList<Entry> entriesOf(const НаборСправочников& set, const QString& name) {
    QList<Entry> out;
    for (int i : set.ЗаписиКлассификатора(name))
        out.append({set.СпрИмя()[i], set.СпрКод()[i], set.СпрТекст()[i], set.СпрДополнение()[i]});
    return out;
}

// An expected classifier and its number of entries. The position of a Size in its list matters
// too, because the list is also the expected order of first appearance.
struct Size {
    const char* name;
    int entries;
};

// Classifiers in table order with their entry counts. dRegions holds the one office entry
// known, and dAllDocuments08 the 555 entries of the registry's MP v08 dictionary.
const QList<Size> kFullSizes = {
    {"psTipPict", 4}, {"dParcels", 6}, {"dMethod", 6}, {"dCategories", 8},
    {"dNatural_Objects", 1}, {"dForest_Use", 3}, {"dPaket", 2}, {"dRegions", 1},
    {"dGeopoint_Zacrep", 3}, {"dUtilizations", 189}, {"dGeopoint_Zacrepf", 15},
    {"dParcelsUU", 2}, {"dFXMLVibrat", 2}, {"dVersion", 6}, {"psTipZakaz", 4},
    {"dApplied_file_kind", 2}, {"dVibrat", 1}, {"dEncumVThree", 14}, {"dEncumVV", 11},
    {"dEncumVThreeText", 14}, {"dEncumVVText", 11}, {"dUU", 4}, {"dZIPFile", 2},
    {"dRegionsRF", 174}, {"dOldNumber", 4}, {"dVidUU", 4}, {"dGeopointOpred", 6},
    {"dChast", 3}, {"dAllDocuments", 298}, {"dEncumbrances", 14}, {"sFamilyStatus", 2},
    {"sIsUnderAge", 2}, {"sSex", 2}, {"dOPF", 40}, {"dApplied_file_kindReq", 4},
    {"dCurrentChanges", 37}, {"Sdostavka", 3}, {"sRecipient", 2}, {"dMethodAccordance", 2},
    {"dUnit", 32}, {"dTypeReq", 9}, {"dGovernance_Code", 4}, {"dRealtyGRP", 4},
    {"dDelivery", 5}, {"dLocation", 2}, {"dAgentKind", 6}, {"dAllDocuments05", 422},
    {"dServ", 3}, {"dClient", 3}, {"tCategory", 8}, {"dTypeGKN", 4}, {"dBasic", 5},
    {"dTypeDelivery", 5}, {"dTypeCopy", 4}, {"dDeclarantKind", 32}, {"dGovernanceCode", 19},
    {"dRequest_Type", 15}, {"dMethodSix", 7}, {"dTypeAddr", 2}, {"dAllowedUse", 94},
    {"dFormingMethods", 3}, {"ddGeodesSprav", 3}, {"dPermittedType", 3},
    {"dUtilizationDop", 2}, {"dForestCategoryProtective", 20}, {"dOldNumber08", 6},
    {"dForestEncumbrances", 17}, {"dEncumbrances08", 23}, {"dVidUU2017", 3},
    {"dChastNotInvariable", 2}, {"dAllDocuments08", 555}, {"dAllowedUse02", 114},
};

// The order here is not simply that of the full set cut short: dForest_Use comes before
// dNatural_Objects, and dGeopoint_Zacrepf and dGeopoint_Zacrep have changed places. dUtilizations,
// dVersion and dRegionsRF also have fewer entries, 35, 4 and 87 against 189, 6 and 174.
const QList<Size> kShortSizes = {
    {"psTipPict", 4}, {"dParcels", 6}, {"dMethod", 6}, {"dCategories", 8}, {"dForest_Use", 3},
    {"dNatural_Objects", 1}, {"dPaket", 2}, {"dRegions", 1}, {"dGeopoint_Zacrepf", 15},
    {"dUtilizations", 35}, {"dGeopoint_Zacrep", 3}, {"dParcelsUU", 2}, {"dFXMLVibrat", 2},
    {"dVersion", 4}, {"psTipZakaz", 4}, {"dApplied_file_kind", 2}, {"dVibrat", 1},
    {"dEncumVThree", 14}, {"dEncumVV", 11}, {"dEncumVThreeText", 14}, {"dEncumVVText", 11},
    {"dUU", 4}, {"dZIPFile", 2}, {"dRegionsRF", 87},
};

// Describes one set for the tests that run over both. The set is held as a function pointer, so no
// file is read until a test calls it, and comparing that pointer with &fullSet tells a test which
// set it is working on.
struct SetCase {
    const char* label;
    const НаборСправочников& (*set)();
    const QList<Size>* sizes;
    int total;
};

// The totals are written out separately from the size lists, so a slip in one is caught by the
// other. Adding an entry to a text file means changing its Size, the total here and the literal
// counts in BothSetsLoadAtStartUp.
const QList<SetCase> kSets = {
    {"full", &fullSet, &kFullSizes, 2344},
    {"short", &shortSet, &kShortSizes, 242},
};

}  // namespace

// Checks that the program-wide load gives the same sets as reading the two files directly, then
// that the free look-up functions follow the current set when it is switched.
TEST(ClassifierContent, BothSetsLoadAtStartUp) {
    // Both calls change program-wide state. Loading again here means the test does not depend on
    // which set an earlier test left current.
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    EXPECT_EQ(СправочникиПолные().size(), 2344);
    EXPECT_EQ(СправочникиКраткие().size(), 242);
    EXPECT_EQ(СправочникиПолные(), fullSet());
    EXPECT_EQ(СправочникиКраткие(), shortSet());
    // The short set is current until the first generation switch; the program-wide look-ups
    // then answer from whichever set is made current.
    EXPECT_EQ(НайтиВКлассификатореТекст("003002000000", "dCategories"), "Земли населенных пунктов");
    // This text belongs to the short set's dUtilizations only. The same look-up is repeated after
    // the switch and must then find nothing, which proves that the answer comes from the current
    // set and not from both.
    EXPECT_EQ(НайтиВКлассификаторе("Земли жилой застройки", "dUtilizations"), "014001000000");
    // The short set's versions end at 05, so this code has no entry and the look-up answers with
    // an empty string. After the switch the same code gives a text.
    EXPECT_EQ(НайтиВКлассификатореТекст("06", "dVersion"), "");
    // False selects the full set and true the short one.
    СделатьТекущимиСправочники(false);
    EXPECT_EQ(НайтиВКлассификатореТекст("06", "dVersion"), "Версия 06");
    EXPECT_EQ(НайтиВКлассификаторе("Земли жилой застройки", "dUtilizations"), "");
    // The text is given with its code in parentheses, one of the forms the text-to-code look-up
    // accepts.
    EXPECT_EQ(НайтиВКлассификаторе("Для сельскохозяйственного производства (141001000000)", "dUtilizations"),
              "141001000000");
    EXPECT_EQ(НайтиВКлассификатореТекст("558101020000", "dRequest_Type"),
              "Заявление о постановке на кадастровый учет объекта недвижимости");
    // Switching back must give the short set unchanged. It also leaves the short set current when
    // the test ends.
    СделатьТекущимиСправочники(true);
    EXPECT_EQ(ТекущиеСправочники(), СправочникиКраткие());
}

// Gathers the classifier names used by the fields and columns of each description set and requires
// entries for them, so that a renamed or dropped classifier is noticed here.
TEST(ClassifierContent, EveryClassifierThatAFieldOrColumnNamesIsThere) {
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    for (int set = 1; set <= ЧислоНаборовОписаний; ++set) {
        SCOPED_TRACE(set);
        // A classifier is often named by several fields and columns. Collecting the names in a
        // QSet checks each of them once per description set.
        QSet<QString> named;
        const ОписанияЗакладок& fields = ХранимыеЗакладки(set);
        // Only fields of the kind "Комбо" count, and those that name no classifier are passed
        // over.
        for (int d = 0; d < fields.size(); ++d)
            if (fields.ЗаклВид[d] == u"Комбо" && !fields.ЗаклСправочник[d].isEmpty())
                named << fields.ЗаклСправочник[d];
        const ОписанияГраф& columns = ХранимыеГрафы(set);
        // For columns the editor value "10" takes the place of the field kind. It is compared as a
        // string, because the tables hold it as text.
        for (int c = 0; c < columns.size(); ++c)
            if (columns.ГрафРедактор[c] == u"10" && !columns.ГрафСправочник[c].isEmpty())
                named << columns.ГрафСправочник[c];
        // Without this check an empty collection would let the loop below pass without testing
        // anything.
        EXPECT_FALSE(named.isEmpty());
        for (const QString& name : named) {
            EXPECT_FALSE(fullSet().ЗаписиКлассификатора(name).isEmpty()) << name.toStdString();
            // Set 1 also serves generation 2, whose short set has no list of coordinate methods.
            if (set == 1 && name != u"dGeopointOpred") {
                EXPECT_FALSE(shortSet().ЗаписиКлассификатора(name).isEmpty()) << name.toStdString();
            }
        }
    }
}

// Looks at the raw text rather than the parsed set, so the first two records must stand at the
// very start of each file, with no comment or blank line before them.
TEST(ClassifierContent, BothSetsBeginWithThePictureTypes) {
    EXPECT_TRUE(readText(ПутьТекстаОписания(QStringLiteral("classifiers_full.txt"))).startsWith(QStringLiteral("psTipPict'1'JPEG''\npsTipPict'2'PNG''")));
    EXPECT_TRUE(readText(ПутьТекстаОписания(QStringLiteral("classifiers_small.txt"))).startsWith(QStringLiteral("psTipPict'1'JPEG''\npsTipPict'2'PNG''")));
}

TEST(ClassifierContent, CountsPerClassifierInTableOrder) {
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.label);
        const QList<Entry> set = entries(c.set());
        QStringList order;
        QHash<QString, int> counts;
        for (const Entry& e : set) {
            // Records a name only when it is first met, so the second run of dRegionsRF in the
            // full set adds nothing to the order while its entries still count towards the 174.
            if (!order.contains(e.name)) order << e.name;
            ++counts[e.name];
        }
        QStringList expectedOrder;
        int total = 0;
        for (const Size& s : *c.sizes) {
            expectedOrder << QString::fromUtf8(s.name);
            // value() gives 0 for a name that does not occur, so a missing classifier shows up as
            // a wrong count under its own name.
            EXPECT_EQ(counts.value(QString::fromUtf8(s.name)), s.entries) << s.name;
            total += s.entries;
        }
        // Also catches a classifier that is in the file but not in the size list, which the loop
        // above would not notice.
        EXPECT_EQ(order, expectedOrder);
        EXPECT_EQ(set.size(), total);
        EXPECT_EQ(set.size(), c.total);
    }
}

// Reduces each set to its runs of equal names. A classifier split in two would add a run and break
// the count, apart from the one split that is expected.
TEST(ClassifierContent, EveryClassifierStandsTogetherExceptTheRegionsOfTheFullSet) {
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.label);
        QStringList runs;
        for (const Entry& e : entries(c.set()))
            if (runs.isEmpty() || runs.last() != e.name) runs << e.name;
        const qsizetype regionRuns = runs.count(QStringLiteral("dRegionsRF"));
        EXPECT_EQ(regionRuns, c.set == &fullSet ? 2 : 1);
        // Counts all the region runs as one, so the result must equal the number of classifiers.
        // The full set has 73 runs, two of them regions: 73 - 2 + 1 = 72. The short set has 24
        // runs with one of regions: 24 - 1 + 1 = 24.
        EXPECT_EQ(runs.size() - regionRuns + 1, c.sizes->size());
    }
    // The second run, with the registry's official names, follows dAgentKind.
    const QList<Entry> full = entries(fullSet());
    qsizetype second = -1;
    // Starts at 1 because it looks at the entry before. The start of the first run, after
    // dZIPFile, also meets the condition, but the later match overwrites it, so the index ends at
    // the start of the last run.
    for (qsizetype i = 1; i < full.size(); ++i)
        if (full[i].name == QStringLiteral("dRegionsRF") && full[i - 1].name != QStringLiteral("dRegionsRF")) second = i;
    // Must stop the test, because the lines below use the index to reach into the list and -1
    // would be out of range.
    ASSERT_GT(second, 0);
    EXPECT_EQ(full[second - 1].name, QStringLiteral("dAgentKind"));
    EXPECT_EQ(full[second].text, QStringLiteral("Республика Адыгея (Адыгея)"));
    // The second run holds 87 regions, so the entry 87 places after its start is the first of the
    // next classifier.
    EXPECT_EQ(full[second + 87].name, QStringLiteral("dAllDocuments05"));
}

TEST(ClassifierContent, EntriesAreWellFormed) {
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.label);
        // Counts how often each code occurs, by classifier name and then by code.
        QHash<QString, QHash<QString, int>> seen;
        for (const Entry& e : entries(c.set())) {
            EXPECT_FALSE(e.name.isEmpty());
            EXPECT_FALSE(e.code.trimmed().isEmpty()) << e.name.toStdString();
            // Trimming serves only to find texts made of nothing but blanks. A leading blank is
            // allowed, and the text of dDelivery 5 has one.
            EXPECT_FALSE(e.text.trimmed().isEmpty()) << e.name.toStdString() << " " << e.code.toStdString();
            // The fourth value is unused in both built-in sets, so any content there points to a
            // misplaced separator or a stray value in the line.
            EXPECT_TRUE(e.extra.isEmpty()) << e.name.toStdString() << " " << e.code.toStdString();
            for (const QString& item : {e.name, e.code, e.text})
                EXPECT_FALSE(item.contains(u'\n') || item.contains(u'\r') || item.contains(u'\t'))
                    << item.toStdString();
            ++seen[e.name][e.code];
        }
        // Codes are unique within a classifier; the full set's regions carry each code twice.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            const int allowed = (c.set == &fullSet && it.key() == QStringLiteral("dRegionsRF")) ? 2 : 1;
            // The count must be exact and is not just an upper limit. A region code that is
            // missing from one of the two runs therefore fails with 1 instead of 2.
            for (auto code = it->cbegin(); code != it->cend(); ++code)
                EXPECT_EQ(code.value(), allowed) << it.key().toStdString() << " " << code.key().toStdString();
        }
    }
}

// Samples texts that are easily damaged when the files are edited: the double blank in "Рублей  за
// гектар", the leading blank of dDelivery 5, and the texts of dEncumVThree and dEncumVV, which are
// themselves codes.
TEST(ClassifierContent, KnownEntriesOfTheLargeDictionaries) {
    struct Known {
        const char* set;
        const char* name;
        const char* code;
        const char* text;
    };
    // A region code in the full set gives the spelling of the first run, so 50 is "Московская обл"
    // there and "Московская область" in the short set.
    const QList<Known> cases = {
        {"full", "dCategories", "003002000000", "Земли населенных пунктов"},
        {"full", "tCategory", "003008000000", "Категория не установлена"},
        {"short", "dCategories", "003001000000", "Земли сельскохозяйственного назначения"},
        {"full", "dRegionsRF", "50", "Московская обл"},
        {"full", "dRegionsRF", "77", "Москва"},
        {"full", "dRegionsRF", "78", "Санкт-Петербург г"},
        {"full", "dRegionsRF", "79", "Еврейская Аобл"},
        {"full", "dRegionsRF", "86", "Ханты-Мансийский Автономный округ - Югра АО"},
        {"full", "dRegionsRF", "99", "Значение отсутствует"},
        {"short", "dRegionsRF", "50", "Московская область"},
        {"short", "dRegionsRF", "98", "Неопределено"},
        {"full", "dAllDocuments", "008001000000", "Документы, удостоверяющие личность физического лица"},
        {"full", "dAllDocuments", "558502029900", "Иной документ"},
        {"full", "dAllDocuments05", "558699000000",
         "Иные документы, свидетельствующие о соблюдении установленного порядка извещения "
         "заинтересованных лиц о проведении собрания о согласовании местоположения границ "
         "земельного участка"},
        {"full", "dAllDocuments08", "558808000000", "Иной документ, подтверждающий право на льготу"},
        {"full", "dRequest_Type", "558101020000", "Заявление о постановке на кадастровый учет объекта недвижимости"},
        {"full", "dUtilizations", "141001000000", "Для сельскохозяйственного производства"},
        {"short", "dUtilizations", "014001000000", "Земли жилой застройки"},
        {"full", "dAllowedUse", "214001000000", "Сельскохозяйственное использование"},
        {"full", "dAllowedUse02", "214099000000", "Сведения отсутствуют"},
        {"full", "dForestCategoryProtective", "236005000000", "Иная категория"},
        {"full", "dForestEncumbrances", "235001000000", "Заготовка древесины"},
        {"full", "dGeopoint_Zacrepf", "026016000000", "Нет закрепления"},
        {"full", "dUnit", "055", "Квадратный метр"},
        {"full", "dUnit", "1004", "Рублей  за гектар"},
        {"full", "dEncumbrances08", "022099000000", "Прочие ограничения прав и обременения объекта недвижимости"},
        {"full", "dNatural_Objects", "233001000000", "Лес"},
        {"short", "dNatural_Objects", "033001000000", "Лес"},
        {"short", "dForest_Use", "034003000000", "Резервные леса"},
        {"full", "dEncumVThree", "13", "022099000000"},
        {"full", "dEncumVV", "9", "022008000000"},
        {"full", "dDelivery", "5",
         " электронного документа посредством отправки XML-документа с использованием вэб-сервисов"},
    };
    for (const Known& k : cases) {
        SCOPED_TRACE(std::string(k.set) + " " + k.name + " " + k.code);
        // Wrapping the label in a QByteArray compares its characters; comparing the two char
        // pointers directly would compare addresses.
        const НаборСправочников& set = QByteArray(k.set) == "full" ? fullSet() : shortSet();
        EXPECT_EQ(set.НайтиВКлассификатореТекст(QString::fromUtf8(k.code), QString::fromUtf8(k.name)), QString::fromUtf8(k.text));
    }
    // The two cultural-heritage decisions are two entries of the latest document kinds.
    EXPECT_FALSE(fullSet().НайтиВКлассификатореТекст("558245000000", "dAllDocuments08").isEmpty());
    EXPECT_FALSE(fullSet().НайтиВКлассификатореТекст("558246000000", "dAllDocuments08").isEmpty());
}

// Pins oddities of the lists that look like slips and would be lost if someone tidied the texts.
TEST(ClassifierContent, ListsOfTheProgramKeepTheirTraps) {
    // The first dPaket text has a Latin "c" before "заявлением"; the second a Cyrillic one.
    const QString first = fullSet().НайтиВКлассификатореТекст("014", "dPaket");
    const QString second = fullSet().НайтиВКлассификатореТекст("015", "dPaket");
    // Guards the access to position 17 below, and pins the length, so that a changed blank or
    // letter elsewhere in the text is noticed too.
    ASSERT_EQ(first.size(), 50);
    EXPECT_EQ(first[17], QChar(u'c'));
    // The Cyrillic letter is written as an escape because it looks the same as the Latin one
    // above, and a reader could not tell the two lines apart.
    EXPECT_EQ(second[17], QChar(u'\u0441'));
    EXPECT_EQ(shortSet().НайтиВКлассификатореТекст("014", "dPaket"), first);

    QStringList versions;
    for (const Entry& e : entriesOf(fullSet(), "dVersion")) versions << e.code;
    // There is no version 07: the list goes from 06 straight to 08.
    EXPECT_EQ(versions, (QStringList{"02", "03", "04", "05", "06", "08"}));
    versions.clear();
    for (const Entry& e : entriesOf(shortSet(), "dVersion")) versions << e.code;
    EXPECT_EQ(versions, (QStringList{"02", "03", "04", "05"}));

    QStringList geodes;
    for (const Entry& e : entriesOf(fullSet(), "ddGeodesSprav")) geodes << e.code + u' ' + e.text;
    // The expected order is that of the table, where 627003000000 stands before 627002000000.
    // Sorting the entries by code would fail here.
    EXPECT_EQ(geodes, (QStringList{"627001000000 сохранился", "627003000000 утрачен",
                                   "627002000000 не обнаружен"}));

    // The text ends in the single ellipsis character U+2026; three full stops would not match.
    EXPECT_EQ(fullSet().НайтиВКлассификатореТекст("1", "dVibrat"), QStringLiteral("Выбрать файл\u2026"));
    EXPECT_EQ(fullSet().НайтиВКлассификатореТекст("2", "dFXMLVibrat"), QStringLiteral("Выбрать папку\u2026"));
    // Codes are plain strings, so "-1" is looked up like any other code.
    EXPECT_EQ(fullSet().НайтиВКлассификатореТекст("-1", "dVidUU"),
              QStringLiteral("Уточнение границ смежного земельного участка (<SpecifyRelatedParcel>)"));
    EXPECT_EQ(entriesOf(fullSet(), "dVidUU2017").size(), 3);
    // The classifier has three entries, yet none of them has the code 3, so the codes must not be
    // taken for positions in the list.
    EXPECT_TRUE(fullSet().НайтиВКлассификатореТекст("3", "dVidUU2017").isEmpty());
}

// Runs both directions of the look-up on the real lists. An unknown code or text, or one that
// belongs to another classifier, gives an empty string.
TEST(ClassifierContent, LookupsBetweenCodesAndTexts) {
    const НаборСправочников& full = fullSet();
    const НаборСправочников& brief = shortSet();
    // Regions: code to text gives the first run's spelling, text to code accepts both.
    EXPECT_EQ(full.НайтиВКлассификатореТекст("01", "dRegionsRF"), QStringLiteral("Адыгея Респ"));
    EXPECT_EQ(brief.НайтиВКлассификатореТекст("01", "dRegionsRF"), QStringLiteral("Республика Адыгея (Адыгея)"));
    EXPECT_EQ(full.НайтиВКлассификаторе("Адыгея Респ", "dRegionsRF"), QStringLiteral("01"));
    EXPECT_EQ(full.НайтиВКлассификаторе("Республика Адыгея (Адыгея)", "dRegionsRF"), QStringLiteral("01"));
    // Letter case and the blanks around the text make no difference when looking from text to
    // code.
    EXPECT_EQ(full.НайтиВКлассификаторе("  ставропольский край ", "dRegionsRF"), QStringLiteral("26"));
    // The short set holds only the official spelling of this region, so the abbreviated one finds
    // nothing.
    EXPECT_TRUE(brief.НайтиВКлассификаторе("Адыгея Респ", "dRegionsRF").isEmpty());
    // Land categories in the four accepted forms.
    for (const char* form : {"Земли населенных пунктов", "земли населенных пунктов (003002000000)",
                             "003002000000 - ЗЕМЛИ НАСЕЛЕННЫХ ПУНКТОВ", "003002000000"}) {
        SCOPED_TRACE(form);
        // Text alone, text with the code in parentheses, code with a dash and text, and the bare
        // code must all lead to the same entry, whatever the letter case.
        EXPECT_EQ(full.НайтиВКлассификаторе(QString::fromUtf8(form), "dCategories"), QStringLiteral("003002000000"));
        EXPECT_EQ(brief.НайтиВКлассификаторе(QString::fromUtf8(form), "dCategories"), QStringLiteral("003002000000"));
    }
    // Document kinds as the exchange window finds them.
    EXPECT_EQ(full.НайтиВКлассификаторе("Платежное поручение", "dAllDocuments"), QStringLiteral("555002000000"));
    EXPECT_EQ(full.НайтиВКлассификаторе("Межевой план (558203000000)", "dAllDocuments08"), QStringLiteral("558203000000"));
    EXPECT_EQ(full.НайтиВКлассификатореТекст("558203000000", "dAllDocuments08"), QStringLiteral("Межевой план"));
    // A permitted use typed as text, and the office of the receiver.
    EXPECT_EQ(full.НайтиВКлассификаторе("Для сельскохозяйственного производства", "dUtilizations"), QStringLiteral("141001000000"));
    EXPECT_EQ(full.НайтиВКлассификаторе("Краснодарский край (051301023000)", "dRegions"), QStringLiteral("051301023000"));
    // The delivery text with its leading blank is found with or without it.
    EXPECT_EQ(full.НайтиВКлассификаторе(full.НайтиВКлассификатореТекст("5", "dDelivery"), "dDelivery"), QStringLiteral("5"));
    EXPECT_EQ(full.НайтиВКлассификаторе("электронного документа посредством отправки XML-документа "
                               "с использованием вэб-сервисов", "dDelivery"), QStringLiteral("5"));
    // Versions and the classifier name that must match first.
    EXPECT_EQ(full.НайтиВКлассификаторе("Версия 05", "dVersion"), QStringLiteral("05"));
    EXPECT_TRUE(brief.НайтиВКлассификатореТекст("06", "dVersion").isEmpty());
    // The text exists, but under dCategories. The look-up must not stray into another classifier.
    EXPECT_TRUE(full.НайтиВКлассификаторе("Земли населенных пунктов", "dUtilizations").isEmpty());
    // A code typed in the wrong letter case is accepted in this direction, and the answer is the
    // code as stored, not as typed.
    EXPECT_EQ(full.НайтиВКлассификаторе("m", "sSex"), QStringLiteral("M"));
}

namespace {

// The (code, text) pairs of the enumeration of a registry dictionary schema; a text is its
// documentation with each line break and the indentation around it made one blank.
QList<QPair<QString, QString>> readDictionary(const QString& path) {
    // Stays empty when the file cannot be opened. The caller treats an empty list as fatal.
    QList<QPair<QString, QString>> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return out;
    }
    // Takes in the whole line break, CR LF included, with the blanks and tabs on both sides, so
    // "a", a line break, four blanks and "b" become "a b". Blanks within a line are left alone,
    // which keeps double blanks in the published texts comparable.
    static const QRegularExpression lineBreak(QStringLiteral("[ \\t]*[\\r\\n]+[ \\t]*"));
    QXmlStreamReader xml(&file);
    QString code;
    QStringList docs;
    // Documentation can also stand outside an enumeration, for example on the schema itself. The
    // flag makes sure that only the text inside an enumeration is collected.
    bool inEnumeration = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("enumeration")) {
            inEnumeration = true;
            code = xml.attributes().value(QStringLiteral("value")).toString();
            docs.clear();
        } else if (inEnumeration && xml.isStartElement() && xml.name() == QStringLiteral("documentation")) {
            // Moves the reader on to the end of the documentation element. Text inside nested
            // elements is included, where the default behaviour would raise an error on meeting
            // one.
            QString doc = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            doc.replace(lineBreak, QStringLiteral(" "));
            if (!doc.trimmed().isEmpty()) docs << doc.trimmed();
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("enumeration")) {
            inEnumeration = false;
            // The pair is added only at the end tag, when all documentation elements have been
            // seen; several are joined with a blank. An enumeration without documentation still
            // gives a pair, with an empty text.
            out.append({code, docs.join(u' ')});
        }
    }
    // The loop also ends when the XML is malformed, because atEnd() is true after an error. This
    // check tells a complete list from one that was cut off.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return out;
}

}  // namespace

// The lists show words, never a dictionary's technical name; a plan saved when an entry
// showed one keeps its code.
TEST(ClassifierContent, NoTechnicalNameInAListAndTheFormerTextStillFindsItsEntry) {
    const НаборСправочников& full = fullSet();
    // Matches a name in parentheses that begins with "d" and a capital, such as "(dUtilizations)".
    // Other parentheses, such as "(<SpecifyRelatedParcel>)" in dVidUU, are not affected.
    static const QRegularExpression technical(QStringLiteral("\\(d[A-Z][A-Za-z0-9_]*\\)"));
    for (int i = 0; i < full.size(); ++i)
        EXPECT_FALSE(technical.match(full.СпрТекст().at(i)).hasMatch())
            << full.СпрИмя().at(i).toStdString() << " " << full.СпрТекст().at(i).toStdString();
    EXPECT_EQ(full.НайтиВКлассификатореТекст("2", "dPermittedType"),
              "в соответствии с ранее использовавшимся классификатором видов использования земель и сведения о "
              "разрешенном использовании в соответствии с документом");
    // The former wording with the technical name is no longer in the list but must still lead to
    // code 2, or a saved plan holding it would lose its value.
    EXPECT_EQ(full.НайтиВКлассификаторе("в соответствии с ранее использовавшимся классификатором (dUtilizations) и "
                                        "сведения о разрешенном использовании в соответствии с документом",
                                        "dPermittedType"),
              "2");
    // The former wording counts only for dPermittedType; under another classifier it finds
    // nothing.
    EXPECT_EQ(full.НайтиВКлассификаторе("в соответствии с ранее использовавшимся классификатором (dUtilizations) и "
                                        "сведения о разрешенном использовании в соответствии с документом",
                                        "dCategories"),
              "");
}

TEST(ClassifierContent, RegistryDictionariesAreCarriedAsPublished) {
    // The directory comes from a macro set at build time. Where it does not exist the test is
    // skipped rather than failed, so the rest of the suite runs without the schemas.
    const QString schemas = QStringLiteral(TESSERA_SHARED_DIR "/registry/schemas");
    if (!QDir(schemas).exists())
        GTEST_SKIP() << "the registry schemas are not at " << schemas.toStdString();
    // Ties a classifier of one set to the schema file it must agree with. The prefix narrows the
    // schema to the codes that begin with it: dRequest_Type is the 558101 part of the same file
    // that dAllDocuments is checked against.
    struct Source {
        const char* set;
        const char* name;
        const char* schema;
        const char* prefix;
    };
    const QList<Source> sources = {
        {"full", "dUtilizations", "MP_v08/dUtilizations_v01.xsd", ""},
        {"full", "dGeopoint_Zacrepf", "V03_STD_Region_Cadastr_KV/dGeopoint_Zacrep.xsd", ""},
        {"full", "dAllDocuments", "STD_MP_V04/dAllDocuments.xsd", ""},
        {"full", "dAllDocuments05", "MP_v06/dAllDocuments_v02.xsd", ""},
        {"full", "dAllDocuments08", "MP_v08/dAllDocuments_v05.xsd", ""},
        {"full", "dRequest_Type", "STD_MP_V04/dAllDocuments.xsd", "558101"},
        {"full", "dAllowedUse", "MP_v06/dAllowedUse_v01.xsd", ""},
        {"full", "dAllowedUse02", "MP_v08/dAllowedUse_v02.xsd", ""},
        {"full", "dForestCategoryProtective", "MP_v08/dForestCategoryProtective_v01.xsd", ""},
        {"full", "dForestEncumbrances", "MP_v08/dForestEncumbrances_v01.xsd", ""},
        {"full", "dCategories", "MP_v08/dCategories_v01.xsd", ""},
        {"full", "dEncumbrances", "STD_MP_V04/dEncumbrances.xsd", ""},
        {"full", "dEncumbrances08", "MP_v08/dEncumbrances_v04.xsd", ""},
        {"full", "dOPF", "V04_STD_Region_Cadastr_KV/dOPF.xsd", ""},
        {"full", "dUnit", "STD_MP_V04/dUnit.xsd", ""},
        {"short", "dUtilizations", "V03_STD_Region_Cadastr_KV/dUtilizations.xsd", ""},
        {"short", "dRegionsRF", "STD_MP_V04/dRegionsRF.xsd", ""},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(std::string(s.set) + " " + s.name + " " + s.schema);
        QList<QPair<QString, QString>> expected;
        for (const auto& entry : readDictionary(schemas + u'/' + QString::fromUtf8(s.schema)))
            if (entry.first.startsWith(QString::fromUtf8(s.prefix))) expected << entry;
        QList<QPair<QString, QString>> carried;
        for (const Entry& e : entriesOf(QByteArray(s.set) == "full" ? fullSet() : shortSet(),
                                        QString::fromUtf8(s.name)))
            carried.append({e.code, e.text});
        // An unreadable or wrongly filtered schema would leave nothing to compare with. The
        // failure ends the whole test, so the sources after it are not checked.
        ASSERT_FALSE(expected.isEmpty());
        // Compares the lists as a whole, so the order of the entries must match the schema as well
        // as the codes and texts.
        EXPECT_EQ(carried, expected);
    }
    // The full set's second run of regions is the registry's list of official names.
    QList<QPair<QString, QString>> official;
    const QList<Entry> regions = entriesOf(fullSet(), "dRegionsRF");
    // Index 87 is the first entry of the second run, because entriesOf returns the two runs one
    // after the other.
    for (qsizetype i = 87; i < regions.size(); ++i) official.append({regions[i].code, regions[i].text});
    EXPECT_EQ(official, readDictionary(schemas + QStringLiteral("/MP_v06/dRegionsRF_v01.xsd")));
}
