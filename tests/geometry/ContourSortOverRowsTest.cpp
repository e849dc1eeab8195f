// The contour sort writes the points back over the table's own rows: the cells must come out
// as a table written afresh would hold them, whatever the rows held before.
#include <gtest/gtest.h>

#include <random>

#include "geometry/ContourOrder.h"
#include "geometry/ContourSort.h"
#include "geometry/PointTableWriter.h"
#include "plan/GridHelpers.h"
#include "plan/StyleCells.h"
#include "plan/TextGrid.h"

#include "GridFixtures.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

namespace {
namespace sort_over_rows_test {

// Random points as the sort reads them: texts of coordinates, contour keys with marker
// parts ("&&"), split-off runs ("|||"), style names and colours, underline and italic.
struct RandomPoints {
    МассивТочек points;
    МассивНачал starts;
};

RandomPoints randomPoints(std::mt19937& random, int contours) {
    static const QStringList types = {"", "окружн.", "нет", "сплошная", "пунктир"};
    static const QStringList colours = {"", "красный", "синий", "0"};
    RandomPoints made;
    for (int k = 0; k < contours; ++k) {
        made.starts.push_back(static_cast<int>(made.points.size()));
        QString key = QStringLiteral(":ЗУ%1").arg(random() % 50);
        if (random() % 5 == 0)
            key += QStringLiteral("&&(%1)").arg(random() % 3 + 1);
        if (random() % 7 == 0)
            key += QStringLiteral("|||1");
        const int count = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < count; ++i) {
            ТочкаЧертежа p;
            p.КлючКонтура = key;
            p.Обозначение = QString::number(i + 1);
            p.XТекст = QString::number(random() % 1000) + QStringLiteral(".25");
            p.YТекст = random() % 9 == 0 ? QString() : QString::number(random() % 1000);
            p.ПогрешностьТекст = random() % 2 ? QStringLiteral("0.10") : QString();
            p.ТипТочки = types[static_cast<qsizetype>(random() % types.size())];
            p.ТипЛинии = types[static_cast<qsizetype>(random() % types.size())];
            p.ЦветТочки = colours[static_cast<qsizetype>(random() % colours.size())];
            p.ЦветЛинии = colours[static_cast<qsizetype>(random() % colours.size())];
            p.Подчеркнутая = random() % 2;
            p.Курсив = random() % 3 == 0;
            p.Примечание = random() % 4 == 0 ? QStringLiteral("прим.") : QString();
            p.НеНормализовать = true;
            made.points.push_back(p);
        }
    }
    return made;
}

// The columns of a table of formed plots and of the drawing's table, as the sort writes them.
ГрафыЗаписиТочек columnsOf(bool drawing) {
    ГрафыЗаписиТочек w;
    if (drawing) {
        w.Контур = 1;
        w.Обозначение = 2;
        w.X = 3;
        w.Y = 4;
        w.ТипТочки = 5;
        w.ЦветТочки = 6;
        w.ТипЛинии = 7;
        w.ЦветЛинии = 8;
        w.Курсив = 9;
        w.Подчеркивание = 10;
        w.Примечание = 11;
        w.ПустаяСтрока = true;
    } else {
        w.Обозначение = 1;
        w.X = 2;
        w.Y = 3;
        w.ПогрешностьТекст = 4;
        w.ТипТочки = 5;
        w.ТипЛинии = 6;
    }
    w.СТекущейСтроки = true;
    w.ТекстКоординат = true;
    return w;
}

void cutEmptyRowsBelow(TextGrid& grid) {
    while (grid.rows() > 2 && СтрокаПустая(&grid, grid.rows() - 1))
        grid.setRows(grid.rows() - 1);
}

// Texts, colours and pictures everywhere, as an old table's rows hold them.
void scribble(TextGrid& grid, std::mt19937& random) {
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            TextGrid::Cell cell;
            cell.text = QStringLiteral("старое %1").arg(random() % 100);
            cell.backColor = static_cast<int>(random() % 0xFFFFFF);
            cell.foreColor = static_cast<int>(random() % 0xFFFFFF);
            cell.picture = static_cast<int>(random() % 5);
            grid.setCell(r, c, cell);
        }
}

}  // namespace sort_over_rows_test

// The writer over emptied rows (more or fewer than it needs) leaves, once the empty rows below
// are cut, the same cells, colours and pictures as over a table of two rows.
TEST(ContourSortOverRows, WritingOverEmptiedRowsGivesTheCellsOfAFreshTable) {
    using namespace sort_over_rows_test;
    std::mt19937 random(2024);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const bool drawing = round % 2 == 1;
        const int cols = drawing ? 12 : 7;
        const RandomPoints made = randomPoints(random, 1 + round % 9);
        const ГрафыЗаписиТочек w = columnsOf(drawing);

        TextGrid fresh(2, cols);
        fresh.row = 1;
        ТочкиВТаблицу(fresh, made.points, made.starts, w, &ПреобразоватьСтилиТаблицы);
        cutEmptyRowsBelow(fresh);

        const int oldRows = 2 + static_cast<int>(random() % (2 * made.points.size() + 4));
        TextGrid over(oldRows, cols);
        scribble(over, random);
        for (int r = 1; r < over.rows(); ++r)
            for (int c = 0; c < cols; ++c)
                over.setCell(r, c, TextGrid::Cell());
        over.row = 1;
        ТочкиВТаблицу(over, made.points, made.starts, w, &ПреобразоватьСтилиТаблицы);
        cutEmptyRowsBelow(over);

        ASSERT_EQ(over.rows(), fresh.rows());
        for (int r = 0; r < fresh.rows(); ++r)
            for (int c = 0; c < cols; ++c)
                ASSERT_EQ(over.cell(r, c), fresh.cell(r, c)) << r << "," << c;
    }
}

