/*
 * Covers the data kept beside a sub-document, and two helpers that work on its description. Column
 * widths, field sizes and typed list values are written to text files through callbacks that
 * supply a grid or list by field number, then read back into a fresh description. The remaining
 * cases check which records belong to each choice of declarant, and how default tables are filled
 * from a marked-up text.
 */
#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include "SubdocKit.h"
#include "plan/ListFileText.h"
#include "plan/TextGrid.h"
#include "platform/TextFile.h"
#include "subdoc/DeclarantLayout.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocSideFiles.h"

namespace {

using О = ОписаниеПоддокумента;
namespace Ф = ФайлыПоддокумента;

// A kind with one list field without a classifier and one table of two columns.
std::unique_ptr<О> smallKind(const QString& kind) {
    // Field 0 is the list and field 1 the table, the numbers the callbacks in the tests answer to.
    // Ids begin with the kind, so two kinds can share a file without their records meeting.
    return ОписаниеИзЗаписей(kind,
                             {{kind, kind + "/Note", "Примечание", "", "Комбо", "1", "", "", "", "", "", "", "", "", "", "", ""},
                              {kind, kind + "/Rows", "Строки", "", "Таблица", "3", "", "", "", "", "", "", "", "", "", "", ""}},
                             {{kind, kind + "/Rows", kind + "/Rows/A", "А", "30", "", "", "", "", "", ""},
                              {kind, kind + "/Rows", kind + "/Rows/B", "Б", "60", "", "", "", "", "", ""}});
}

class SideFilesTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.path() + "/" + name; }
    // GoogleTest builds a new fixture for each test, so each gets its own empty folder, which Qt
    // removes at the end.
    QTemporaryDir dir;
};

TEST_F(SideFilesTest, WidthsThreePointsOffAreNotStoredFourAreAndOtherKindsStay) {
    auto a = smallKind("KindA");
    // Row 0 and column 0 hold headings, so the description's columns 0 and 1 are grid columns 1
    // and 2.
    TextGrid grid(2, 3);
    // Grid 10 000 twips wide: 33 % and 64 % (3 and 4 points off 30 and 60).
    grid.setColWidth(1, 3300);
    grid.setColWidth(2, 6400);
    a->УстановитьЗаклРазмер(1, "5");
    const QString ini = path("iniM.txt");
    // The total width is passed beside the grid, and a share is the column width against it: 3300
    // of 10000 is 33 %. The callback hands out the same grid for any field number.
    ASSERT_TRUE(Ф::СохранитьНастройки(*a, [&](int) { return Ф::ТаблицаПоля{&grid, 10000}; }, ini));
    EXPECT_EQ(TextFile::readLines(ini).value(),
              (QStringList{R"("Размер","KindA/Rows","5")", R"("KindA","KindA/Rows","KindA/Rows/B","64")"}));

    // Kind B saved after A: both kinds' records are there; the previous file is the copy.
    auto b = smallKind("KindB");
    // Halves go to the even number, so 12.5 falls and 13.5 rises. Both results are far from 30 and
    // 60 and are therefore stored.
    grid.setColWidth(1, 1250);  // 12.5 % rounds to 12
    grid.setColWidth(2, 1350);  // 13.5 % rounds to 14
    ASSERT_TRUE(Ф::СохранитьНастройки(*b, [&](int) { return Ф::ТаблицаПоля{&grid, 10000}; }, ini));
    const QStringList lines = TextFile::readLines(ini).value();
    EXPECT_TRUE(lines.contains(R"("KindA","KindA/Rows","KindA/Rows/B","64")")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(R"("Размер","KindA/Rows","5")"));
    EXPECT_TRUE(lines.contains(R"("KindB","KindB/Rows","KindB/Rows/A","12")"));
    EXPECT_TRUE(lines.contains(R"("KindB","KindB/Rows","KindB/Rows/B","14")"));
    // The copy holds the two records of the first save, from before the second kind was added.
    EXPECT_EQ(TextFile::readLines(path("iniM_bak.txt")).value().size(), 2);

    // The loader takes the widths of the kind's own tables only.
    auto again = smallKind("KindB");
    // The description is built anew with widths 30 and 60, so the values checked next can come
    // only from the file.
    Ф::ЗагрузитьШириныГраф(*again, ini);
    EXPECT_EQ(again->ГрафШирина(0), "12");
    EXPECT_EQ(again->ГрафШирина(1), "14");
}

