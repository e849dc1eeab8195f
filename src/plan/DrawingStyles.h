#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The drawing styles of point and line tables. A style cell holds plain text: a point-symbol
// name, a line-type name, a colour name, or a number (a colour value written in decimal, a
// circle radius in metres, a line width in millimetres). A colour value is R + 256*G + 65536*B.
//
// The tables and conversions here are pure logic; the pictures they index are drawn by the
// drawing library (drawing/StylePictures.h) and shown by the grid and combo widgets.

// The three kinds of style, numbered as the image lists and image combos of the forms
// number them (ImageToch(1) point symbols, (2) line types, (3) colour swatches).
enum class ВидСтиля : int { СимволТочки = 1, ТипЛинии = 2, Цвет = 3 };

constexpr int ЧислоСимволовТочек = 16;
constexpr int ЧислоТиповЛиний = 10;
constexpr int ЧислоОбразцовЦвета = 6;

// The point symbols with their codes, in the order of the start-up's `СимволыТочек`, which is
// the search order of СимволИлиРадиус (each longer name before the shorter names it
// contains). A symbol's code is its picture index, not its position here.
struct СимволТочки {
    QString имя;
    int код = 0;
};
const QList<СимволТочки>& ТаблицаСимволовТочек();
// `ТипыЛиний`: the ten line-type names in code order (code = index + 1).
const QStringList& ТипыЛиний();

// `ЦветаЧертежа`: the nine colour texts, upper-cased as they are compared, with their values.
struct ИменованныйЦвет {
    QString имя;
    int значение = 0;
};
const QList<ИменованныйЦвет>& ЦветаЧертежа();

// The colour a cell text names: the trimmed, upper-cased text compared with `ЦветаЧертежа`,
// otherwise the number the text begins with (0 when none). Users of the result as a colour
// take it as a whole number (ЦветКакЦелое).
double ЦветПоИмени(QStringView текст);
// A colour number as a whole number, halves to even; nothing when it does not fit 32 bits.
std::optional<int> ЦветКакЦелое(double цвет);
// Black (0) for a colour with two or three of its parts above 127, else white (16777215).
int КонтрастныйЦвет(int цвет);

// The code of a line type (line = true, 1..10) or point symbol (1..16) by its exact name,
// compared lower-cased and untrimmed; -1 for "нет", an empty text, a number or any other text.
int КодСтиля(QStringView имя, bool линия);
// The name of a line type or point symbol by its code; empty for an unknown code.
QString ИмяСтиля(int код, bool линия);

// The point-symbol name found in a text ("радиус" for a text with a positive number and no
// name, else empty) and the radius in metres the text holds besides the name.
QString СимволИлиРадиус(const QString& текст, double& радиус);
// True when the text is one of the 16 symbol names exactly (case-sensitive, untrimmed).
bool ЭтоСимволТочки(const QString& текст);

// An item of a style combo: its text and its picture index (0 = no picture).
struct ЭлементСтиля {
    QString текст;
    int картинка = 0;
    bool operator==(const ЭлементСтиля&) const = default;
};
// The items that `ЗаполнитьСимволыТочек`, `ЗаполнитьТипыЛиний` and `ЗаполнитьЦвета` append to
// their combos, in order. The last item of each list is a command ("радиус...", "другая...",
// "палитра..."), not a style.
const QList<ЭлементСтиля>& ЭлементыСимволовТочек();
const QList<ЭлементСтиля>& ЭлементыТиповЛиний();
const QList<ЭлементСтиля>& ЭлементыЦветов();
const QList<ЭлементСтиля>& ЭлементыСтиля(ВидСтиля вид);

// The picture index of the first item whose text equals the given text, both upper-cased;
// 0 (no picture) when that item has none or no item matches.
int НомерКартинкиПоТексту(const QList<ЭлементСтиля>& элементы, const QString& текст);

// The kind of style column by its caption in header row 0 ("Тип точки", "Тип линии",
// "Цвет точки", "Цвет линии", compared exactly); nothing for any other caption.
std::optional<ВидСтиля> ВидСтиляГрафы(QStringView заголовок);

// Captions of the style columns.
inline const QString ГрафаТипТочки = QStringLiteral("Тип точки");
inline const QString ГрафаЦветТочки = QStringLiteral("Цвет точки");
inline const QString ГрафаТипЛинии = QStringLiteral("Тип линии");
inline const QString ГрафаЦветЛинии = QStringLiteral("Цвет линии");
