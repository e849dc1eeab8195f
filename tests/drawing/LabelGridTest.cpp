// The grid the label placement finds boxes near a box by: a walk over the cells of a box meets
// every entry whose box overlaps it, whatever the cells' shape, for boxes inside the grid's
// extent, beyond it and across it, and no longer meets an entry taken out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "drawing/CaptionPlaces.h"
#include "drawing/LabelObstacles.h"

namespace {

struct ФормаСетки {
    const char* что;
    РамкаПодписи область;
    double шагX, шагY;
};

// Boxes scattered over the extent and a third beyond each side: thin and tall, wide lines of
// text, small symbols.
РамкаПодписи СлучайнаяРамка(std::mt19937& г, const РамкаПодписи& о) {
    const double ш = о.восток - о.запад, в = о.север - о.юг;
    std::uniform_real_distribution<double> x(о.запад - ш / 3, о.восток + ш / 3), y(о.юг - в / 3, о.север + в / 3);
    std::uniform_real_distribution<double> ширина(0, ш / 4), высота(0, в / 20);
    const double запад = x(г), юг = y(г);
    return {запад, запад + ширина(г), юг, юг + высота(г)};
}

bool ВстречаетПеребором(const std::vector<РамкаПодписи>& рамки, const std::vector<bool>& есть, const РамкаПодписи& в) {
    for (size_t i = 0; i < рамки.size(); ++i)
        if (есть[i] && Пересекаются(рамки[i], в))
            return true;
    return false;
}

}  // namespace

TEST(LabelGrid, AWalkMeetsEveryOverlappingBoxWhateverTheCellsShape) {
    const std::vector<ФормаСетки> формы{
        {"square cells", {0, 1000, 0, 600}, 14, 14},
        {"cells three labels wide", {0, 1000, 0, 600}, 120, 14},
        {"cells taller than wide", {-50, 50, -500, 500}, 3, 40},
        {"steps finer than 1024 cells allow", {0, 1e6, 0, 10}, 0.5, 0.5},
        {"an extent of one point", {5, 5, 7, 7}, 14, 14},
        {"far from the origin", {7.1e6, 7.1e6 + 4000, 5.2e6, 5.2e6 + 2500}, 60, 20},
    };
    for (const ФормаСетки& ф : формы) {
        SCOPED_TRACE(ф.что);
        std::mt19937 г(42);
        // An extent of one point still spreads the boxes around it.
        РамкаПодписи разброс = ф.область;
        if (разброс.восток - разброс.запад < 1)
            разброс = {ф.область.запад - 50, ф.область.восток + 50, ф.область.юг - 30, ф.область.север + 30};
        СеткаЗаписей<РамкаВСетке> сетка(ф.область, ф.шагX, ф.шагY);
        std::vector<РамкаПодписи> рамки;
        for (size_t i = 0; i < 400; ++i) {
            рамки.push_back(СлучайнаяРамка(г, разброс));
            сетка.добавить(рамки.back(), {рамки.back(), i});
        }
        std::vector<bool> есть(рамки.size(), true);
        const auto сравнить = [&](int вопросов) {
            int встречено = 0;
            for (int k = 0; k < вопросов; ++k) {
                const РамкаПодписи в = СлучайнаяРамка(г, разброс);
                const bool найдено =
                    сетка.обойти(в, [&](const РамкаВСетке& з) { return есть[з.что] && Пересекаются(з.р, в); });
                ASSERT_EQ(найдено, ВстречаетПеребором(рамки, есть, в)) << "box " << в.запад << " " << в.юг;
                встречено += найдено;
            }
            // Both answers occur, so that the comparison says something.
            EXPECT_GT(встречено, 0);
            EXPECT_LT(встречено, вопросов);
        };
        сравнить(600);
        // Every other box taken out: the walks meet only those left.
        for (size_t i = 0; i < рамки.size(); i += 2) {
            сетка.убрать(рамки[i], i);
            есть[i] = false;
        }
        сетка.обойти(ф.область, [&](const РамкаВСетке& з) {
            EXPECT_TRUE(есть[з.что]) << "entry " << з.что << " still in its cells";
            return false;
        });
        сравнить(600);
    }
}

TEST(LabelGrid, BoxesWithoutNumbersFallIntoTheFirstCell) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    СеткаЗаписей<size_t> сетка({0, 100, 0, 100}, 30, 10);
    сетка.добавить({nan, nan, nan, nan}, 1);
    сетка.добавить({90, 95, 90, 95}, 2);
    std::vector<size_t> вПервой, вПоследней;
    сетка.обойти({0, 1, 0, 1}, [&](size_t что) { вПервой.push_back(что); return false; });
    сетка.обойти({99, 100, 99, 100}, [&](size_t что) { вПоследней.push_back(что); return false; });
    EXPECT_EQ(вПервой, std::vector<size_t>{1});
    EXPECT_EQ(вПоследней, std::vector<size_t>{2});
}

// The cells under the fixed ink, asked about boxes over strokes of every direction and width and
// over symbols' boxes: a box said to hold a cell under ink always meets a stroke (widened by its
// half width) or a box; a box holding whole a cell that a stroke crosses is said so; a box
// between the strokes, and one beyond the area, is never said under ink.
TEST(LabelGrid, CellsUnderTheInkNeverHoldAFreeBox) {
    std::mt19937 случай(172);
    std::uniform_real_distribution<double> место(0, 100), длина(-20, 20), полуширина(0, 0.5), размер(0.5, 8);
    std::vector<РазмерыПодписейТочек::Штрих> штрихи;
    for (int k = 0; k < 60; ++k) {
        const QPointF a(место(случай), место(случай));
        штрихи.push_back({a, a + QPointF(длина(случай), длина(случай)), полуширина(случай)});
    }
    std::vector<РамкаПодписи> рамки;
    for (int k = 0; k < 30; ++k) {
        const double x = место(случай), y = место(случай);
        рамки.push_back({x, x + 0.8, y, y + 0.8});
    }
    const ЗанятыеЯчейки ячейки({0, 100, 0, 100}, 0.5, штрихи, рамки);
    const auto встречает = [&](const РамкаПодписи& р) {
        for (const auto& ш : штрихи)
            if (ОтрезокВРамке(ш.a, ш.b, Шире(р, ш.полуширина)))
                return true;
        for (const РамкаПодписи& б : рамки)
            if (Пересекаются(б, р))
                return true;
        return false;
    };
    int занятых = 0, свободных = 0;
    for (int k = 0; k < 20000; ++k) {
        const double x = место(случай), y = место(случай);
        const РамкаПодписи р{x, x + размер(случай), y, y + размер(случай)};
        const bool занята = ячейки.занята(р);
        if (занята) {
            ++занятых;
            EXPECT_TRUE(встречает(р)) << р.запад << " " << р.юг << " " << р.восток << " " << р.север;
        } else if (!встречает(р)) {
            ++свободных;
        }
    }
    EXPECT_GT(занятых, 1000);
    EXPECT_GT(свободных, 100);
    // A stroke across the middle of a box four cells wide: said under ink; beside it, not.
    const ЗанятыеЯчейки одна({0, 10, 0, 10}, 0.5, {{QPointF(0, 5), QPointF(10, 5), 0.05}}, {});
    EXPECT_TRUE(одна.занята({3, 5, 4, 6}));
    EXPECT_FALSE(одна.занята({3, 5, 5.5, 7.5}));
    EXPECT_FALSE(одна.занята({20, 22, 4, 6}));
}
