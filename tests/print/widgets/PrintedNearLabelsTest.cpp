#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "model/SectionTable.h"
#include "platform/OfficeConverter.h"
#include "print/PlanPrinting.h"
#include "print/RenderedPdf.h"
#include "print/widgets/PrintedPagesFixture.h"
#include "support/LabelInk.h"
#include "support/Screenshots.h"
#include "support/TextsOnPicture.h"

// Names of points a fraction of a millimetre to a few millimetres apart on paper, read back from
// the pages each route prints: no label over another.

namespace printed_near_labels_test {

namespace {

constexpr int kFineDpi = 600;
constexpr int kCoarseDpi = 50;
// The distances between the points of a chain, on paper at 1:500, in millimetres.
constexpr std::array<double, 5> kРасстояния{0.3, 0.6, 0.8, 1.5, 3};
// The colours of a chain's three points (and so of their labels).
const std::array<QString, 3> kЦвета{"красный", "зеленый", "голубой"};
const std::array<std::function<bool(QRgb)>, 3> kЧернила{&label_ink::красные, &label_ink::зеленые, &label_ink::голубые};

// A chain of three points, across (east) or down (south).
struct Цепь {
    double расстояние;
    bool вниз;
    QStringList имена;
};

// The chains, a column per distance, across in the upper row and down in the lower, 35 mm apart
// across and 40 mm down on paper at 1:500 (a millimetre is half a metre): the rows of the table.
QList<QStringList> строкиЦепей(QList<Цепь>& цепи) {
    QList<QStringList> строки;
    int номер = 1;
    for (int ряд = 0; ряд < 2; ++ряд)
        for (size_t столбец = 0; столбец < kРасстояния.size(); ++столбец) {
            Цепь цепь{kРасстояния[столбец], ряд == 1, {}};
            const double север = 1000 - ряд * 40 * 0.5, восток = 2000 + static_cast<double>(столбец) * 35 * 0.5;
            for (int k = 0; k < 3; ++k, ++номер) {
                // Names as a survey gives them: new points «н…» beside the registry's numbers.
                const QString имя = k == 1 ? QString::number(номер) : QStringLiteral("н%1").arg(номер);
                цепь.имена << имя;
                const double шаг = k * цепь.расстояние * 0.5;
                строки.append({":ЗУ1", имя, QString::number(цепь.вниз ? север - шаг : север, 'f', 4),
                               QString::number(цепь.вниз ? восток : восток + шаг, 'f', 4), "нет", kЦвета[k], "нет",
                               "черный"});
            }
            цепи.append(цепь);
        }
    return строки;
}

bool цветная(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 50; }

// The boxes, in points of the page, around the groups of coloured ink of a page rendered at a
// coarse resolution: ink less than 6 mm apart is one group, widened by 3 mm.
QList<QRectF> группыЧернил(const QImage& page) {
    QList<QRectF> группы = texts_on_picture::группыПикселей(page.width(), page.height(), kCoarseDpi, 3,
                                                            [&](int x, int y) { return цветная(page.pixel(x, y)); });
    // A chain down 3 mm apart at 1:500 stands 8 mm apart at the finer scale a print without a
    // scale of its own may pick, and its cells may fall apart: groups one above the other (their
    // ink across the same columns) whose widened boxes meet are one. Chains side by side, whose
    // labels may come as near, stay apart.
    const double поле = 3 / 25.4 * 72;
    for (bool слиты = true; слиты;) {
        слиты = false;
        for (qsizetype a = 0; a < группы.size() && !слиты; ++a)
            for (qsizetype b = a + 1; b < группы.size() && !слиты; ++b) {
                const QRectF& p = группы[a];
                const QRectF& q = группы[b];
                const bool столбцы = p.left() + поле < q.right() - поле && q.left() + поле < p.right() - поле;
                if (столбцы && p.intersects(q)) {
                    группы[a] |= группы[b];
                    группы.removeAt(b);
                    слиты = true;
                }
            }
    }
    return группы;
}

// The names the remarks of a print say were joined, with the scale they name.
QStringList соединенныеИмена(const QStringList& замечания, QString& масштаб) {
    QStringList имена;
    static const QRegularExpression замечание(QStringLiteral("Чертеж в масштабе 1:(\\d+): имена близких точек "
                                                             "подписаны вместе: (.*)\\.$"));
    static const QRegularExpression подпись(QStringLiteral("«([^»]*)»"));
    for (const QString& з : замечания) {
        const QRegularExpressionMatch m = замечание.match(з);
        if (!m.hasMatch())
            continue;
        масштаб = m.captured(1);
        for (auto it = подпись.globalMatch(m.captured(2)); it.hasNext();)
            имена << it.next().captured(1).split(QRegularExpression(QStringLiteral("[ (),]+")), Qt::SkipEmptyParts);
    }
    return имена;
}

}  // namespace

}  // namespace printed_near_labels_test

