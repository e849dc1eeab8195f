#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/DrawingLegend.h"
#include "model/SectionTable.h"
#include "platform/OfficeConverter.h"
#include "print/PlanPrinting.h"
#include "print/PrintTemplates.h"
#include "print/RenderedPdf.h"
#include "print/widgets/PrintedPagesFixture.h"
#include "print/FrameMeasure.h"
#include "platform/Paths.h"
#include "support/Screenshots.h"
#include "support/TextsApartPlots.h"
#include "support/TextsOnPicture.h"

// The texts of small drawings read back from the pages each route prints, beside the same pages
// printed with the names and captions empty: every text legible (no two texts' letters in one box)
// and every symbol, line and length figure as it prints without them. Where the two differ is
// found on the pages rendered at 50 dpi, and only those parts are rendered at 600 dpi, as few runs
// of poppler as they fit in (each run scales the page's whole picture to 600 dpi: on an A2 sheet
// a third of a gigabyte).

namespace printed_texts_apart_test {

namespace {

constexpr int kFineDpi = 600;
constexpr int kCoarseDpi = 50;
constexpr ОфисПечати kМаршруты[] = {ОфисПечати::Writer, ОфисПечати::Word, ОфисПечати::Excel};

// A part of the page where the two prints differ, rendered from each at the fine resolution.
struct Часть {
    QImage без, с;
};

// The boxes, in points of the page, of the groups of pixels in which two pages rendered at the
// coarse resolution differ: pixels less than 6 mm apart are one group, widened by 4 mm.
QList<QRectF> группыРазницы(const QImage& без, const QImage& с) {
    return texts_on_picture::группыПикселей(std::min(без.width(), с.width()), std::min(без.height(), с.height()),
                                            kCoarseDpi, 4, [&](int x, int y) {
                                                return texts_on_picture::разные(без.pixel(x, y), с.pixel(x, y), 40);
                                            });
}

// What the letters of a text are on the page: a connected piece at least half a millimetre
// across or down.
constexpr int kБуква = static_cast<int>(kFineDpi / 25.4 * 0.5);
// The office suite keeps the drawing's picture compressed with loss: beside a text that changes
// its block the same ink differs by up to 20 levels inside a symbol or a line and more at their
// smoothed edges, a letter from the paper under it by far more. Ink lost is looked for inside.
constexpr int kСмаз = 60;
constexpr int kШум = 30;

}  // namespace

}  // namespace printed_texts_apart_test

// The prints of drawings through routes, each twice, with its texts and with them empty, and the
// parts of the pages where the two differ. The documents are printed without their PDFs, and the
// PDFs of them all are made in one run of LibreOffice, as the print makes them (a start of
// LibreOffice costs far more than a small document's conversion).
class PrintedTextsApart : public PrintedPages {
protected:
    struct Напечатанное {
        QStringList замечания, ошибки;
        QList<printed_texts_apart_test::Часть> части;
        bool напечатано = false;
    };
    struct Печать {
        ОфисПечати офис;
        texts_apart_plots::Чертеж чертеж;
        QString имя;
    };
    // One drawing printed through every route, each print named `имя` and its route's number.
    static QList<Печать> поМаршрутам(const texts_apart_plots::Чертеж& чертеж, const QString& имя) {
        QList<Печать> печати;
        for (ОфисПечати офис : printed_texts_apart_test::kМаршруты)
            печати.append({офис, чертеж, QStringLiteral("%1-%2").arg(имя).arg(static_cast<int>(офис))});
        return печати;
    }
    QList<Напечатанное> напечататьДважды(const QList<Печать>& печати) {
        using namespace printed_texts_apart_test;
        QList<Напечатанное> итоги(печати.size());
        QStringList документы;  // by print, without the texts then with them
        задать("МПДокументыPDF", "0");
        for (qsizetype п = 0; п < печати.size(); ++п)
            for (int сТекстами : {0, 1}) {
                const texts_apart_plots::Чертеж ч = сТекстами ? печати[п].чертеж : texts_apart_plots::безТекстов(печати[п].чертеж);
                строки("ЧУТочки", ч.точки);
                строки("ЧУЛинии", ч.линии);
                const ИтогПечати напечатан = напечататьЗаново(печати[п].офис);
                документы << отложить(напечатан, kept.path(), QStringLiteral("%1-%2").arg(печати[п].имя).arg(сТекстами));
                if (документы.last().isEmpty())
                    return итоги;
                if (сТекстами) {
                    итоги[п].замечания = напечатан.замечания;
                    итоги[п].ошибки = напечатан.ошибки;
                }
            }
        const OfficeConverter::Result pdf = OfficeConverter::convert(документы, QStringLiteral("pdf"), kept.path());
        if (!pdf.succeeded()) {
            ADD_FAILURE() << "no PDF of the prints: " << pdf.error.toStdString();
            return итоги;
        }
        for (qsizetype п = 0; п < печати.size(); ++п)
            итоги[п].части = части(pdf.outputs[2 * п], pdf.outputs[2 * п + 1], печати[п].имя, итоги[п].напечатано);
        return итоги;
    }

