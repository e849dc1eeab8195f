#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cmath>
#include <numbers>

#include "model/SectionTable.h"
#include "print/PlanPrinting.h"
#include "print/RenderedPdf.h"
#include "print/widgets/PrintedPagesFixture.h"
#include "support/Screenshots.h"

// An ordinary plot printed through each route loses no ink to its names: the symbols and the
// boundary on the page are those of the same plot printed with its names empty.

namespace printed_ink_under_labels_test {

namespace {

// Eight corners some 40 m across at 1:500, blue filled circles «окружн. зал.», a red boundary
// closing at н1 again; without `имена` every name is empty.
QList<QStringList> участок(bool имена) {
    QList<QStringList> строки;
    for (int k = 0; k <= 8; ++k) {
        const double угол = (k % 8) * std::numbers::pi / 4 + std::numbers::pi / 8;
        строки.append({":ЗУ1", имена ? QStringLiteral("н%1").arg(k % 8 + 1) : QString(),
                       QString::number(1000 + 20 * std::cos(угол), 'f', 4), QString::number(2000 + 20 * std::sin(угол), 'f', 4),
                       "окружн. зал.", "голубой", "сплошная", "красный"});
    }
    return строки;
}

// Above the legend, which stands where it stands whatever the drawing's labels.
int надЛегендой(const QImage& page) { return page.height() * 7 / 10; }

QRect рамкаЦвета(const QImage& page, bool (*цвет)(QRgb)) {
    QRect box;
    for (int y = 0; y < надЛегендой(page); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (цвет(page.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

qint64 пикселей(const QImage& page, bool (*цвет)(QRgb)) {
    qint64 n = 0;
    for (int y = 0; y < надЛегендой(page); ++y)
        for (int x = 0; x < page.width(); ++x)
            n += цвет(page.pixel(x, y));
    return n;
}

// A pixel inside a symbol: it and every pixel two around it blue.
bool внутриЗнака(const QImage& page, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (!page.valid(x + dx, y + dy) || !printed_pages_test::blue(page.pixel(x + dx, y + dy)))
                return false;
    return true;
}

}  // namespace

}  // namespace printed_ink_under_labels_test

// Each route, rendered at 200 dpi: every pixel inside a symbol without the names is blue with
// them too (the page aligned on the boundary), and the names add their letters. (The thin lines'
// smoothed pixels change with the drawing's place on the page; the picture itself is compared
// pixel for pixel in LabelsKeepInkWhole.)
TEST_F(PrintedPages, AnOrdinaryPlotsSymbolsAndBoundaryPrintWholeUnderItsNames) {
    using namespace printed_ink_under_labels_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    for (ОфисПечати офис : {ОфисПечати::Writer, ОфисПечати::Word, ОфисПечати::Excel}) {
        SCOPED_TRACE(static_cast<int>(офис));
        QImage страницы[2];
        for (bool имена : {false, true}) {
            строки("ЧУТочки", участок(имена));
            const ИтогПечати итог = напечататьЗаново(офис);
            ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
            if (имена) {
                EXPECT_TRUE(итог.замечания.isEmpty()) << итог.замечания.join("\n").toStdString();
            }
            страницы[имена] = rendered_pdf::page(rendered_pdf::pdfBeside(итог.документы[0]), 0, printed_pages_test::kDpi);
            ASSERT_FALSE(страницы[имена].isNull());
        }
        const QImage& без = страницы[0];
        const QImage& с = страницы[1];
        if (!screenshotFolder().isEmpty())
            с.save(screenshotFolder() + QStringLiteral("/printed-ordinary-plot-%1.png").arg(static_cast<int>(офис)));
        const QRect красноеБез = рамкаЦвета(без, &printed_pages_test::red), красноеС = рамкаЦвета(с, &printed_pages_test::red);
        ASSERT_FALSE(красноеБез.isEmpty());
        EXPECT_NEAR(красноеС.width(), красноеБез.width(), 1);
        EXPECT_NEAR(красноеС.height(), красноеБез.height(), 1);
        const QPoint сдвиг = красноеС.center() - красноеБез.center();
        int знаков = 0, потеряно = 0;
        for (int y = 0; y < надЛегендой(без); ++y)
            for (int x = 0; x < без.width(); ++x)
                if (внутриЗнака(без, x, y)) {
                    ++знаков;
                    потеряно += !с.valid(x + сдвиг.x(), y + сдвиг.y()) ||
                                !printed_pages_test::blue(с.pixel(x + сдвиг.x(), y + сдвиг.y()));
                }
        ASSERT_GT(знаков, 8 * 20) << "the eight symbols are printed";
        EXPECT_EQ(потеряно, 0) << "of " << знаков;
        EXPECT_GT(пикселей(с, &printed_pages_test::blue), пикселей(без, &printed_pages_test::blue) + 8 * 40)
            << "the names are printed";
    }
}