TEST_F(SideFilesTest, ListValuesRoundTripWithLineBreaksQuotesAndCommas) {
    auto a = smallKind("KindA");
    const QString list = path("listM.txt");
    // Six values are offered, but the blank, the dash and the empty one are dropped. Three lines
    // and the header make the four counted below.
    const QStringList typed{"Первая строка\r\nвторая", "Слово \"в кавычках\"", "а, б, в", " ", "-", ""};
    ASSERT_TRUE(Ф::СохранитьСписки(*a, [&](int d) { return d == 0 ? typed : QStringList{}; }, list));
    const QStringList lines = TextFile::readLines(list).value();
    EXPECT_TRUE(ТекстСписков::ЭтоЗаголовок(lines.value(0)));
    // A line break inside a value is written as <ENTER>, which keeps one value on one line of the
    // file; reading turns it back.
    EXPECT_EQ(lines.value(1), R"("KindA","KindA/Note","Первая строка<ENTER>вторая")");
    EXPECT_EQ(lines.size(), 4) << "blank and \"-\" values are never written";
    // A second save writes nothing twice.
    ASSERT_TRUE(Ф::СохранитьСписки(*a, [&](int d) { return d == 0 ? typed : QStringList{}; }, list));
    EXPECT_EQ(TextFile::readLines(list).value().size(), 4);
    const QHash<int, QStringList> read = Ф::ОткрытьСписки(*a, list);
    EXPECT_EQ(read.value(0), (QStringList{"Первая строка\r\nвторая", "Слово \"в кавычках\"", "а, б, в"}));
    // Another kind's lines add nothing.
    auto b = smallKind("KindB");
    EXPECT_TRUE(Ф::ОткрытьСписки(*b, list).isEmpty());
}

// A wrong first line makes reading give nothing and report an error. Saving doesn't merge with
// such a file: it moves the old content to the copy and starts a proper one.
TEST_F(SideFilesTest, AListsFileWithABadHeaderIsKeptAsTheCopyAndBegunAnew) {
    auto a = smallKind("KindA");
    const QString list = path("listM.txt");
    ASSERT_TRUE(TextFile::writeLines(list, {"Тессера:МежевойПлан", R"("KindA","KindA/Note","старое")"}));
    QString error;
    EXPECT_TRUE(Ф::ОткрытьСписки(*a, list, &error).isEmpty());
    EXPECT_EQ(error, "Некорректная структура файла списков.");
    ASSERT_TRUE(Ф::СохранитьСписки(*a, [](int d) { return d == 0 ? QStringList{"новое"} : QStringList{}; }, list));
    EXPECT_EQ(TextFile::readLines(path("listM_bak.txt")).value().value(1), R"("KindA","KindA/Note","старое")");
    error.clear();
    // The new file reads without an error and holds just the new value; the old one was not
    // carried over.
    EXPECT_EQ(Ф::ОткрытьСписки(*a, list, &error).value(0), QStringList{"новое"});
    EXPECT_TRUE(error.isEmpty());
    // Missing, empty and LF-only files: nothing, no message.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\n")}) {
        ASSERT_TRUE(TextFile::writeBytes(list, bytes));
        error.clear();
        EXPECT_TRUE(Ф::ОткрытьСписки(*a, list, &error).isEmpty());
    }
    EXPECT_TRUE(Ф::ОткрытьСписки(*a, path("нет.txt"), &error).isEmpty());
}