    // The parts where the first pages of two PDFs differ, from each; `rendered` when all were.
    QList<printed_texts_apart_test::Часть> части(const QString& pdfБез, const QString& pdfС, const QString& имя, bool& rendered) {
        using namespace printed_texts_apart_test;
        QList<Часть> итог;
        const QImage без = rendered_pdf::page(pdfБез, 0, kCoarseDpi), с = rendered_pdf::page(pdfС, 0, kCoarseDpi);
        if (без.isNull() || без.size() != с.size()) {
            ADD_FAILURE() << имя.toStdString() << ": the two prints' first pages differ in size";
            return итог;
        }
        if (!screenshotFolder().isEmpty())
            rendered_pdf::page(pdfС, 0, 100).save(screenshotFolder() + QStringLiteral("/printed-texts-%1.png").arg(имя));
        // Each print's parts from as few runs of poppler as they fit in.
        const QList<QRectF> где = группыРазницы(без, с);
        const QList<QImage> частиБез = rendered_pdf::regions(pdfБез, 0, kFineDpi, где);
        const QList<QImage> частиС = rendered_pdf::regions(pdfС, 0, kFineDpi, где);
        for (qsizetype i = 0; i < где.size(); ++i) {
            Часть часть{частиБез[i], частиС[i]};
            if (часть.без.isNull() || часть.без.size() != часть.с.size()) {
                ADD_FAILURE() << имя.toStdString() << ": a part of the pages not rendered";
                return итог;
            }
            if (!screenshotFolder().isEmpty())
                часть.с.save(screenshotFolder() + QStringLiteral("/printed-texts-%1-%2.png").arg(имя).arg(итог.size()));
            итог << часть;
        }
        rendered = true;
        return итог;
    }

    // Each text of the drawing found in one part of the page and its letters' box there; the pairs
    // of texts whose letters meet and the ink lost, over all the parts.
    struct Прочтено {
        std::vector<QRect> буквы;  // by the drawing's texts, in the coordinates of their part
        std::vector<int> частей;   // the parts each text was found in
        QStringList встречи;
        int потеряно = 0;
    };
    // With `штрих`, a straight stroke no wider than that is a leader, not a letter
    // (texts_on_picture::буквы).
    static Прочтено прочесть(const Напечатанное& н, const QList<texts_on_picture::Текст>& тексты, int штрих = 0) {
        Прочтено п;
        п.буквы.resize(static_cast<size_t>(тексты.size()));
        п.частей.resize(static_cast<size_t>(тексты.size()));
        for (const printed_texts_apart_test::Часть& часть : н.части) {
            const std::vector<QRect> буквы = texts_on_picture::буквы(часть.без, часть.с, тексты, printed_texts_apart_test::kБуква,
                                                                     90, printed_texts_apart_test::kСмаз, 0, штрих);
            for (size_t t = 0; t < буквы.size(); ++t)
                if (!буквы[t].isEmpty()) {
                    п.буквы[t] = буквы[t];
                    ++п.частей[t];
                }
            п.встречи << texts_on_picture::встречи(тексты, буквы);
            п.потеряно += texts_on_picture::потеряно(часть.без, часть.с, printed_texts_apart_test::kШум, 2);
        }
        return п;
    }

