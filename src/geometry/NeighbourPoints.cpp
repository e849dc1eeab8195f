/*
 * Checks that the boundary texts of adjacent plots name only points the plot's own table holds. A
 * text is split into designations, these are looked up in the point table, and the rows with
 * leftovers are collected for one instance of a formed plot. The last two functions turn those
 * rows into messages, so the finding and the wording stay separate.
 */
#include <QSet>

#include "geometry/NeighbourPoints.h"

#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

QStringList ТочкиСмежнойГраницы(const QString& текст) {
    QStringList точки;
    const auto добавить = [&точки](const QString& t) {
        const QString d = t.trimmed();
        if (!d.isEmpty() && !точки.contains(d))
            точки << d;
    };
    for (const QString& пункт : текст.split(u',')) {
        // An item made only of dashes or nothing yields no parts and must be skipped before
        // first() and last(). A single "н1" is both ends at once, and the duplicate check keeps
        // one; "13-12,12-11" gives 13, 12, 11.
        const QStringList концы = пункт.split(u'-', Qt::SkipEmptyParts);
        if (концы.isEmpty())
            continue;
        добавить(концы.first());
        добавить(концы.last());
    }
    return точки;
}

QStringList ТочкиВнеТаблицы(const QString& текст, const TextGrid& точки, int графаОбозначения) {
    // Blank rows put an empty text into the set, which does no harm because the designations
    // looked up are never empty.
    QSet<QString> есть;
    for (int r = 1; r < точки.rows(); ++r)
        есть.insert(точки.text(r, графаОбозначения).trimmed());
    QStringList вне;
    for (const QString& d : ТочкиСмежнойГраницы(текст))
        if (!есть.contains(d))
            вне << d;
    return вне;
}

std::vector<СтрокаСмежногоВнеТаблицы> СмежныеВнеТаблицыОбразуемого(const PlanDocument& план, int j) {
    std::vector<СтрокаСмежногоВнеТаблицы> строки;
    const int смежные = НомерЗакладки(QStringLiteral("ОУСведСмеж"));
    const int точки = НомерЗакладки(QStringLiteral("ОУТочкиЗемУч"));
    // A negative number means the key has no index, so no element number may be built from it.
    if (смежные < 0 || точки < 0)
        return строки;
    const TextGrid* таблица = план.grid(НомерЭлемента(j, смежные));
    const TextGrid* участок = план.grid(НомерЭлемента(j, точки));
    if (!таблица || !участок)
        return строки;
    // One filled designation is enough. Without this test, a point table not yet filled in would
    // make every row that names a point look wrong.
    bool естьТочки = false;
    for (int r = 1; r < участок->rows() && !естьТочки; ++r)
        естьТочки = !участок->text(r, 1).trimmed().isEmpty();
    if (!естьТочки)
        return строки;
    for (int r = 1; r < таблица->rows(); ++r) {
        const QStringList вне = ТочкиВнеТаблицы(таблица->text(r, 1), *участок);
        if (!вне.isEmpty())
            строки.push_back({r, вне});
    }
    return строки;
}

QString ЗамечаниеСмежногоВнеТаблицы(const QStringList& точки) {
    return QStringLiteral("%1 %2 нет в таблице точек участка: строка описывает границу, которой у участка нет "
                          "(например, оставшуюся от исходного участка); исправьте или удалите ее")
        .arg(точки.size() == 1 ? QStringLiteral("точки") : QStringLiteral("точек"), точки.join(QStringLiteral(", ")));
}

QStringList ЗамечанияСмежныхОбразуемого(const PlanDocument& план, int j) {
    QStringList строки;
    const int смежные = НомерЗакладки(QStringLiteral("ОУСведСмеж"));
    // The table is fetched again because the rows found carry only their numbers, while the
    // message also quotes the boundary text.
    const TextGrid* таблица = смежные < 0 ? nullptr : план.grid(НомерЭлемента(j, смежные));
    for (const СтрокаСмежногоВнеТаблицы& s : СмежныеВнеТаблицыОбразуемого(план, j))
        строки << QStringLiteral("строка %1 (%2): %3")
                      .arg(s.строка)
                      .arg(таблица ? таблица->text(s.строка, 1).trimmed() : QString(), ЗамечаниеСмежногоВнеТаблицы(s.точки));
    return строки;
}
