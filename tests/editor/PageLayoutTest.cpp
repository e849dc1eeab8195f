/*
 * Checks the arithmetic that lays out a page of captioned fields in twips, from the window's
 * panels down to the single control. ВысотаСтроки turns an element into a row height,
 * ДиапазонПрокрутки turns the heights into a scroll maximum, and ОбойтиСтраницу goes down from a
 * scroll value and gives each shown row its top. РазместитьСтроку takes such a top and height and
 * places caption, value, button and hint. The same numbers recur: the first row starts at 300, a
 * gap of 100 follows each row, and a field line is 315 high.
 */
#include <gtest/gtest.h>

#include "editor/PageLayout.h"
#include "support/QtPrinters.h"

namespace {

// Every character 100 twips wide, every line 200 twips high.
class FixedMeasure : public TextMeasure {
public:
    // Only explicit line breaks count here, and the widest line decides: "abc\nde" is 300 wide.
    // Wrapping a long caption in its column is left to the code under test.
    double width(const QString& text) const override {
        qsizetype widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, line.size());
        return 100.0 * static_cast<double>(widest);
    }
    double height(const QString& text) const override { return 200.0 * static_cast<double>(text.count('\n') + 1); }
};

// The defaults describe a plain one-line row without hint or mode, so each call names just what
// its case depends on.
PageElement element(const QString& kind, const QString& size = "1", const QString& caption = "Поле",
                    const QString& hint = {}, const QString& mode = {}) {
    PageElement e;
    e.kind = kind;
    e.size = size;
    e.caption = caption;
    e.hint = hint;
    e.mode = mode;
    return e;
}

}  // namespace

TEST(PageLayout, WindowArrangementFollowsThePanelKeys) {
    // The main window's own numbers: a toolbar of 420 and a status bar of 345 twips.
    const float SW = 12000, SH = 9000, PH = 1120, HH = 1500;
    struct Case {
        bool hint, portal;
        TwipRect tabStrip;
    };
    // With no panel the strip starts 100 below the toolbar, at 520, and its height is 9000 - 945 =
    // 8055. The portal panel moves the top down by PH + 50 and takes the same from the height. The
    // hint panel shortens the strip from below and leaves the top alone.
    for (const Case& c : {Case{false, false, {100, 520, SW - 200, SH - 945}},
                          Case{false, true, {100, 570 + PH, SW - 200, SH - 995 - PH}},
                          Case{true, false, {100, 520, SW - 200, SH - 945 - HH}},
                          Case{true, true, {100, 570 + PH, SW - 200, SH - 995 - HH - PH}}}) {
        SCOPED_TRACE(testing::Message() << "hint " << c.hint << " portal " << c.portal);
        const WindowArrangement a = РасположитьОкно(SW, SH, c.hint, c.portal, 420, 345, PH, HH);
        EXPECT_EQ(a.tabStrip, c.tabStrip);
        // The frame lies inside the strip. Without panels it is 200, 900, 11225, 7580.
        EXPECT_EQ(a.frame, (TwipRect{200, c.tabStrip.top + 380, SW - 775, c.tabStrip.height - 475}));
        EXPECT_EQ(a.portalVisible, c.portal);
        EXPECT_EQ(a.hintVisible, c.hint);
        if (c.portal) {
            EXPECT_EQ(a.portal, (TwipRect{100, 440, SW - 200, PH}));
        }
        if (c.hint) {
            // With the hint alone this is 520 + 6555 + 80 = 7155. Adding HH gives 8655, which is
            // exactly where the status bar begins.
            EXPECT_EQ(a.hint, (TwipRect{100, c.tabStrip.top + c.tabStrip.height + 80, SW - 200, HH}));
        }
        // Scroll bar and spinner share one column 60 to the right of the frame. The bar leaves 480
        // free at its lower end, the spinner fills that, and the two together end level with the
        // frame.
        EXPECT_EQ(a.scrollBar, (TwipRect{a.frame.left + a.frame.width + 60, a.frame.top + 80, 275,
                                         a.frame.height - 80 - 480}));
        EXPECT_EQ(a.spinner, (TwipRect{a.scrollBar.left, a.scrollBar.top + a.scrollBar.height, 275, 480}));
    }
    // Both panels: the tab strip is HH + PH + 50 shorter than with none.
    EXPECT_EQ(РасположитьОкно(SW, SH, false, false, 420, 345).tabStrip.height -
                  РасположитьОкно(SW, SH, true, true, 420, 345).tabStrip.height,
              HH + PH + 50);
}