// Chains of three points 0.3, 0.6, 0.8, 1.5 and 3 mm apart on paper, across and down: on the
// page of each route, rendered at 600 dpi, no label's ink meets another's. A name without a
// label of its own is one the print's remarks say was joined to a near label, at the scale the
// page prints; at 3 mm every name has room of its own. Without a scale in the drawing each route
// groups at the scale it prints at (the Writer page and the Excel sheet at their own).
TEST_F(PrintedPages, NearPointNamesNeverPrintOverEachOther) {
    using namespace printed_near_labels_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    QList<Цепь> цепи;
    строки("ЧУТочки", строкиЦепей(цепи));
    struct Case {
        const char* scale;
        ОфисПечати офис;
    };
    const Case cases[] = {{"500", ОфисПечати::Writer}, {"500", ОфисПечати::Word}, {"500", ОфисПечати::Excel},
                          {"", ОфисПечати::Writer},    {"", ОфисПечати::Excel}};
    // Each case printed without its PDF; the PDFs of all made in one run of LibreOffice.
    задать("МПДокументыPDF", "0");
    QTemporaryDir kept;
    ASSERT_TRUE(kept.isValid());
    QList<ИтогПечати> итоги;
    QStringList документы;
    for (const Case& c : cases) {
        задать("ЧУМасштаб", c.scale);
        итоги << напечататьЗаново(c.офис);
        документы << отложить(итоги.last(), kept.path(), QStringLiteral("near-%1").arg(итоги.size()));
        ASSERT_FALSE(документы.last().isEmpty());
    }
    const OfficeConverter::Result pdfs = OfficeConverter::convert(документы, QStringLiteral("pdf"), kept.path());
    ASSERT_TRUE(pdfs.succeeded()) << pdfs.error.toStdString();
    for (qsizetype n = 0; n < итоги.size(); ++n) {
        const Case& c = cases[n];
        const ИтогПечати& итог = итоги[n];
        SCOPED_TRACE(QStringLiteral("scale «%1», route %2").arg(c.scale).arg(static_cast<int>(c.офис)).toStdString());
        const QString& pdf = pdfs.outputs[n];
        const QImage coarse = rendered_pdf::page(pdf, 0, kCoarseDpi);
        ASSERT_FALSE(coarse.isNull());
        if (!screenshotFolder().isEmpty())
            rendered_pdf::page(pdf, 0, 100).save(screenshotFolder() + QStringLiteral("/printed-near-page-%1-%2.png")
                                                                           .arg(c.scale[0] ? c.scale : "auto")
                                                                           .arg(static_cast<int>(c.офис)));
        QList<QRectF> группы = группыЧернил(coarse);
        ASSERT_EQ(группы.size(), цепи.size()) << "a group of coloured ink a chain";
        // In the chains' order: the upper row from west to east, then the lower.
        std::sort(группы.begin(), группы.end(), [](const QRectF& a, const QRectF& b) {
            return std::abs(a.top() - b.top()) > 30 ? a.top() < b.top() : a.left() < b.left();
        });
        QString масштаб;
        const QStringList соединенные = соединенныеИмена(итог.замечания, масштаб);
        if (!соединенные.isEmpty()) {
            QStringList caption;
            for (const rendered_pdf::Слово& w : rendered_pdf::words(pdf))
                caption << w.text;
            EXPECT_TRUE(caption.join(' ').contains("Масштаб 1:" + масштаб)) << "the remark names the printed scale";
        }
        // Each row of chains rendered once at the fine resolution, each chain cut out of its row:
        // one run of poppler a row, not one a chain.
        std::array<QRectF, 2> ряды;
        std::array<QImage, 2> рядыЧернил;
        for (qsizetype i = 0; i < цепи.size(); ++i)
            ряды[цепи[i].вниз ? 1 : 0] |= группы[i];
        for (size_t r = 0; r < ряды.size(); ++r) {
            рядыЧернил[r] = rendered_pdf::region(pdf, 0, kFineDpi, ряды[r]);
            ASSERT_FALSE(рядыЧернил[r].isNull());
        }
        for (qsizetype i = 0; i < цепи.size(); ++i) {
            const Цепь& цепь = цепи[i];
            SCOPED_TRACE(QStringLiteral("%1 mm %2").arg(цепь.расстояние).arg(цепь.вниз ? "down" : "across").toStdString());
            const QRectF& ряд = ряды[цепь.вниз ? 1 : 0];
            const double пикселей = kFineDpi / 72.0;
            const QImage fine = рядыЧернил[цепь.вниз ? 1 : 0].copy(
                QRectF((группы[i].topLeft() - ряд.topLeft()) * пикселей, группы[i].size() * пикселей).toRect());
            ASSERT_FALSE(fine.isNull());
            if (!screenshotFolder().isEmpty())
                fine.save(screenshotFolder() + QStringLiteral("/printed-near-%1-%2-%3.png")
                                                   .arg(c.scale[0] ? c.scale : "auto")
                                                   .arg(static_cast<int>(c.офис))
                                                   .arg(i));
            std::array<QRect, 3> подписи;
            for (size_t k = 0; k < 3; ++k) {
                подписи[k] = label_ink::подписьЦвета(fine, kЧернила[k], static_cast<int>(kFineDpi / 25.4 * 0.5));
                if (подписи[k].isEmpty()) {
                    EXPECT_TRUE(соединенные.contains(цепь.имена[static_cast<int>(k)]))
                        << цепь.имена[static_cast<int>(k)].toStdString() << " neither printed nor said joined: "
                        << итог.замечания.join("\n").toStdString();
                }
            }
            EXPECT_FALSE(подписи[0].isEmpty()) << "the first name of a chain always prints";
            for (size_t a = 0; a < 3; ++a)
                for (size_t b = a + 1; b < 3; ++b)
                    EXPECT_TRUE(подписи[a].intersected(подписи[b]).isEmpty())
                        << цепь.имена[static_cast<int>(a)].toStdString() << " over "
                        << цепь.имена[static_cast<int>(b)].toStdString();
            if (цепь.расстояние >= 3 && c.scale[0]) {
                for (size_t k = 0; k < 3; ++k)
                    EXPECT_FALSE(подписи[k].isEmpty()) << "3 mm apart: each name at its own point";
            }
        }
    }
}