// Choice 0 stands for the person and 1 for the organization. Each gives the numbers of the
// description's records to show for it.
TEST(DeclarantRecords, OlderDeclarantPersonAndOrganisation) {
    auto d = loadKind("Declarant", 8);
    ASSERT_NE(d, nullptr);
    const QList<int> person = ЗаписиЗаявителя(*d, 0).value();
    // An empty list would let the loop below pass without checking a single record.
    ASSERT_FALSE(person.isEmpty());
    for (int r : person)
        EXPECT_TRUE(d->ЗаклИмя(r).contains("Person")) << d->ЗаклИмя(r).toStdString();
    const QList<int> organisation = ЗаписиЗаявителя(*d, 1).value();
    ASSERT_FALSE(organisation.isEmpty());
    EXPECT_TRUE(d->ЗаклИмя(organisation.first()).contains("Organization"));
    EXPECT_EQ(organisation.last(), d->fieldCount() - 1) << "the representative records follow";
    EXPECT_EQ(ПунктыМенюЗаявителя(*d).size(), 2);
    // A kind that isn't a declarant gives no value, which differs from an empty list.
    EXPECT_FALSE(ЗаписиЗаявителя(*loadKind("Clients", 8), 0).has_value());
}

TEST(DeclarantRecords, FourKindFormAndDeclarantDBranches) {
    auto d = loadKind("Declarant03", 8);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->ЗаявительСхемы03);
    EXPECT_EQ(ПунктыМенюЗаявителя(*d).value(3), "Иностранная организация");
    const QList<int> foreign = ЗаписиЗаявителя(*d, 3).value();
    for (int r : foreign) {
        const QString id = d->ЗаклИмя(r);
        // An id with GKN1:Organization is accepted only when it also has GKN1:ForeignOrganization,
        // that is, when the plain name is nested in the foreign branch.
        EXPECT_FALSE(id.contains("GKN1:Person") || id.contains("GKN1:Governance") ||
                     (id.contains("GKN1:Organization") && !id.contains("GKN1:ForeignOrganization")))
            << id.toStdString();
    }
    EXPECT_TRUE(d->ЗаклИмя(foreign.last()).contains("IncomingDate"));

    auto q = loadKind("DeclarantD", 8);
    ASSERT_NE(q, nullptr);
    for (int choice : {2, 3}) {
        const QList<int> records = ЗаписиЗаявителя(*q, choice).value();
        ASSERT_FALSE(records.isEmpty()) << choice;
        const QString branch = choice == 2 ? "Declarant/Governance/" : "Declarant/ForeignOrganization/";
        // The first record must come from the chosen branch, since the loop below would also
        // accept a list made up of agent records alone.
        EXPECT_TRUE(q->ЗаклИмя(records.first()).startsWith(branch)) << q->ЗаклИмя(records.first()).toStdString();
        for (int r : records)
            EXPECT_TRUE(q->ЗаклИмя(r).startsWith(branch) || q->ЗаклИмя(r).startsWith("Declarant/Agent/"));
    }
}

}  // namespace

#include "subdoc/DefaultTables.h"

namespace {

// Blocks are parted by bars and name a table on their first line; an asterisk parts rows and //
// parts cells. The part before the first // is dropped, so x//a1//a2//a3 fills columns from a1 on.
TEST(DefaultTables, TheExampleBlockAddsOneRowAndFillsFromCellOne) {
    auto d = smallKind("KindA");
    TextGrid grid(2, 3);
    // Stands in for the window's lookup of grids: field 1 has one, other fields give null.
    auto table = [&](int r) { return r == 1 ? &grid : nullptr; };
    ЗаполнитьТаблицыПоУмолчанию(*d, "пролог|KindA/Rows\r\nx//a1//a2//a3*y//b1\r\nлишнее|Нет/Такой\r\n1//2|", table);
    // The grid began with one data row and the text has two, so one was added. The block for the
    // unknown table Нет/Такой changed nothing.
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.text(1, 1), "a1");
    EXPECT_EQ(grid.text(1, 2), "a2") << "a row wider than the grid is cut at its last column";
    EXPECT_EQ(grid.text(2, 1), "b1");
    EXPECT_EQ(grid.text(2, 2), "");
    // Column 0 gets the row's number, not the "y" from the text.
    EXPECT_EQ(grid.text(2, 0), "2");
    // None of these holds row text: the last names a table but ends there. The grid must keep its
    // two rows.
    for (const QString& empty : {QString(), QString("\r\n"), QString("|KindA/Rows")}) {
        TextGrid other(2, 3);
        ЗаполнитьТаблицыПоУмолчанию(*d, empty, [&](int r) { return r == 1 ? &other : nullptr; });
        EXPECT_EQ(other.rows(), 2) << empty.toStdString();
    }
}

}  // namespace
