#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "model/SectionTable.h"
#include "print/PlanPrinting.h"
#include "print/RenderedPdf.h"
#include "print/widgets/PrintedPagesFixture.h"
#include "support/LabelInk.h"
#include "support/LabelsAmongSymbols.h"
#include "support/Screenshots.h"

// The labels of a printed drawing read back from the page each route prints: over the symbols
// when they have no free place, and inside the frame when it has room.

namespace printed_labels_over_symbols_test {

namespace {

constexpr int kDpi = 200;

// The box of the rows and columns of the page that hold a line of blue ink at least `наименьше`
// pixels long: the field of squares, not the legend's one square.
QRect поле(const QImage& page, int наименьше) {
    QRect box;
    std::vector<int> столбцы(static_cast<size_t>(page.width()), 0);
    for (int y = 0; y < page.height(); ++y) {
        int вСтроке = 0;
        for (int x = 0; x < page.width(); ++x)
            if (labels_among_symbols::синие(page.pixel(x, y))) {
                ++вСтроке;
                ++столбцы[static_cast<size_t>(x)];
            }
        if (вСтроке >= наименьше)
            box |= QRect(0, y, 1, 1);
    }
    int левый = -1, правый = -1;
    for (int x = 0; x < page.width(); ++x)
        if (столбцы[static_cast<size_t>(x)] >= наименьше) {
            левый = левый < 0 ? x : левый;
            правый = x;
        }
    return левый < 0 || box.isEmpty() ? QRect() : QRect(левый, box.top(), правый - левый + 1, box.height());
}

// Points of a drawing `ширинаМм` wide on paper at 1:500 (a millimetre is half a metre), 60 mm
// tall: a name at each western corner, and ten names at one place at each eastern corner (red
// at the north, green at the south) and at the middle (blue), each label some 80 mm long.
QList<QStringList> строкиКРамке(double ширинаМм) {
    const auto в = [](double v) { return QString::number(v, 'f', 4); };
    const double восток = 2000 + ширинаМм / 2;
    QList<QStringList> строки{{"", "1", "1030", "2000", "нет", "черный", "нет", "черный"},
                              {"", "2", "1000", "2000", "нет", "черный", "нет", "черный"}};
    const std::array<std::array<double, 2>, 3> места{{{1030, восток}, {1000, восток}, {1015, (2000 + восток) / 2}}};
    const std::array<QString, 3> цвета{"красный", "зеленый", "голубой"};
    for (size_t m = 0; m < места.size(); ++m)
        for (int i = 1; i <= 10; ++i)
            строки.append({"", QStringLiteral("н%1").arg((m + 1) * 100 + static_cast<size_t>(i)), в(места[m][0]),
                           в(места[m][1]), "нет", цвета[m], "нет", "черный"});
    return строки;
}

}  // namespace

}  // namespace printed_labels_over_symbols_test