TEST(PageLayout, ColumnsSplitTheFrameInHalves) {
    // Half of 10000 is 5000, and a margin of 100 on both sides leaves 4800 for each column. A
    // full-width row loses the margin only at the outer edges, so it has 9800.
    const PageColumns c = PageColumns::forFrameWidth(10000);
    EXPECT_EQ(c.captionLeft, 100);
    EXPECT_EQ(c.captionWidth, 4800);
    EXPECT_EQ(c.valueLeft, 5100);
    EXPECT_EQ(c.valueWidth, 4800);
    EXPECT_EQ(c.fullLeft, 100);
    EXPECT_EQ(c.fullWidth, 9800);
}

TEST(PageLayout, DescriptionItemsReadAsLeadingNumbers) {
    // Reading stops at the first character that does not belong to a number, so "5x" is 5 and
    // "pdf" is 0. A leading minus is not read, which makes "-1" 0 as well.
    for (const auto& [item, number] : std::initializer_list<std::pair<QString, double>>{
             {"", 0}, {"1", 1}, {"12", 12}, {"pdf", 0}, {"5x", 5}, {"1.5", 1.5}, {" 1", 1}, {"-1", 0}}) {
        SCOPED_TRACE(item.toStdString());
        EXPECT_EQ(ЧислоОписания(item), number);
    }
    EXPECT_TRUE(element("Текст", "1", "x", {}, "1").dialogEdited());
    // The whole number has to be 1: mode "12" reads as 12 and does not make the element
    // dialog-edited, although it begins with the same digit.
    EXPECT_FALSE(element("Текст", "1", "x", {}, "12").dialogEdited());
    EXPECT_FALSE(element("Обзор", "1", "x", {}, "pdf").dialogEdited());
    EXPECT_TRUE(element("ТекстН", "0").zeroSize());
    // An empty size reads as the number 0 too, yet it is not zero size; that takes an actual "0".
    EXPECT_FALSE(element("Текст", "").zeroSize());
}

TEST(PageLayout, RowHeightIsTheTallerOfCaptionAndField) {
    FixedMeasure measure;
    // W = 6400 gives a caption column of 3000 twips and a value column of 3000.
    const PageColumns columns = PageColumns::forFrameWidth(6400);
    ASSERT_EQ(columns.captionWidth, 3000);
    struct Case {
        const char* name;
        PageElement element;
        float height;
    };
    // The caption needs its lines x 200, the field its lines x 315, plus 50 and the hint's height
    // if there is a hint; the larger side wins. A caption of 95 letters is 9500 wide, which makes
    // four lines in a column of 3000, so 800 beats 315. At 30 letters the width equals the column
    // and already counts as two lines.
    const Case cases[] = {
        {"caption exactly as wide as the column counts two lines", element("Текст", "1", QString(30, 'a')), 400},
        {"one twip less is one line", element("Текст", "1", QString(29, 'a')), 315},
        {"three lines of field", element("Текст", "3", "Адрес"), 945},
        {"a table of 5 rows", element("Таблица", "5", "Точки"), 1575},
        {"a hint under the field", element("Текст", "1", "Поле", QString(10, 'h')), 315 + 200 + 50},
        {"a hint of two lines", element("Комбо", "1", "Поле", QString(35, 'h')), 315 + 400 + 50},
        {"a long caption beats a short field", element("Текст", "1", QString(95, 'a')), 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ВысотаСтроки(c.element, columns, measure), c.height);
    }
    // An element of size "0" has no row: it keeps the height it had.
    EXPECT_EQ(ВысотаСтроки(element("ТекстН", "0", "x", "(подсказка)"), columns, measure, 0), 0);
    // A frame too narrow for its columns still gives whole rows.
    EXPECT_EQ(ВысотаСтроки(element("Текст", "1", "Поле"), PageColumns::forFrameWidth(300), measure), 315);
}

TEST(PageLayout, APageThatFitsHasScrollMaximumZero) {
    const QList<float> heights{315, 315, 945};
    // 300 + 3 x 100 + 1575 = 2175
    ScrollRange range = ДиапазонПрокрутки(heights, 2175);
    // A sum exactly equal to the frame still fits. The large change is one less than the number of
    // fitting rows, so that one row stays in view, but it never drops below 1, not even for an
    // empty page.
    EXPECT_EQ(range.maximum, 0);
    EXPECT_EQ(range.fitting, 3);
    EXPECT_EQ(range.largeChange, 2);
    range = ДиапазонПрокрутки({315}, 5000);
    EXPECT_EQ(range.maximum, 0);
    EXPECT_EQ(range.largeChange, 1);
    range = ДиапазонПрокрутки({}, 5000);
    EXPECT_EQ(range.maximum, 0);
    EXPECT_EQ(range.largeChange, 1);
}

