#include <algorithm>
#include <array>
#include <limits>

#include <QSet>

#include "geometry/PointNumbering.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"

namespace {
void advance(int& counter) {
    if (counter < std::numeric_limits<int>::max())
        ++counter;
}
}  // namespace

QString ПрефиксН(const QString& text) {
    const QString trimmed = ОбрезатьПробелы(text);
    if (trimmed.isEmpty())
        return QStringLiteral("н");
    if (trimmed.front().toUpper() == u'Н')
        return trimmed;
    QString prefixed;
    prefixed.reserve(trimmed.size() + 1);
    prefixed += u'н';
    prefixed += trimmed;
    return prefixed;
}

namespace {

// The prefix ("н", as ПрефиксН puts it before the number's text, or none) and the number as
// QString::number writes it, made at its size and filled: a million points are numbered at once.
QString номер(QStringView prefix, int number) {
    std::array<char16_t, 12> place;
    const QStringView digits = ЦифрыЦелого(number, place);
    QString text(prefix.size() + digits.size(), Qt::Uninitialized);
    std::copy(digits.begin(), digits.end(), std::copy(prefix.begin(), prefix.end(), text.begin()));
    return text;
}

}  // namespace

bool БезОбозначения(const QString& designation) {
    const QString present = ОбрезатьПробелы(designation);
    return present.isEmpty() || present == u"0";
}

QString ОставленноеОбозначение(const QString& designation, const ПараметрыВставки& options) {
    return (options.ИмпортПрефиксН == 2 ? ПрефиксН(designation) : ОбрезатьПробелы(designation)).toLower();
}

QSet<QString> ОставленныеОбозначения(const МассивТочек& points, const ПараметрыВставки& options) {
    QSet<QString> kept;
    if (options.ИмпортНумерация != 1 || std::none_of(points.begin(), points.end(), [](const ТочкаЧертежа& p) {
            return БезОбозначения(p.Обозначение);
        }))
        return kept;
    for (const ТочкаЧертежа& p : points)
        if (!БезОбозначения(p.Обозначение))
            kept.insert(ОставленноеОбозначение(p.Обозначение, options));
    return kept;
}

void ПронумероватьТочки(МассивТочек& points, const МассивНачал& starts, ПараметрыВставки& options,
                        РеестрТочек& registry, ХранилищеОбозначений* store, const QSet<QString>* оставленные) {
    const bool oneNumber = options.ИмпортОдинНомер;
    int& counter = options.ИмпортНачальныйНомер;
    const bool prefixed = options.ИмпортПрефиксН == 1 || options.ИмпортПрефиксН == 2;
    const QStringView prefix = prefixed ? QStringView(u"н") : QStringView();
    // A number given never repeats a designation that a point of the same import keeps.
    const QSet<QString> own = оставленные ? QSet<QString>() : ОставленныеОбозначения(points, options);
    const QSet<QString>& kept = оставленные ? *оставленные : own;
    for (int k = 0; k < static_cast<int>(starts.size()); ++k) {
        const ГраницыКонтура range = ГраницыКонтураК(points, starts, k);
        if (range.пустой())
            continue;
        int c0 = counter;
        const ТочкаЧертежа& firstPoint = points[static_cast<size_t>(range.first)];
        for (int i = range.first; i <= range.last; ++i) {
            ТочкаЧертежа& p = points[static_cast<size_t>(i)];
            const bool closing = i == range.last && range.last > range.first && ОднаТочка(p, firstPoint);
            const int match = oneNumber ? registry.НайтиПоМесту(p.X, p.Y) : -1;
            const QString matchDesignation =
                match >= 0 ? registry.Записи()[static_cast<size_t>(match)].Обозначение : QString();
            for (;;) {
                // Also after a number the plan uses was passed over: the next one may be kept.
                if (!kept.isEmpty() && !closing && match < 0 && БезОбозначения(p.Обозначение)) {
                    while (counter < std::numeric_limits<int>::max() && kept.contains(номер(prefix, counter)))
                        advance(counter);
                    if (i == range.first)
                        c0 = counter;
                }
                // A number the prefix will be put before is written with it at once (the prefix
                // leaves a designation that has it as it is).
                const int number = closing ? c0 : counter;
                const auto numberPoint = [&] {
                    if (match >= 0)
                        p.Обозначение = matchDesignation;
                    else
                        p.Обозначение = store ? store->Номер(prefix, number) : номер(prefix, number);
                };
                bool numbered = false;
                if (options.ИмпортНумерация == 1) {
                    if (БезОбозначения(p.Обозначение)) {
                        numberPoint();
                        numbered = true;
                    }
                } else if (options.ИмпортНумерация == 2) {
                    numberPoint();
                    numbered = true;
                }
                // (A number given here has its prefix already.)
                const bool givenWithPrefix = numbered && prefixed && match < 0;
                if (((options.ИмпортПрефиксН == 1 && numbered) || options.ИмпортПрефиксН == 2) && !givenWithPrefix)
                    p.Обозначение = ПрефиксН(p.Обозначение);
                if (oneNumber) {
                    // A number the plan already uses is taken: try the next one. A closing point
                    // always repeats its contour's first number, so it never tries another.
                    if (match < 0 && numbered && !closing && registry.ОбозначениеЗанято(p.Обозначение)) {
                        p.Обозначение.clear();
                        if (counter == std::numeric_limits<int>::max())
                            break;
                        advance(counter);
                        continue;
                    }
                    if (!(match >= 0 && p.Обозначение == matchDesignation))
                        registry.Добавить(p.X, p.Y, p.Обозначение);
                }
                if (numbered && (match < 0 || !oneNumber) && !closing)
                    advance(counter);
                break;
            }
        }
    }
}

РеестрТочек ПронумероватьТочки(МассивТочек& points, const МассивНачал& starts, ПараметрыВставки& options,
                               const ТаблицыПлана& plan, const QString& КодРазделаУчастка) {
    РеестрТочек registry;
    if (options.ИмпортОдинНомер)
        registry = ТочкиВТаблицахПрограммы(plan, КодРазделаУчастка);
    ПронумероватьТочки(points, starts, options, registry);
    return registry;
}
