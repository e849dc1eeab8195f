#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "print/PlanPrinting.h"
#include "print/RenderedPdf.h"
#include "print/SectionPictures.h"
#include "print/TemplateFill.h"
#include "print/widgets/PrintedPagesFixture.h"
#include "support/CaptionRoomPlots.h"
#include "support/CaptionsOnPicture.h"
#include "support/CaptionsRead.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

// The contours' captions on paper, read back from the drawing's picture and from the page the
// office suite prints: each inside its own contour, or beside it with a leader and said; a
// caption that lies on a length figure named with the figure as not read.

namespace printed_captions_test {

namespace {

using captions_on_picture::Контур;

// A short designation and a long cadastral number, told apart on paper by their widths.
const QString kКороткий = QStringLiteral(":ЗУ1");
const QString kДлинный = QStringLiteral("50:21:0090212:15");

// The rows of the point table of contours typed by their corners: red dots, red sides, no names.
using caption_room_plots::строкиКонтуров;

// The layouts, ground metres around (1000 north, 2000 east): two plots of one square cut along
// its diagonal, a roof over a house, a roof too low for its caption at 1:500 (half a metre, a
// millimetre of paper).
const Контур kДом{kКороткий, {{2000, 1000}, {2030, 1000}, {2030, 1015}, {2000, 1015}}};
struct Случай {
    const char* имя;
    std::vector<Контур> контуры;  // the short caption's first
    bool рядом;                   // the long caption beside its contour
};
const std::vector<Случай>& случаи() {
    static const std::vector<Случай> все{
        {"triangles", {{kКороткий, {{2000, 1000}, {2020, 1000}, {2000, 1020}}}, {kДлинный, {{2020, 1000}, {2020, 1020}, {2000, 1020}}}}, false},
        {"roof", {kДом, {kДлинный, {{2000, 1015}, {2030, 1015}, {2015, 1025}}}}, false},
        {"low-roof", {kДом, {kДлинный, {{2000, 1015}, {2030, 1015}, {2015, 1015.5}}}}, true},
    };
    return все;
}

// The captions on a picture (a page, or the drawing's own picture, `мм` pixels a millimetre)
// read back within 10 mm of the red sides and taken to the ground by them: each inside its own
// contour and in no other; the long one, where it stands beside its contour, outside both.
void проверитьПодписи(const QImage& картинка, double мм, const Случай& с) {
    const std::optional<captions_on_picture::Наземь> наземь =
        captions_on_picture::поКрасным(картинка, картинка.rect(), captions_on_picture::земляКонтуров(с.контуры));
    ASSERT_TRUE(наземь) << "the sides printed";
    const int поле = static_cast<int>(10 * мм);
    const QRect где = наземь->пиксели.toAlignedRect().adjusted(-поле, -поле, поле, поле);
    // Letters no longer than 4 mm, a word's letters less than a millimetre apart; the leader and
    // the frame are longer, a short leader narrower than a word.
    std::vector<QRect> слова = captions_on_picture::слова(
        картинка, где, static_cast<int>(мм), static_cast<int>(4 * мм),
        [&картинка](int x, int y) { return captions_on_picture::черный(картинка.pixel(x, y)); });
    std::erase_if(слова, [мм](const QRect& р) { return р.width() < мм; });
    ASSERT_EQ(слова.size(), 2u) << "two captions";
    const QRect короткое = слова[0].width() < слова[1].width() ? слова[0] : слова[1];
    const QRect длинное = слова[0].width() < слова[1].width() ? слова[1] : слова[0];
    const QRectF первая = (*наземь)(короткое), вторая = (*наземь)(длинное);
    EXPECT_TRUE(captions_on_picture::рамкаВнутри(с.контуры[0].углы, первая)) << kКороткий.toStdString();
    EXPECT_FALSE(captions_on_picture::заходит(с.контуры[1].углы, первая)) << kКороткий.toStdString();
    EXPECT_FALSE(captions_on_picture::заходит(с.контуры[0].углы, вторая)) << kДлинный.toStdString();
    EXPECT_EQ(captions_on_picture::рамкаВнутри(с.контуры[1].углы, вторая), !с.рядом) << kДлинный.toStdString();
}

QString сказаноРядом() {
    return QStringLiteral("подписи контуров «%1» не поместились внутри своих контуров и стоят рядом с ними, "
                          "соединенные с контуром выноской; выберите масштаб крупнее.")
        .arg(kДлинный);
}

}  // namespace

}  // namespace printed_captions_test