TEST(PageLayout, OnlyTheLastElementFitting) {
    const QList<float> heights{315, 315, 945};
    // Rows are counted from the end, because the maximum must bring the last one into view. Adding
    // the next 315 + 100 would need 1760, more than 1400, so one row fits and the maximum is 3 - 1
    // = 2.
    const ScrollRange range = ДиапазонПрокрутки(heights, 1400);  // 300 + 945 + 100 = 1345
    EXPECT_EQ(range.fitting, 1);
    EXPECT_EQ(range.maximum, 2);
    EXPECT_EQ(range.largeChange, 1);
}

TEST(PageLayout, RowsWithoutHeightStillTakeTheirGapInTheRange) {
    // The placement gives a row of height 0 its gap; so does the range, and the last
    // element is on the page at the scroll maximum.
    const QList<float> heights{315, 315, 315, 0, 0};
    // From the end, the two rows of height 0 take 100 each and the 315 row takes 415, in all 300 +
    // 615 = 915 of 925. Three of five rows fit, hence the maximum of 2. Without the gaps of the
    // empty rows the range would come out too short and the walk could miss the last row.
    const float frame = 300 + 315 + 100 + 100 + 100 + 10;
    const ScrollRange range = ДиапазонПрокрутки(heights, frame);
    EXPECT_EQ(range.maximum, 2);
    const PageWalk walk = ОбойтиСтраницу(heights, range.maximum, frame, false);
    EXPECT_EQ(walk.lastShown, 4);
}

TEST(PageLayout, TheWalkShowsTheRowsFromTheScrollValueToTheBottom) {
    const QList<float> heights{315, 315, 315, 315, 315};
    // Room for three rows: 300 + 3 x 415 = 1545.
    const PageWalk walk = ОбойтиСтраницу(heights, 1, 1600, false);
    EXPECT_EQ(walk.rows, (QList<RowState>{RowState::Hidden, RowState::Shown, RowState::Shown, RowState::Shown,
                                          RowState::Hidden}));
    EXPECT_EQ(walk.tops[1], 300);
    EXPECT_EQ(walk.tops[2], 715);
    EXPECT_EQ(walk.tops[3], 1130);
    EXPECT_EQ(walk.lastShown, 3);
}

TEST(PageLayout, NothingIsPlacedWhileTabsAreRebuiltOrForAnotherSection) {
    const QList<float> heights{315, 315};
    // The last argument is true while the tabs are rebuilt, and a scroll value of -1 stands for
    // another section. The list still has one entry per row, so callers can index it, and
    // lastShown is -1.
    for (const PageWalk& walk : {ОбойтиСтраницу(heights, 0, 5000, true), ОбойтиСтраницу(heights, -1, 5000, false)}) {
        EXPECT_EQ(walk.rows, (QList<RowState>{RowState::Hidden, RowState::Hidden}));
        EXPECT_EQ(walk.lastShown, -1);
    }
}

TEST(PageLayout, ARowTallerThanThePageIsNeverShown) {
    const QList<float> heights{5000, 315, 315};
    const float frame = 3000;  // rows up to 2600 fit
    // The walk stops at the first row that does not fit. Row 0 blocks the page, so rows 1 and 2
    // stay hidden although they are small enough; starting from row 1 shows both.
    PageWalk walk = ОбойтиСтраницу(heights, 0, frame, false);
    EXPECT_EQ(walk.lastShown, -1);
    EXPECT_EQ(walk.rows[1], RowState::Hidden);
    walk = ОбойтиСтраницу(heights, 1, frame, false);
    EXPECT_EQ(walk.lastShown, 2);
}

