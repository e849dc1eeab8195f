#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>
#include <QTest>

#include <memory>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/LabelsAmongSymbols.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "ViewerOnScreen.h"

namespace {

// The drawing of the rows, with two white dots far to the west and east: the viewer then shows
// some 130 m across, and the squares a metre apart touch on the screen.
МассивТочек точкиИз(const QList<QStringList>& строки) {
    МассивТочек точки;
    for (const QStringList& с : строки) {
        ТочкаЧертежа т;
        т.КлючКонтура = с[0];
        т.Обозначение = с[1];
        т.X = с[2].toDouble();
        т.Y = с[3].toDouble();
        т.ТипТочки = с[4];
        т.ЦветТочки = с[5];
        т.ТипЛинии = с[6];
        т.ЦветЛинии = с[7];
        точки.push_back(т);
    }
    for (double восток : {1955.0, 2085.0}) {
        ТочкаЧертежа т;
        т.X = 1012;
        т.Y = восток;
        т.ТипТочки = "нет";
        т.ЦветТочки = "16777215";
        т.ТипЛинии = "нет";
        т.ЦветЛинии = "черный";
        точки.push_back(т);
    }
    return точки;
}

// The viewer's picture of the drawing, opened as the view command opens it, labels on.
QImage картинка(bool безЗнаков) {
    НаборТочек модель;
    модель.ТочкиЧертежа = точкиИз(labels_among_symbols::строки(безЗнаков));
    std::unique_ptr<DrawingViewerWindow> окно;
    if (!открытьПросмотрНаЭкране(окно, открытиеЧертежа(модель), QSize(900, 600)))
        return {};
    EXPECT_TRUE(окно->button("keyABC")->isChecked());
    if (!screenshotFolder().isEmpty())
        окно->grab().save(screenshotFolder() + QStringLiteral("/viewer-labels-over-symbols-%1.png").arg(безЗнаков));
    return окно->picture()->image();
}

}  // namespace

// Names «н1», «н2» and captions «:ЗУ1», «:ЗУ2» with every place on filled squares: the viewer
// draws them over the squares, each letter whole, as much red and black ink as where no square
// lies under them.
TEST(ViewerLabelsOverSymbols, NamesAndCaptionsAmongFilledSymbolsShowWhole) {
    using namespace labels_among_symbols;
    TemporarySettings settings;
    ScriptedPrompter prompter;
    const QImage среди = картинка(false);
    const QImage одни = картинка(true);
    ASSERT_FALSE(среди.isNull());
    ASSERT_EQ(среди.size(), одни.size());
    ASSERT_GT(пикселей(среди, синие), среди.width() * среди.height() / 50) << "the squares touch";
    const qint64 красныхОдни = пикселей(одни, красные), черныхОдни = пикселей(одни, черные);
    ASSERT_GT(красныхОдни, 40) << "the names are drawn";
    ASSERT_GT(черныхОдни, 40) << "the captions are drawn";
    EXPECT_GE(пикселей(среди, красные), красныхОдни * 9 / 10) << "the names' letters among the squares";
    EXPECT_GE(пикселей(среди, черные), черныхОдни * 9 / 10) << "the captions' letters among the squares";
}
