#include <gtest/gtest.h>

#include <array>
#include <random>

#include "support/QtPrinters.h"
#include "support/ShapeTableReaders.h"

// Twenty thousand point tables typed from known shapes (support/ShapeTables.h; the benchmark
// PointTableShapes reads a million): every reader gives the shape's figures (the plot's area, each
// contour's, the export's rings with each point once) or the check before them names a row; never
// a third figure. A table typed right is never refused (contours sharing a side or a corner
// included), and pieces typed end to start always give the shape's figures; every fault is met and
// named, and pieces out of their order, one typed the other way or one left out, two rows swapped
// so that the ring crosses itself, a ring typed twice and one number at two places are named every
// time.
TEST(PointTableShapes, EveryReaderGivesTheShapesFiguresOrTheCheckNamesARow) {
    using namespace shape_tables;
    std::mt19937 rng(2024);
    int wrong = 0;
    std::array<int, kПриемов> tables{}, named{}, figures{};
    int pieced = 0, piecedFigures = 0;  // tables of pieces typed right, and those giving the shape's figures
    for (int n = 0; n < 20000; ++n) {
        const Случай c = случай(rng);
        const Прочтение read = прочитать(c.фигура, c.набор, c.сетка);
        const auto fault = static_cast<size_t>(c.набор.прием);
        ++tables[fault];
        if (read.исход == Исход::Неверно && wrong++ < 3)
            ADD_FAILURE() << имяПриема(c.набор.прием) << ": " << read.почему.toStdString() << "\n" << показать(c.сетка).toStdString();
        named[fault] += read.исход == Исход::Назван;
        figures[fault] += read.исход == Исход::Фигура;
        if (c.набор.прием == Прием::Верно) {
            EXPECT_FALSE(read.проверкой) << "a table typed right is refused:\n" << показать(c.сетка).toStdString();
            if (c.набор.вид == ВидТаблицы::Части) {
                ++pieced;
                piecedFigures += read.исход == Исход::Фигура;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    for (size_t p = 1; p < tables.size(); ++p) {
        const auto fault = static_cast<Прием>(p);
        SCOPED_TRACE(имяПриема(fault));
        EXPECT_GT(tables[p], 100);
        EXPECT_GT(named[p], 0);
        // Pieces that do not join end to start never give a figure; nor does a ring crossing itself,
        // a ring typed twice, one number at two places.
        if (fault == Прием::ЧастьОбратно || fault == Прием::ЧастиПеремешаны || fault == Прием::ЧастьПропущена ||
            fault == Прием::Перестановка || fault == Прием::Дважды || fault == Прием::ОдинНомер) {
            EXPECT_EQ(named[p], tables[p]);
        }
    }
    // Pieces typed end to start give the shape's figures, every time.
    EXPECT_GT(pieced, 1000);
    EXPECT_EQ(piecedFigures, pieced);
    // Typed right, nearly every table gives its figures (a ring typed without its closing row is
    // named by the export only).
    EXPECT_GT(figures[0], tables[0] * 3 / 4);
}
