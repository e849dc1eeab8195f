/*
 * Checks the filling of combo boxes with point symbols, line kinds and colours, and the lookup of
 * a style's picture by its text. The combos are compared with the style lists they are filled
 * from, and found pictures with those drawn directly by number. The last test checks no picture by
 * itself: on request it paints them all on one sheet.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPainter>

#include "drawing/StylePictures.h"
#include "drawing/widgets/StyleCombos.h"
#include "support/QtPrinters.h"

namespace {

// One common format makes the comparison depend on the pixels and not on how each image was
// stored. ARGB32 takes four bytes a pixel, so its rows have no padding with stray values, and the
// QByteArray copies the data before the converted image goes.
QByteArray bytes(const QImage& image) {
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(plain.constBits()), plain.sizeInBytes());
}

}  // namespace

TEST(StyleCombos, FillersAppendTheirItemsWithPictures) {
    const struct {
        void (*fill)(QComboBox*);
        ВидСтиля kind;
    } fillers[] = {{ЗаполнитьСимволыТочек, ВидСтиля::СимволТочки},
                   {ЗаполнитьТипыЛиний, ВидСтиля::ТипЛинии},
                   {ЗаполнитьЦвета, ВидСтиля::Цвет}};
    for (const auto& filler : fillers) {
        SCOPED_TRACE(static_cast<int>(filler.kind));
        QComboBox combo;
        // An item put in beforehand shows that the fillers append; it also shifts every style by
        // one, so item i of the list is at i + 1 in the combo.
        combo.addItem("уже было");
        filler.fill(&combo);
        const QList<ЭлементСтиля>& items = ЭлементыСтиля(filler.kind);
        ASSERT_EQ(combo.count(), items.size() + 1);
        EXPECT_EQ(combo.itemText(0), "уже было");  // the combo is not cleared
        EXPECT_EQ(combo.currentIndex(), 0);        // nor is an item selected
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_EQ(combo.itemText(i + 1), items[i].текст);
            EXPECT_EQ(НомерКартинкиЭлемента(&combo, i + 1), items[i].картинка);
            // Picture number 0 stands for an item without a picture, and its icon must be null.
            EXPECT_EQ(combo.itemIcon(i + 1).isNull(), items[i].картинка == 0);
        }
        // The last item of each list is a command and not a style, unlike the first style at index
        // 1.
        combo.setCurrentIndex(combo.count() - 1);
        EXPECT_TRUE(ВыбранаКомандаСтиля(&combo));
        combo.setCurrentIndex(1);
        EXPECT_FALSE(ВыбранаКомандаСтиля(&combo));
    }
}

TEST(StyleCombos, PictureByTextComparesUpperCased) {
    QComboBox combo;
    ЗаполнитьТипыЛиний(&combo);
    EXPECT_EQ(bytes(КартинкаПоТексту(ВидСтиля::ТипЛинии, &combo, "СПЛОШНАЯ")), bytes(КартинкаТипаЛинии(1)));
    // An item without a picture, a command and an unlisted text all give a null image.
    EXPECT_TRUE(КартинкаПоТексту(ВидСтиля::ТипЛинии, &combo, "нет").isNull());
    EXPECT_TRUE(КартинкаПоТексту(ВидСтиля::ТипЛинии, &combo, "другая...").isNull());
    EXPECT_TRUE(КартинкаПоТексту(ВидСтиля::ТипЛинии, &combo, "волнистая").isNull());
    QComboBox colours;
    ЗаполнитьЦвета(&colours);
    EXPECT_EQ(bytes(КартинкаПоТексту(ВидСтиля::Цвет, &colours, "Т.ЗЕЛЕНЫЙ")), bytes(КартинкаОбразцаЦвета(5)));
    EXPECT_TRUE(КартинкаПоТексту(ВидСтиля::Цвет, &colours, "палитра...").isNull());
}

// Renders every style picture with its name on one sheet, at grid-cell size and enlarged, so
// that a person can check them by eye: TESSERA_STYLE_SHEET=/tmp/styles.png.
TEST(StyleCombos, StyleSheetForReview) {
    const QByteArray path = qgetenv("TESSERA_STYLE_SHEET");
    if (path.isEmpty())
        GTEST_SKIP() << "set TESSERA_STYLE_SHEET to a PNG path to render the sheet of style pictures";
    const int rowHeight = 40;
    // Two columns of 380 pixels and 17 rows of 40, so rows 0 to 16 are on the sheet.
    QImage sheet(760, rowHeight * 17, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    // Row 3 of column 1 starts at x = 388, y = 124: the picture in its own size at 388, the
    // doubled one at 448 and the name at 558.
    auto row = [&](int r, int column, const QImage& image, const QString& name) {
        const int x = column * 380 + 8;
        const int y = r * rowHeight + 4;
        p.drawImage(QPoint(x, y + 8), image);
        p.drawImage(QRect(x + 60, y, image.width() * 2, image.height() * 2), image);
        p.drawText(QPoint(x + 170, y + 22), name);
    };
    for (const ЭлементСтиля& item : ЭлементыСимволовТочек())
        if (item.картинка > 0)
            row(item.картинка, 0, КартинкаСимволаТочки(item.картинка), QString::number(item.картинка) + " " + item.текст);
    // Line kinds share the right column with the colours, which start at row 10 + 1 = 11, so more
    // than ten kinds would run into them.
    for (int code = 1; code <= ЧислоТиповЛиний; ++code)
        row(code, 1, КартинкаТипаЛинии(code), QString::number(code) + " " + ИмяСтиля(code, true));
    for (const ЭлементСтиля& item : ЭлементыЦветов())
        if (item.картинка > 0)
            row(10 + item.картинка, 1, КартинкаОбразцаЦвета(item.картинка), item.текст);
    // Painting has to be finished before the image is saved.
    p.end();
    ASSERT_TRUE(sheet.save(QString::fromLocal8Bit(path)));
}
