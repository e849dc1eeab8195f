/*
 * Checks the built-in subdocument texts against hand-written expectations: the catalogue of kinds,
 * the element and column records tied to each kind by its code, and the classifiers. Two tables
 * hold the expected names and counts in catalogue and text order, and the first two tests walk
 * them by position. The third test follows the links from records to classifiers and kinds. The
 * last one compares one classifier with a dictionary file outside the program and is skipped when
 * that file can't be opened. The tests read the same object from текстыПоддокументов() and don't
 * change it.
 */
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

#include "subdoc/SubdocTexts.h"

namespace {

using Т = ТекстыПоддокументов;

// Expected size of one kind: how many element records and how many column records carry its code
// as their first item.
struct Kind {
    const char* code;
    int elements;
    int columns;
};

// The catalogue in its order with the number of field and column records of every kind.
const Kind kKinds[] = {
    {"Encumbrance", 5, 2}, {"Document", 16, 2}, {"ParcelNeighbours", 3, 3}, {"OwnerNeighbours", 4, 4},
    {"Documents", 1, 2}, {"Input_Data/Documents/Document", 19, 2}, {"Declarant", 51, 0},
    {"DocumentD", 14, 0}, {"Requests_GZK_Realty", 29, 6}, {"Applied_Document", 23, 4},
    {"RequestGRP", 53, 3}, {"Owner", 30, 8}, {"DocumentOwner", 6, 0}, {"DeclarantD", 50, 0},
    {"Applied_DocumentD", 20, 4}, {"DocumentAdress", 8, 0}, {"dEncumbrance", 7, 2}, {"Clients", 4, 10},
    {"GroupSnils", 6, 0}, {"pDocument", 7, 0}, {"InputData/Documents/Document", 13, 0},
    {"ObjectRealty", 4, 3}, {"dParcelNeighbours", 3, 3}, {"dOwnerNeighbours", 4, 4}, {"pDocuments", 1, 2},
    {"DocumentsAdress", 1, 2}, {"NewParcel", 9, 1}, {"StatementGKN", 25, 4}, {"Declarant03", 42, 0},
    {"Agent", 14, 0}, {"DocumentD03", 6, 0}, {"AttorneyDocument", 14, 0}, {"Notary", 5, 0},
    {"AppliedDocument", 14, 0}, {"Parcel", 4, 0}, {"dOwnerNeighbours2017", 4, 5}, {"ObjectRealty2017", 6, 5},
    {"InputData/Documents/Document08", 12, 0}, {"ObjectRealtyInput0804", 7, 3}, {"DocumentsAdress08", 1, 2},
    {"ObjectRealty08", 5, 2}, {"dOwnerNeighbours08", 4, 5}, {"pDocuments08", 1, 2}, {"pDocument08", 7, 0},
    {"dEncumbrance08", 7, 2}, {"ObjectRealtyI08", 4, 2}, {"GroupSnils08", 6, 0}, {"DocumentAdress08", 8, 0},
};

// Expected number of entries of one classifier, the name being repeated on each of its entries in
// the texts.
struct Classifier {
    const char* name;
    int entries;
};

// The order matters: entry i is compared with the i-th distinct name met in the texts, so a new
// classifier goes in at its place in the text.
const Classifier kClassifiers[] = {
    {"dApplied_file_kind", 2}, {"dVibrat", 1}, {"dAllDocuments", 298}, {"dEncumbrances", 14},
    {"sFamilyStatus", 2}, {"sIsUnderAge", 2}, {"sSex", 2}, {"dOPF", 40}, {"dApplied_file_kindReq", 4},
    {"dCurrentChanges", 37}, {"Sdostavka", 3}, {"sRecipient", 2}, {"dMethodAccordance", 2}, {"dUnit", 32},
    {"dTypeReq", 9}, {"dGovernance_Code", 4}, {"dCategories", 8}, {"dRealtyGRP", 4}, {"dDelivery", 5},
    {"dLocation", 2}, {"dAgentKind", 6}, {"dRegionsRF", 87}, {"dAllDocuments05", 422},
    {"dEncumbrances05", 15}, {"dServ", 3}, {"dClient", 3}, {"dOldNumber", 4}, {"tCategory", 8},
    {"dTypeGKN", 4}, {"dBasic", 5}, {"dTypeDelivery", 5}, {"dTypeCopy", 4}, {"dDeclarantKind", 32},
    {"dGovernanceCode", 19}, {"dTypeAddr", 2}, {"dOldNumber08", 6}, {"ObjectRealtyAdditional", 2},
    {"dEncumbrances08", 23}, {"dAllDocuments08", 555},
};

// Counts the records whose item 0, the kind code, equals the given code. Each comparison adds 0 or
// 1, and an unknown code gives 0.
int countOf(const ТекстОписания& text, const QString& code) {
    int n = 0;
    for (int r = 0; r < text.записей(); ++r)
        n += text.элемент(r, 0) == code;
    return n;
}

TEST(SubdocTexts, CatalogueHoldsTheKindsInOrderWithTheirRecordCounts) {
    const Т& t = текстыПоддокументов();
    // Stops the test on a wrong size, since the lines below read positions up to 49.
    ASSERT_EQ(t.каталог.size(), 50);
    int elements = 0, columns = 0;
    // Only the first 48 positions are document kinds. Positions 48 and 49 hold the settings
    // entries and are checked separately below.
    for (int k = 0; k < 48; ++k) {
        const Kind& kind = kKinds[k];
        SCOPED_TRACE(kind.code);
        EXPECT_EQ(t.каталог.at(k).КодВида, QString::fromUtf8(kind.code));
        EXPECT_FALSE(t.каталог.at(k).настройки);
        EXPECT_EQ(countOf(t.элементы, QString::fromUtf8(kind.code)), kind.elements);
        EXPECT_EQ(countOf(t.графы, QString::fromUtf8(kind.code)), kind.columns);
        elements += kind.elements;
        columns += kind.columns;
    }
    EXPECT_EQ(elements, 587);
    EXPECT_EQ(columns, 99);
    // The 26 extra records are the 11 of "Настройки" and the 15 of "Отправка". As the total is
    // exact, a record with a mistyped kind code can't hide: it would be missing from its kind's
    // count.
    EXPECT_EQ(t.элементы.записей(), 587 + 26);
    EXPECT_EQ(t.графы.записей(), 99);
    EXPECT_EQ(t.каталог.at(48).КодВида, "Настройки");
    EXPECT_EQ(t.каталог.at(49).ЗаголовокВида, "Настройки отправки на портал Росреестра");
    EXPECT_TRUE(t.каталог.at(49).настройки);
    EXPECT_EQ(countOf(t.элементы, "Настройки"), 11);
    EXPECT_EQ(countOf(t.элементы, "Отправка"), 15);
    EXPECT_EQ(t.корни.size(), 23);
    // Remarks collected for the two texts must be empty; on failure they are printed one per line.
    EXPECT_TRUE(t.элементы.замечания.isEmpty()) << t.элементы.замечания.join('\n').toStdString();
    EXPECT_TRUE(t.графы.замечания.isEmpty());
}

TEST(SubdocTexts, ClassifiersHoldTheirEntryCountsInTextOrder) {
    const НаборСправочников& s = текстыПоддокументов().справочники;
    QStringList order;
    // Collapses each run of equal names into one. A classifier split into two separate runs would
    // be listed twice and break the count of 39.
    for (const QString& name : s.СпрИмя())
        if (order.isEmpty() || order.last() != name)
            order.append(name);
    ASSERT_EQ(order.size(), 39);
    int full = 0;
    for (int i = 0; i < 39; ++i) {
        const Classifier& c = kClassifiers[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(order.at(i), QString::fromUtf8(c.name));
        EXPECT_EQ(s.ЗаписиКлассификатора(QString::fromUtf8(c.name)).size(), c.entries);
        const QString name = QString::fromUtf8(c.name);
        // Leaves out the three document lists and the regions, so 316 is the sum of the other 35
        // classifiers in the table above.
        if (!name.startsWith("dAllDocuments") && name != "dRegionsRF")
            full += c.entries;
    }
    EXPECT_EQ(full, 316);
    for (const char* code : {"558245000000", "558246000000"}) {
        int n = 0;
        // The classifier's entries are returned as positions in the shared lists, so the code of
        // entry i is read from СпрКод() at i. Each of the two codes must occur exactly once.
        for (int i : s.ЗаписиКлассификатора("dAllDocuments08"))
            n += s.СпрКод().at(i) == QLatin1String(code);
        EXPECT_EQ(n, 1) << code;
    }
    EXPECT_EQ(s.НайтиВКлассификатореТекст("01", "dRegionsRF"), "Республика Адыгея (Адыгея)");
    EXPECT_EQ(s.НайтиВКлассификатореТекст("1", "dVibrat"), "Выбрать файл…");
    for (const QString& extra : s.СпрДополнение())
        ASSERT_TRUE(extra.isEmpty());
}

TEST(SubdocTexts, EveryNamedClassifierAndNestedKindExistsAndNestedColumnsHaveHolders) {
    const Т& t = текстыПоддокументов();
    QSet<QString> classifiers(t.справочники.СпрИмя().begin(), t.справочники.СпрИмя().end());
    QSet<QString> kinds;
    for (const ВидПоддокумента& kind : t.каталог)
        kinds.insert(kind.КодВида);
    // Names that a link may carry although they are not required to be in the catalogue.
    const QSet<QString> addresses{"Адрес", "Адрес01", "Адрес05", "Адрес06"};
    int named = 0;
    for (int r = 0; r < t.элементы.записей(); ++r) {
        const QString editor = t.элементы.элемент(r, 4), link = t.элементы.элемент(r, 12);
        // A list without a classifier is allowed and isn't counted, while a nested editor must
        // always have a link that resolves.
        if (editor == "Комбо" && !link.isEmpty()) {
            EXPECT_TRUE(classifiers.contains(link)) << link.toStdString();
            ++named;
        }
        if (editor == "Исправить" && !addresses.contains(link)) {
            EXPECT_TRUE(kinds.contains(link)) << link.toStdString();
            ++named;
        }
    }
    int nested = 0;
    for (int c = 0; c < t.графы.записей(); ++c) {
        const QString editor = t.графы.элемент(c, 5), link = t.графы.элемент(c, 8);
        if (editor == "10") {
            EXPECT_TRUE(classifiers.contains(link)) << link.toStdString();
        }
        if (editor != "20")
            continue;
        ++nested;
        EXPECT_TRUE(kinds.contains(link) || addresses.contains(link)) << link.toStdString();
        // The record after the nested column is read next, so a nested column can't be the last
        // record.
        ASSERT_LT(c + 1, t.графы.записей());
        EXPECT_EQ(t.графы.элемент(c + 1, 4), "0") << t.графы.элемент(c, 2).toStdString();
        // The holder follows its nested column directly, belongs to the same table (item 1) and
        // names that column's id (item 2) in its own item 8.
        EXPECT_EQ(t.графы.элемент(c + 1, 8), t.графы.элемент(c, 2));
        EXPECT_EQ(t.графы.элемент(c + 1, 1), t.графы.элемент(c, 1));
    }
    // Exact counts keep the loops from passing without having matched anything.
    EXPECT_EQ(named, 77);
    EXPECT_EQ(nested, 21);
}

// The registry dictionary is the source of the document classifier of generation 8.
TEST(SubdocTexts, DocumentClassifierOfGeneration8IsTheRegistryEdition) {
    const QString path = QStringLiteral(TESSERA_SHARED_DIR) + "/registry/dictionaries/dAllDocuments_v05.tsv";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the registry's dictionaries are not here: " << path.toStdString();
    QTextStream in(&file);
    // Drops the heading line, so that entry 0 meets the first data line.
    in.readLine();
    const НаборСправочников& s = текстыПоддокументов().справочники;
    const QVector<int> entries = s.ЗаписиКлассификатора("dAllDocuments08");
    int i = 0;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split('\t');
        // Stops before reading past the classifier when the file has more lines; the final
        // comparison catches a file with fewer.
        ASSERT_LT(i, entries.size());
        EXPECT_EQ(s.СпрКод().at(entries.at(i)), parts.value(0));
        ++i;
    }
    EXPECT_EQ(i, entries.size());
}

}  // namespace