// The drawing's picture as the print puts it in a document, of a plan without the office suite.
class CaptionPictures : public PlanFixture<СредаОписаний> {
protected:
    struct Рисунок {
        QImage изображение;
        QStringList замечания, ошибки;
    };
    Рисунок рисунок(double ширинаМм, double высотаМм) {
        Рисунок р;
        const std::optional<РисунокРамки> рисунок = РисунокРамкиРаздела(m_plan, m_env.описания(), m_rasters, РазделЧертежУчастков, 1,
                                                                        "Чертеж", ширинаМм, высотаМм, &р.ошибки, nullptr,
                                                                        &р.замечания);
        if (рисунок)
            р.изображение = QImage::fromData(рисунок->данные).convertToFormat(QImage::Format_RGB32);
        return р;
    }
};

// The layouts drawn at 1:500 as the print draws them: the captions read back from the picture
// lie inside their own contours; the low roof's caption stands beside with a leader, and the
// remark says so; the others say nothing.
TEST_F(CaptionPictures, EachCaptionInsideItsOwnContourOrSaidBeside) {
    using namespace printed_captions_test;
    задать("ЧУМасштаб", "500");
    for (const Случай& с : случаи()) {
        SCOPED_TRACE(с.имя);
        строки("ЧУТочки", строкиКонтуров(с.контуры));
        const Рисунок р = рисунок(120, 100);
        ASSERT_FALSE(р.изображение.isNull());
        EXPECT_TRUE(р.ошибки.isEmpty()) << р.ошибки.join("\n").toStdString();
        if (!screenshotFolder().isEmpty())
            р.изображение.save(screenshotFolder() + QStringLiteral("/printed-captions-picture-%1.png").arg(с.имя));
        проверитьПодписи(р.изображение, р.изображение.dotsPerMeterX() / 1000.0, с);
        if (с.рядом) {
            ASSERT_EQ(р.замечания.size(), 1) << р.замечания.join("\n").toStdString();
            EXPECT_TRUE(р.замечания[0].endsWith(сказаноРядом())) << р.замечания[0].toStdString();
        } else {
            EXPECT_TRUE(р.замечания.isEmpty()) << р.замечания.join("\n").toStdString();
        }
    }
}

