#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Stored places of the program's windows (section "Settings" of the settings store,
// values prefix + "Left", "Top", "Width", "Height", "State", twips) and the rules that
// keep a window on a screen. Pure logic over rectangles: the widget side measures the
// screens and moves the window.

// A rectangle by its edges (a screen's work area, a window's place).
struct Область {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const Область&) const = default;
};

enum class СостояниеОкна { Обычное = 0, Свернутое = 1, Развернутое = 2 };

// A window's place in twips and its state.
struct ПоложениеОкна {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    СостояниеОкна State = СостояниеОкна::Обычное;
    bool operator==(const ПоложениеОкна&) const = default;
};

// The prefixes of the windows that keep their places.
inline const QStringList ПрефиксыОкон = {QStringLiteral("SH"),   QStringLiteral("frmClsf"), QStringLiteral("frmExchange"),
                                         QStringLiteral("Main"), QStringLiteral("View"),    QStringLiteral("MainM")};

// Twips per pixel of the program's drawing (96 dots per inch).
constexpr double ТвиповНаПиксель = 15.0;

// A work area in pixels converted to twips, each edge rounded to an integer.
Область ВТвипы(const Область& pixels, double twipsPerPixelX = ТвиповНаПиксель,
               double twipsPerPixelY = ТвиповНаПиксель);

// True when the window's edges lie within the area widened by 120 twips on every side
// (bounds inclusive): a maximised window's frame, slightly outside, still fits.
bool ОкноВОбласти(const Область& window, const Область& area);

// 10 % in from the area's top-left corner, 80 % of its size, normal.
ПоложениеОкна ПоложениеПоУмолчанию(const Область& area);
// The place used when the stored one cannot be read: 1000, 1000, 10000 × 7000 twips.
ПоложениеОкна ЗапасноеПоложение();

// The place a window opens at: the stored values (absent ones from the defaults of the
// primary work area), a minimised state made normal, and, when the result does not fit
// the work area of the monitor nearest to it, the defaults of that monitor.
// `nearestArea` gives the work area (twips) of the monitor nearest to a rectangle.
ПоложениеОкна РассчитатьПоложениеОкна(const QString& prefix, const Область& primaryArea,
                                       const std::function<Область(const Область&)>& nearestArea);

// Stores a window's place: the four numbers only when it is not minimised, the state
// always (as 0 whatever it is when `stateAlwaysNormal`).
void ЗаписатьПоложениеОкна(const QString& prefix, const ПоложениеОкна& place, bool stateAlwaysNormal = false);

// Asks "Очистить сохраненные сведения о расположении окон программы?" and on Yes deletes
// every stored place; true when they were deleted.
bool СброситьПоложениеОкон();

// The main window's caption: the plan's name (the last component of the plan-name box's
// text, trimmed), "* - " after it while there are unsaved changes and " - " otherwise,
// then the program title and its version.
QString ТекстЗаголовкаОкна(const QString& planNameBox, bool planChanged);
