/*
 * Computes the section page in twips, from the window's panels down to the controls of one row,
 * without touching a widget. ВысотаСтроки gives each element a height from its texts and size;
 * those heights feed ДиапазонПрокрутки for the scroll bar and the two page walks, which decide the
 * rows that are shown and their tops. РазместитьСтроку then turns a top and a height into
 * rectangles and enabled states. The steps share no state but must agree on the same gaps and the
 * same field height formula, otherwise rows overlap or scrolling stops at the wrong element.
 */
#include <algorithm>
#include <cmath>

#include "editor/PageLayout.h"

namespace {

// Rounds to a whole number, halves to the even neighbour, as a real becomes a whole twip.
double roundEven(double value) { return std::nearbyint(value); }

// The number of lines a text of `width` takes in a column of `columnWidth`: the rounded
// widths divided as whole numbers, plus one (a text exactly as wide as the column counts
// one line more than it fills). A column without room counts one line.
int wrappedLines(double width, double columnWidth) {
    // Both widths are rounded before the division: in a column of 1000 a text of 999 takes one
    // line and a text of 1000 takes two.
    const double column = roundEven(columnWidth);
    // Also keeps the division below from dividing by zero when a narrow frame leaves the column no
    // width.
    if (column <= 0)
        return 1;
    return static_cast<int>(std::floor(roundEven(width) / column)) + 1;
}

}  // namespace

int page::px(float twips) { return static_cast<int>(std::lround(twips / ТвиповНаПиксель)); }
float page::tw(int pixels) { return static_cast<float>(pixels * ТвиповНаПиксель); }
// Position and size are rounded separately, so the right edge can lie a pixel off the rounded
// edge: left 8 and width 8 give 1 + 1 = 2, while 16 twips alone round to 1.
QRect page::pxRect(const TwipRect& r) {
    return QRect(px(r.left), px(r.top), std::max(px(r.width), 0), std::max(px(r.height), 0));
}

// The order matters: the frame is derived from the tab strip, and the scroll bar and spinner from
// the frame. Nothing is clamped here, so a very small window yields negative sizes, which pxRect
// turns into zero.
WindowArrangement РасположитьОкно(float SW, float SH, bool hintPanel, bool portalPanel, float areaTop,
                                  float areaBottom, float portalHeight, float hintHeight) {
    using namespace page;
    WindowArrangement a;
    a.portalVisible = portalPanel;
    a.hintVisible = hintPanel;
    // With the default height of 1120 the tab strip moves down by 1170. The panel then ends at
    // areaTop + 1140 and the strip begins at areaTop + 1270.
    const float portalShift = portalPanel ? portalHeight + 50 : 0;
    if (portalPanel)
        a.portal = {ПолеСбоку, areaTop + 20, SW - 2 * ПолеСбоку, portalHeight};
    a.tabStrip.left = ПолеСбоку;
    a.tabStrip.top = areaTop + ПолеСверху + portalShift;
    a.tabStrip.width = SW - 2 * ПолеСбоку;
    // 100 above and 80 below the tab strip.
    a.tabStrip.height = SH - areaTop - areaBottom - 180 - portalShift - (hintPanel ? hintHeight : 0);
    a.frame.left = 2 * ПолеСбоку;
    a.frame.top = a.tabStrip.top + 380;
    // The frame ends at SW - 575 and the scroll bar runs from SW - 515 to SW - 240, inside the
    // strip's right edge at SW - 100.
    a.frame.width = SW - 2 * ПолеСбоку - 575;
    // Of the 475, 380 lie above the frame and 95 below it, within the tab strip.
    a.frame.height = a.tabStrip.height - 475;
    // The strip's height already leaves out this panel and the 80 above it, so the panel ends
    // exactly at SH - areaBottom.
    if (hintPanel)
        a.hint = {a.tabStrip.left, a.tabStrip.top + a.tabStrip.height + 80, a.tabStrip.width, hintHeight};
    a.scrollBar.left = a.frame.left + a.frame.width + 60;
    a.scrollBar.top = a.frame.top + 80;
    a.scrollBar.width = ШиринаПолосыПрокрутки;
    // Shortened by the 80 at its top and by the spinner, so that the spinner ends level with the
    // frame's bottom.
    a.scrollBar.height = a.frame.height - 80 - ВысотаСчетчикаСтрок;
    a.spinner = {a.scrollBar.left, a.scrollBar.top + a.scrollBar.height, a.scrollBar.width, ВысотаСчетчикаСтрок};
    return a;
}

