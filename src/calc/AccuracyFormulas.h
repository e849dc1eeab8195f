#pragma once

#include <QString>

#include <optional>

// The formula texts of the accuracy tables: how the admissible error of an area and the mean
// square error of the points were obtained, with the symbol tags "<delta>", "<sqrt>" and "<2>"
// kept literally in the text. The letter after "<delta>" is the Cyrillic Р; the P after
// "<sqrt>" in the symbolic wordings is the Latin P.

// The settings the texts follow.
struct НастройкиФормул {
    // The 1996 formula with the aspect ratio K; else 3.5 x Mt x sqrt(P).
    bool МПФормула = false;
    // Numbers only, without the symbolic wording first.
    bool Cформула = false;
    // Errors of contours as whole numbers.
    bool МППогрешностьЦелая = false;
    // Errors of plots as whole numbers.
    bool МППогрешностьУчастокЦелая = false;
    int версияXML = 8;
};

// Which row a plot's formula goes into: the row of a plot finished inside the contour loop or
// the row of the last plot of a group; they differ only in the symbolic wording with 3.5.
enum class ВидСтрокиУчастка { Законченный, Последний };

// Number texts with ".": exactly two decimals; rounded to two decimals (halves to even) in the
// shortest form (0.1, 12, 234.5); a whole number, halves away from zero (234.5 gives 235).
QString ДваЗнака(double x);
QString КраткаяЗапись(double x);
QString ЦелаяЗапись(double x);

// The admissible error of a contour's area from its error Mt, its area P (less its inner
// boundaries) and K (1 when the 1996 formula is off). `сВнутренними`: the contour has inner
// boundaries, and the numbers-only form is written whatever Cформула says. None when the
// formula is undefined: P below 0, or K of 0 under the 1996 formula.
std::optional<QString> ФормулаКонтура(double Mt, double P, double K, const НастройкиФормул& настройки,
                                      bool сВнутренними);

// The admissible error of a plot's area: the area enters as a whole number, the result follows
// the plot setting. None as above.
std::optional<QString> ФормулаУчастка(float Mt, double P, double K, const НастройкиФормул& настройки,
                                      ВидСтрокиУчастка вид);

// The mean square error of a point position from its two equal components m = Mt / sqrt(2).
QString ФормулаТочек(double Mt, bool Cформула);
