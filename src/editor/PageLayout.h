#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include "app/WindowPlacement.h"  // ТвиповНаПиксель
#include "plan/PlanDescriptions.h"

// The page of the section editor in twips: one section instance laid out as rows of a
// caption column and a value column inside the page frame, scrolled by whole elements.
// Everything here is arithmetic; the widgets convert twips to pixels (15 twips a pixel)
// and measure texts in the labels' font through TextMeasure.

namespace page {
constexpr float ПолеСбоку = 100;           // margin of the tab strip and the exchange panel
constexpr float ПолеСверху = 100;          // below the toolbar
constexpr float ОтступКолонки = 100;       // inside the page, on both sides of a column
constexpr float ВерхПервойСтроки = 300;    // top of the first row inside the page frame
constexpr float ВысотаЛинии = 315;         // one text line or one table row
constexpr float ПромежутокСтрок = 100;     // gap below every row
constexpr float ПромежутокПодсказки = 50;  // between a field and its hint
constexpr float ДоляПодписей = 0.5f;       // split between caption and value columns
constexpr float ШиринаКнопки = 975;        // the browse button
constexpr float ШиринаДаты = 1335;         // greatest width of a date picker
constexpr float ВысотаПанелиОбмена = 1120;
constexpr float ВысотаПанелиПодсказки = 1500;
constexpr float ВысотаСчетчикаСтрок = 480;  // the row spinner under the page scroll bar
constexpr float ШиринаПолосыПрокрутки = 275;
}  // namespace page

struct TwipRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool operator==(const TwipRect&) const = default;
};

namespace page {
// Twips and the screen's pixels: a length in twips rounded to whole pixels, pixels in twips, and
// a rectangle in twips in pixels (no negative size).
int px(float twips);
float tw(int pixels);
QRect pxRect(const TwipRect& r);
}  // namespace page

// Width and height of a text in the labels' font, in twips. The width of a text with line
// breaks is that of its widest line, its height that of all its lines (an empty text is
// one line high).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double width(const QString& text) const = 0;
    virtual double height(const QString& text) const = 0;
};

// The arrangement of the editor's area: the optional exchange panel above the tab strip,
// the optional hint panel below it, the tab strip, the page frame inside it and the page
// scroll bar with the row spinner beside the frame. `areaTop` and `areaBottom` are the
// heights taken at the top (toolbar) and bottom (status bar) of the area of width SW and
// height SH.
struct WindowArrangement {
    bool portalVisible = false;
    bool hintVisible = false;
    TwipRect portal;
    TwipRect tabStrip;
    TwipRect frame;
    TwipRect hint;
    TwipRect scrollBar;
    TwipRect spinner;
};
WindowArrangement РасположитьОкно(float SW, float SH, bool hintPanel, bool portalPanel, float areaTop, float areaBottom,
                                  float portalHeight = page::ВысотаПанелиОбмена,
                                  float hintHeight = page::ВысотаПанелиПодсказки);

// The caption and value columns of a page frame W twips wide.
struct PageColumns {
    float captionLeft = 0;
    float captionWidth = 0;
    float valueLeft = 0;
    float valueWidth = 0;
    float fullLeft = 0;
    float fullWidth = 0;
    // The browse button and the date picker: the widths the font needs for their texts,
    // never below the designed ones.
    float buttonWidth = page::ШиринаКнопки;
    float dateWidth = page::ШиринаДаты;
    static PageColumns forFrameWidth(float W);
};

// One description of a section as the page reads it.
struct PageElement {
    QString caption;  // ЗаклНадпись, marks included
    QString hint;     // ЗаклПодсказка, empty for none
    QString kind;     // ЗаклВид
    QString size;     // ЗаклРазмер as text: lines of a field, visible rows of a table
    QString mode;     // ЗаклРежим
    // What the caption row of a table needs beyond one line for captions wrapped in their
    // columns, in twips; 0 for other kinds.
    float captionRowExtra = 0;

    int lines() const;          // ЗаклРазмер read as a number
    bool zeroSize() const;      // ЗаклРазмер is the text "0": the element has no row
    bool dialogEdited() const;  // ЗаклРежим reads as 1
};

