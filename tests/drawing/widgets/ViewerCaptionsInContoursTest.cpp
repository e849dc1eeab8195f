#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/CaptionsOnPicture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "ViewerOnScreen.h"

namespace viewer_captions_in_contours_test {

namespace {

using captions_on_picture::Контур;
using captions_on_picture::черный;

// The model of the contours' points: red dots and sides, no names.
НаборТочек модельКонтуров(const std::vector<Контур>& контуры) {
    НаборТочек модель;
    модель.ТочкиЧертежа = captions_on_picture::точкиКонтуров(контуры);
    return модель;
}

// A short designation and a long cadastral number: told apart on the picture by their widths.
const QString kКороткий = QStringLiteral(":ЗУ1");
const QString kДлинный = QStringLiteral("50:21:0090212:15");

}  // namespace

}  // namespace viewer_captions_in_contours_test

// Two plots of one square cut along its diagonal, a roof over a house sharing its side, and a roof
// too low for its caption, opened in the viewer with the labels on: the captions' letters read
// back from the picture and taken to the ground each lie inside their own contour and in no other;
// the low roof's caption stands beside both with a leader from inside the roof, and the status
// line says so.
TEST(ViewerCaptionsInContours, EachCaptionReadsInsideItsOwnContour) {
    using namespace viewer_captions_in_contours_test;
    TemporarySettings settings;
    ScriptedPrompter prompter;
    const Контур дом{kКороткий, {{2000, 1000}, {2060, 1000}, {2060, 1030}, {2000, 1030}}};
    struct Случай {
        const char* имя;
        std::vector<Контур> контуры;  // the short caption's first
        bool рядом;                   // the long caption beside its contour
    };
    const std::vector<Случай> случаи{
        {"triangles", {{kКороткий, {{2000, 1000}, {2040, 1000}, {2000, 1040}}}, {kДлинный, {{2040, 1000}, {2040, 1040}, {2000, 1040}}}}, false},
        {"roof", {дом, {kДлинный, {{2000, 1030}, {2060, 1030}, {2030, 1045}}}}, false},
        {"low-roof", {дом, {kДлинный, {{2000, 1030}, {2060, 1030}, {2030, 1030.5}}}}, true},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.имя);
        НаборТочек модель = модельКонтуров(с.контуры);
        std::unique_ptr<DrawingViewerWindow> окно;
        ASSERT_TRUE(открытьПросмотрНаЭкране(окно, открытиеЧертежа(модель), QSize(900, 600)));
        ASSERT_TRUE(окно->button("keyABC")->isChecked());
        const QImage картинка = окно->picture()->image();
        if (!screenshotFolder().isEmpty()) {
            картинка.save(screenshotFolder() + QStringLiteral("/viewer-captions-%1.png").arg(с.имя));
            окно->grab().save(screenshotFolder() + QStringLiteral("/viewer-captions-window-%1.png").arg(с.имя));
        }
        // Letters at most 30 pixels across or down, a word's letters less than 4 pixels apart.
        std::vector<QRect> слова = captions_on_picture::слова(
            картинка, картинка.rect(), 4, 30, [&картинка](int x, int y) { return черный(картинка.pixel(x, y)); });
        // A short leader is no word: a stroke a pixel or two wide.
        std::erase_if(слова, [](const QRect& с) { return с.width() < 4; });
        ASSERT_EQ(слова.size(), 2u) << "two captions";
        const QRect короткое = слова[0].width() < слова[1].width() ? слова[0] : слова[1];
        const QRect длинное = слова[0].width() < слова[1].width() ? слова[1] : слова[0];
        const auto наЗемле = [&окно](const QRect& р) {
            return QRectF(окно->наЗемле(р.topLeft()), окно->наЗемле(QPointF(р.right() + 1, р.bottom() + 1))).normalized();
        };
        const QRectF первая = наЗемле(короткое), вторая = наЗемле(длинное);
        EXPECT_TRUE(captions_on_picture::рамкаВнутри(с.контуры[0].углы, первая)) << kКороткий.toStdString();
        EXPECT_FALSE(captions_on_picture::заходит(с.контуры[1].углы, первая)) << kКороткий.toStdString();
        EXPECT_FALSE(captions_on_picture::заходит(с.контуры[0].углы, вторая)) << kДлинный.toStdString();
        EXPECT_EQ(captions_on_picture::рамкаВнутри(с.контуры[1].углы, вторая), !с.рядом) << kДлинный.toStdString();
        const QString состояние = окно->panel(3)->text();
        EXPECT_EQ(состояние == "Готово. 1 подпись контура не поместилась внутри своего контура и стоит рядом, с выноской — "
                               "увеличьте чертеж. С выноской: «" + kДлинный + "».",
                  с.рядом)
            << состояние.toStdString();
        if (с.рядом) {
            // The leader: black ink inside the low roof, where no caption stands.
            bool выноска = false;
            for (int y = 0; y < картинка.height() && !выноска; ++y)
                for (int x = 0; x < картинка.width() && !выноска; ++x)
                    выноска = черный(картинка.pixel(x, y)) && !длинное.contains(x, y) &&
                              captions_on_picture::внутри(с.контуры[1].углы, окно->наЗемле(QPointF(x + 0.5, y + 0.5)));
            EXPECT_TRUE(выноска) << "a leader from inside the roof";
        } else {
            EXPECT_EQ(состояние, "Готово.");
        }
    }
}

// Two lines with their lengths shown, «20,00» and «20,50», in a plot 400 m across opened in the
// viewer at its fitted scale: 3 m apart on the ground their figures lie one on the other and the
// status line names both as not read, the tooltip too; 100 m apart both read and it says
// «Готово.».
TEST(ViewerCaptionsInContours, LengthFiguresLyingOnEachOtherAreNamedInTheStatusLine) {
    using namespace viewer_captions_in_contours_test;
    TemporarySettings settings;
    ScriptedPrompter prompter;
    for (const double врозь : {3.0, 100.0}) {
        SCOPED_TRACE(врозь);
        НаборТочек модель = модельКонтуров({{kКороткий, {{2000, 1000}, {2400, 1000}, {2400, 1400}, {2000, 1400}}}});
        for (const double длина : {20.0, 20.5}) {
            ЛинияЧертежа линия;
            линия.X1 = линия.X2 = 1100 + (длина > 20 ? врозь : 0);
            линия.Y1 = 2050;
            линия.Y2 = 2050 + длина;
            линия.ТипЛинии = "сплошная";
            линия.ЦветЛинии = "синий";
            линия.ПоказыватьДлину = true;
            линия.Длина = длина;
            модель.ЛинииЧертежа.push_back(линия);
        }
        std::unique_ptr<DrawingViewerWindow> окно;
        ASSERT_TRUE(открытьПросмотрНаЭкране(окно, открытиеЧертежа(модель), QSize(900, 600)));
        ASSERT_TRUE(окно->button("keyABC")->isChecked());
        if (!screenshotFolder().isEmpty())
            окно->grab().save(screenshotFolder() + QStringLiteral("/viewer-lengths-%1.png").arg(врозь));
        const QString состояние = окно->panel(3)->text();
        if (врозь < 10) {
            EXPECT_EQ(состояние, "Готово. 2 подписи легли одна на другую и не читаются в этом масштабе — увеличьте чертеж. "
                                 "Не читаются: «20,00», «20,50».");
            EXPECT_TRUE(окно->panel(3)->toolTip().contains("«20,50»")) << окно->panel(3)->toolTip().toStdString();
        } else {
            EXPECT_EQ(состояние, "Готово.");
        }
    }
}