// Tables and the room of the page: a table row of L lines is L x 315 high here (no caption extra).
TEST(PageLayout, TablesTakeTheRoomThePageHas) {
    // The field lines holds the lines given to each table and wanted the rows it contains; both
    // are 0 for other elements. A table grows only if wanted exceeds lines.
    struct Case {
        const char* what;
        QList<float> heights;
        QList<int> lines;
        QList<int> wanted;
        int first;
        float frame;
        bool lastPage;
        QList<int> linesAfter;
        int lastShown;
    };
    // Frame 4000: the rows from 300 on fit while their bottoms plus the gap stay within it.
    const Case cases[] = {
        {"a table holding fewer rows keeps the spinner's lines", {315, 1575, 315}, {0, 5, 0}, {0, 3, 0}, 0, 4000,
         false, {0, 5, 0}, 2},
        {"the first table holding more rows takes the frame below it; the row after it moves to the next page",
         {315, 1575, 315}, {0, 5, 0}, {0, 40, 0}, 0, 4000, false, {0, 10, 0}, 1},
        {"it never takes more than its rows", {315, 1575, 315}, {0, 5, 0}, {0, 6, 0}, 0, 4000, false, {0, 6, 0}, 2},
        {"only the first such table grows", {1575, 1575}, {5, 5}, {40, 40}, 0, 4000, false, {11, 5}, 0},
        {"on the last page only the room under the last row is taken", {315, 1575, 315}, {0, 5, 0}, {0, 40, 0}, 0,
         4000, true, {0, 8, 0}, 2},
        {"a table too tall for the frame at the top of the page shows what fits", {7875, 315}, {25, 0}, {0, 0}, 0,
         4000, false, {11, 0}, 0},
        {"a frame without room for a caption and one row leaves it hidden", {7875, 315}, {25, 0}, {0, 0}, 0, 900,
         false, {25, 0}, -1},
        {"rows above the scroll value are not placed and do not grow", {1575, 1575, 315}, {5, 5, 0}, {40, 3, 0}, 1,
         4000, false, {5, 5, 0}, 2},
    };
    // With heights 315, 1575, 315 the table starts at 715, which leaves 4000 - 715 - 100 = 3185,
    // or ten lines of 315. On the last page the rows end at 2805 with their gaps, and the
    // remaining 1195 adds three lines to the five. In the frame of 900 just 500 is free, less than
    // the 630 for a caption and one row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The call changes heights and lines in place, so it works on copies and the originals
        // remain for the comparison below.
        QList<float> heights = c.heights;
        QList<int> lines = c.lines;
        const PageWalk walk = ОбойтиСтраницуСТаблицами(heights, lines, c.wanted, c.first, c.frame, false, c.lastPage);
        EXPECT_EQ(lines, c.linesAfter);
        EXPECT_EQ(walk.lastShown, c.lastShown);
        // Each line gained or lost must change the height by 315. If the two lists drifted apart,
        // rows below would be placed over the table or too far down.
        for (qsizetype i = 0; i < heights.size(); ++i)
            EXPECT_FLOAT_EQ(heights[i], c.heights[i] + static_cast<float>(lines[i] - c.lines[i]) * 315);
        // Everything shown ends inside the frame.
        if (walk.lastShown >= 0) {
            EXPECT_LE(walk.tops[walk.lastShown] + heights[walk.lastShown] + 100, c.frame);
        }
    }
}

TEST(PageLayout, PlacementOfEachKind) {
    const PageColumns c = PageColumns::forFrameWidth(10000);  // value column 5100, 4800 wide
    using V = RowPlacement::Value;

    RowPlacement p = РазместитьСтроку(element("Текст", "2"), 700, 630, c, true);
    EXPECT_EQ(p.caption, (TwipRect{100, 700, 4800, 630}));
    EXPECT_EQ(p.value, V::Rect);
    EXPECT_EQ(p.valueRect, (TwipRect{5100, 700, 4800, 630}));
    // The fields starting with "sets" tell whether a property is to be touched at all, and the
    // matching field then holds its value.
    EXPECT_TRUE(p.setsLocked && !p.locked && p.setsEnabled && p.enabled);

    // A dialog-edited text is locked, keeps its Enabled, and its caption is greyed.
    p = РазместитьСтроку(element("Текст", "1", "x", {}, "1"), 0, 315, c, true);
    EXPECT_TRUE(p.setsLocked && p.locked);
    EXPECT_FALSE(p.setsEnabled);
    EXPECT_FALSE(p.captionEnabled);

    // Dialog-edited combos, dates, check boxes and tables are disabled.
    for (const char* kind : {"Комбо", "Дата", "ГалочкаДа", "Таблица"}) {
        SCOPED_TRACE(kind);
        p = РазместитьСтроку(element(kind, "1", "x", {}, "1"), 0, 315, c, true);
        EXPECT_TRUE(p.setsEnabled);
        EXPECT_FALSE(p.enabled);
    }

    p = РазместитьСтроку(element("Дата"), 0, 315, c, true);
    EXPECT_EQ(p.valueRect, (TwipRect{5100, 0, 1335, 315}));
    p = РазместитьСтроку(element("Комбо"), 50, 315, c, true);
    // A combo keeps its own height, so only position and width count; a check box below takes just
    // the position.
    EXPECT_EQ(p.value, V::KeepHeight);
    EXPECT_EQ(p.valueRect.width, 4800);
    p = РазместитьСтроку(element("ГалочкаНет"), 50, 315, c, true);
    EXPECT_EQ(p.value, V::Position);

    // The browse kinds: field and button share the value column; both follow E alone.
    p = РазместитьСтроку(element("Обзор", "1", "Папка", {}, "5"), 400, 315, c, false);
    // The button takes 975 from the right end of the value column: the field is 3825 wide, the
    // button starts at 8925 and ends at 9900 with the column. Mode "5" is not dialog-edited, so
    // the disabled state comes from the last argument alone.
    EXPECT_EQ(p.valueRect, (TwipRect{5100, 400, 4800 - 975, 315}));
    EXPECT_TRUE(p.hasButton);
    EXPECT_EQ(p.button, (TwipRect{5100 + 4800 - 975, 400, 975, 315}));
    EXPECT_FALSE(p.enabled);
    EXPECT_FALSE(p.buttonEnabled);
    EXPECT_FALSE(p.captionEnabled);
    // A choice: its value locked and greyed, its button (the only way to the choice) usable.
    p = РазместитьСтроку(element("Выбор"), 400, 315, c, true);
    EXPECT_FALSE(p.enabled);
    EXPECT_TRUE(p.locked);
    EXPECT_TRUE(p.buttonEnabled);

    p = РазместитьСтроку(element("Таблица", "5"), 300, 1575, c, false);
    // A table takes the full width from 100 on instead of the value column.
    EXPECT_EQ(p.valueRect, (TwipRect{100, 300, 9800, 1575}));
    EXPECT_TRUE(p.setsFixedText);
    EXPECT_FALSE(p.fixedTextActive);

    p = РазместитьСтроку(element("Надпись", "1", "Заголовок"), 0, 315, c, true);
    EXPECT_TRUE(p.captionIsValue);
    EXPECT_EQ(p.valueRect.left, 5100);

    // With size "0" these kinds get no value placement at all.
    for (const char* kind : {"Расчет", "ТекстН"})
        EXPECT_EQ(РазместитьСтроку(element(kind, "0"), 0, 0, c, true).value, V::None);
}