// A frame of 10000 gives a caption column from 100 to 4900 and a value column from 5100 to 9900.
// The button and date widths keep their defaults; a caller with a wider font sets them afterwards.
PageColumns PageColumns::forFrameWidth(float W) {
    using namespace page;
    PageColumns c;
    c.captionLeft = ОтступКолонки;
    c.captionWidth = W * ДоляПодписей - 2 * ОтступКолонки;
    c.valueLeft = W * ДоляПодписей + ОтступКолонки;
    c.valueWidth = (1 - ДоляПодписей) * W - 2 * ОтступКолонки;
    c.fullLeft = ОтступКолонки;
    c.fullWidth = W - 2 * ОтступКолонки;
    return c;
}

int PageElement::lines() const { return static_cast<int>(ЧислоОписания(size)); }

// Compares the text and not the number, so an empty size is not a zero size.
bool PageElement::zeroSize() const { return size == QStringLiteral("0"); }

bool PageElement::dialogEdited() const { return ЧислоОписания(mode) == 1.0; }

float ВысотаСтроки(const PageElement& element, const PageColumns& columns, const TextMeasure& measure,
                   float current) {
    using namespace page;
    if (element.zeroSize())
        return current;
    // The measured height covers all lines of a text with line breaks, so each of them is counted
    // as wrapping as often as the widest.
    const int captionLines = wrappedLines(measure.width(element.caption), columns.captionWidth);
    const float captionHeight = static_cast<float>(measure.height(element.caption) * captionLines);
    float fieldHeight = static_cast<float>(element.lines()) * ВысотаЛинии + element.captionRowExtra;
    // Three lines with a one-line hint 225 high need 945 + 225 + 50 = 1220.
    if (!element.hint.isEmpty()) {
        const int hintLines = wrappedLines(measure.width(element.hint), columns.valueWidth);
        fieldHeight += static_cast<float>(measure.height(element.hint) * hintLines) + ПромежутокПодсказки;
    }
    return fieldHeight > captionHeight ? fieldHeight : captionHeight;
}

// With a frame of 1500 and five rows of 315, two rows reach 1130 and a third would reach 1545, so
// two fit and the maximum is 3. An empty section gives a maximum of 0.
ScrollRange ДиапазонПрокрутки(const QList<float>& heights, float frameHeight) {
    using namespace page;
    // Counted from the last element upwards while the rows still fit. Every row takes its
    // gap, also a row of height 0, as the placement gives it one: so the last element is
    // always on the page when the scroll bar stands at its maximum.
    float used = ВерхПервойСтроки;
    int fitting = 0;
    for (qsizetype d = heights.size() - 1; d >= 0; --d) {
        used += heights[d] + ПромежутокСтрок;
        // A row that ends exactly at the frame's height still fits. ОбойтиСтраницу uses the same
        // comparison; the two must change together.
        if (used > frameHeight)
            break;
        ++fitting;
    }
    ScrollRange range;
    range.fitting = fitting;
    range.maximum = static_cast<int>(heights.size()) - fitting;
    // One less than a page, so paging keeps an element in view, but at least 1 so that it moves at
    // all.
    range.largeChange = fitting > 1 ? fitting - 1 : 1;
    return range;
}

PageWalk ОбойтиСтраницу(const QList<float>& heights, int first, float frameHeight, bool rebuilding) {
    using namespace page;
    PageWalk walk;
    walk.rows.fill(RowState::Hidden, heights.size());
    walk.tops.fill(0, heights.size());
    bool placing = false;
    float top = ВерхПервойСтроки;
    for (qsizetype d = 0; d < heights.size(); ++d) {
        // A negative `first`, or one past the end, never matches, and every row stays hidden.
        if (d == first)
            placing = !rebuilding;
        if (placing) {
            // The overflowing row gets a top as well, so `rows` and not `tops` tells whether a row
            // is shown. Once placing stops it does not resume, even for a later row that would
            // fit.
            walk.tops[d] = top;
            top += heights[d] + ПромежутокСтрок;
            if (top > frameHeight)
                placing = false;  // the row that overflows the frame is hidden too
        }
        if (placing) {
            walk.rows[d] = RowState::Shown;
            walk.lastShown = static_cast<int>(d);
        }
    }
    return walk;
}