// A sorted table keeps nothing of its rows' old look: colours and pictures of cells that are
// not style cells go, the captions stay, the rows are numbered anew and the selection is the
// first row.
TEST(ContourSortOverRows, OldColoursOfMovedRowsGo) {
    TextGrid grid = Сетка({"Обозначение", "X, м", "Y, м", "Mt", "Тип точки", "Тип линии"},
                          {{":ЗУ2"}, {"1", "12.50", "1", "0.10"}, {"2", "13", "1"}, {"1", "12.50", "1", "0.10"}, {}, {},
                           {":ЗУ1"}, {"4", "0", "0"}, {"5", "0", "1"}, {"4", "0", "0"}});
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < 4; ++c)
            grid.setBackColor(r, c, 0x00FF00);
    grid.setPicture(2, 2, 3);
    grid.row = 5;
    grid.rowSel = 9;
    grid.col = 2;
    grid.colSel = 3;
    ScriptedPrompter asker;
    ASSERT_TRUE(SortContours(grid, "ОУТочкиЗемУч", 8, asker, БезКраски));
    EXPECT_EQ(Столбец(grid, 1), (QStringList{":ЗУ1", "4", "5", "4", ":ЗУ2", "1", "2", "1"}));
    EXPECT_EQ(grid.text(0, 2), "X, м");
    for (int r = 1; r < grid.rows(); ++r) {
        EXPECT_EQ(grid.text(r, 0), QString::number(r));
        for (int c = 0; c < grid.cols(); ++c) {
            EXPECT_EQ(grid.cell(r, c).backColor, -1) << r << "," << c;
            EXPECT_EQ(grid.cell(r, c).picture, -1) << r << "," << c;
        }
    }
    EXPECT_EQ(grid.row, 1);
    EXPECT_EQ(grid.rowSel, 0);
    EXPECT_EQ(grid.col, 2);
    EXPECT_EQ(grid.colSel, 3);
}

// The contours move within their array: any order of designated and undesignated contours
// after records standing before the first contour gives the stable order by number.
TEST(ContourSortOverRows, ContoursMoveWithinTheirArray) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        МассивТочек points;
        const int before = static_cast<int>(random() % 3);
        for (int i = 0; i < before; ++i) {
            ТочкаЧертежа p;
            p.Обозначение = QStringLiteral("до%1").arg(i);
            points.push_back(p);
        }
        МассивНачал starts;
        // Each contour: its key and its points' designations, for the expected order.
        std::vector<std::pair<QString, QStringList>> contours;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k) {
            starts.push_back(static_cast<int>(points.size()));
            const QString key = random() % 4 == 0 ? QStringLiteral("без номера") : QStringLiteral(":ЗУ%1").arg(random() % 6);
            QStringList names;
            for (int i = 0; i < 1 + static_cast<int>(random() % 4); ++i) {
                ТочкаЧертежа p;
                p.КлючКонтура = key;
                p.Обозначение = QStringLiteral("%1.%2").arg(k).arg(i);
                names << p.Обозначение;
                points.push_back(p);
            }
            contours.emplace_back(key, names);
        }
        // Expected: the numbered contours, stably sorted, fill the places of the numbered ones.
        std::vector<size_t> numbered;
        for (size_t k = 0; k < contours.size(); ++k)
            if (ЧислаКонтура(contours[k].first))
                numbered.push_back(k);
        std::vector<size_t> sorted = numbered;
        std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
            return ЧислаКонтура(contours[a].first)->first < ЧислаКонтура(contours[b].first)->first;
        });
        QStringList expected;
        for (int i = 0; i < before; ++i)
            expected << QStringLiteral("до%1").arg(i);
        size_t next = 0;
        for (size_t k = 0; k < contours.size(); ++k)
            expected << contours[ЧислаКонтура(contours[k].first) ? sorted[next++] : k].second;

        УпорядочитьКонтуры(points, starts);
        QStringList got;
        for (const ТочкаЧертежа& p : points)
            got << p.Обозначение;
        ASSERT_EQ(got, expected);
    }
}

}  // namespace

// The row numbers come out 1, 2, 3... whatever column 0 held before: right numbers, numbers of
// other rows, leading zeros, signs, other texts and empty cells alike.
TEST(ContourSortOverRows, RowNumbersAreWrittenAnew) {
    TextGrid grid = Сетка({"Обозначение", "X, м", "Y, м", "Mt", "Тип точки", "Тип линии"},
                          {{":ЗУ2"}, {"1", "12.50", "1", "0.10"}, {"2", "13", "1"}, {"1", "12.50", "1", "0.10"},
                           {":ЗУ1"}, {"4", "0", "0"}, {"5", "0", "1"}, {"4", "0", "0"}});
    const QStringList before{"1", "3", "03", "+4", "", "x", "7", "8"};
    for (int r = 1; r < grid.rows(); ++r)
        grid.setText(r, 0, before.value(r - 1));
    ScriptedPrompter asker;
    ASSERT_TRUE(SortContours(grid, "ОУТочкиЗемУч", 8, asker, БезКраски));
    ASSERT_EQ(grid.rows(), 9);
    for (int r = 1; r < grid.rows(); ++r)
        EXPECT_EQ(grid.text(r, 0), QString::number(r)) << r;
}
