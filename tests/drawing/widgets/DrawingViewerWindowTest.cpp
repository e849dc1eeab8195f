/*
 * Drives the drawing viewer through real mouse, keyboard, wheel and clipboard events, then reads
 * the outcome from the view state, the widgets, the painted image and the stored settings. The
 * fixture owns the drawing, the raster record and the counter of raster deletions and hands the
 * window pointers or a callback to them, so an edit made in the window shows up directly in the
 * test's own data. Queued answers stand in for the user at prompts, so they must be given before
 * the action that asks. A window has to be reset before the drawing under it is replaced for
 * another opening.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "plan/DrawingStyles.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"
#include "support/Screenshots.h"
#include "ViewerOnScreen.h"

namespace {

// Positions for `окно->combo()`: the point's symbol, the colour, the line type. The colour combo
// serves both kinds of selection, showing the point's colour or the line's.
constexpr int символКомбо = 0, цветКомбо = 1, типКомбо = 2;

// X is the northing and Y the easting, in the order `пиксель` and `щелкнуть` take them. The line
// type and colour stored in a point belong to the segment that starts there, so the style of н2 -
// н3 is found in point 1.
ТочкаЧертежа точкаВида(double x, double y, const QString& обозначение, const QString& контур) {
    ТочкаЧертежа p;
    p.X = x;
    p.Y = y;
    p.Обозначение = обозначение;
    p.КлючКонтура = контур;
    p.ТипТочки = "окружн.";
    p.ЦветТочки = "черный";
    p.ТипЛинии = "сплошная";
    p.ЦветЛинии = "красный";
    return p;
}

// The drawing of a plot: four points of ":ЗУ1" closed back to the first and a free line
// across, in a drawing section.
class DrawingViewerWindowTest : public testing::Test {
protected:
    void SetUp() override {
        модель.ТочкиЧертежа = {точкаВида(0, 0, "н1", ":ЗУ1"), точкаВида(0, 100, "н2", ":ЗУ1"),
                               точкаВида(100, 100, "н3", ":ЗУ1"), точкаВида(100, 0, "н4", ":ЗУ1"),
                               точкаВида(0, 0, "н1", ":ЗУ1")};
        ЛинияЧертежа линия;
        линия.X1 = 20;
        линия.Y1 = 30;
        линия.X2 = 80;
        линия.Y2 = 30;
        линия.ТипЛинии = "пунктирная";
        линия.ЦветЛинии = "голубой";
        модель.ЛинииЧертежа = {линия};
    }

    // Opens the viewer as the view command does, shown and laid out.
    bool открыть(int раздел = РазделЧертежУчастков, double знаменательПечати = 0) {
        // The window works on the fixture's `модель` through a pointer. A `знаменательПечати` of 0
        // stands for no print scale.
        ОткрытиеПросмотра открытие;
        открытие.знаменательПечати = знаменательПечати;
        открытие.модель = &модель;
        открытие.раздел = раздел;
        открытие.подписьВкладки = "Чертеж";
        // With an empty optional the viewer gets a null pointer, which is the case of a section
        // without a raster record. Otherwise it changes the record held in the fixture itself.
        открытие.растр = растр ? &*растр : nullptr;
        открытие.растрУдален = [this] { ++удалений; };
        return открытьПросмотрНаЭкране(окно, открытие, QSize(900, 600));
    }

    // Ground coordinates go in as (north, east), while `наКартинке` wants the horizontal value
    // first, hence the swap: `пиксель(100, 0)` asks for `QPointF(0, 100)`, the corner н4.
    QPoint пиксель(double север, double восток) const {
        return окно->наКартинке(QPointF(восток, север)).toPoint();
    }
    void щелкнуть(double север, double восток) {
        QTest::mouseClick(окно->picture(), Qt::LeftButton, {}, пиксель(север, восток));
    }
    // Pastes a text into a combo's edit field in one change, as the engineer's Ctrl+V.
    void вставить(int combo, const QString& текст) {
        QLineEdit* edit = окно->combo(combo)->lineEdit();
        edit->setFocus();
        // Without the selection the clipboard text would be inserted into what the field already
        // holds instead of replacing it.
        edit->selectAll();
        QApplication::clipboard()->setText(текст);
        QTest::keySequence(edit, QKeySequence::Paste);
    }
    // Chooses an item from a combo's drop-down list with the mouse.
    void выбратьПункт(int combo, int item) {
        QComboBox* c = окно->combo(combo);
        c->showPopup();
        QAbstractItemView* view = c->view();
        // An item below the visible part of the list has a rectangle outside the viewport, and a
        // click there would miss it. The scroll must therefore come before `visualRect`.
        view->scrollTo(view->model()->index(item, 0));
        const QRect rect = view->visualRect(view->model()->index(item, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the window, declared last, goes first. The
    // settings, the prompter, the drawing and the raster it refers to all outlive it.
    TemporarySettings settings;
    ScriptedPrompter prompter;
    НаборТочек модель;
    std::optional<РастрРаздела> растр;
    // Goes up by one each time the viewer calls `растрУдален`.
    int удалений = 0;
    std::unique_ptr<DrawingViewerWindow> окно;
};

}  // namespace

TEST_F(DrawingViewerWindowTest, OpensWithItsControlsAndAPicture) {
    ASSERT_TRUE(открыть());
    EXPECT_EQ(окно->windowTitle(), "Чертеж - Просмотр чертежа");
    const QStringList keys = {"keyLarge", "keySmall", "keyABC", "keyClose", "keyItalic", "keyUnder", "keyMetr"};
    const QStringList tips = {"Увеличить масштаб", "Уменьшить масштаб", "Отображать подписи", "Удалить растр",
                              "Курсив", "Подчеркивание", "Расстояние"};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(окно->button(keys[i])->toolTip(), tips[i]);
    EXPECT_FALSE(окно->button("keyClose")->isEnabled());  // no registered raster
    EXPECT_TRUE(окно->button("keyABC")->isChecked());
    // Nothing is selected yet, so there is no style to edit; the combos still show their defaults,
    // as checked next.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(окно->combo(i)->isEnabled());
    EXPECT_EQ(окно->combo(символКомбо)->currentText(), "нет");
    EXPECT_EQ(окно->combo(цветКомбо)->currentText(), "черный");
    EXPECT_EQ(окно->panel(3)->text(), "Готово.");
    EXPECT_EQ(окно->panel(1)->toolTip(), "Координата X");
    // The plot's corner is drawn where the view says.
    const QImage image = окно->picture()->image();
    ASSERT_FALSE(image.isNull());
    const QPoint corner = пиксель(100, 100);
    bool dark = false;
    // A square of 5 by 5 pixels is searched because rounding and line width can put the ink beside
    // the computed pixel. The contour's line may count as well as the symbol: `qGray` of pure red
    // is 255 * 11 / 32 = 87, below 128.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            dark = dark || qGray(image.pixel(corner + QPoint(dx, dy))) < 128;
    EXPECT_TRUE(dark);
}

TEST_F(DrawingViewerWindowTest, StartUpRefusesASinglePointThatIsNoCircle) {
    // One point is enough only when its type carries a size above zero. "радиус 5" and "12,5" with
    // a decimal comma open the window, while a plain "окружн.", an empty type and "0" do not.
    const struct {
        QString символ;
        bool открыт;
    } cases[] = {{"радиус 5", true}, {"окружн.", false}, {"", false}, {"0", false}, {"12,5", true}};
    for (const auto& c : cases) {
        модель.ТочкиЧертежа = {точкаВида(5, 5, "1", "")};
        модель.ТочкиЧертежа[0].ТипТочки = c.символ;
        // The free line from `SetUp` would give the drawing an extent of its own, so it goes and
        // the point stands alone.
        модель.ЛинииЧертежа.clear();
        // Drops the texts of the previous case, so that an empty list and `first()` speak of this
        // case only.
        prompter.clear();
        EXPECT_EQ(открыть(), c.открыт) << c.символ.toStdString();
        // A prompt must appear exactly when opening is refused.
        EXPECT_EQ(prompter.texts().isEmpty(), c.открыт);
        if (!c.открыт) {
            EXPECT_EQ(prompter.texts().first(),
                      "Просмотр не может быть выполнен, т.к. необходимо минимум 2 точки для расчета масштаба, либо "
                      "наличие зарегистрированного в этом разделе растрового изображения.");
        }
        // Closes the window before the next case replaces the points it refers to.
        окно.reset();
    }
}

TEST_F(DrawingViewerWindowTest, KeysZoomAndStepTheBars) {
    ASSERT_TRUE(открыть());
    QWidget* focus = окно->picture();
    // From 950 a full step of 100 would reach 1050; the bar stops at its maximum of 1000. The view
    // keeps its own copy of the value, which must follow the widget.
    окно->verticalBar()->setValue(950);
    QTest::keyClick(focus, Qt::Key_Down);
    EXPECT_EQ(окно->verticalBar()->value(), 1000);
    EXPECT_EQ(окно->вид().VS1.значение, 1000);
    окно->horizontalBar()->setValue(-1000);
    // Left at the minimum has no effect, and Right then moves by one step, from -1000 to -900.
    QTest::keyClick(focus, Qt::Key_Left);
    EXPECT_EQ(окно->horizontalBar()->value(), -1000);
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_EQ(окно->horizontalBar()->value(), -900);

    // "=" is accepted like "+", as both share a key on many layouts.
    for (int i = 0; i < 3; ++i)
        QTest::keyClicks(focus, i == 1 ? "=" : "+");
    // Each step in divides the scale by 1.5, starting from 1: 1/1.5, 1/2.25, 1/3.375.
    EXPECT_NEAR(окно->вид().МасштабВида, 1 / 3.375, 1e-6);
    // "-" typed into a combo's text zooms out too.
    QLineEdit* edit = окно->combo(цветКомбо)->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, "-");
    EXPECT_NEAR(окно->вид().МасштабВида, 1 / 2.25, 1e-6);
    // The wheel: away from the user zooms in, high-resolution steps summed to a notch.
    auto wheel = [&](int delta) {
        // The vertical delta is an angle delta, in which Qt counts 120 for one notch of an
        // ordinary wheel.
        QWheelEvent event(QPointF(50, 50), окно->picture()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(окно->picture(), &event);
    };
    wheel(120);
    EXPECT_NEAR(окно->вид().МасштабВида, 1 / 3.375, 1e-6);
    // Half a notch only adds to the remainder, and the scale stays. The second 60 completes 120
    // and zooms one step, to 1/1.5^4 = 1/5.0625.
    wheel(60);
    EXPECT_NEAR(окно->вид().МасштабВида, 1 / 3.375, 1e-6);
    wheel(60);
    EXPECT_NEAR(окно->вид().МасштабВида, 1 / 5.0625, 1e-6);
    wheel(-120);
    EXPECT_NEAR(окно->вид().МасштабВида, 1 / 3.375, 1e-6);
    // The toolbar buttons.
    окно->button("keySmall")->trigger();
    EXPECT_NEAR(окно->вид().МасштабВида, 1 / 2.25, 1e-6);
    окно->button("keyLarge")->trigger();
    EXPECT_NEAR(окно->вид().МасштабВида, 1 / 3.375, 1e-6);
    // Escape closes the window.
    QTest::keyClick(окно->picture(), Qt::Key_Escape);
    // Closing only hides the window here; the fixture still owns the object, so it can be asked.
    EXPECT_FALSE(окно->isVisible());
}

TEST_F(DrawingViewerWindowTest, AClickSelectsAndTheStatusPanelSteps) {
    ASSERT_TRUE(открыть());
    // The place of н3, index 2 in the drawing.
    щелкнуть(100, 100);
    EXPECT_EQ(окно->вид().ВыбраннаяТочка, 2);
    EXPECT_TRUE(окно->panel(3)->text().startsWith("Точка №н3")) << окно->panel(3)->text().toStdString();
    EXPECT_TRUE(окно->combo(символКомбо)->isEnabled());
    EXPECT_EQ(окно->combo(символКомбо)->currentText(), "окружн.");
    EXPECT_TRUE(окно->button("keyItalic")->isEnabled());
    // Showing a length makes sense for a line only, so this toggle is off while a point is
    // selected.
    EXPECT_FALSE(окно->button("keyMetr")->isEnabled());
    // The status panel steps to the next point, after the last to the first.
    QTest::mouseClick(окно->panel(3), Qt::LeftButton);
    EXPECT_EQ(окно->вид().ВыбраннаяТочка, 3);
    QTest::mouseClick(окно->panel(3), Qt::LeftButton);
    // Two clicks lead from 3 by way of 4 back to 0: the closing point is a stop of its own
    // although it lies on the first.
    QTest::mouseClick(окно->panel(3), Qt::LeftButton);
    EXPECT_EQ(окно->вид().ВыбраннаяТочка, 0);
    // The free line, then empty ground.
    щелкнуть(50, 30);
    // Only one of the two selections is set at a time; -1 means none.
    EXPECT_EQ(окно->вид().ВыбраннаяТочка, -1);
    // The free line comes after the five points, 0 to 4, hence number 5.
    EXPECT_EQ(окно->вид().ВыбраннаяЛиния, 5);
    EXPECT_TRUE(окно->button("keyMetr")->isEnabled());
    EXPECT_EQ(окно->combo(типКомбо)->currentText(), "пунктирная");
    EXPECT_EQ(окно->combo(цветКомбо)->currentText(), "голубой");
    окно->button("keyMetr")->trigger();
    EXPECT_TRUE(модель.ЛинииЧертежа[0].ПоказыватьДлину);
    EXPECT_TRUE(окно->ЧертежИзменен());
    // This spot is 30 m from the nearest side of the plot and 40 m from the free line, so the
    // click hits nothing and clears the selection.
    щелкнуть(50, 70);
    EXPECT_EQ(окно->вид().ВыбраннаяЛиния, -1);
    EXPECT_FALSE(окно->combo(цветКомбо)->isEnabled());
    // The pointer's place on panels 1 and 2.
    QTest::mouseMove(окно->picture(), пиксель(50, 70));
    const QString x = окно->panel(1)->text();
    ASSERT_TRUE(x.startsWith("X = ") && x.endsWith(" м")) << x.toStdString();
    EXPECT_NEAR(x.mid(4, x.size() - 6).replace(',', '.').toDouble(), 50, 0.5);
    const QString y = окно->panel(2)->text();
    ASSERT_TRUE(y.startsWith("Y = ") && y.endsWith(" м")) << y.toStdString();
    EXPECT_NEAR(y.mid(4, y.size() - 6).replace(',', '.').toDouble(), 70, 0.5);
}

TEST_F(DrawingViewerWindowTest, TypingAColourRestylesOnlyWhenItDiffers) {
    ASSERT_TRUE(открыть());
    щелкнуть(0, 100);
    ASSERT_EQ(окно->вид().ВыбраннаяТочка, 1);
    // The point is black already. Pasting the same name must neither mark the point nor put the
    // asterisk in the title.
    вставить(цветКомбо, "черный");
    EXPECT_FALSE(окно->ЧертежИзменен());
    EXPECT_FALSE(модель.ТочкиЧертежа[1].Изменена);
    EXPECT_EQ(окно->windowTitle(), "Чертеж - Просмотр чертежа");
    // A different colour reaches the model at once and marks three things: the point, the window
    // and the caption, where the asterisk follows the section's name.
    вставить(цветКомбо, "зеленый");
    EXPECT_EQ(модель.ТочкиЧертежа[1].ЦветТочки, "зеленый");
    EXPECT_TRUE(модель.ТочкиЧертежа[1].Изменена);
    EXPECT_TRUE(окно->ЧертежИзменен());
    EXPECT_EQ(окно->windowTitle(), "Чертеж* - Просмотр чертежа");
    // A picked symbol and the label toggles.
    выбратьПункт(символКомбо, 0);
    EXPECT_EQ(модель.ТочкиЧертежа[1].ТипТочки, "нет");
    окно->button("keyItalic")->trigger();
    EXPECT_TRUE(модель.ТочкиЧертежа[1].Курсив);
}

TEST_F(DrawingViewerWindowTest, LineTypesTypedAndAskedFor) {
    ASSERT_TRUE(открыть());
    щелкнуть(50, 100);  // the segment н2 - н3
    ASSERT_EQ(окно->вид().ВыбраннаяЛиния, 1);
    EXPECT_TRUE(окно->combo(типКомбо)->isEnabled());
    вставить(типКомбо, "сплошная");
    // A contour segment does not take the dashed type, though the free line of this drawing has
    // it. The first paste repeats the present type, so neither of the two counts as a change.
    вставить(типКомбо, "пунктирная");
    EXPECT_EQ(модель.ТочкиЧертежа[1].ТипЛинии, "сплошная");
    EXPECT_FALSE(окно->ЧертежИзменен());
    // A number with a decimal comma is taken as a line width.
    вставить(типКомбо, "0,5");
    EXPECT_EQ(модель.ТочкиЧертежа[1].ТипЛинии, "0,5");
    EXPECT_TRUE(модель.ТочкиЧертежа[1].Изменена);

    // "другая...": the answer becomes the style and the remembered width.
    const int другая = окно->combo(типКомбо)->count() - 1;
    // The answer is queued first because the prompt comes up while the item is being chosen.
    prompter.type(QString("0,35"));
    выбратьПункт(типКомбо, другая);
    EXPECT_EQ(модель.ТочкиЧертежа[1].ТипЛинии, "0,35");
    EXPECT_EQ(SettingsStore::value("User", "sTxtLineW"), "0,35");
    // Cancelled or empty, the selection keeps its style.
    prompter.type(std::nullopt);
    выбратьПункт(типКомбо, другая);
    prompter.type(QString(""));
    выбратьПункт(типКомбо, другая);
    EXPECT_EQ(модель.ТочкиЧертежа[1].ТипЛинии, "0,35");
    // The combo must go back to the style in force and not stay on "другая...".
    EXPECT_EQ(окно->combo(типКомбо)->currentText(), "0,35");
}

TEST_F(DrawingViewerWindowTest, ACancelledPaletteChangesNothing) {
    ASSERT_TRUE(открыть());
    щелкнуть(100, 0);
    ASSERT_EQ(окно->вид().ВыбраннаяТочка, 3);
    // Proves that the palette really opened; without it the checks for no change would also pass
    // if choosing the item did nothing.
    bool seen = false;
    // The driver has to be in place before the item is chosen, since it is what closes the colour
    // dialog.
    modal::Driver driver;
    driver.on<QColorDialog>([&](QColorDialog& dialog) {
        seen = true;
        dialog.reject();
        return true;
    });
    выбратьПункт(цветКомбо, окно->combo(цветКомбо)->count() - 1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(модель.ТочкиЧертежа[3].ЦветТочки, "черный");
    EXPECT_FALSE(модель.ТочкиЧертежа[3].Изменена);
    EXPECT_FALSE(окно->ЧертежИзменен());
    EXPECT_EQ(окно->combo(цветКомбо)->currentText(), "черный");
}

TEST_F(DrawingViewerWindowTest, OutsideDrawingSectionsOnlyTheTogglesWork) {
    ASSERT_TRUE(открыть(РазделОбразуемыеУчастки));
    щелкнуть(0, 0);
    // Points 0 and 4 share this place, and the click takes the first of them.
    ASSERT_EQ(окно->вид().ВыбраннаяТочка, 0);
    // The point is selected, yet its style cannot be edited in such a section. The label toggles
    // still write to the model.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(окно->combo(i)->isEnabled());
    окно->button("keyUnder")->trigger();
    EXPECT_TRUE(модель.ТочкиЧертежа[0].Подчеркнутая);
    EXPECT_TRUE(окно->ЧертежИзменен());
}

TEST_F(DrawingViewerWindowTest, ADragKeepsTheGrabbedGroundUnderThePointer) {
    ASSERT_TRUE(открыть());
    const QPoint start(300, 200);
    // Remembers which ground lies under the pointer; after the move the same ground must be
    // painted under the new position.
    const QPointF grabbed = окно->наЗемле(start);
    QTest::mousePress(окно->picture(), Qt::LeftButton, {}, start);
    const QPoint to = start + QPoint(60, -35);
    // Built by hand so that the event carries the left button as held, which is what tells a drag
    // from a plain move.
    QMouseEvent move(QEvent::MouseMove, to, окно->picture()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(окно->picture(), &move);
    const QPointF now = окно->наКартинке(grabbed);
    // The slack of 1.5 pixels allows for rounding, as the scroll bars hold whole numbers only.
    EXPECT_NEAR(now.x(), to.x(), 1.5);
    EXPECT_NEAR(now.y(), to.y(), 1.5);
    QTest::mouseRelease(окно->picture(), Qt::LeftButton, {}, to);
    // Releasing the button must not shift the picture again.
    EXPECT_NEAR(окно->наКартинке(grabbed).x(), to.x(), 1.5);
    // A drag far beyond the range stops the bar at its end.
    QTest::mousePress(окно->picture(), Qt::LeftButton, {}, QPoint(10, 200));
    // Pulling the ground to the right moves the view left, towards the lower end of the bar. The
    // ten moves reach 4000 pixels, well past the range, and the value must rest at -1000.
    for (int x = 400; x <= 4000; x += 400) {
        QMouseEvent far(QEvent::MouseMove, QPointF(x, 200), окно->picture()->mapToGlobal(QPointF(x, 200)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(окно->picture(), &far);
    }
    QTest::mouseRelease(окно->picture(), Qt::LeftButton, {}, QPoint(4000, 200));
    EXPECT_EQ(окно->horizontalBar()->value(), -1000);
}

TEST_F(DrawingViewerWindowTest, TheRasterIsPaintedDeletedOrOfferedForDeletionWhenGone) {
    QTemporaryDir dir;
    const QString file = dir.filePath("план.png");
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(0, 200, 0));
    ASSERT_TRUE(image.save(file));
    РастрРаздела r;
    r.ФайлРастра = file;
    r.Зарегистрирован = true;
    r.ВысотаРастра = 40;
    r.ШиринаРастра = 40;
    // The raster covers -50 to 150 both ways, 50 m more than the plot on each side. The point
    // (140, 140) therefore shows raster with no contour over it.
    r.МинX = -50;
    r.МаксX = 150;
    r.МинY = -50;
    r.МаксY = 150;
    растр = r;
    ASSERT_TRUE(открыть());
    EXPECT_TRUE(окно->button("keyClose")->isEnabled());
    EXPECT_EQ(окно->picture()->image().pixelColor(пиксель(140, 140)), QColor(0, 200, 0));
    // keyClose: No keeps it, Yes empties the record; then there is nothing to delete.
    prompter.answer(Answer::No);
    окно->button("keyClose")->trigger();
    EXPECT_TRUE(растр->Зарегистрирован);
    prompter.answer(Answer::Yes);
    окно->button("keyClose")->trigger();
    // The window empties the fixture's own record and then reports it through the callback, once
    // for the one confirmed deletion.
    EXPECT_FALSE(растр->Зарегистрирован);
    EXPECT_EQ(удалений, 1);
    const QImage after = окно->picture()->image();
    int green = 0;
    // The whole picture is searched, not one pixel, so a raster left anywhere would be noticed.
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            green += after.pixelColor(x, y) == QColor(0, 200, 0);
    EXPECT_EQ(green, 0);
    // Earlier questions are dropped so that the list can be compared as a whole: one message and
    // no question.
    prompter.clear();
    окно->button("keyClose")->trigger();
    EXPECT_EQ(prompter.texts(),
              QStringList{"В этот раздел растр не был вставлен, поэтому функция удаления растра не выполнима."});
    окно.reset();

    // An image gone: No closes the viewer, Yes opens it without the raster.
    r.ФайлРастра = dir.filePath("нет.png");
    // The record was emptied above and has to be registered again for this part.
    растр = r;
    prompter.clear();
    prompter.answer(Answer::No);
    EXPECT_FALSE(открыть());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith("Произошла ошибка при открытии растра: "));
    EXPECT_TRUE(prompter.shown()[0].text.endsWith(" Удалить растр из раздела?"));
    // Refusing the deletion costs the viewer, not the record.
    EXPECT_TRUE(растр->Зарегистрирован);
    окно.reset();
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(открыть());
    EXPECT_FALSE(растр->Зарегистрирован);
    // The first deletion was by the key, the second by the answer at opening; both go through the
    // same callback.
    EXPECT_EQ(удалений, 2);
    // A registered raster alone opens the viewer.
    окно.reset();
    модель.ТочкиЧертежа.resize(1);
    модель.ТочкиЧертежа[0].ТипТочки = "";
    // Points back to the image that exists, since the record was emptied once more by the last
    // answer.
    r.ФайлРастра = file;
    растр = r;
    EXPECT_TRUE(открыть());
}

TEST_F(DrawingViewerWindowTest, PlacementIsStoredOnClosingAndOnlyTheStateWhenMinimised) {
    ASSERT_TRUE(открыть());
    окно->close();
    EXPECT_TRUE(SettingsStore::contains("Settings", "ViewLeft"));
    EXPECT_TRUE(SettingsStore::contains("Settings", "ViewState"));
    // The keys of the first closing are removed, so what is found later can only come from the
    // second.
    for (const char* key : {"ViewLeft", "ViewTop", "ViewWidth", "ViewHeight", "ViewState"})
        SettingsStore::remove("Settings", key);
    окно.reset();
    ASSERT_TRUE(открыть());
    окно->showMinimized();
    // Lets the change of window state arrive before the window is closed.
    QApplication::processEvents();
    окно->close();
    EXPECT_FALSE(SettingsStore::contains("Settings", "ViewLeft"));
    EXPECT_TRUE(SettingsStore::contains("Settings", "ViewState"));
    // A place off every screen opens at the default place.
    окно.reset();
    // Far outside any real desktop. The check below asks only that the stored place was not used,
    // as the default one depends on the screen.
    SettingsStore::setValue("Settings", "ViewLeft", "-900000");
    SettingsStore::setValue("Settings", "ViewTop", "-900000");
    ASSERT_TRUE(открыть());
    EXPECT_GT(окно->x(), -10000);
}

// Two names of one corner a centimetre apart (the registry's «1» and the survey's «н3») are one
// place on the screen as on paper: «н3 (1)» in the first point's colour, no second label over it,
// both at the printed scale 1:410 and, without one, at the screen's; a metre apart at 1:410 they
// are two places, each labelled.
TEST_F(DrawingViewerWindowTest, NamesOfPointsThePrintCannotShowApartAreOneLabel) {
    // Compares the channels instead of asking for an exact colour, so blended pixels at the edges
    // of the letters still count if they are clearly green.
    const auto зеленый = [](QRgb c) { return qGreen(c) > 100 && qGreen(c) - qRed(c) > 60 && qGreen(c) - qBlue(c) > 60; };
    // The box of the pixels of a colour.
    const auto inkBox = [](const QImage& image, const std::function<bool(QRgb)>& colour) {
        // Starts null and grows by single pixels. Uniting a null rectangle with another gives the
        // other, and an image without the colour returns an empty box of width 0.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (colour(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    struct Case {
        const char* name;
        double восток;  // of the point «1»
        double знаменатель;
        bool одна;
    };
    for (const Case& c : {Case{"a centimetre at 1:410", 100.01, 410, true}, Case{"a centimetre, no scale", 100.01, 0, true},
                          Case{"a metre at 1:410", 101, 410, false}}) {
        SCOPED_TRACE(c.name);
        // The point н3 has index 2 and «1» index 4, in another contour. Only the easting of «1»
        // varies, from 1 cm to 1 m away.
        модель.ТочкиЧертежа = {точкаВида(0, 0, "н1", ":ЗУ1"), точкаВида(0, 100, "н2", ":ЗУ1"),
                               точкаВида(100, 100, "н3", ":ЗУ1"), точкаВида(0, 0, "н1", ":ЗУ1"),
                               точкаВида(100, c.восток, "1", "50:01:0101:7"), точкаВида(150, 100, "2", "50:01:0101:7")};
        for (ТочкаЧертежа& т : модель.ТочкиЧертежа) {
            // With symbols off and lines black, the labels are the only red or green ink left, so
            // the boxes below measure text alone.
            т.ТипТочки = "нет";
            т.ЦветЛинии = "черный";
        }
        модель.ТочкиЧертежа[2].ЦветТочки = "красный";
        модель.ТочкиЧертежа[4].ЦветТочки = "зеленый";
        модель.ЛинииЧертежа.clear();
        // At 1:410 a centimetre on the ground is about 0.02 mm on paper and a metre about 2.4 mm.
        ASSERT_TRUE(открыть(РазделЧертежУчастков, c.знаменатель));
        // With the labels switched off there would be no text to measure.
        ASSERT_TRUE(окно->button("keyABC")->isChecked());
        const QImage image = окно->picture()->image();
        ASSERT_FALSE(image.isNull());
        if (!screenshotFolder().isEmpty())
            image.save(screenshotFolder() + QStringLiteral("/viewer-two-names-%1.png").arg(c.восток));
        const QRect red = inkBox(image, [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110; });
        const QRect green = inkBox(image, зеленый);
        ASSERT_FALSE(red.isEmpty());
        if (c.одна) {
            // Two pixels are tolerated as stray colour; a label would be wider.
            EXPECT_LE(green.width(), 2) << "no second label over «н3 (1)»";
            // The width tells the joined «н3 (1)» from a lone «н3», which stays under 30 pixels.
            EXPECT_GT(red.width(), 30) << "«н3 (1)» in the first point's colour";
        } else {
            EXPECT_GT(green.width(), 4) << "«1» labelled at its own place";
            EXPECT_LT(red.width(), 30) << "«н3» alone";
        }
        // The window must go before the next case replaces the points under it.
        окно.reset();
    }
}
