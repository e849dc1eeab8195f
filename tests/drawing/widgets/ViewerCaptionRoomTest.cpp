#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/CaptionRoomPlots.h"
#include "support/CaptionsOnPicture.h"
#include "support/CaptionsRead.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/TextsApartPlots.h"
#include "ViewerOnScreen.h"

namespace viewer_caption_room_test {

namespace {

// The model of a drawing's rows, as the view command builds it.
НаборТочек модель(const caption_room_plots::Чертеж& ч) {
    texts_apart_plots::Чертеж строки;
    строки.точки = ч.точки;
    строки.линии = ч.линии;
    НаборТочек м;
    м.ТочкиЧертежа = texts_apart_plots::точкиЧертежа(строки);
    м.ЛинииЧертежа = texts_apart_plots::линииЧертежа(строки);
    return м;
}

// The window's size that fits the drawing's box at about 0.12 m a pixel (the scale of the paper
// at 1:500 for the labels' 8 points on the screen), with room for the toolbar, the status line and
// the scroll bars.
QSize размерОкна(const caption_room_plots::Чертеж& ч) {
    const QRectF земля = caption_room_plots::земля(ч);
    return {static_cast<int>(std::ceil(земля.width() * 1.1 / 0.12)) + 30,
            static_cast<int>(std::ceil(земля.height() * 1.1 / 0.12)) + 120};
}

}  // namespace

}  // namespace viewer_caption_room_test

// The viewer opened over drawings read off its picture: DejaVu Sans 8 points for its labels (the
// test's own font set-up; skipped, saying why, without those faces), settings of its own.
class ViewerCaptionRoom : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString почему = captions_read::шрифтыDejaVu(); !почему.isEmpty())
            GTEST_SKIP() << почему.toStdString();
        m_шрифт.emplace(8);
    }
    std::optional<captions_read::ШрифтDejaVu> m_шрифт;
    TemporarySettings m_settings;
    ScriptedPrompter m_prompter;
};

// The drawings whose captions have no room where they usually stand (a mosaic of small plots, a
// row of ten narrow plots, a strip crossed by lines, a plot under a pile of names, a plot crossed
// by a length figure) opened in the viewer with the labels on, in DejaVu Sans 8 points: every
// caption read off the picture (beside the picture of the drawing with its keys empty) stands
// inside its own plot, or outside every plot with a leader from inside its own that runs over no
// other; the status line counts those beside first and names them after, the tooltip names them
// all, and nothing is said to lie over the neighbours or not to read.
TEST_F(ViewerCaptionRoom, CaptionsWithNoRoomNearbyStandInsideOrBesideWithALeaderAcrossNoOtherPlot) {
    using namespace viewer_caption_room_test;
    struct Случай {
        const char* имя;
        caption_room_plots::Чертеж ч;
        QStringList рядом;  // beside with a leader, at least these
    };
    const std::vector<Случай> случаи{
        {"mosaic", caption_room_plots::мозаика(), {":ЗУ99"}},
        {"row", caption_room_plots::рядУзких(), {":ЗУ25", ":ЗУ26"}},
        {"strip", caption_room_plots::полоса(), {}},
        {"corner-under-a-pile", caption_room_plots::уголПодКучей(), {}},
        {"length-figure", caption_room_plots::подписьНаДлине(), {":ЗУ4"}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.имя);
        НаборТочек м[2] = {модель(с.ч), модель(caption_room_plots::безПодписей(с.ч))};
        std::unique_ptr<DrawingViewerWindow> окно[2];
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(открытьПросмотрНаЭкране(окно[k], открытиеЧертежа(м[k]), размерОкна(с.ч)));
            ASSERT_TRUE(окно[k]->button("keyABC")->isChecked());
        }
        const QImage картинка = окно[0]->picture()->image();
        ASSERT_EQ(картинка.size(), окно[1]->picture()->image().size());
        if (!screenshotFolder().isEmpty())
            окно[0]->grab().save(screenshotFolder() + QStringLiteral("/viewer-caption-room-%1.png").arg(с.имя));
        // The captions print black, or in the length figure's green where the drawing shows one.
        const bool зеленые = std::any_of(с.ч.линии.begin(), с.ч.линии.end(), [](const QStringList& л) { return л[4] == "1"; });
        const auto свой = [зеленые](QRgb c) {
            return зеленые ? qGreen(c) > 100 && qRed(c) < 100 && qBlue(c) < 100 : captions_on_picture::черный(c);
        };
        // Letters no larger than 30 pixels, a word's letters less than 5 apart, a word at least 12
        // wide; a leader a pixel or two thick, followed across 6 pixels.
        const std::vector<captions_read::Прочитано> прочитано = captions_read::прочитать(
            картинка, окно[1]->picture()->image(), с.ч.контуры, свой,
            [&](QPointF p) { return окно[0]->наЗемле(p); }, 30, 5, 12, 2, 6, 0.3);
        QStringList рядом;
        for (const captions_read::Прочитано& п : прочитано) {
            EXPECT_TRUE(п.ошибки.isEmpty()) << п.ключ.toStdString() << ": " << п.ошибки.join("; ").toStdString();
            if (п.выноска)
                рядом << п.ключ;
        }
        for (const QString& ключ : с.рядом)
            EXPECT_TRUE(рядом.contains(ключ)) << ключ.toStdString() << " beside";
        const QString состояние = окно[0]->panel(3)->text(), подсказка = окно[0]->panel(3)->toolTip();
        if (рядом.isEmpty()) {
            EXPECT_EQ(состояние, "Готово.");
        } else {
            EXPECT_TRUE(состояние.startsWith("Готово. " + QString::number(рядом.size()) + " подпис")) << состояние.toStdString();
            EXPECT_TRUE(состояние.contains("рядом, с выноской — увеличьте чертеж. С выноской: «" + рядом.mid(0, 3).join("», «")))
                << состояние.toStdString();
            EXPECT_TRUE(подсказка.contains("Подписи контуров рядом с контурами, с выноской:\n«" + рядом.mid(0, 10).join("», «")))
                << подсказка.toStdString();
        }
        EXPECT_FALSE(состояние.contains("в соседних")) << состояние.toStdString();
        EXPECT_FALSE(состояние.contains("не чита")) << состояние.toStdString();
    }
}

