/*
 * Presses F5 in the main window over the program's plan and checks when the drawing viewer opens,
 * what it shows and what it writes back. A test opens a section, fills its point table and passes
 * просмотр a callback that runs while the viewer is open. Values needed later are copied out
 * inside the callback, because the viewer is closed again by the time просмотр returns. Plan,
 * rasters and prompter answers outlive a single step, so the tests clear the change mark and the
 * collected messages between steps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "mainwindow/widgets/MainWindow.h"
#include "MainWindowOnScreen.h"
#include "ProgramPlanWindowFixture.h"
#include "ViewerByF5.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"

namespace {

// F5 in the main window: the view command over the program's plan.
class MainWindowViewDrawing : public ProgramPlanWindowTest {
protected:
    // The rasters are kept outside the plan window, so they are cleared separately; one left
    // behind would let the viewer open in a test that expects a refusal.
    void TearDown() override {
        ProgramPlanWindowTest::TearDown();
        РастрыРазделов().очистить();
    }

    // Shows a section's tab, adding its first instance when the plan lacks it.
    void открытьРаздел(const QString& section) {
        SectionEditorEngine& engine = window->editorEngine();
        // The tab is selected before the section is added, since the add command works through the
        // engine and is given no section name.
        engine.выбратьВкладку(engine.последняяВкладкаРаздела(section));
        if (!currentPlan().ЭкземплярыРазделов(НомерРаздела(section), 1)) {
            QString name;
            // A failed ASSERT leaves only this helper, not the calling test, which would carry on
            // with the section missing.
            ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
        }
        показатьРаздел(*window, section);
    }
    // The drawing table of ЧертежУчастков with a plot of three points.
    TextGrid* чертеж() {
        // The section must already be in the plan, otherwise there is no table and the result is
        // null; callers check for that.
        TextGrid* grid = currentPlan().grid(НомерЗакладки("ЧУТочки"));
        if (!grid)
            return nullptr;
        // One heading row and three points.
        grid->setRows(4);
        // In column order: plot, point, X (north), Y (east), point style, its colour, line type,
        // line colour.
        const char* rows[3][8] = {{":ЗУ1", "н1", "100", "200", "окружн.", "красный", "сплошная", "голубой"},
                                  {":ЗУ1", "н2", "100", "260", "точка", "красный", "пунктирная", "голубой"},
                                  {":ЗУ1", "н3", "150", "230", "окружн.", "красный", "сплошная", "голубой"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 8; ++c)
                grid->setText(r + 1, c + 1, rows[r][c]);
        // Filling the table must not count as a change, so that the mark read after the viewer
        // closes tells only of what the viewer did.
        currentPlan().УстановитьПланИзменен(false);
        return grid;
    }
    // Presses F5 and, while the viewer is open, does what the engineer does in it; then the
    // viewer is closed with Escape. False when no viewer opened.
    bool просмотр(const std::function<void(DrawingViewerWindow&)>& inViewer) { return ПросмотрПоF5(*window, inViewer); }
    static void щелкнуть(DrawingViewerWindow& viewer, double север, double восток) {
        // The arguments come as north, east, but on the picture east is horizontal: a click at
        // (100, 260) becomes QPointF(260, 100).
        QTest::mouseClick(viewer.picture(), Qt::LeftButton, {}, viewer.наКартинке(QPointF(восток, север)).toPoint());
    }
    static void вставитьЦвет(DrawingViewerWindow& viewer, const QString& цвет) {
        QLineEdit* edit = viewer.combo(1)->lineEdit();
        edit->setFocus();
        // The paste has to replace the colour in the box; without the selection it would be
        // inserted into the old text.
        edit->selectAll();
        QApplication::clipboard()->setText(цвет);
        QTest::keySequence(edit, QKeySequence::Paste);
    }

};

}  // namespace

TEST_F(MainWindowViewDrawing, RefusesATabNotAddedAndASectionWithoutCoordinates) {
    SectionEditorEngine& engine = window->editorEngine();
    int absent = -1;
    // Stops at the first tab whose section instance is not in the plan; if every tab had one,
    // absent would stay -1 and the assertion below would end the test.
    for (int i = 0; i < engine.tabs().size() && absent < 0; ++i)
        if (!currentPlan().ЭкземплярыРазделов(engine.tabs()[i].section, engine.tabs()[i].instance))
            absent = i;
    ASSERT_GE(absent, 0);
    engine.выбратьВкладкуКомандой(absent);
    // Lets events queued by the tab switch run before F5 is pressed.
    QApplication::processEvents();
    EXPECT_FALSE(просмотр([](DrawingViewerWindow&) {}));
    EXPECT_EQ(prompter.texts(), QStringList{"Просмотр невозможен, так как этот раздел не добавлен в Межевой план. Нажмите "
                                            "кнопку \"Добавить раздел\" на панели инструментов, заполните раздел, затем "
                                            "выполните просмотр."});

    // The prompter collects texts, so without clearing it the next comparison would also see the
    // previous refusal.
    prompter.clear();
    открытьРаздел("ТитульныйЛист");
    EXPECT_FALSE(просмотр([](DrawingViewerWindow&) {}));
    EXPECT_EQ(prompter.texts(), QStringList{"Просмотр невозможен, т.к. в этом разделе нет таблиц с координатами."});

    // A drawing section whose tables hold no coordinates.
    prompter.clear();
    открытьРаздел("ЧертежУчастков");
    EXPECT_FALSE(просмотр([](DrawingViewerWindow&) {}));
    EXPECT_EQ(prompter.texts(), QStringList{"Просмотр невозможен, т.к. в таблицах нет точек с координатами."});
}

TEST_F(MainWindowViewDrawing, ARegisteredRasterAloneOpensTheViewer) {
    открытьРаздел("ЧертежУчастков");
    QTemporaryDir dir;
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(dir.filePath("r.png")));
    РастрРаздела r;
    r.ФайлРастра = dir.filePath("r.png");
    r.Зарегистрирован = true;
    // The image is 20 by 20 pixels and covers 0 to 100 on both axes, 5 units a pixel.
    r.ВысотаРастра = r.ШиринаРастра = 20;
    r.МинX = r.МинY = 0;
    r.МаксX = r.МаксY = 100;
    // Filed under the same section that is opened above, as instance 1. Its tables hold no points,
    // and without a raster that leads to a refusal, so the viewer can open only because of this
    // record.
    РастрыРазделов().записать(РазделЧертежУчастков, 1, r);
    bool closeEnabled = false;
    // The button's state is read inside the callback, while the viewer still exists.
    EXPECT_TRUE(просмотр([&](DrawingViewerWindow& viewer) { closeEnabled = viewer.button("keyClose")->isEnabled(); }));
    EXPECT_TRUE(closeEnabled);
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(MainWindowViewDrawing, ARecolouredPointIsWrittenBackOnYes) {
    открытьРаздел("ЧертежУчастков");
    TextGrid* grid = чертеж();
    ASSERT_NE(grid, nullptr);
    QString caption;
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        viewer.button("keyABC")->setChecked(true);
        // North 100, east 260 is point «н2», the second row of the table.
        щелкнуть(viewer, 100, 260);
        вставитьЦвет(viewer, "черный");
        caption = viewer.windowTitle();
        // North 125, east 230 lies inside the triangle, away from its three corners.
        QTest::mouseMove(viewer.picture(), viewer.наКартинке(QPointF(230, 125)).toPoint());
        // The picture is saved only when the environment variable names a folder; no check depends
        // on it.
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
            viewer.grab().save(folder + "/drawing-viewer.png");
    }));
    EXPECT_TRUE(caption.endsWith("* - Просмотр чертежа")) << caption.toStdString();
    ASSERT_EQ(prompter.shown().size(), 1);  // the question, answered by default with Yes
    EXPECT_EQ(prompter.shown()[0].text, "В графическом окне были внесены изменения. Сохранить эти изменения в таблицах?");
    // Row 2, column 6 is the point colour of «н2». The write-back has to update the cell's own
    // colours along with its text.
    EXPECT_EQ(grid->text(2, 6), "черный");
    EXPECT_EQ(grid->cell(2, 6).backColor, 1);
    EXPECT_EQ(grid->cell(2, 6).foreColor, 16777215);
    EXPECT_EQ(grid->text(1, 6), "красный");  // the other points were not restyled
    EXPECT_EQ(grid->cell(1, 6).backColor, -1);
    // чертеж cleared the mark, so it can only have been set by the write-back; the window caption
    // must show it as well.
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().contains('*')) << window->windowTitle().toStdString();
}

TEST_F(MainWindowViewDrawing, NoOrAnotherSectionLeavesTheTablesAsTheyWere) {
    открытьРаздел("ЧертежУчастков");
    TextGrid* grid = чертеж();
    ASSERT_NE(grid, nullptr);
    // Replaces the default answer Yes for the question asked on closing.
    prompter.answer(Answer::No);
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        щелкнуть(viewer, 100, 200);
        вставитьЦвет(viewer, "желтый");
    }));
    // The question must still have been asked: the table stays as it was because of the answer,
    // not because the recolouring went unnoticed.
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(grid->text(1, 6), "красный");
    EXPECT_FALSE(currentPlan().ПланИзменен());

    // A formed plot: the label toggles work, but nothing is asked or written.
    prompter.clear();
    открытьРаздел("ОбразуемыеУчастки");
    TextGrid* points = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
    ASSERT_NE(points, nullptr);
    // A heading row and two points. In this table the designation, X and Y are columns 1 to 3,
    // with no plot column before them.
    points->setRows(3);
    points->setText(1, 1, "н1");
    points->setText(1, 2, "10");
    points->setText(1, 3, "20");
    points->setText(2, 1, "н2");
    points->setText(2, 2, "30");
    points->setText(2, 3, "40");
    // A full copy, so the comparison at the end would catch a change in any cell and not just in
    // those filled here.
    const TextGrid before = *points;
    bool italic = false;
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        щелкнуть(viewer, 10, 20);
        viewer.button("keyItalic")->trigger();
        // The viewer does report a change, so the missing question comes from the kind of section
        // and not from an unchanged drawing.
        italic = viewer.ЧертежИзменен();
    }));
    EXPECT_TRUE(italic);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_TRUE(*points == before);
}

// F5 shows the drawing's labels as its print at the section's scale does: a neighbour's «1» a
// centimetre from the plot's «н2» shares its label («н2 (1)») at 1:410, where the print cannot
// show them apart; at 1:10, where a centimetre is a millimetre of paper, each has its own.
TEST_F(MainWindowViewDrawing, PointsThePrintCannotShowApartShareALabel) {
    открытьРаздел("ЧертежУчастков");
    TextGrid* grid = чертеж();
    ASSERT_NE(grid, nullptr);
    // Makes room for a fourth point in row 4, after the three written by чертеж.
    grid->setRows(5);
    // East 260.01 against 260 is 0.01 m: about 0.024 mm on paper at 1:410, but 1 mm at 1:10. Green
    // is used by no other point, which makes this point's label countable by colour.
    const char* neighbour[8] = {"50:01:0101:7", "1", "100", "260.01", "точка", "зеленый", "сплошная", "голубой"};
    for (int c = 0; c < 8; ++c)
        grid->setText(4, c + 1, neighbour[c]);
    // The same table is shown twice; only the scale, and with it the expected sharing of the
    // label, differs.
    for (const auto& [scale, shared] : {std::pair{"410", true}, std::pair{"10", false}}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(currentPlan().setValue(НомерЗакладки("ЧУМасштаб"), scale));
        double printed = 0;
        int green = 0;
        ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
            viewer.button("keyABC")->setChecked(true);
            // Read along with the picture and checked below, so that the pixel count is known to
            // belong to the intended scale.
            printed = viewer.вид().ЗнаменательПечати;
            const QImage image = viewer.picture()->image();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    // Adds one for each pixel whose green exceeds 100 and stands more than 60
                    // above both red and blue, so black, white and grey pixels do not count.
                    green += qGreen(c) > 100 && qGreen(c) - qRed(c) > 60 && qGreen(c) - qBlue(c) > 60;
                }
        }));
        EXPECT_EQ(printed, QString(scale).toDouble());
        if (shared) {
            // The two limits leave a gap: a count of 3 to 6 fails at either scale, so a borderline
            // picture cannot pass as shared or as separate.
            EXPECT_LE(green, 2) << "«1» is in the label «н2 (1)», in the first point's colour";
        } else {
            EXPECT_GT(green, 6) << "«1» labelled in its own colour";
        }
    }
}

// F5 reads a coordinate as typing reads it: a stored text typing refuses (a wrong digit group, a
// number past the bound) or an empty coordinate of a point leaves that point out of the drawing,
// never drawn at its leading digits; the status line names it, its table, row and column.
TEST_F(MainWindowViewDrawing, APointWhoseCoordinateCannotBeReadIsLeftOutAndNamed) {
    открытьРаздел("ЧертежУчастков");
    struct Case {
        const char* x;
        const char* y;
        const char* named;
    };
    // Each case spoils one coordinate of «н2»: a group of two digits after the space, a value 0.01
    // over the bound, and an empty text. The third field is the end of the message expected for
    // it.
    const Case cases[] = {{"12 34", "260", "графа «X, м»: «12 34» не является числом"},
                          {"100", "1000000000.01", "графа «Y, м»: «1000000000.01» больше допустимого по модулю (1 000 000 000)"},
                          {"", "260", "графа «X, м»: координата не заполнена"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Rewrites all three points, so the bad text of the previous case does not carry over.
        TextGrid* grid = чертеж();
        ASSERT_NE(grid, nullptr);
        grid->setText(2, 3, QString::fromUtf8(c.x));
        grid->setText(2, 4, QString::fromUtf8(c.y));
        QString status, tip;
        int points = 0;
        ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
            status = viewer.panel(3)->text();
            tip = viewer.panel(3)->toolTip();
            // n() is the index of the last point, hence the one added to get their number.
            points = viewer.просмотрщик().n() + 1;
            if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
                viewer.resize(700, 397);  // the window's first size: the state takes a second line
                QApplication::processEvents();
                viewer.grab().save(folder + "/drawing-viewer-point-left-out.png");
            }
        }));
        // Three points in the table less the one left out.
        EXPECT_EQ(points, 2);
        // The message gives the table's caption without its leading "!", "*" and spaces, then the
        // row, the designation and the column with the reason.
        const QString expected = QString("Точка не нарисована: «%1», строка 2 (н2), %2")
                                     .arg(QString(ЗаклНадпись(НомерЗакладки("ЧУТочки"))).remove(QRegularExpression("^[!* ]+")).trimmed(),
                                          QString::fromUtf8(c.named));
        EXPECT_EQ(status, expected);
        // The tooltip holds the same text without the opening words "Точка не нарисована: ".
        EXPECT_EQ(tip, expected.mid(QString("Точка не нарисована: ").size()));
        EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
        // Viewing must not correct or clear the stored text that could not be read.
        EXPECT_EQ(grid->text(2, 3), QString::fromUtf8(c.x));
    }

    // Two points left out: the first named, the other counted; the tooltip lists both.
    TextGrid* grid = чертеж();
    grid->setRows(5);
    // The second bad point: «н4» has an X but an empty Y.
    const char* fourth[8] = {":ЗУ1", "н4", "120", "", "окружн.", "красный", "сплошная", "голубой"};
    for (int c = 0; c < 8; ++c)
        grid->setText(4, c + 1, fourth[c]);
    grid->setText(2, 3, "12 34");
    QString status;
    QStringList tips;
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        status = viewer.panel(3)->text();
        // The tooltip has one line for each point left out, in table order.
        tips = viewer.panel(3)->toolTip().split('\n');
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
            viewer.resize(700, 397);
            QApplication::processEvents();
            viewer.grab().save(folder + "/drawing-viewer-points-left-out.png");
        }
    }));
    // With more than one point the wording turns plural and the status line spells out only row 2;
    // row 4 is counted as "и еще 1".
    EXPECT_TRUE(status.startsWith("Не нарисованы точки: «")) << status.toStdString();
    EXPECT_TRUE(status.endsWith("строка 2 (н2), графа «X, м»: «12 34» не является числом; и еще 1 (список — в подсказке)"))
        << status.toStdString();
    ASSERT_EQ(tips.size(), 2);
    EXPECT_TRUE(tips[1].endsWith("строка 4 (н4), графа «Y, м»: координата не заполнена")) << tips[1].toStdString();
}

// F5 on a formed plot whose point table holds, between the second and the third corner of a
// closed square, a row that is neither a point nor a marker (only its Mt, only its fixing, a
// designation alone inside the contour): the square is drawn whole, one contour of its five
// points, and the status line names the row's coordinates as not filled.
TEST_F(MainWindowViewDrawing, ARowThatIsNeitherAPointNorAMarkerIsNamed) {
    открытьРаздел("ОбразуемыеУчастки");
    // The five values go to columns 1 to 5: designation, X, Y, Mt and fixing. X and Y are empty in
    // all three rows.
    const QStringList rows[] = {{"", "", "", "0.10", ""}, {"", "", "", "", "Металлический штырь"}, {"н4", "", "", "", ""}};
    for (const QStringList& odd : rows) {
        SCOPED_TRACE(odd.join('|').toStdString());
        TextGrid* grid = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
        ASSERT_NE(grid, nullptr);
        const char* square[][3] = {{"н1", "100", "200"}, {"н2", "100", "260"}, {"н3", "160", "260"},
                                   {"н5", "160", "200"}, {"н1", "100", "200"}};
        // A heading row, five rows for the square and one for the odd row. The square repeats «н1»
        // at its end to close the contour.
        grid->setRows(7);
        // The table is reused by each pass, so every cell is blanked first; otherwise the Mt of
        // the first pass would still be there in the second.
        for (int r = 1; r < 7; ++r)
            for (int c = 1; c < grid->cols(); ++c)
                grid->setText(r, c, QString());
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                grid->setText(r < 2 ? r + 1 : r + 2, c + 1, QString::fromUtf8(square[r][c]));
        for (int c = 0; c < odd.size(); ++c)
            grid->setText(3, c + 1, odd[c]);
        currentPlan().УстановитьПланИзменен(false);
        QString tip;
        int points = 0;
        int contours = 0;
        ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
            tip = viewer.panel(3)->toolTip();
            points = viewer.просмотрщик().n() + 1;
            // A point with line type "нет" starts a contour, so counting them counts contours; a
            // square broken at the odd row would give two.
            for (int i = 0; i < points; ++i)
                contours += viewer.просмотрщик().модель().ТочкиЧертежа[static_cast<size_t>(i)].ТипЛинии == "нет";
        }));
        EXPECT_EQ(points, 5);
        EXPECT_EQ(contours, 1);
        // Only the third odd row has a designation, so only its message carries " (н4)" after the
        // row number.
        const QString name = odd.first().isEmpty() ? QString() : QString(" (%1)").arg(odd.first());
        // Both coordinates are empty, so the same row is named twice, once for X and once for Y.
        EXPECT_EQ(tip.split('\n'), (QStringList{QString("«%1», строка 3%2, графа «X, м»: координата не заполнена")
                                                     .arg(QString(ЗаклНадпись(НомерЗакладки("ОУТочкиЗемУч")))
                                                              .remove(QRegularExpression("^[!* ]+"))
                                                              .trimmed(),
                                                          name),
                                                 QString("«%1», строка 3%2, графа «Y, м»: координата не заполнена")
                                                     .arg(QString(ЗаклНадпись(НомерЗакладки("ОУТочкиЗемУч")))
                                                              .remove(QRegularExpression("^[!* ]+"))
                                                              .trimmed(),
                                                          name)}));
        EXPECT_EQ(grid->text(3, 1), odd.first());
    }
}