// The height of an element's row (ЗаклВысота): the taller of its caption (wrapped in the
// caption column) and its field (lines x 315, plus the extra height of a table's caption
// row, plus the hint wrapped in the value column and the gap above it). An element of size "0" keeps `current`.
float ВысотаСтроки(const PageElement& element, const PageColumns& columns, const TextMeasure& measure,
                   float current = 0);

// The scroll range of a section whose rows have these heights: the page scroll bar runs
// from 0 to `maximum` (the first element of the last page), `largeChange` elements a page.
struct ScrollRange {
    int maximum = 0;
    int largeChange = 1;
    int fitting = 0;  // elements that fit on the last page
};
ScrollRange ДиапазонПрокрутки(const QList<float>& heights, float frameHeight);

// Which rows of a walked instance are placed: from element `first` (the scroll value)
// down to the bottom of the frame. `first` < 0 places nothing (an instance of another
// section than the selected tab's is only hidden), and so does `rebuilding`.
enum class RowState { Hidden, Shown };
struct PageWalk {
    QList<RowState> rows;
    QList<float> tops;   // the top of every shown row
    int lastShown = -1;  // index of the last row kept on the page, -1 when none
};
PageWalk ОбойтиСтраницу(const QList<float>& heights, int first, float frameHeight, bool rebuilding);

// The same walk giving tables the room the page has. `lines` holds the visible lines of every
// table row (its row spinner's value, caption line included; 0 for other kinds), `wanted` the lines
// a table needs to show all of its rows. A table too tall for the frame at the top of the page is
// shown in the frame's height (at least its caption and one row) instead of being hidden; the
// first table of the page that holds more rows than it shows takes the room of the frame below it,
// up to all of its rows. The rows after it then move to the next page, reached by scrolling; on
// the last page (`lastPage`) it takes only the room left under the page's last row, so nothing
// becomes unreachable. The spinner's value stays the height of a table holding fewer rows and the
// least height of one holding more. `heights` and `lines` come back as the rows are placed.
PageWalk ОбойтиСтраницуСТаблицами(QList<float>& heights, QList<int>& lines, const QList<int>& wanted, int first,
                                  float frameHeight, bool rebuilding, bool lastPage);

// Where the controls of one row go and how they are enabled. `exists` tells whether the
// instance exists (its fields are disabled when not).
struct RowPlacement {
    TwipRect caption;
    bool captionEnabled = true;

    enum class Value { None, Rect, Position, KeepHeight, Line };
    Value value = Value::None;
    TwipRect valueRect;  // Rect: all of it; Position: left and top; KeepHeight: all but height
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line
    // Whether the value control's Enabled and Locked are set, and to what.
    bool setsEnabled = false;
    bool enabled = true;
    bool setsLocked = false;
    bool locked = false;
    // For tables: the fixed cells' text is active (button text) or greyed (button shadow).
    bool setsFixedText = false;
    bool fixedTextActive = true;
    // The value of "Надпись" is its caption label, moved into the value column.
    bool captionIsValue = false;

    bool hasButton = false;
    TwipRect button;
    bool buttonEnabled = true;

    bool hasHint = false;  // only rows with a hint that has room under the field
    TwipRect hint;
    bool hintEnabled = true;
};
RowPlacement РазместитьСтроку(const PageElement& element, float top, float height, const PageColumns& columns,
                              bool exists);

// How a value control's visibility follows the page: "Исправить" is always hidden (its
// value lives in a hidden box), "Расчет", "ТекстН" and "ТаблицаН" are never touched, every
// other kind is shown exactly when its row is.
enum class ValueVisibility { FollowRow, AlwaysHidden, Untouched };
ValueVisibility ВидимостьЗначения(const QString& kind);
// Kinds that have a browse button beside the field.
bool ВидСКнопкой(const QString& kind);
// The caption of that button: «Заполнить», «Выбрать...», else the kind and «...» («Обзор...»).
QString НадписьКнопкиВида(const QString& kind);
