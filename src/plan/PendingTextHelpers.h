#pragma once

// Stand-ins for the common text and number helpers of the app library until they are
// available there; the drawing style tables and the raster records call them through
// this namespace only, so switching over is a matter of deleting this file.

#include <QString>
#include <QStringView>

namespace pending {

// The number a text begins with: blanks, tabs and line feeds anywhere are skipped, then an
// optional sign, digits with at most one "." and an optional exponent; 0 when none.
double ЧислоТекста(QStringView текст);
// The stored form of a number: at most 15 significant digits, "." as the separator.
QString ТекстЧислаСТочкой(double число);
// Half to even on the binary value.
double ОкруглитьКЧетному(double число, int знаков);
// The number formed by "0" and every decimal digit of the text.
double ЧислоИзЦифр(const QString& текст);
// Trims, drops trailing line feeds, carriage returns and NULs, removes code 30; a text of
// dashes and blanks becomes "-" ("" with the flag).
QString ОчиститьТекстЯчейки(QString& текст, bool дефисВПустую);
// Keeps digits and ".,;:-", a "." or "," only first, between two digits or after "=".
QString ОставитьЦифры(const QString& текст, int режим);
// "<ENTER>" and doubled quotes of stored texts.
QString КодироватьПереносы(QString& текст);
QString ДекодироватьПереносы(QString& текст);

}  // namespace pending
