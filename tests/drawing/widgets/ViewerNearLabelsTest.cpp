#include <gtest/gtest.h>

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QAction>
#include <QLabel>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/LabelInk.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/WidgetDriving.h"
#include "ViewerOnScreen.h"

namespace {

// The distances between the points of a chain, on paper at 1:500, in millimetres.
constexpr std::array<double, 5> kРасстояния{0.3, 0.6, 0.8, 1.5, 3};
const std::array<QString, 3> kЦвета{"красный", "зеленый", "голубой"};
const std::array<std::function<bool(QRgb)>, 3> kЧернила{&label_ink::красные, &label_ink::зеленые, &label_ink::голубые};
// Chains 40 m apart across and down.
constexpr double kШаг = 40;

// The first point of chain i: a column per distance, across in the upper row, down in the lower.
QPointF началоЦепиПросмотра(int i) { return {2000 + (i % 5) * kШаг, 1000 - (i / 5) * kШаг}; }

// Chains of three points (red, green, blue) 0.3 .. 3 mm apart at 1:500, across and down, no
// lines and no symbols but the dot.
МассивТочек цепиПросмотра() {
    МассивТочек точки;
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 3; ++k) {
            const double шаг = k * kРасстояния[static_cast<size_t>(i % 5)] * 0.5;
            ТочкаЧертежа т;
            т.X = началоЦепиПросмотра(i).y() - (i >= 5 ? шаг : 0);
            т.Y = началоЦепиПросмотра(i).x() + (i >= 5 ? 0 : шаг);
            т.Обозначение = k == 1 ? QString::number(i * 3 + k + 1) : QStringLiteral("н%1").arg(i * 3 + k + 1);
            т.КлючКонтура = ":ЗУ1";
            т.ТипТочки = "нет";
            т.ЦветТочки = kЦвета[static_cast<size_t>(k)];
            т.ТипЛинии = "нет";
            т.ЦветЛинии = "черный";
            точки.push_back(т);
        }
    return точки;
}

}  // namespace

// The viewer places the names of near points on its picture as the print does on paper, at the
// scale it shows: at the fitted view and zoomed in with "+", with the printed scale 1:500 and
// without one, no label's ink meets another's, and the first name of each chain is drawn.
TEST(ViewerNearLabels, NearPointNamesNeverDrawOverEachOther) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    for (double знаменатель : {500.0, 0.0}) {
        SCOPED_TRACE(знаменатель);
        НаборТочек модель;
        модель.ТочкиЧертежа = цепиПросмотра();
        ОткрытиеПросмотра открытие;
        открытие.знаменательПечати = знаменатель;
        открытие.модель = &модель;
        открытие.раздел = РазделЧертежУчастков;
        открытие.подписьВкладки = "Чертеж";
        std::unique_ptr<DrawingViewerWindow> окно;
        ASSERT_TRUE(открытьПросмотрНаЭкране(окно, открытие, QSize(900, 600)));
        ASSERT_TRUE(окно->button("keyABC")->isChecked());
        for (int нажатий : {0, 2}) {
            SCOPED_TRACE(QStringLiteral("«+» pressed %1 times").arg(нажатий).toStdString());
            for (int i = 0; i < нажатий; ++i)
                QTest::keyClicks(окно->picture(), "+");
            const QImage image = окно->picture()->image();
            ASSERT_FALSE(image.isNull());
            if (!screenshotFolder().isEmpty()) {
                image.save(screenshotFolder() + QStringLiteral("/viewer-near-%1-%2.png").arg(знаменатель).arg(нажатий));
                окно->grab().save(screenshotFolder() +
                                  QStringLiteral("/viewer-near-window-%1-%2.png").arg(знаменатель).arg(нажатий));
            }
            // Each chain shown in its own part of the picture: the square of a chain's spacing
            // around it, as far as the picture goes.
            const QPointF шаг = окно->наКартинке(началоЦепиПросмотра(1)) - окно->наКартинке(началоЦепиПросмотра(0));
            const int половина = static_cast<int>(std::abs(шаг.x()) / 2);
            int проверено = 0;
            for (int i = 0; i < 10; ++i) {
                SCOPED_TRACE(i);
                const QPoint центр = окно->наКартинке(началоЦепиПросмотра(i)).toPoint();
                if (!image.rect().contains(центр))
                    continue;
                const QRect часть =
                    QRect(центр.x() - половина, центр.y() - половина, 2 * половина, 2 * половина) & image.rect();
                ++проверено;
                const QImage кусок = image.copy(часть);
                std::array<QRect, 3> подписи;
                for (size_t k = 0; k < 3; ++k)
                    подписи[k] = label_ink::подписьЦвета(кусок, kЧернила[k], 3);
                EXPECT_FALSE(подписи[0].isEmpty()) << "the first name of a chain is drawn";
                for (size_t a = 0; a < 3; ++a)
                    for (size_t b = a + 1; b < 3; ++b)
                        EXPECT_TRUE(подписи[a].intersected(подписи[b]).isEmpty()) << a << " over " << b;
            }
            EXPECT_GE(проверено, нажатий == 0 ? 10 : 1);
        }
    }
}

