/*
 * Checks the small pictures that stand for point symbols, line types and colours. Pictures are
 * numbered from 1 and can be found by number or by an item's text; whatever has no picture gives a
 * null image. The tests compare pixels rather than stored files, and the colour tests also cover
 * the conversion between numbers and colours.
 */
#include <gtest/gtest.h>

#include <set>

#include "drawing/StylePictures.h"
#include "support/QtPrinters.h"

namespace {

int inkedPixels(const QImage& image) {
    // Counts pixels that are not fully transparent, so it relies on a transparent background.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

QByteArray bytes(const QImage& image) {
    // One common format of four bytes a pixel leaves no row padding, so equal bytes mean equal
    // pixels.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(plain.constBits()), plain.sizeInBytes());
}

}  // namespace

TEST(StylePictures, EveryStyleHasItsOwnVisiblePicture) {
    const struct {
        ВидСтиля kind;
        int count;
        QSize size;
    } lists[] = {{ВидСтиля::СимволТочки, ЧислоСимволовТочек, РазмерКартинкиСимвола},
                 {ВидСтиля::ТипЛинии, ЧислоТиповЛиний, РазмерКартинкиЛинии},
                 {ВидСтиля::Цвет, ЧислоОбразцовЦвета, РазмерОбразцаЦвета}};
    for (const auto& list : lists) {
        std::set<QByteArray> distinct;
        for (int index = 1; index <= list.count; ++index) {
            SCOPED_TRACE(index);
            const QImage image = КартинкаСтиля(list.kind, index);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), list.size);
            EXPECT_GT(inkedPixels(image), 2);
            distinct.insert(bytes(image));
        }
        // The set drops duplicates, so two styles drawn alike make it smaller than the list.
        EXPECT_EQ(static_cast<int>(distinct.size()), list.count);
        EXPECT_TRUE(КартинкаСтиля(list.kind, 0).isNull());
        EXPECT_TRUE(КартинкаСтиля(list.kind, list.count + 1).isNull());
    }
}

TEST(StylePictures, SwatchesShowTheirColours) {
    // A value is red + 256 * green + 65536 * blue: 16763904 = 204 * 256 + 255 * 65536, that is red
    // 0, green 204, blue 255.
    const int expected[] = {0, 255, 16763904, 65280, 26112, 65535};
    for (int index = 1; index <= 6; ++index) {
        SCOPED_TRACE(index);
        const QImage image = КартинкаОбразцаЦвета(index);
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_EQ(ЗначениеЦвета(centre), expected[index - 1]);
    }
}

TEST(StylePictures, FilledSymbolsAreFilledAndOutlinesAreHollow) {
    const QPoint centre(8, 8);
    EXPECT_GT(qAlpha(КартинкаСимволаТочки(2).pixel(centre)), 200);   // окружн. зал.
    EXPECT_EQ(qAlpha(КартинкаСимволаТочки(1).pixel(centre)), 0);     // окружн.
    EXPECT_EQ(qAlpha(КартинкаСимволаТочки(3).pixel(centre)), 0);     // квадрат 2 мм
    // Its dot covers the centre, so this pixel is inked although that of symbol 3 is empty.
    EXPECT_GT(qAlpha(КартинкаСимволаТочки(14).pixel(centre)), 200);  // квадр. 2 мм с точкой
}

TEST(StylePictures, ColourValuesAndColours) {
    EXPECT_EQ(ЦветИзЗначения(255), QColor(255, 0, 0));
    EXPECT_EQ(ЦветИзЗначения(16763904), QColor(0, 204, 255));
    EXPECT_EQ(ЗначениеЦвета(QColor(255, 255, 0)), 65535);
}

TEST(StylePictures, PictureByTextUsesTheComboItems) {
    EXPECT_EQ(bytes(КартинкаПоТексту(ВидСтиля::ТипЛинии, ЭлементыТиповЛиний(), "СПЛОШНАЯ")),
              bytes(КартинкаТипаЛинии(1)));
    EXPECT_TRUE(КартинкаПоТексту(ВидСтиля::ТипЛинии, ЭлементыТиповЛиний(), "нет").isNull());
    // A text without a picture gives a null image, which callers must expect.
    EXPECT_TRUE(КартинкаПоТексту(ВидСтиля::Цвет, ЭлементыЦветов(), "палитра...").isNull());
    EXPECT_TRUE(КартинкаПоТексту(ВидСтиля::СимволТочки, ЭлементыСимволовТочек(), "0,5").isNull());
}