    QTemporaryDir kept;
};

// A contour 12 mm by 8 mm on paper, four filled circles at its corners and one in its middle,
// printed at 1:500 through each route: its caption has no room inside it and stands beside it with
// a leader from inside, said; every name and the caption read apart, and every symbol and side
// prints as without them (the leader runs under them).
TEST_F(PrintedTextsApart, ACaptionOfASmallCrowdedContourBesideIt) {
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    const texts_apart_plots::Чертеж чертеж = texts_apart_plots::малыйКонтур();
    const QList<Печать> печати = поМаршрутам(чертеж, QStringLiteral("small-contour"));
    const QList<Напечатанное> напечатанные = напечататьДважды(печати);
    for (qsizetype i = 0; i < печати.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(печати[i].офис));
        const Напечатанное& н = напечатанные[i];
        ASSERT_TRUE(н.напечатано);
        ASSERT_EQ(н.замечания.size(), 1) << н.замечания.join("\n").toStdString();
        EXPECT_TRUE(н.замечания[0].endsWith("подписи контуров «:ЗУ1» не поместились внутри своих контуров и стоят рядом с "
                                            "ними, соединенные с контуром выноской; выберите масштаб крупнее."))
            << н.замечания[0].toStdString();
        EXPECT_TRUE(н.ошибки.isEmpty()) << н.ошибки.join("\n").toStdString();
        // The caption's leader, a pixel of the screen wide: 6 at 600 dpi, a few more smoothed.
        const Прочтено п = прочесть(н, чертеж.тексты, printed_texts_apart_test::kFineDpi / 96 + 4);
        for (qsizetype t = 0; t < чертеж.тексты.size(); ++t)
            EXPECT_EQ(п.частей[static_cast<size_t>(t)], 1) << чертеж.тексты[t].имя.toStdString() << " printed once";
        EXPECT_TRUE(п.встречи.isEmpty()) << п.встречи.join(", ").toStdString();
        EXPECT_EQ(п.потеряно, 0);
    }
}

// A free line with its length «20,00» shown and two long names beside its middle, printed at
// 1:500 through each route: the names keep off the line and the figure, each text reads apart
// and the line and its figure print as without the names; nothing to say.
TEST_F(PrintedTextsApart, ALengthFigureUnderALongName) {
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    const texts_apart_plots::Чертеж чертеж = texts_apart_plots::длинаПодИменем();
    const QList<Печать> печати = поМаршрутам(чертеж, QStringLiteral("length"));
    const QList<Напечатанное> напечатанные = напечататьДважды(печати);
    for (qsizetype i = 0; i < печати.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(печати[i].офис));
        const Напечатанное& н = напечатанные[i];
        ASSERT_TRUE(н.напечатано);
        EXPECT_TRUE(н.замечания.isEmpty()) << н.замечания.join("\n").toStdString();
        // The length figure prints in both: its letters are no text the names add.
        const QList<texts_on_picture::Текст> имена = чертеж.тексты.mid(0, 2);
        const Прочтено п = прочесть(н, чертеж.тексты);
        for (qsizetype t = 0; t < имена.size(); ++t)
            EXPECT_EQ(п.частей[static_cast<size_t>(t)], 1) << имена[t].имя.toStdString() << " printed once";
        EXPECT_TRUE(п.встречи.isEmpty()) << п.встречи.join(", ").toStdString();
        EXPECT_EQ(п.потеряно, 0) << "the line and its length figure whole";
    }
}