// Names «н1», «н2» and captions «:ЗУ1», «:ЗУ2» whose every place lies on filled squares: on the
// page of each route, rendered at 200 dpi, they print over the squares with as much red and
// black ink as the same names and captions printed alone beside the field, and the remarks say
// they print over the symbols.
TEST_F(PrintedPages, NamesAndCaptionsAmongFilledSymbolsPrintWhole) {
    using namespace printed_labels_over_symbols_test;
    using namespace labels_among_symbols;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    строки("ЧУТочки", labels_among_symbols::строки(false));
    for (ОфисПечати офис : {ОфисПечати::Writer, ОфисПечати::Word, ОфисПечати::Excel}) {
        SCOPED_TRACE(static_cast<int>(офис));
        const ИтогПечати итог = напечататьЗаново(офис);
        ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        const QString замечания = итог.замечания.join("\n");
        EXPECT_TRUE(замечания.contains("подписи «н1», «н2» не поместились между знаками других точек и напечатаны "
                                       "поверх знаков"))
            << замечания.toStdString();
        EXPECT_TRUE(замечания.contains("подписи контуров «:ЗУ1», «:ЗУ2» не поместились между знаками точек и "
                                       "напечатаны поверх них"))
            << замечания.toStdString();
        const QImage page = rendered_pdf::page(rendered_pdf::pdfBeside(итог.документы[0]), 0, kDpi);
        ASSERT_FALSE(page.isNull());
        if (!screenshotFolder().isEmpty())
            page.save(screenshotFolder() + QStringLiteral("/printed-labels-over-symbols-%1.png").arg(static_cast<int>(офис)));
        // The field is 80 mm across and 48 mm down on paper.
        const QRect внутри = поле(page, static_cast<int>(kDpi / 25.4 * 30));
        ASSERT_FALSE(внутри.isEmpty());
        EXPECT_NEAR(внутри.width() / (kDpi / 25.4), 80 + 2.6, 3);
        // What stands east of it: the names and captions alone.
        const int мм = static_cast<int>(kDpi / 25.4);
        const QRect снаружи(внутри.right() + 2 * мм, внутри.top() - 5 * мм, 80 * мм, внутри.height() + 10 * мм);
        const qint64 красныхСнаружи = пикселей(page, красные, снаружи), черныхСнаружи = пикселей(page, черные, снаружи);
        ASSERT_GT(красныхСнаружи, 20);
        ASSERT_GT(черныхСнаружи, 20);
        EXPECT_GE(пикселей(page, красные, внутри), красныхСнаружи * 9 / 10) << "the names' letters among the squares";
        EXPECT_GE(пикселей(page, черные, внутри), черныхСнаружи * 9 / 10) << "the captions' letters among the squares";
    }
}

// Two labels of ten names at the eastern corners of a drawing that fills two thirds of its frame
// at 1:500: each route prints them toward the drawing, whole (as long on the page as the same
// label in the middle), and no remark says a label is cut or the scale too large.
TEST_F(PrintedPages, LabelsAtTheFramesEdgeTurnInsideWhereThereIsRoom) {
    using namespace printed_labels_over_symbols_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    struct Case {
        ОфисПечати офис;
        double ширинаМм;  // the frame is 180 mm wide on the Writer page, 390 mm on the A2 sheet
    };
    for (const Case& c : {Case{ОфисПечати::Writer, 120}, Case{ОфисПечати::Word, 120}, Case{ОфисПечати::Excel, 330}}) {
        SCOPED_TRACE(static_cast<int>(c.офис));
        строки("ЧУТочки", строкиКРамке(c.ширинаМм));
        const ИтогПечати итог = напечататьЗаново(c.офис);
        ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        const QString сказано = итог.замечания.join("\n") + итог.ошибки.join("\n");
        EXPECT_FALSE(сказано.contains("обрезаны")) << сказано.toStdString();
        EXPECT_FALSE(сказано.contains("не помещается")) << сказано.toStdString();
        const int dpi = 150;
        const QImage page = rendered_pdf::page(rendered_pdf::pdfBeside(итог.документы[0]), 0, dpi);
        ASSERT_FALSE(page.isNull());
        if (!screenshotFolder().isEmpty())
            page.save(screenshotFolder() + QStringLiteral("/printed-labels-frame-%1.png").arg(static_cast<int>(c.офис)));
        const int буква = static_cast<int>(dpi / 25.4 * 0.5);
        const QRect север = label_ink::подписьЦвета(page, &label_ink::красные, буква);
        const QRect юг = label_ink::подписьЦвета(page, &label_ink::зеленые, буква);
        const QRect середина = label_ink::подписьЦвета(page, &label_ink::голубые, буква);
        ASSERT_GT(середина.width(), dpi / 25.4 * 50) << "the label of ten names is printed";
        EXPECT_GE(север.width(), середина.width() * 97 / 100) << "the northern label whole";
        EXPECT_GE(юг.width(), середина.width() * 97 / 100) << "the southern label whole";
        // Toward the drawing: west of the eastern corners, half the drawing east of the middle
        // point, under the middle of its label.
        const double восток = середина.center().x() + c.ширинаМм / 2 * dpi / 25.4;
        EXPECT_LT(север.right(), восток + 5);
        EXPECT_LT(юг.right(), восток + 5);
    }
}