PageWalk ОбойтиСтраницуСТаблицами(QList<float>& heights, QList<int>& lines, const QList<int>& wanted, int first,
                                  float frameHeight, bool rebuilding, bool lastPage) {
    using namespace page;
    PageWalk walk = ОбойтиСтраницу(heights, first, frameHeight, rebuilding);
    // Lists of different lengths fall back to the plain walk, with heights and lines unchanged.
    if (rebuilding || first < 0 || first >= heights.size() || lines.size() != heights.size() ||
        wanted.size() != heights.size())
        return walk;
    // Changing one height moves every row below it, so the walk is repeated at once to keep tops
    // and visibility in step with the heights.
    const auto переложить = [&](qsizetype i, int newLines) {
        heights[i] += static_cast<float>(newLines - lines[i]) * ВысотаЛинии;
        lines[i] = newLines;
        walk = ОбойтиСтраницу(heights, first, frameHeight, rebuilding);
    };
    if (walk.lastShown < first) {
        // The page's first row overflows the frame: a table shows what fits.
        if (lines[first] > 0) {
            const float room = frameHeight - ВерхПервойСтроки - ПромежутокСтрок;
            // In a frame of 5000 the room is 4600. A table of 20 lines, 6300 high, is 1700 too
            // tall; that rounds up to 6 lines, which leaves 14 lines or 4410.
            const int fit = lines[first] - static_cast<int>(std::ceil((heights[first] - room) / ВысотаЛинии));
            if (fit >= 2 && fit < lines[first])
                переложить(first, fit);
        }
        return walk;
    }
    for (qsizetype i = first; i <= walk.lastShown; ++i) {
        if (walk.rows[i] != RowState::Shown || lines[i] <= 0 || wanted[i] <= lines[i])
            continue;
        // Away from the last page the room is measured under the table itself, so the rows after
        // it may be pushed off.
        const qsizetype below = lastPage ? walk.lastShown : i;
        const float bottom = walk.tops[below] + heights[below] + ПромежутокСтрок;
        // A 5-line table at top 300 in a frame of 5000 has its bottom at 1975, which leaves 9
        // whole lines. If it wants 12 it gets the 7 it lacks. Rounding down keeps the grown table
        // inside the frame.
        const int more = std::min(wanted[i] - lines[i], static_cast<int>(std::floor((frameHeight - bottom) / ВысотаЛинии)));
        if (more > 0)
            переложить(i, lines[i] + more);
        // Only the first table that wants more is considered, even if there was no room for it to
        // grow.
        break;
    }
    return walk;
}

bool ВидСКнопкой(const QString& kind) {
    return kind == QStringLiteral("Обзор") || kind == QStringLiteral("Шрифт") || kind == QStringLiteral("Цвет") ||
           kind == QStringLiteral("Исправить") || kind == QStringLiteral("Выбор");
}

QString НадписьКнопкиВида(const QString& kind) {
    if (kind == QStringLiteral("Исправить"))
        return QStringLiteral("Заполнить");
    if (kind == QStringLiteral("Выбор"))
        return QStringLiteral("Выбрать...");
    return kind + QStringLiteral("...");
}

// "ТаблицаН" is untouched here but still gets a rectangle from РазместитьСтроку.
ValueVisibility ВидимостьЗначения(const QString& kind) {
    if (kind == QStringLiteral("Исправить"))
        return ValueVisibility::AlwaysHidden;
    if (kind == QStringLiteral("Расчет") || kind == QStringLiteral("ТекстН") || kind == QStringLiteral("ТаблицаН"))
        return ValueVisibility::Untouched;
    return ValueVisibility::FollowRow;
}

