/*
 * Translates the names of point symbols, line types and colours found in table cells into numbers
 * and back, and supplies the item lists from which they are chosen. The constant tables at the top
 * are the source: КодСтиля and ИмяСтиля read them in opposite directions, and the symbol and line
 * items take their picture numbers from the same codes. ВидСтиляГрафы tells from a column heading
 * which kind applies, and ЭлементыСтиля gives the list for that kind.
 */
#include <cmath>
#include <limits>

#include "plan/DrawingStyles.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"

// The order matters to СимволИлиРадиус, which cuts names out of a text in turn: a longer name must
// stand before one it contains, as "окружн. зал. 3 мм" before "окружн. зал." and "окружн.".
const QList<СимволТочки>& ТаблицаСимволовТочек() {
    static const QList<СимволТочки> список = {
        {QStringLiteral("окружн. зал. 3 мм"), 12},
        {QStringLiteral("окружн. зал."), 2},
        {QStringLiteral("окружн."), 1},
        {QStringLiteral("квадрат 2 мм"), 3},
        {QStringLiteral("кв.зал. 2 мм"), 4},
        {QStringLiteral("квадрат 3 мм"), 5},
        {QStringLiteral("кв.зал. 3 мм"), 6},
        {QStringLiteral("точка"), 7},
        {QStringLiteral("станция"), 8},
        {QStringLiteral("квадрат пол."), 9},
        {QStringLiteral("треуг. вверх"), 10},
        {QStringLiteral("треуг. вниз"), 11},
        {QStringLiteral("треуг. 3 мм с точкой"), 13},
        {QStringLiteral("квадр. 2 мм с точкой"), 14},
        {QStringLiteral("окруж. 1 мм с точкой"), 15},
        {QStringLiteral("окруж. 2 мм с точкой"), 16},
    };
    return список;
}

// A line type's code is its position plus one: "сплошная" is 1 and "стрелка вправо" is 10.
// Inserting a name in the middle would shift the codes after it, and ЧислоТиповЛиний must not
// exceed the number of names here.
const QStringList& ТипыЛиний() {
    static const QStringList имена = {
        QStringLiteral("сплошная"),      QStringLiteral("пунктирная"),   QStringLiteral("двойная"),
        QStringLiteral("дв.пунктир"),    QStringLiteral("длин.пунктир"), QStringLiteral("шир.пунктир"),
        QStringLiteral("пунктир 1 т."),  QStringLiteral("пунктир 2 т."), QStringLiteral("стрелка влево"),
        QStringLiteral("стрелка вправо"),
    };
    return имена;
}

// Values hold red in the lowest byte, then green, then blue: 16763904 is 255 * 65536 + 204 * 256,
// so blue 255, green 204, red 0. Names are in upper case because the look-up raises the text
// first, and green is listed with both Е and Ё because the comparison is exact.
const QList<ИменованныйЦвет>& ЦветаЧертежа() {
    static const QList<ИменованныйЦвет> цвета = {
        {QString(), 0},
        {QStringLiteral("ЧЕРНЫЙ"), 0},
        {QStringLiteral("КРАСНЫЙ"), 255},
        {QStringLiteral("ГОЛУБОЙ"), 16763904},
        {QStringLiteral("ЗЕЛЕНЫЙ"), 65280},
        {QStringLiteral("Т.ЗЕЛЕНЫЙ"), 26112},
        {QStringLiteral("ЖЕЛТЫЙ"), 65535},
        {QStringLiteral("ЗЕЛЁНЫЙ"), 65280},
        {QStringLiteral("Т.ЗЕЛЁНЫЙ"), 26112},
    };
    return цвета;
}

namespace {

double цветПоИмени(const QString& текст) {
    const QString имя = ОбрезатьПробелы(текст).toUpper();
    for (const ИменованныйЦвет& цвет : ЦветаЧертежа())
        if (цвет.имя == имя)
            return цвет.значение;
    // Text that matches no name is read as a number, so a cell can hold the colour value itself.
    return ЧислоТекста(ОбрезатьПробелы(текст));
}

}  // namespace