// A pan draws the labels placed for the scale shown where they were beside their points, without
// placing them again; a zoom places them anew for its scale, and a pan back at the first scale
// finds those it placed there.
TEST(ViewerNearLabels, APanKeepsTheLabelsPlacedForTheScale) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    НаборТочек модель;
    модель.ТочкиЧертежа = цепиПросмотра();
    std::unique_ptr<DrawingViewerWindow> окно;
    ASSERT_TRUE(открытьПросмотрНаЭкране(окно, открытиеЧертежа(модель), QSize(900, 600)));
    QTest::keyClicks(окно->picture(), "++");
    const int расставлено = окно->расстановокПодписей();
    ASSERT_GE(расставлено, 1);
    // The red label of the first chain that shows, from its point.
    const auto подписьОтТочки = [&](int& цепь) {
        const QImage image = окно->picture()->image();
        const QPointF шаг = окно->наКартинке(началоЦепиПросмотра(1)) - окно->наКартинке(началоЦепиПросмотра(0));
        const int половина = static_cast<int>(std::abs(шаг.x()) / 2);
        for (цепь = 0; цепь < 10; ++цепь) {
            const QPoint центр = окно->наКартинке(началоЦепиПросмотра(цепь)).toPoint();
            const QRect часть =
                QRect(центр.x() - половина, центр.y() - половина, 2 * половина, 2 * половина) & image.rect();
            if (!image.rect().contains(центр) || часть.isEmpty())
                continue;
            const QRect подпись = label_ink::подписьЦвета(image.copy(часть), kЧернила[0], 3);
            if (!подпись.isEmpty())
                return подпись.translated(часть.topLeft() - центр);
        }
        return QRect();
    };
    int цепь = 0, послеЦепь = 0;
    const QRect до = подписьОтТочки(цепь);
    ASSERT_FALSE(до.isEmpty());
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(окно->picture(), Qt::Key_Right);
    QTest::keyClick(окно->picture(), Qt::Key_Down);
    EXPECT_EQ(окно->расстановокПодписей(), расставлено) << "a pan places no label";
    const QRect после = подписьОтТочки(послеЦепь);
    ASSERT_FALSE(после.isEmpty());
    if (послеЦепь == цепь) {
        EXPECT_LE(std::abs(после.left() - до.left()), 1);
        EXPECT_LE(std::abs(после.top() - до.top()), 1);
        EXPECT_EQ(после.size(), до.size());
    }
    QTest::keyClicks(окно->picture(), "+");
    EXPECT_EQ(окно->расстановокПодписей(), расставлено + 1) << "a zoom places the labels for its scale";
    QTest::keyClicks(окно->picture(), "-");
    QTest::keyClick(окно->picture(), Qt::Key_Left);
    EXPECT_EQ(окно->расстановокПодписей(), расставлено + 1) << "the scale before is found kept";
}

namespace {

// Plots of ten named points on an ellipse 30 by 50 m, packed in rows 60 and 40 m apart: at the
// fitted view their labels find no room and lie one on another; zoomed in they all read.
МассивТочек тесныеКонтуры(int контуров) {
    МассивТочек точки;
    for (int k = 0; k < контуров; ++k)
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * 3.14159265358979 * i / 10;
            ТочкаЧертежа т;
            т.X = 1000 + (k / 8) * 60.0 + 15 * std::cos(a);
            т.Y = 2000 + (k % 8) * 40.0 + 25 * std::sin(a);
            т.КлючКонтура = QStringLiteral(":ЗУ%1").arg(k + 1);
            т.Обозначение = QStringLiteral("н%1").arg(k * 10 + i + 1);
            т.ТипТочки = "окружн.";
            т.ЦветТочки = "черный";
            т.ТипЛинии = "сплошная";
            т.ЦветЛинии = "красный";
            точки.push_back(т);
        }
    return точки;
}