TEST(PageLayout, SeparatorLines) {
    const PageColumns c = PageColumns::forFrameWidth(10000);
    RowPlacement p = РазместитьСтроку(element("Разделитель", "1", "Сведения"), 1000, 315, c, true);
    EXPECT_EQ(p.value, RowPlacement::Value::Line);
    // The line runs through the middle of the row, 315 / 2 below its top. Beside a caption it
    // covers just the value column; a caption made of blanks counts as none, and the line then
    // spans the full width.
    EXPECT_EQ(p.y1, 1000 + 157.5f);
    EXPECT_EQ(p.x1, 5100);
    EXPECT_EQ(p.x2, 5100 + 4800);
    p = РазместитьСтроку(element("Разделитель", "1", "  "), 1000, 315, c, true);
    EXPECT_EQ(p.x1, 100);
    EXPECT_EQ(p.x2, 100 + 9800);
}

TEST(PageLayout, HintStandsUnderTheFieldInTheRestOfTheRow) {
    const PageColumns c = PageColumns::forFrameWidth(10000);
    RowPlacement p = РазместитьСтроку(element("Комбо", "1", "Категория", "(выберите значение из списка)"), 300, 565, c,
                                      false);
    EXPECT_TRUE(p.hasHint);
    // The field keeps one line of 315 and the hint begins 50 below it. Of the 565 that leaves 200,
    // a single hint line.
    EXPECT_EQ(p.hint, (TwipRect{5100, 300 + 315 + 50, 4800, 565 - 315 - 50}));
    EXPECT_FALSE(p.hintEnabled);
    // A row of size "0" has no room for its hint.
    p = РазместитьСтроку(element("ТекстН", "0", "", "(подсказка)"), 300, 0, c, true);
    EXPECT_FALSE(p.hasHint);
}

TEST(PageLayout, ValueVisibilityByKind) {
    // This kind stays hidden even when its row is shown. For the untouched kinds the layout does
    // not set visibility, and the remaining ones appear and disappear with their row.
    EXPECT_EQ(ВидимостьЗначения("Исправить"), ValueVisibility::AlwaysHidden);
    for (const char* kind : {"Расчет", "ТекстН", "ТаблицаН"})
        EXPECT_EQ(ВидимостьЗначения(kind), ValueVisibility::Untouched);
    for (const char* kind : {"Текст", "Таблица", "Комбо", "Дата", "ГалочкаДа", "Разделитель", "Надпись"})
        EXPECT_EQ(ВидимостьЗначения(kind), ValueVisibility::FollowRow);
}