// A contour four millimetres across on paper, smaller than its caption: on the printed page, rendered at 600 dpi, its
// caption «:ЗУ1» (black) and the names of its three points (red, green, blue) print apart, and a
// print that had nothing to tell says nothing.
TEST_F(PrintedPages, ASmallContoursCaptionAndItsPointNamesPrintApart) {
    using namespace printed_near_labels_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    строки("ЧУТочки", {{":ЗУ1", "н1", "1000", "2000", "нет", "красный", "нет", "черный"},
                       {":ЗУ1", "н2", "1002", "2001", "нет", "зеленый", "нет", "черный"},
                       {":ЗУ1", "н3", "1000", "2002", "нет", "голубой", "нет", "черный"}});
    const ИтогПечати итог = напечататьЗаново(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join("\n").toStdString();
    EXPECT_TRUE(итог.замечания.isEmpty()) << итог.замечания.join("\n").toStdString();
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
    const QList<QRectF> группы = группыЧернил(rendered_pdf::page(pdf, 0, kCoarseDpi));
    ASSERT_EQ(группы.size(), 1);
    const double поле = 8 / 25.4 * 72;
    const QImage fine = rendered_pdf::region(pdf, 0, kFineDpi, группы[0].adjusted(-поле, -поле, поле, поле));
    ASSERT_FALSE(fine.isNull());
    if (!screenshotFolder().isEmpty())
        fine.save(screenshotFolder() + QStringLiteral("/printed-small-contour.png"));
    const int буква = static_cast<int>(kFineDpi / 25.4 * 0.5);
    const QRect подписьКонтура = label_ink::подписьЦвета(
        fine, [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 90; }, буква);
    ASSERT_FALSE(подписьКонтура.isEmpty()) << "the caption is printed";
    std::array<QRect, 3> имена;
    for (size_t k = 0; k < 3; ++k) {
        имена[k] = label_ink::подписьЦвета(fine, kЧернила[k], буква);
        ASSERT_FALSE(имена[k].isEmpty()) << k;
        EXPECT_FALSE(имена[k].intersects(подписьКонтура)) << k << " under the caption";
        for (size_t j = 0; j < k; ++j)
            EXPECT_FALSE(имена[k].intersects(имена[j])) << k << " over " << j;
    }
}
