/*
 * Turns the point and line tables of one section instance into drawing records, and can first copy
 * what it reads so that the build runs apart from the live source. СобратьМодельЧертежа walks the
 * table list, hands each grid that belongs to the tab's section to Построитель, and gets points,
 * free lines and unreadable cells in one model. The builder shares the state of the open contour
 * between rows, so points must be added in row order. КопияИсточникаЧертежа walks the same list in
 * advance and answers the same questions from its maps. ПринятьМодельЧертежа then moves the result
 * into the point set.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "drawing/DrawingModel.h"

#include "drawing/DrawingTableList.h"
#include "model/SectionTable.h"
#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/PlanTables.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"

namespace {

// As a point's ТипЛинии this ends the contour: no segment leaves that point.
const QString Нет = QStringLiteral("нет");
// Stands for "nothing here" both in table cells and in the designation key of a list entry.
const QString Дефис = QStringLiteral("-");
const QString СимволПоУмолчанию = QStringLiteral("окружн. зал.");
const QString Черный = QStringLiteral("черный");
const QString Красный = QStringLiteral("красный");
const QString Сплошная = QStringLiteral("сплошная");
// Kept in capitals because it is looked for in text already passed through toUpper, which makes
// the match ignore case.
const QString Строка = QStringLiteral("СТРОКА");

bool пустая(QStringView s) { return ОбрезатьПробелыВида(s).isEmpty(); }

// Blank: empty or "-".
bool незаполнена(QStringView s) {
    const QStringView t = ОбрезатьПробелыВида(s);
    return t.isEmpty() || t == Дефис;
}

// S reads the only coordinate pair of a row. A and B read a two-pair table twice: A takes the
// second pair (index 1), B the first (index 0).
enum class Проход { S, A, B };

// Holds the source and the model by reference, so both must outlive it. One builder serves all the
// tables of a model and appends to it in the order of the calls.
class Построитель {
public:
    Построитель(const ИсточникЧертежа& источник, МодельЧертежа& модель, int версияXML)
        : m_источник(источник), m_модель(модель), m_версия(версияXML) {}

    void таблица(const ТаблицаЧертежа& запись, const TextGrid& точки) {
        // A contour left open by the previous table must not run on into this one.
        m_контурОткрыт = false;
        const bool двеПары = ДвеПарыКоординат(запись.точки, m_версия);
        ПарыКоординат пары{{запись.x, запись.y}};
        // The second pair lies two columns to the right of the first: with x = 3 and y = 4 it is
        // columns 5 and 6.
        if (двеПары)
            пары.emplace_back(запись.x + 2, запись.y + 2);
        ЧтениеКонтуровТочек чтение;
        // In a table with style columns, column 1 says which contour a row belongs to.
        чтение.графаКонтура = запись.стильная ? 1 : 0;
        if (запись.точки == u"УУТочки")
            чтение.открытыеКонцы = m_источник.открытыеКонцыУточняемого(экземпляр, m_версия);
        const ТочкиТаблицы строки(точки, std::move(пары), чтение);
        // Done once per table and outside the passes; inside them a two-pair table would list each
        // unreadable cell twice.
        внеЧертежа(запись, точки, строки);
        if (двеПары) {
            // The whole of pass A goes before pass B, so the points of each position stay adjacent
            // in the model and can join into contours.
            проход(запись, точки, строки, Проход::A);
            проход(запись, точки, строки, Проход::B);
        } else {
            проход(запись, точки, строки, Проход::S);
        }
    }

    void линии(const QString& ключЛиний, const TextGrid& линии, const TextGrid& точки) {
        // Row 0 holds the column captions, so data starts at row 1.
        for (int r = 1; r < линии.rows(); ++r) {
            const QString начало = ОбрезатьПробелы(линии.text(r, 1));
            const QString конец = ОбрезатьПробелы(линии.text(r, 2));
            // найтиКонец counts on this check: a text without the row word is split at its bar,
            // which must therefore exist.
            if (начало.isEmpty() || конец.isEmpty() || !ссылка(начало) || !ссылка(конец))
                continue;
            const std::optional<std::pair<double, double>> a = найтиКонец(начало, точки);
            const std::optional<std::pair<double, double>> b = найтиКонец(конец, точки);
            if (!a || !b)
                continue;
            ЛинияЧертежа линия;
            линия.КлючТаблицы = ключЛиний;
            линия.СтрокаТаблицы = r;
            линия.X1 = a->first;
            линия.Y1 = a->second;
            линия.X2 = b->first;
            линия.Y2 = b->second;
            линия.ТипЛинии = ОбрезатьПробелы(линии.text(r, 3));
            линия.ЦветЛинии = ОбрезатьПробелы(линии.text(r, 4));
            // Whatever non-blank text stands in column 5 switches the length on; its wording does
            // not matter.
            линия.ПоказыватьДлину = !пустая(линии.textView(r, 5));
            m_модель.ЛинииЧертежа.push_back(линия);
        }
    }

    // Must be set before таблица is called, since the designation and the open-ends flag are asked
    // for this instance.
    int экземпляр = 1;

private:
    void проход(const ТаблицаЧертежа& запись, const TextGrid& g, const ТочкиТаблицы& строки, Проход вид) {
        const int строк = g.rows();
        const size_t пара = вид == Проход::A ? 1 : 0;
        // Carried from row to row: the name on a marker row stays the key of the points below it
        // until another marker replaces it.
        QString ключ;
        for (int j = 1; j < строк; ++j) {
            const ВидСтрокиТочек видСтроки = строки.вид(j);
            const QString& имя = g.text(j, запись.имя);
            if (!запись.стильная && видСтроки == ВидСтрокиТочек::Маркер && !незаполнена(имя)) {
                QString текст = имя;
                ключ = ОчиститьТекстЯчейки(текст, false);
                if (ключ == Дефис)
                    ключ.clear();
            }
            // With no key from a marker, the designation field of the section names the contour. A
            // list entry whose designation is "-" has no such field, and its key stays empty.
            if ((ключ.isEmpty() || ключ == Дефис) && запись.обозначение != Дефис) {
                ключ = m_источник.значение(запись.обозначение, экземпляр).value_or(QString());
                if (ключ == Дефис)
                    ключ.clear();
            }

            // A point that cannot be read is listed once for its table; of a two-pair row the pair
            // that reads whole is drawn all the same.
            if (const std::optional<ПоложениеТочки> место = строки.положениеПары(j, пара)) {
                ТочкаЧертежа т;
                т.КлючТаблицы = запись.точки;
                т.СтрокаТаблицы = j;
                т.X = место->X;
                т.Y = место->Y;
                т.Обозначение = имя;
                т.ТипТочки = СимволПоУмолчанию;
                т.ЦветТочки = Черный;
                т.ТипЛинии = Сплошная;
                т.КлючКонтура = ключ;
                const int y = запись.y;
                switch (вид) {
                case Проход::A:
                    т.Обозначение += u'\'';
                    т.ЦветЛинии = Красный;
                    break;
                case Проход::B:
                    т.Обозначение += u'\'';
                    т.ЦветЛинии = запись.красная ? Красный : Черный;
                    // Underlined when both cells of the second pair are blank or "-", that is,
                    // when the row has only its first position.
                    т.Подчеркнутая =
                        незаполнена(g.textView(j, запись.x + 2)) && незаполнена(g.textView(j, запись.y + 2));
                    break;
                case Проход::S:
                    // The style cells follow the Y column in a fixed order: with y = 4, symbol,
                    // its colour, line and its colour are columns 5 to 8, and italic and underline
                    // are columns 9 and 10, set by non-blank text.
                    if (запись.стильная) {
                        т.ТипТочки = g.text(j, y + 1);
                        т.ЦветТочки = g.text(j, y + 2);
                        т.ТипЛинии = g.text(j, y + 3);
                        т.ЦветЛинии = g.text(j, y + 4);
                        т.Курсив = !пустая(g.textView(j, y + 5));
                        т.Подчеркнутая = !пустая(g.textView(j, y + 6));
                        // Replaces the carried key: here each row names its own contour in column
                        // 1.
                        т.КлючКонтура = g.text(j, 1);
                    } else {
                        т.ЦветЛинии = запись.красная ? Красный : Черный;
                    }
                    break;
                }
                // The point must be in the array before шагКонтура runs, because that method works
                // on the last record and the one before it.
                m_модель.ТочкиЧертежа.push_back(т);
                шагКонтура(j, строк);
            } else if (j > 1 && (видСтроки == ВидСтрокиТочек::Разделитель || видСтроки == ВидСтрокиТочек::Маркер)) {
                // A separator or a marker ends the contour drawn.
                if (!m_модель.ТочкиЧертежа.empty())
                    m_модель.ТочкиЧертежа.back().ТипЛинии = Нет;
                m_контурОткрыт = false;
            }
        }
    }

    // Lists every point of the table that cannot be read, each cell that makes it so.
    void внеЧертежа(const ТаблицаЧертежа& запись, const TextGrid& g, const ТочкиТаблицы& строки) {
        // Gaps are added as entries with column 0, then sorted in among the cells by row. The sort
        // is stable so that cells of one row keep their order: cells in rows 2, 2, 7 and a gap in
        // row 5 come out as 2, 2, 5, 7.
        QList<ЯчейкаНеЧисло> ячейки = строки.нечитаемые();
        for (const int строка : строки.пропуски())
            ячейки.append({строка, 0, QString()});
        std::stable_sort(ячейки.begin(), ячейки.end(),
                         [](const ЯчейкаНеЧисло& a, const ЯчейкаНеЧисло& b) { return a.строка < b.строка; });
        for (const ЯчейкаНеЧисло& ячейка : ячейки) {
            const bool пропуск = ячейка.графа == 0;
            // A gap has neither designation nor column, so both stay empty; otherwise the column's
            // caption is taken from row 0 and its line breaks and runs of spaces become single
            // spaces.
            m_модель.внеЧертежа.append(
                {m_источник.надписьПоля(запись.точки), ячейка.строка, пропуск ? QString() : g.text(ячейка.строка, запись.имя),
                 пропуск ? QString() : НадписьБезМеток(g.textView(0, ячейка.графа)).simplified(), ячейка.текст, пропуск});
        }
    }

    // After each point P made at row j: opens a contour, carries it on or ends it.
    void шагКонтура(int j, int строк) {
        // This reference and the one to the previous point point into the array, so nothing may be
        // added to it in this method.
        ТочкаЧертежа& p = m_модель.ТочкиЧертежа.back();
        if (!m_контурОткрыт) {
            m_контурОткрыт = true;
            m_первыйX = p.X;
            m_первыйY = p.Y;
            return;
        }
        if (j == 1)
            return;
        ТочкаЧертежа& предыдущая = m_модель.ТочкиЧертежа[m_модель.ТочкиЧертежа.size() - 2];
        const bool тотЖеКлюч = p.КлючКонтура == предыдущая.КлючКонтура;
        // The contour goes on while the key holds, rows remain and the first point has not come
        // round again. If row 4 repeats the coordinates of row 1, point 4 gets "нет" and points 1
        // to 3 keep their style, which gives three segments. The comparison is exact, with no
        // tolerance.
        if (тотЖеКлюч && j != строк - 1 && (p.X != m_первыйX || p.Y != m_первыйY))
            return;
        // On a change of key the segment to cut is the one leaving the previous point, as it would
        // join two contours; otherwise the current point is itself the last.
        if (!тотЖеКлюч)
            предыдущая.ТипЛинии = Нет;
        else
            p.ТипЛинии = Нет;
        m_контурОткрыт = false;
    }

    static bool ссылка(const QString& текст) { return текст.contains(u'|') || текст.toUpper().contains(Строка); }

    // The coordinates (cells 3 and 4) of the point-table row a line end names.
    static std::optional<std::pair<double, double>> найтиКонец(const QString& текст, const TextGrid& точки) {
        int строка = -1;
        QString прописью = текст.toUpper();
        if (прописью.contains(Строка)) {
            const QString остаток = ОбрезатьПробелы(прописью.remove(Строка));
            int n = 0;
            // Only an ASCII digit starts a number here, as isDigit also accepts digits of other
            // scripts; anything else leaves n at 0, which is refused below. The cap of 1e9 keeps
            // the cast within int, and the row check then turns such a value down.
            if (!остаток.isEmpty() && остаток[0].isDigit() && остаток[0].unicode() < 128)
                n = static_cast<int>(std::nearbyint(std::min(ЧислоТекста(остаток), 1e9)));
            if (n < 1 || n >= точки.rows())
                return std::nullopt;
            строка = n;
        } else {
            const qsizetype черта = текст.indexOf(u'|');
            const QString обозначение = ОбрезатьПробелы(текст.left(черта));
            const qsizetype следующая = текст.indexOf(u'|', черта + 1);
            // Takes the text between the first and second bars, or to the end when there is one
            // bar. In "1|н3|5" the bars are at 1 and 4, so two characters are taken: "н3".
            const QString имя = ОбрезатьПробелы(текст.mid(черта + 1, следующая < 0 ? -1 : следующая - черта - 1));
            // Stops at the first match, so of several rows with the same designation and name the
            // topmost gives the coordinates.
            for (int j = 1; j < точки.rows() && строка < 0; ++j)
                if (ОбрезатьПробелы(точки.text(j, 1)) == обозначение && ОбрезатьПробелы(точки.text(j, 2)) == имя)
                    строка = j;
            if (строка < 0)
                return std::nullopt;
        }
        const std::optional<ПоложениеТочки> место = ПоложениеВСтроке(точки, строка, 3, 4);
        if (!место)
            return std::nullopt;
        return std::make_pair(место->X, место->Y);
    }

    // The fields below are references and contour state; m_первыйX and m_первыйY mean something
    // only while m_контурОткрыт is true.
    const ИсточникЧертежа& m_источник;
    МодельЧертежа& m_модель;
    int m_версия;
    bool m_контурОткрыт = false;
    double m_первыйX = 0;
    double m_первыйY = 0;
};

}  // namespace

QString ОписаниеТочкиВнеЧертежа(const ТочкаВнеЧертежа& точка) {
    if (точка.пропуск)
        return QStringLiteral("«%1», строка %2: пустая строка внутри контура").arg(точка.таблица).arg(точка.строка);
    const QString обозначение = ОбрезатьПробелы(точка.обозначение);
    // Designation and column go in through one two-argument call, so a percent sequence in the
    // designation is not taken for the column's place. A blank designation drops its brackets as
    // well.
    const QString где = QStringLiteral("«%1», строка %2%3, графа «%4»: ")
                            .arg(точка.таблица)
                            .arg(точка.строка)
                            .arg(обозначение.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(обозначение), точка.графа);
    if (точка.текст.isEmpty())
        return где + QStringLiteral("координата не заполнена");
    return где + QStringLiteral("«%1» %2").arg(ОбрезатьПробелы(точка.текст), ОтказЧислаГрафы(точка.текст));
}

bool ИсточникЧертежа::открытыеКонцыУточняемого(int экземпляр, int версияXML) const {
    // A missing field is read as an empty text, so the classifier is asked in either case.
    return ОткрытыеКонцыУточняемого(значение(QStringLiteral("УУЭтоСмежник"), экземпляр).value_or(QString()), версияXML);
}

КопияИсточникаЧертежа::КопияИсточникаЧертежа(const ИсточникЧертежа& источник, const QString& ключВкладки,
                                             const QString& подписьВкладки, int версияXML, const QString& фильтр)
    : m_экземпляр(ЭкземплярВкладки(подписьВкладки)) {
    // What the model asks of its source (СобратьМодельЧертежа and its reading of each table), asked
    // here once.
    const auto раздел = [&](const QString& ключ) {
        // try_emplace inserts only a new key, so the source is asked once per field; the answer
        // "no such field" is remembered too.
        auto [место, новый] = m_разделы.try_emplace(ключ);
        if (новый)
            место->second = источник.разделПоля(ключ);
        return место->second;
    };
    const auto таблица = [&](const QString& ключ) -> const TextGrid* {
        // Tests for the key and not for the pointer, so a table the source could not give is kept
        // as null and not asked for again.
        if (m_таблицы.count(ключ))
            return m_таблицы[ключ].get();
        std::shared_ptr<TextGrid> копия;
        if (const TextGrid* grid = источник.таблица(ключ, m_экземпляр)) {
            копия = std::make_shared<TextGrid>(*grid);
            // The copy is read, never written: it tells the plan's views nothing.
            копия->setChangeHandler({});
        }
        m_таблицы[ключ] = копия;
        return копия.get();
    };
    const auto значение = [&](const QString& ключ) {
        if (!m_значения.count(ключ))
            m_значения[ключ] = источник.значение(ключ, m_экземпляр);
    };
    // Follows the loop of СобратьМодельЧертежа with the same filter, section check and skips.
    // Whatever the builder starts to ask of its source has to be copied here too, or the copy will
    // answer that it has nothing.
    for (const ТаблицаЧертежа& запись : СписокТаблицЧертежа(версияXML)) {
        if (!фильтр.isEmpty() && запись.точки != фильтр)
            continue;
        const std::optional<QString> р = раздел(запись.точки);
        if (!р || *р != ключВкладки)
            continue;
        const TextGrid* точки = таблица(запись.точки);
        if (!точки)
            continue;
        m_строкТочек += точки->rows();
        m_надписи[запись.точки] = источник.надписьПоля(запись.точки);
        if (запись.обозначение != u"-")
            значение(запись.обозначение);
        if (запись.точки == u"УУТочки")
            m_открытыеКонцы = источник.открытыеКонцыУточняемого(m_экземпляр, версияXML);
        // Asking for the section also stores it, and the builder repeats that question to the copy
        // before it takes the line table.
        if (!запись.линии.isEmpty() && раздел(запись.линии))
            таблица(запись.линии);
    }
}

std::optional<QString> КопияИсточникаЧертежа::разделПоля(const QString& ключ) const {
    const auto место = m_разделы.find(ключ);
    // A key that was never copied gives the same answer as a field the description lacks.
    return место == m_разделы.end() ? std::nullopt : место->second;
}

const TextGrid* КопияИсточникаЧертежа::таблица(const QString& ключ, int экземпляр) const {
    const auto место = m_таблицы.find(ключ);
    // The copy holds one instance; a request for another gets nullptr, as does a table stored as
    // null.
    return экземпляр == m_экземпляр && место != m_таблицы.end() ? место->second.get() : nullptr;
}

std::optional<QString> КопияИсточникаЧертежа::значение(const QString& ключ, int экземпляр) const {
    const auto место = m_значения.find(ключ);
    return экземпляр == m_экземпляр && место != m_значения.end() ? место->second : std::nullopt;
}

QString КопияИсточникаЧертежа::надписьПоля(const QString& ключ) const {
    const auto место = m_надписи.find(ключ);
    // Falls back to the key itself, as the base class does.
    return место == m_надписи.end() ? ключ : место->second;
}

// The generation is not looked at here: it was applied when the flag was copied.
bool КопияИсточникаЧертежа::открытыеКонцыУточняемого(int экземпляр, int) const {
    return экземпляр == m_экземпляр && m_открытыеКонцы;
}

МодельЧертежа СобратьМодельЧертежа(const ИсточникЧертежа& источник, const QString& ключВкладки,
                                   const QString& подписьВкладки, int версияXML, const QString& фильтр) {
    МодельЧертежа модель;
    модель.раздел = НомерРаздела(ключВкладки);
    модель.экземпляр = ЭкземплярВкладки(подписьВкладки);

    Построитель построитель(источник, модель, версияXML);
    построитель.экземпляр = модель.экземпляр;
    for (const ТаблицаЧертежа& запись : СписокТаблицЧертежа(версияXML)) {
        if (!фильтр.isEmpty() && запись.точки != фильтр)
            continue;
        const std::optional<QString> раздел = источник.разделПоля(запись.точки);
        if (!раздел || *раздел != ключВкладки)
            continue;
        // Set before the grid is requested, so the tab counts as having a table even when its grid
        // cannot be had.
        модель.естьТаблицы = true;
        const TextGrid* точки = источник.таблица(запись.точки, модель.экземпляр);
        if (!точки)
            continue;
        построитель.таблица(запись, *точки);
        if (запись.линии.isEmpty() || !источник.разделПоля(запись.линии))
            continue;
        // Line ends are looked up in the point grid itself, not among the points already built, so
        // the line grid is passed together with the grid of its own list entry.
        if (const TextGrid* линии = источник.таблица(запись.линии, модель.экземпляр))
            построитель.линии(запись.линии, *линии, *точки);
    }
    return модель;
}

ПостроенныйЧертеж ПостроитьМодельЧертежа(НаборТочек& набор, const ИсточникЧертежа& источник,
                                         const QString& ключВкладки, const QString& подписьВкладки, int версияXML,
                                         bool& found, const QString& фильтр) {
    return ПринятьМодельЧертежа(набор, СобратьМодельЧертежа(источник, ключВкладки, подписьВкладки, версияXML, фильтр),
                                found);
}

ПостроенныйЧертеж ПринятьМодельЧертежа(НаборТочек& набор, МодельЧертежа модель, bool& found) {
    // The move replaces what the set held before, so an empty model also clears the old drawing.
    набор.ТочкиЧертежа = std::move(модель.ТочкиЧертежа);
    набор.ЛинииЧертежа = std::move(модель.ЛинииЧертежа);
    // Raised but not lowered, so a caller can pass one flag through several calls and learn
    // whether some tab had a table.
    if (модель.естьТаблицы)
        found = true;
    // Asks the set and not the model whether points exist, because the model's array has just been
    // moved out.
    return {!набор.ТочкиЧертежа.empty(), модель.раздел, модель.экземпляр, std::move(модель.внеЧертежа)};
}