// A contour whose corners stand at the frame's corners at 1:500, on the Writer and Word page and
// on the Excel sheet: each corner's name prints inside the frame as wide as the name in the
// middle, the caption finds room inside the contour rather than over the middle point's symbol,
// every text reads apart, every symbol and side prints as without them; nothing to say.
TEST_F(PrintedTextsApart, NamesBesideTheFramesCorners) {
    using printed_texts_apart_test::kFineDpi;
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    const ИзмереннаяРамка страница = ИзмеритьРамку(
        ШаблоныПечати::НайтиФайлШаблона(Paths::join(ШаблоныПечати::ПапкаШаблонов(), "ЧертежУчастков.ott")),
        "ЧертежУчастков");
    ASSERT_GT(страница.width, 0);
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    struct Case {
        ОфисПечати офис;
        double ширина, высота;  // the frame on paper, the legend's height taken off below
    };
    QList<Печать> печати;
    for (const Case& c : {Case{ОфисПечати::Writer, страница.width, страница.height},
                          Case{ОфисПечати::Word, страница.width, страница.height}, Case{ОфисПечати::Excel, 390, 540}}) {
        const texts_apart_plots::Чертеж пробный = texts_apart_plots::углыРамки(c.ширина, c.высота);
        const double высота = c.высота - ВысотаУсловныхОбозначенийВРамкеММ(
                                            ОбозначенияЧертежа(texts_apart_plots::точкиЧертежа(пробный), {}), c.ширина,
                                            c.высота);
        печати.append({c.офис, texts_apart_plots::углыРамки(c.ширина, высота),
                       QStringLiteral("corners-%1").arg(static_cast<int>(c.офис))});
    }
    const QList<Напечатанное> напечатанные = напечататьДважды(печати);
    for (qsizetype i = 0; i < печати.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(печати[i].офис));
        const texts_apart_plots::Чертеж& чертеж = печати[i].чертеж;
        const Напечатанное& н = напечатанные[i];
        ASSERT_TRUE(н.напечатано);
        EXPECT_TRUE(н.замечания.isEmpty()) << н.замечания.join("\n").toStdString();
        EXPECT_TRUE(н.ошибки.isEmpty()) << н.ошибки.join("\n").toStdString();
        const Прочтено п = прочесть(н, чертеж.тексты);
        for (qsizetype t = 0; t < чертеж.тексты.size(); ++t)
            EXPECT_EQ(п.частей[static_cast<size_t>(t)], 1) << чертеж.тексты[t].имя.toStdString() << " printed once";
        EXPECT_TRUE(п.встречи.isEmpty()) << п.встречи.join(", ").toStdString();
        EXPECT_EQ(п.потеряно, 0);
        const QRect середина = п.буквы[4];
        ASSERT_GT(середина.width(), kFineDpi / 25.4 * 3) << "the middle name printed";
        for (size_t t = 0; t < 4; ++t)
            EXPECT_GE(п.буквы[t].width(), середина.width() * 97 / 100)
                << чертеж.тексты[static_cast<qsizetype>(t)].имя.toStdString() << " whole";
    }
}

namespace printed_texts_apart_test {

namespace {

// The labels a remark lists after `перед` and before `после`: «а», «б (в, г)».
QStringList подписиЗамечания(const QStringList& замечания, const QString& перед, const QString& после) {
    QStringList подписи;
    for (const QString& з : замечания) {
        const qsizetype начало = з.indexOf(перед + QStringLiteral("«"));
        const qsizetype конец = з.indexOf(QStringLiteral("»") + после);
        if (начало < 0 || конец < начало)
            continue;
        const qsizetype от = начало + перед.size() + 1;
        подписи << з.mid(от, конец - от).split(QStringLiteral("», «"));
    }
    return подписи;
}

// A label's width as the picture prints it (DejaVu Sans 8 pt at 300 dpi), in pixels at 600 dpi.
double ширинаПодписи(const QString& текст) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(300 / 0.0254)));
    device.setDotsPerMeterY(device.dotsPerMeterX());
    QFont шрифт(QStringLiteral("DejaVu Sans"));
    шрифт.setPointSizeF(8);
    return QFontMetricsF(шрифт, &device).horizontalAdvance(текст) * kFineDpi / 300;
}

}  // namespace

}  // namespace printed_texts_apart_test