// A plot walled in by a frame 30 by 20 mm at 1:500 whose inside is set with the length figures
// of short green lines, apart from each other: its caption finds no free place and prints on some.
// The remark names the caption and those figures as not read, and says neither printed over the
// other; read back from the picture (beside it drawn with the caption empty) the caption's
// letters stand where the figures' letters are.
TEST_F(CaptionPictures, ACaptionOnLengthFiguresIsNamedWithThemAsNotRead) {
    задать("ЧУМасштаб", "500");
    Рисунок р[2];
    for (const QString& ключ : {QString(), QStringLiteral(":ЗУ2")}) {
        QList<QStringList> точки;
        for (const auto& [север, восток] : {std::pair{996.5, 1994.0}, {996.5, 2006.0}, {1003.5, 2006.0}, {1003.5, 1994.0}, {996.5, 1994.0}})
            точки << QStringList{ключ, "", QString::number(север), QString::number(восток), "нет", "красный",
                                 точки.size() == 4 ? "нет" : "сплошная", "красный"};
        QList<QStringList> линии;
        for (double восток = 1993.6; восток < 2003; восток += 4.2)
            for (double север = 1003.2; север > 997; север -= 1.8) {
                const int a = static_cast<int>(точки.size()) + 1;
                for (const double dx : {-0.5, 0.5})
                    точки << QStringList{"", "", QString::number(север), QString::number(восток + dx), "нет", "16777215", "нет", "16777215"};
                линии << QStringList{QStringLiteral("Строка %1").arg(a), QStringLiteral("Строка %1").arg(a + 1), "сплошная", "зеленый", "1"};
            }
        строки("ЧУТочки", точки);
        строки("ЧУЛинии", линии);
        р[ключ.isEmpty() ? 0 : 1] = рисунок(30, 20);
    }
    const QImage& без = р[0].изображение;
    const QImage& с = р[1].изображение;
    ASSERT_FALSE(с.isNull());
    ASSERT_EQ(без.size(), с.size());
    if (!screenshotFolder().isEmpty())
        с.save(screenshotFolder() + QStringLiteral("/printed-caption-on-lengths.png"));
    const QString сказано = р[1].замечания.join("\n");
    EXPECT_TRUE(сказано.contains("подписи контуров «:ЗУ2» легли на другие подписи и не читаются; выберите масштаб крупнее."))
        << сказано.toStdString();
    EXPECT_TRUE(сказано.contains("подписи длин «1,00» закрыты другими подписями и не читаются; выберите масштаб крупнее."))
        << сказано.toStdString();
    EXPECT_FALSE(сказано.contains("поверх")) << сказано.toStdString();
    EXPECT_TRUE(р[0].замечания.isEmpty()) << "the figures alone read apart: " << р[0].замечания.join("\n").toStdString();
    // The caption prints in the figures' green (the last figure's colour): its letters are the
    // green ink the empty caption's picture lacks.
    const auto зеленый = [](QRgb c) { return qGreen(c) > 100 && qRed(c) < 100 && qBlue(c) < 100; };
    QRect подпись;
    for (int y = 0; y < с.height(); ++y)
        for (int x = 0; x < с.width(); ++x)
            if (зеленый(с.pixel(x, y)) && !зеленый(без.pixel(x, y)))
                подпись |= QRect(x, y, 1, 1);
    ASSERT_FALSE(подпись.isEmpty()) << "the caption printed";
    int фигур = 0;
    for (int y = подпись.top(); y <= подпись.bottom(); ++y)
        for (int x = подпись.left(); x <= подпись.right(); ++x)
            фигур += зеленый(без.pixel(x, y));
    EXPECT_GT(фигур, 0) << "the caption lies on a figure";
}