// A 3 m square in the middle of a block of plots holding their own captions, opened in the viewer:
// its caption, with no place free anywhere a leader reaches across one other plot at most, lies
// over its square and its neighbours; the status line counts it first, names it after, and the
// tooltip lists it.
TEST_F(ViewerCaptionRoom, ACaptionWithNoPlaceAnywhereIsSaidToLieOverTheNeighbours) {
    using namespace viewer_caption_room_test;
    const caption_room_plots::Чертеж ч = caption_room_plots::окруженный();
    НаборТочек м = модель(ч);
    std::unique_ptr<DrawingViewerWindow> окно;
    ASSERT_TRUE(открытьПросмотрНаЭкране(окно, открытиеЧертежа(м), размерОкна(ч)));
    if (!screenshotFolder().isEmpty())
        окно->grab().save(screenshotFolder() + QStringLiteral("/viewer-caption-over-neighbours.png"));
    EXPECT_EQ(окно->panel(3)->text(), "Готово. 1 подпись контура не поместилась ни в своем контуре, ни рядом и стоит в "
                                      "соседних контурах — увеличьте чертеж. В соседних контурах: «:ЗУ99».");
    EXPECT_TRUE(окно->panel(3)->toolTip().contains("Подписи контуров в соседних контурах:\n«:ЗУ99»"))
        << окно->panel(3)->toolTip().toStdString();
}

// Two free lines of one length, 20 m, with their lengths shown 3 m apart in a plot 400 m across at
// the fitted view: their figures «20,00» lie one on the other; the status line names «20,00» once,
// and so does the tooltip.
TEST_F(ViewerCaptionRoom, EqualLengthFiguresOfTwoLinesAreNamedOnce) {
    using namespace viewer_caption_room_test;
    caption_room_plots::Чертеж ч;
    ч.контуры = {{":ЗУ1", caption_room_plots::прямоугольник(2000, 1000, 2400, 1400)}};
    ч.точки = caption_room_plots::строкиКонтуров(ч.контуры);
    for (const double север : {1100.0, 1103.0})
        caption_room_plots::линия(ч, {2050, север}, {2070, север}, true, QStringLiteral("синий"));
    НаборТочек м = модель(ч);
    std::unique_ptr<DrawingViewerWindow> окно;
    ASSERT_TRUE(открытьПросмотрНаЭкране(окно, открытиеЧертежа(м), QSize(900, 600)));
    const QString состояние = окно->panel(3)->text(), подсказка = окно->panel(3)->toolTip();
    EXPECT_TRUE(состояние.endsWith("Не читаются: «20,00».")) << состояние.toStdString();
    EXPECT_EQ(подсказка.count("«20,00»"), 1) << подсказка.toStdString();
}
