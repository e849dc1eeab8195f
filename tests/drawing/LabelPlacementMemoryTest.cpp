#include <gtest/gtest.h>

#include "drawing/LabelPlacementMemory.h"

namespace {

МассивТочек триТочки() {
    МассивТочек точки(3);
    for (size_t i = 0; i < точки.size(); ++i) {
        точки[i].X = 10.0 * static_cast<double>(i);
        точки[i].Y = 20;
        точки[i].Обозначение = QStringLiteral("н%1").arg(i + 1);
        точки[i].КлючКонтура = QStringLiteral(":ЗУ1");
    }
    return точки;
}

// A placement that labels every point with its name, counting the calls.
РасстановкаПодписейТочек расставитьВсе(const МассивТочек& точки, int& вызовов) {
    ++вызовов;
    РасстановкаПодписейТочек р;
    for (const ТочкаЧертежа& т : точки) {
        р.подписи.push_back(т.Обозначение);
        р.углы.push_back(QPointF(т.Y, т.X));
        р.размеры.push_back(QSizeF(5, 2));
    }
    р.углыКонтуров.push_back(QPointF(1, 2));
    return р;
}

}  // namespace

// While the memory puts placements off, a placement it lacks is not made: the drawing gets one that
// labels no point and leaves the contours' captions at their centres, and the memory says it
// lacked one; a placement it keeps still serves. A memory for another thread places it there,
// with the texts' sizes known here, and the memory takes it back: the next look-up finds it.
TEST(LabelPlacementMemory, APlacementPutOffIsMadeOnAnotherMemoryAndTakenBack) {
    const МассивТочек точки = триТочки();
    const ПамятьРасстановки::Ключ ключ{0.5, 0.5, 0.1, QStringLiteral("шрифт"), std::nullopt};
    const ПамятьРасстановки::Ключ другой{0.25, 0.25, 0.1, QStringLiteral("шрифт"), std::nullopt};
    int вызовов = 0;
    const auto расставить = [&] { return расставитьВсе(точки, вызовов); };

    ПамятьРасстановки память;
    память.размерыТекстов(QStringLiteral("шрифт")).insert(QStringLiteral("н1"), QSizeF(7, 3));
    память.расстановка(точки, ключ, расставить);
    ASSERT_EQ(вызовов, 1);

    // Told of the miss as it happens (the window asks its worker then), of nothing else.
    int сказано = 0;
    память.откладывать(true, [&] {
        ++сказано;
        EXPECT_TRUE(память.недостало());
    });
    EXPECT_FALSE(память.недостало());
    const auto отложена = память.расстановка(точки, другой, расставить);
    EXPECT_EQ(вызовов, 1) << "nothing placed while put off";
    EXPECT_TRUE(память.недостало());
    EXPECT_EQ(сказано, 1);
    ASSERT_EQ(отложена->подписи.size(), точки.size());
    ASSERT_EQ(отложена->углы.size(), точки.size());
    for (size_t i = 0; i < точки.size(); ++i) {
        EXPECT_FALSE(отложена->подписи[i]);
        EXPECT_FALSE(отложена->углы[i]);
    }
    EXPECT_TRUE(отложена->углыКонтуров.empty());
    // The placement kept serves while put off.
    EXPECT_EQ(память.расстановка(точки, ключ, расставить)->подписи[0], QStringLiteral("н1"));
    EXPECT_FALSE(память.недостало());
    EXPECT_EQ(вызовов, 1);
    EXPECT_EQ(сказано, 1) << "a placement kept is no miss";

    ПамятьРасстановки там = память.дляДругогоПотока();
    EXPECT_EQ(там.размерыТекстов(QStringLiteral("шрифт")).value(QStringLiteral("н1")), QSizeF(7, 3));
    EXPECT_EQ(там.расстановка(точки, другой, расставить)->подписи[2], QStringLiteral("н3"));
    EXPECT_EQ(вызовов, 2) << "a memory for another thread keeps no placement of this one";
    там.размерыТекстов(QStringLiteral("шрифт")).insert(QStringLiteral("н2"), QSizeF(8, 3));
    EXPECT_FALSE(память.размерыТекстов(QStringLiteral("шрифт")).contains(QStringLiteral("н2")));

    память.принять(std::move(там));
    EXPECT_EQ(память.сделано(), 2);
    EXPECT_EQ(память.расстановка(точки, другой, расставить)->подписи[2], QStringLiteral("н3"));
    EXPECT_FALSE(память.недостало());
    EXPECT_EQ(вызовов, 2) << "the placement taken back serves";
    EXPECT_EQ(память.расстановка(точки, ключ, расставить)->углыКонтуров.size(), 1u) << "and the one before still";
    EXPECT_EQ(память.размерыТекстов(QStringLiteral("шрифт")).value(QStringLiteral("н2")), QSizeF(8, 3));

    // Off again: a placement lacking is made here.
    память.откладывать(false);
    const ПамятьРасстановки::Ключ третий{0.125, 0.125, 0.1, QStringLiteral("шрифт"), std::nullopt};
    EXPECT_EQ(память.расстановка(точки, третий, расставить)->подписи[1], QStringLiteral("н2"));
    EXPECT_FALSE(память.недостало());
    EXPECT_EQ(вызовов, 3);
}