// Drawings whose captions have no room where they usually stand (a mosaic of small plots, a row of
// ten narrow plots, a strip crossed by lines, a plot under a pile of names, a plot crossed by a
// length figure) printed at 1:500 in a frame a little larger than each drawing's box, in DejaVu
// Sans: every
// caption read off the picture (beside the picture with the keys empty) stands inside its own plot,
// or outside every plot with a leader from inside its own that runs over no other; the remark says
// those beside and nothing of captions over the neighbours or not read.
TEST_F(CaptionPictures, CaptionsWithNoRoomNearbyStandInsideOrBesideWithALeaderAcrossNoOtherPlot) {
    if (const QString почему = captions_read::шрифтыDejaVu(); !почему.isEmpty())
        GTEST_SKIP() << почему.toStdString();
    задать("ЧУМасштаб", "500");
    struct Случай {
        const char* имя;
        caption_room_plots::Чертеж ч;
        QStringList рядом;  // beside with a leader
        double поле = 5;    // metres between the drawing's box and the frame, each side
    };
    const std::vector<Случай> случаи{
        {"mosaic", caption_room_plots::мозаика(), {":ЗУ97", ":ЗУ99", ":ЗУ98", ":ЗУ96"}},
        {"row", caption_room_plots::рядУзких(), {":ЗУ21", ":ЗУ22", ":ЗУ23", ":ЗУ24", ":ЗУ25", ":ЗУ26", ":ЗУ27", ":ЗУ28", ":ЗУ29", ":ЗУ30"}},
        {"strip", caption_room_plots::полоса(), {}},
        {"corner-under-a-pile", caption_room_plots::уголПодКучей(), {":ЗУ1"}},
        {"length-figure", caption_room_plots::подписьНаДлине(), {":ЗУ4", ":ЗУ8", ":ЗУ9"}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.имя);
        // At 1:500 a metre is two millimetres of paper.
        const QRectF земля = caption_room_plots::земля(с.ч).adjusted(-с.поле, -с.поле, с.поле, с.поле);
        Рисунок р[2];
        for (const bool сПодписями : {true, false}) {
            const caption_room_plots::Чертеж ч = сПодписями ? с.ч : caption_room_plots::безПодписей(с.ч);
            строки("ЧУТочки", ч.точки);
            строки("ЧУЛинии", ч.линии);
            // «Условные обозначения» take the frame's bottom.
            р[сПодписями ? 0 : 1] = рисунок(земля.width() * 2, земля.height() * 2 + 40);
        }
        ASSERT_FALSE(р[0].изображение.isNull());
        EXPECT_TRUE(р[0].ошибки.isEmpty()) << р[0].ошибки.join("\n").toStdString();
        if (!screenshotFolder().isEmpty())
            р[0].изображение.save(screenshotFolder() + QStringLiteral("/printed-caption-room-%1.png").arg(с.имя));
        const QImage& картинка = р[0].изображение;
        const double мм = картинка.dotsPerMeterX() / 1000.0;
        const std::optional<captions_on_picture::Наземь> наземь =
            captions_on_picture::поКрасным(картинка, картинка.rect(), captions_on_picture::земляКонтуров(с.ч.контуры));
        ASSERT_TRUE(наземь) << "the sides printed";
        // The captions print black, or in the length figure's green where the drawing shows one.
        const bool зеленые = std::any_of(с.ч.линии.begin(), с.ч.линии.end(), [](const QStringList& л) { return л[4] == "1"; });
        const auto свой = [зеленые](QRgb c) {
            return зеленые ? qGreen(c) > 100 && qRed(c) < 100 && qBlue(c) < 100 : captions_on_picture::черный(c);
        };
        const std::vector<captions_read::Прочитано> прочитано = captions_read::прочитать(
            картинка, р[1].изображение, с.ч.контуры, свой, [&](QPointF p) { return (*наземь)(p); },
            static_cast<int>(4 * мм), static_cast<int>(0.7 * мм), static_cast<int>(2 * мм), static_cast<int>(0.4 * мм),
            static_cast<int>(мм), 0.3);
        QStringList рядом;
        for (const captions_read::Прочитано& п : прочитано) {
            EXPECT_TRUE(п.ошибки.isEmpty()) << п.ключ.toStdString() << ": " << п.ошибки.join("; ").toStdString();
            if (п.выноска)
                рядом << п.ключ;
        }
        EXPECT_EQ(рядом, с.рядом);
        const QString сказано = р[0].замечания.join("\n");
        if (с.рядом.isEmpty()) {
            EXPECT_FALSE(сказано.contains("подписи контуров")) << сказано.toStdString();
        } else {
            EXPECT_TRUE(сказано.contains(QStringLiteral("подписи контуров «%1» не поместились внутри своих контуров и стоят "
                                                        "рядом с ними")
                                             .arg(с.рядом.join("», «"))))
                << сказано.toStdString();
        }
        EXPECT_FALSE(сказано.contains("в соседних контурах")) << сказано.toStdString();
        EXPECT_FALSE(сказано.contains("не читаются")) << сказано.toStdString();
    }
}