// The texts the viewer's view shows lying one on another (the points' labels, then the captions
// and length figures), placed here as the window places them.
QStringList нечитаемыеЗдесь(DrawingViewerWindow& окно) {
    QImage image(окно.picture()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    МассивТочек точки = окно.просмотрщик().модель().ТочкиЧертежа;
    СостояниеВида вид = окно.вид();
    DrawingCanvas canvas(image);
    canvas.setFont(окно.picture()->font());
    ПамятьРасстановки память;
    НарисоватьЧертеж(canvas, точки, окно.просмотрщик().модель().ЛинииЧертежа, РастрРаздела{}, QImage(), вид, false,
                     &память);
    if (!память.последняя())
        return {};
    const РасстановкаПодписейТочек& р = *память.последняя();
    return р.поверх + р.контурыНеЧитаются + р.длиныНеЧитаются;
}

}  // namespace

// The labels that lie one on another and cannot be read at the scale shown are counted in the status
// line after «Готово.» and named after the count, the first three there and all of them in its
// tooltip, and they go as the
// engineer zooms in until every label reads; the labels button released, nothing is said of them.
TEST(ViewerNearLabels, LabelsLyingOneOnAnotherAreNamedInTheStatusLine) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    НаборТочек модель;
    модель.ТочкиЧертежа = тесныеКонтуры(48);
    std::unique_ptr<DrawingViewerWindow> окно;
    ASSERT_TRUE(открытьПросмотрНаЭкране(окно, открытиеЧертежа(модель), QSize(900, 600)));
    Снимок(окно.get(), "viewer-labels-illegible");

    QStringList здесь = нечитаемыеЗдесь(*окно);
    здесь.removeDuplicates();
    ASSERT_GT(здесь.size(), 3) << "the fitted view crowds the labels";
    // The count first, the names after it.
    const QString состояние = окно->panel(3)->text();
    EXPECT_TRUE(состояние.startsWith("Готово. " + QString::number(здесь.size()) + " подпис")) << состояние.toStdString();
    EXPECT_TRUE(состояние.contains(" легли одна на другую и не читаются в этом масштабе — увеличьте чертеж. Не читаются: «" +
                                   здесь.mid(0, 3).join("», «") + "» и еще " + QString::number(здесь.size() - 3) + "."))
        << состояние.toStdString();
    const QString подсказка = окно->panel(3)->toolTip();
    EXPECT_TRUE(подсказка.startsWith("Не читаются подписи:\n«")) << подсказка.toStdString();
    for (const QString& имя : здесь.mid(0, 300))
        EXPECT_TRUE(подсказка.contains("«" + имя + "»")) << имя.toStdString();

    // Released, the labels are not drawn, and nothing is said of them.
    окно->button("keyABC")->trigger();
    ASSERT_FALSE(окно->button("keyABC")->isChecked());
    EXPECT_EQ(окно->panel(3)->text(), "Готово.");
    EXPECT_EQ(окно->panel(3)->toolTip(), "");
    окно->button("keyABC")->trigger();
    EXPECT_EQ(окно->panel(3)->text(), состояние);

    int нажатий = 0;
    while (окно->panel(3)->text() != "Готово." && нажатий < 8) {
        QTest::keyClicks(окно->picture(), "+");
        ++нажатий;
        const QStringList теперь = нечитаемыеЗдесь(*окно);
        if (!теперь.isEmpty()) {
            EXPECT_TRUE(окно->panel(3)->text().contains("«" + теперь.first() + "»"));
        }
    }
    EXPECT_EQ(окно->panel(3)->text(), "Готово.") << "after «+» pressed " << нажатий << " times";
    EXPECT_TRUE(нечитаемыеЗдесь(*окно).isEmpty());
    EXPECT_GE(нажатий, 1);
}