RowPlacement РазместитьСтроку(const PageElement& element, float top, float height, const PageColumns& columns,
                              bool exists) {
    using namespace page;
    RowPlacement p;
    const bool dialog = element.dialogEdited();
    // Must stay the same formula as in ВысотаСтроки, because the hint's room is the row height
    // minus this value.
    const float fieldHeight = static_cast<float>(element.lines()) * ВысотаЛинии + element.captionRowExtra;
    const QString& kind = element.kind;

    p.caption = {ОтступКолонки, top, columns.captionWidth, height};
    p.captionEnabled = exists && !dialog;

    auto enableUnlessDialog = [&] {
        p.setsEnabled = true;
        p.enabled = dialog ? false : exists;
    };

    if (kind == QStringLiteral("Разделитель")) {
        p.value = RowPlacement::Value::Line;
        p.y1 = p.y2 = top + ВысотаЛинии / 2;
        // With a caption the line stays in the value column; a blank caption lets it cross the
        // whole page.
        if (!element.caption.trimmed().isEmpty()) {
            p.x1 = columns.valueLeft;
            p.x2 = p.x1 + columns.captionWidth;
        } else {
            p.x1 = ОтступКолонки;
            p.x2 = p.x1 + columns.fullWidth;
        }
    } else if (kind == QStringLiteral("Таблица") || kind == QStringLiteral("ТаблицаН")) {
        p.value = RowPlacement::Value::Rect;
        p.valueRect = {ОтступКолонки, top, columns.fullWidth, fieldHeight};
        enableUnlessDialog();
        if (!dialog) {
            p.setsFixedText = true;
            p.fixedTextActive = exists;
        }
    } else if (kind == QStringLiteral("Комбо")) {
        p.value = RowPlacement::Value::KeepHeight;
        p.valueRect = {columns.valueLeft, top, columns.valueWidth, 0};
        p.setsLocked = true;
        p.locked = false;
        enableUnlessDialog();
    } else if (kind == QStringLiteral("Дата")) {
        p.value = RowPlacement::Value::Rect;
        p.valueRect = {columns.valueLeft, top, std::min(columns.valueWidth, columns.dateWidth), fieldHeight};
        enableUnlessDialog();
    } else if (kind == QStringLiteral("ГалочкаДа") || kind == QStringLiteral("ГалочкаНет")) {
        p.value = RowPlacement::Value::Position;
        p.valueRect = {columns.valueLeft, top, 0, 0};
        enableUnlessDialog();
    } else if (ВидСКнопкой(kind)) {
        p.value = RowPlacement::Value::Rect;
        // The field gives up the button's width: a value column of 4800 at 5100 with a button of
        // 975 leaves a field of 3825 and puts the button at 8925. The dialog mode greys only the
        // caption for these kinds.
        p.valueRect = {columns.valueLeft, top, columns.valueWidth - columns.buttonWidth, fieldHeight};
        p.setsEnabled = true;
        p.enabled = exists;
        p.setsLocked = true;
        p.locked = false;
        p.hasButton = true;
        p.button = {columns.valueLeft + columns.valueWidth - columns.buttonWidth, top, columns.buttonWidth, fieldHeight};
        p.buttonEnabled = exists;
        if (kind == QStringLiteral("Выбор")) {
            // A choice is made through its dialog only: the value is shown locked and greyed,
            // and its button, which opens that dialog, stays usable.
            p.enabled = false;
            p.locked = true;
        }
    } else if (kind == QStringLiteral("Расчет") || kind == QStringLiteral("ТекстН")) {
        p.value = RowPlacement::Value::None;
    } else {
        // "Текст", "ТекстДата", "Надпись" and any other kind.
        p.value = RowPlacement::Value::Rect;
        p.valueRect = {columns.valueLeft, top, columns.valueWidth, fieldHeight};
        p.captionIsValue = kind == QStringLiteral("Надпись");
        if (p.captionIsValue) {
            // A label has no Locked; a dialog-edited caption stays disabled.
            if (!dialog) {
                p.setsEnabled = true;
                p.enabled = exists;
            }
        } else if (dialog) {
            // Only Locked is set here, so the control's Enabled state is left as it was.
            p.setsLocked = true;
            p.locked = true;
        } else {
            p.setsLocked = true;
            p.locked = false;
            p.setsEnabled = true;
            p.enabled = exists;
        }
    }

    if (!element.hint.isEmpty()) {
        const float hintTop = top + fieldHeight + ПромежутокПодсказки;
        // The hint takes all the height left under the field, including any surplus that a tall
        // caption gives the row.
        const float hintHeight = height - fieldHeight - ПромежутокПодсказки;
        // A row of size "0" leaves no room under its field: its hint is not shown.
        if (hintHeight > 0) {
            p.hasHint = true;
            p.hint = {columns.valueLeft, hintTop, columns.valueWidth, hintHeight};
            p.hintEnabled = exists;
        }
    }
    return p;
}