double ЦветПоИмени(QStringView текст) {
    // A table's colour cells repeat a few names row after row: the last one is answered again.
    thread_local QString последний;
    thread_local double последнийЦвет = 0;
    thread_local bool есть = false;
    if (есть && текст == последний)
        return последнийЦвет;
    // A copy is kept, since the characters behind the view may be gone by the next call.
    последний = текст.toString();
    последнийЦвет = цветПоИмени(последний);
    есть = true;
    return последнийЦвет;
}

std::optional<int> ЦветКакЦелое(double цвет) {
    const double целое = std::nearbyint(цвет);
    // NaN and infinities are refused along with values outside int, because converting such a
    // double to int is undefined.
    if (!std::isfinite(целое) || целое < std::numeric_limits<int>::min() || целое > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(целое);
}

// Chooses black or white to stand out on the colour: black when at least two of the three
// components exceed 127. Yellow, 65535, has red 255 and green 255 and gets black (0); red, 255,
// has one light component and gets white (16777215).
int КонтрастныйЦвет(int цвет) {
    const int синий = цвет / 65536;
    const int зеленый = (цвет - синий * 65536) / 256;
    const int красный = цвет % 256;
    const int светлых = (красный > 127) + (зеленый > 127) + (синий > 127);
    return светлых >= 2 ? 0 : 16777215;
}

// Ignores case but not surrounding blanks, and returns -1 for an unknown name.
int КодСтиля(QStringView имя, bool линия) {
    // The tables' names in lower case, made once.
    static const QStringList типы = [] {
        QStringList lower;
        for (const QString& тип : ТипыЛиний())
            lower << тип.toLower();
        return lower;
    }();
    static const QList<СимволТочки> символы = [] {
        QList<СимволТочки> lower = ТаблицаСимволовТочек();
        // The list is a copy, so lowering its names leaves the shared table as it was.
        for (СимволТочки& s : lower)
            s.имя = s.имя.toLower();
        return lower;
    }();
    // A table's style cells repeat a few names row after row, a line type beside a point
    // symbol: the last name of each kind is answered again.
    thread_local QString последнее[2];
    thread_local int последнийКод[2] = {-1, -1};
    thread_local bool есть[2] = {false, false};
    // Each kind has its own slot, so a line type and a point symbol read alternately do not push
    // each other out.
    const int вид = линия ? 1 : 0;
    if (есть[вид] && имя == последнее[вид])
        return последнийКод[вид];
    const QString искомое = имя.toString().toLower();
    int код = -1;
    if (линия) {
        // The code doubles as the stop condition: "двойная" at index 2 sets it to 3 and ends the
        // loop.
        for (qsizetype i = 0; i < типы.size() && код == -1; ++i)
            if (типы[i] == искомое)
                код = static_cast<int>(i) + 1;
    } else {
        for (const СимволТочки& s : символы)
            if (s.имя == искомое) {
                код = s.код;
                break;
            }
    }
    последнее[вид] = имя.toString();
    последнийКод[вид] = код;
    есть[вид] = true;
    return код;
}

QString ИмяСтиля(int код, bool линия) {
    // The range is checked before indexing; code 0 or one past the last type gives an empty name.
    if (линия)
        return код >= 1 && код <= ЧислоТиповЛиний ? ТипыЛиний()[код - 1] : QString();
    for (const СимволТочки& s : ТаблицаСимволовТочек())
        if (s.код == код)
            return s.имя;
    return QString();
}

// Splits a cell into a symbol name and a radius. "окружн. 1,5" yields the symbol "окружн." and
// leaves "1,5", which becomes "1.5" before the number is read. If several names occur, the one
// latest in the table is returned.
QString СимволИлиРадиус(const QString& текст, double& радиус) {
    QString результат;
    QString рабочий = ОбрезатьПробелы(текст.toUpper());
    for (const СимволТочки& символ : ТаблицаСимволовТочек()) {
        const QString искомое = символ.имя.toUpper();
        if (рабочий.contains(искомое)) {
            // The name is cut out so that its own digits, as in "квадрат 2 мм", are not taken for
            // a radius.
            рабочий.remove(искомое);
            результат = символ.имя;
        }
    }
    рабочий = ОбрезатьПробелы(рабочий);
    радиус = 0;
    if (!рабочий.isEmpty()) {
        рабочий.remove(u'-');
        рабочий.replace(u',', u'.');
        радиус = ЧислоТекста(ОставитьЦифры(рабочий, 0));
    }
    // A radius without a symbol gets the name "радиус", which is not in the symbol table, so
    // ЭтоСимволТочки answers false for it.
    if (радиус > 0 && результат.isEmpty())
        результат = QStringLiteral("радиус");
    return результат;
}

// The match is exact, including case and blanks, unlike that of КодСтиля.
bool ЭтоСимволТочки(const QString& текст) {
    if (текст.isEmpty())
        return false;
    for (const СимволТочки& символ : ТаблицаСимволовТочек())
        if (символ.имя == текст)
            return true;
    return false;
}

const QList<ЭлементСтиля>& ЭлементыСимволовТочек() {
    static const QList<ЭлементСтиля> элементы = [] {
        QList<ЭлементСтиля> list;
        list.append({QStringLiteral("нет"), 0});
        // The combo lists the plain circle first, then the filled ones, then the rest in
        // code order.
        for (const char16_t* имя :
             {u"окружн.", u"окружн. зал.", u"окружн. зал. 3 мм", u"квадрат 2 мм", u"кв.зал. 2 мм", u"квадрат 3 мм",
              u"кв.зал. 3 мм", u"точка", u"станция", u"квадрат пол.", u"треуг. вверх", u"треуг. вниз",
              u"треуг. 3 мм с точкой", u"квадр. 2 мм с точкой", u"окруж. 1 мм с точкой", u"окруж. 2 мм с точкой"}) {
            const QString текст = QString::fromUtf16(имя);
            // The spelling must agree with the symbol table, case aside; otherwise the item would
            // get -1 as its picture.
            list.append({текст, КодСтиля(текст, false)});
        }
        list.append({QStringLiteral("радиус..."), 0});
        return list;
    }();
    return элементы;
}

const QList<ЭлементСтиля>& ЭлементыТиповЛиний() {
    static const QList<ЭлементСтиля> элементы = [] {
        QList<ЭлементСтиля> list;
        list.append({QStringLiteral("нет"), 0});
        for (int код = 1; код <= ЧислоТиповЛиний; ++код)
            list.append({ТипыЛиний()[код - 1], код});
        list.append({QStringLiteral("другая..."), 0});
        return list;
    }();
    return элементы;
}

// The numbers are picture numbers 1 to 6, not colour values; the palette item has 0.
const QList<ЭлементСтиля>& ЭлементыЦветов() {
    static const QList<ЭлементСтиля> элементы = {
        {QStringLiteral("черный"), 1},  {QStringLiteral("красный"), 2},   {QStringLiteral("голубой"), 3},
        {QStringLiteral("зеленый"), 4}, {QStringLiteral("т.зеленый"), 5}, {QStringLiteral("желтый"), 6},
        {QStringLiteral("палитра..."), 0},
    };
    return элементы;
}

const QList<ЭлементСтиля>& ЭлементыСтиля(ВидСтиля вид) {
    switch (вид) {
    case ВидСтиля::СимволТочки:
        return ЭлементыСимволовТочек();
    case ВидСтиля::ТипЛинии:
        return ЭлементыТиповЛиний();
    case ВидСтиля::Цвет:
        // Leaves the switch for the return below, which also answers a value outside the
        // enumeration.
        break;
    }
    return ЭлементыЦветов();
}

int НомерКартинкиПоТексту(const QList<ЭлементСтиля>& элементы, const QString& текст) {
    const QString искомое = текст.toUpper();
    for (const ЭлементСтиля& элемент : элементы)
        if (элемент.текст.toUpper() == искомое)
            return элемент.картинка > 0 ? элемент.картинка : 0;
    return 0;
}

// Headings are compared exactly, and an empty result means the column holds no style.
std::optional<ВидСтиля> ВидСтиляГрафы(QStringView заголовок) {
    if (заголовок == ГрафаЦветТочки || заголовок == ГрафаЦветЛинии)
        return ВидСтиля::Цвет;
    if (заголовок == ГрафаТипЛинии)
        return ВидСтиля::ТипЛинии;
    if (заголовок == ГрафаТипТочки)
        return ВидСтиля::СимволТочки;
    return std::nullopt;
}