// A 3 m square in the middle of a block of plots holding their own captions, printed at 1:500: the
// square's caption, with no place free anywhere a leader reaches across one other plot at most,
// is read off the picture over its own square (and its neighbours), and the remark says it is
// printed over the neighbouring plots, not over their lines.
TEST_F(CaptionPictures, ACaptionWithNoPlaceAnywhereIsSaidToLieOverTheNeighbours) {
    if (const QString почему = captions_read::шрифтыDejaVu(); !почему.isEmpty())
        GTEST_SKIP() << почему.toStdString();
    задать("ЧУМасштаб", "500");
    const caption_room_plots::Чертеж ч = caption_room_plots::окруженный();
    const QRectF земля = caption_room_plots::земля(ч).adjusted(-5, -5, 5, 5);
    Рисунок р[2];
    for (const bool сПодписями : {true, false}) {
        строки("ЧУТочки", (сПодписями ? ч : caption_room_plots::безПодписей(ч)).точки);
        р[сПодписями ? 0 : 1] = рисунок(земля.width() * 2, земля.height() * 2 + 40);
    }
    ASSERT_FALSE(р[0].изображение.isNull());
    EXPECT_TRUE(р[0].ошибки.isEmpty()) << р[0].ошибки.join("\n").toStdString();
    if (!screenshotFolder().isEmpty())
        р[0].изображение.save(screenshotFolder() + QStringLiteral("/printed-caption-over-neighbours.png"));
    const QString сказано = р[0].замечания.join("\n");
    EXPECT_EQ(сказано, "Чертеж в масштабе 1:500: подписи контуров «:ЗУ99» не поместились ни в своих контурах, ни рядом с "
                       "ними и напечатаны в соседних контурах; выберите масштаб крупнее.");
    // The caption's letters: the black ink the picture without captions lacks, the word that
    // spans the square's middle.
    const QImage& картинка = р[0].изображение;
    const double мм = картинка.dotsPerMeterX() / 1000.0;
    const std::optional<captions_on_picture::Наземь> наземь =
        captions_on_picture::поКрасным(картинка, картинка.rect(), captions_on_picture::земляКонтуров(ч.контуры));
    ASSERT_TRUE(наземь);
    const std::vector<QRect> слова = captions_on_picture::слова(
        картинка, картинка.rect(), static_cast<int>(0.7 * мм), static_cast<int>(4 * мм), [&](int x, int y) {
            return captions_on_picture::черный(картинка.pixel(x, y)) &&
                   texts_on_picture::разные(картинка.pixel(x, y), р[1].изображение.pixel(x, y), 60);
        });
    EXPECT_TRUE(std::any_of(слова.begin(), слова.end(), [&](const QRect& слово) {
        return (*наземь)(слово).contains(QPointF(13.5, 13.5)) && (*наземь)(слово).width() > 2;
    })) << "the caption over its square";
}

// The layouts printed through Writer at 1:500, the drawing read off the page at 200 dpi: the
// captions lie inside their own contours, the low roof's beside it, said in the print's remark;
// the others say nothing. (The three routes put the same picture on paper: one is read.)
TEST_F(PrintedPages, CaptionsPrintInsideTheirOwnContours) {
    using namespace printed_captions_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "500");
    for (const Случай& с : случаи()) {
        SCOPED_TRACE(с.имя);
        строки("ЧУТочки", строкиКонтуров(с.контуры));
        const ИтогПечати итог = напечататьЗаново(ОфисПечати::Writer);
        ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join("\n").toStdString();
        // The page at 50 dpi finds the drawing's red sides; the drawing and 15 mm around it are read
        // at 200 dpi.
        const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
        constexpr int kГрубо = 50;
        const QImage страница = rendered_pdf::pages(pdf, kГрубо).value(0);
        ASSERT_FALSE(страница.isNull());
        // A thin side is pale at this resolution: any reddish pixel; the largest piece of them,
        // not the legend's sample.
        const std::vector<QRect> куски =
            captions_on_picture::слова(страница, страница.rect(), 0, страница.width(), [&страница](int x, int y) {
                const QRgb c = страница.pixel(x, y);
                return qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40;
            });
        ASSERT_FALSE(куски.empty()) << "the drawing printed";
        const QRect красные = *std::max_element(куски.begin(), куски.end(), [](const QRect& a, const QRect& b) {
            return a.width() * a.height() < b.width() * b.height();
        });
        const double поле = 15 / 25.4 * 72;
        const QRectF где = QRectF(QPointF(красные.left(), красные.top()) * 72.0 / kГрубо,
                                  QPointF(красные.right() + 1, красные.bottom() + 1) * 72.0 / kГрубо)
                               .adjusted(-поле, -поле, поле, поле);
        const QImage чертеж = rendered_pdf::region(pdf, 0, printed_pages_test::kDpi, где);
        ASSERT_FALSE(чертеж.isNull());
        if (!screenshotFolder().isEmpty())
            чертеж.save(screenshotFolder() + QStringLiteral("/printed-captions-page-%1.png").arg(с.имя));
        проверитьПодписи(чертеж, printed_pages_test::kDpi / 25.4, с);
        const QString сказано = итог.замечания.join("\n");
        EXPECT_EQ(сказано.contains(сказаноРядом()), с.рядом) << сказано.toStdString();
        if (!с.рядом) {
            EXPECT_TRUE(итог.замечания.isEmpty()) << сказано.toStdString();
        }
    }
}