// Piles of 13 and of 60 names within 0.75 mm on paper at 1:500, through each route: the print
// joins them ten to a label and says so, naming every name; each label prints whole and apart
// from the others (set out with a leader where the pile has no room), or the remark says it does
// not read; none is said to print over another where either stops reading.
TEST_F(PrintedTextsApart, EveryNameOfAPileIsLegibleOrNamed) {
    using namespace printed_texts_apart_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    QList<Печать> печати;
    for (int имен : {13, 60})
        for (ОфисПечати офис : kМаршруты)
            печати.append({офис, texts_apart_plots::куча(имен), QStringLiteral("pile-%1-%2").arg(имен).arg(static_cast<int>(офис))});
    const QList<Напечатанное> напечатанные = напечататьДважды(печати);
    for (qsizetype i = 0; i < печати.size(); ++i) {
        const texts_apart_plots::Чертеж& чертеж = печати[i].чертеж;
        SCOPED_TRACE(печати[i].имя.toStdString());
        const Напечатанное& н = напечатанные[i];
        ASSERT_TRUE(н.напечатано);
        const QStringList вместе = подписиЗамечания(н.замечания, QStringLiteral("подписаны вместе: "), ".");
        const QStringList нечитаемые =
            подписиЗамечания(н.замечания, QStringLiteral("подписи "), QStringLiteral(" не поместились между другими"));
        const QString сказано = н.замечания.join("\n");
        // Said to print over other labels and read all the same.
        const QStringList сказаныЧитаемыми = подписиЗамечания(
            н.замечания.filter(QStringLiteral("поверх других подписей")), QStringLiteral("подписи "),
            QStringLiteral(" не поместились между"));
        // Every label of the pile on the page: the letters of its colour (a label 8 pt high,
        // no letter 3 mm tall), not its leader.
        std::vector<QRect> буквы(static_cast<size_t>(чертеж.тексты.size()));
        for (const Часть& часть : н.части) {
            const std::vector<QRect> здесь =
                texts_on_picture::буквы(часть.без, часть.с, чертеж.тексты, kБуква, 90, kСмаз, static_cast<int>(kFineDpi / 25.4 * 3));
            for (size_t t = 0; t < здесь.size(); ++t)
                if (!здесь[t].isEmpty()) {
                    EXPECT_TRUE(буквы[t].isEmpty()) << чертеж.тексты[static_cast<qsizetype>(t)].имя.toStdString()
                                                    << " in two parts of the page";
                    буквы[t] = здесь[t];
                }
        }
        int читаемых = 0;
        for (qsizetype t = 0; t < чертеж.тексты.size(); ++t) {
            const QString& подпись = чертеж.тексты[t].имя;
            SCOPED_TRACE(подпись.toStdString());
            EXPECT_TRUE(вместе.contains(подпись)) << "every name said where it is: " << сказано.toStdString();
            const QRect& своя = буквы[static_cast<size_t>(t)];
            bool поверх = false;
            for (size_t u = 0; u < буквы.size(); ++u)
                поверх = поверх || (u != static_cast<size_t>(t) && своя.intersects(буквы[u]));
            const bool читается = !своя.isEmpty() && !поверх && своя.width() >= ширинаПодписи(подпись) * 0.9;
            читаемых += читается;
            if (!читается) {
                EXPECT_TRUE(нечитаемые.contains(подпись)) << своя.width() << " of " << ширинаПодписи(подпись)
                                                         << " wide, over another: " << поверх << "\n"
                                                         << сказано.toStdString();
            }
            if (сказаныЧитаемыми.contains(подпись)) {
                EXPECT_FALSE(поверх) << "said over other labels, readable, but it meets one";
            }
        }
        EXPECT_GE(читаемых, 1) << сказано.toStdString();
    }
}
