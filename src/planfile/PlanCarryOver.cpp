#include <QSet>

#include "planfile/PlanCarryOver.h"

#include "app/TextHelpers.h"
#include "model/QuotedLine.h"
#include "model/SectionTable.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"

namespace ПереносПлана {

using namespace ФорматПлана;

namespace {

// The instance and the key of a value or cell line, or of a raster line's section.
QString место(const QStringList& items) { return items.value(1).trimmed() + u'/' + items.value(2); }

// A value goes only where it keeps its meaning: a table to a table, a tick to a tick, a
// text, list, date or calculated value to any of these.
int семейство(const QString& kind) { return ВидТаблица(kind) ? 0 : ВидГалочка(kind) ? 1 : 2; }

bool пусто(const QString& value) {
    const QString text = value.trimmed();
    return text.isEmpty() || text == u"-";
}

// The section of a line by its tab, with the instance from the second on.
QString раздел(const QStringList& items) {
    const int s = НомерРаздела(items.value(0));
    QString section = s >= 0 ? ЗаписьПлана::ПодписьНаСтранице(РазделЯрлык(s), РазделКлюч(s)) : items.value(0);
    if (const std::optional<int> instance = ЧислоВНачале(items.value(1)); instance && *instance > 1)
        section += QStringLiteral(" (%1)").arg(*instance);
    return section;
}

// A value as the protocol shows it: one line, at most 80 characters.
QString коротко(const QString& encoded) {
    QString text = ДекодироватьПереносы(QString(encoded)).simplified();
    return text.size() > 80 ? text.left(80) + QStringLiteral("…") : text;
}

// The filled cells of what could not be carried, counted by place, in the order met.
struct Счет {
    QStringList порядок;
    QHash<QString, int> число;
    QHash<QString, QString> текст;
    void добавить(const QString& место, const QString& строка) {
        if (!число.contains(место)) {
            порядок.append(место);
            текст.insert(место, строка);
        }
        ++число[место];
    }
};

}  // namespace

СнимокПлана СнятьПлан(СредаПлана& среда) {
    СнимокПлана снимок;
    снимок.текст = ЗаписьПлана::ТекстПлана(среда);
    PlanDescriptions& о = среда.описания();
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString key = о.ЗаклИмя(d);
        снимок.виды.insert(key, о.ЗаклВид(d));
        снимок.поля.insert(key, ЗаписьПлана::ПодписьНаСтранице(о.ЗаклНадпись(d), key));
        if (!ВидТаблица(о.ЗаклВид(d)))
            continue;
        const PlanDescriptions::Columns columns = о.columnsOf(d);
        for (int c = columns.first; c < columns.first + columns.count; ++c)
            снимок.графы.insert(key + u'/' + о.ГрафИмя(c), ЗаписьПлана::ПодписьНаСтранице(о.ГрафНадпись(c), о.ГрафИмя(c)));
    }
    return снимок;
}

QStringList ПеренестиВПлан(СредаПлана& среда, const СнимокПлана& снимок) {
    PlanDescriptions& о = среда.описания();
    QStringList sections, rasters, carried;
    QSet<QString> oldSections, oldRasters, carriedPlaces;
    QStringList lost;
    Счет lostCells;
    for (QStringView line : РазбитьНаСтроки(снимок.текст)) {
        const QStringList items = РазобратьСтрокиВКавычках(line.toString());
        if (items.isEmpty() || items[0] == МаркерПродукта || items[0] == МаркерКартаПлан)
            continue;
        if (items[0] == СловоРаздел) {
            sections.append(line.toString());
            oldSections.insert(items.value(1));
            continue;
        }
        if (items[0] == СловоРастр) {
            rasters.append(line.toString());
            oldRasters.insert(место(items));
            continue;
        }
        // The generation field stays the new plan's.
        if (items.size() < 3 || items[2] == КлючВерсииXML)
            continue;
        const QString key = items[2];
        const QString kind = снимок.виды.value(key);
        const bool table = ВидТаблица(kind);
        const int d = о.НомерЗакладки(key);
        const bool fieldKept = d >= 0 && семейство(о.ЗаклВид(d)) == семейство(kind);
        if (table) {
            if (items.size() < 6)
                continue;
            const QString column = items[4];
            if (!fieldKept || о.НомерГрафы(key, column) <= 0) {
                if (!пусто(items[5]))
                    lostCells.добавить(место(items) + u'/' + column,
                                       QStringLiteral("Графа \"%1\" таблицы \"%2\" раздела \"%3\"")
                                           .arg(снимок.графы.value(key + u'/' + column, column),
                                                снимок.поля.value(key, key), раздел(items)));
                continue;
            }
        } else if (!fieldKept) {
            // A tick counts when it differs from a new plan's (ticked for "ГалочкаДа").
            const QString value = items.value(3);
            const bool ticked = value.toUpper() == u"ДА";
            const bool held = ВидГалочка(kind) ? ticked != (kind == u"ГалочкаДа") : !пусто(value);
            if (held)
                lost.append(QStringLiteral("Поле \"%1\" раздела \"%2\": %3")
                                .arg(снимок.поля.value(key, key), раздел(items),
                                     !ВидГалочка(kind) ? u'"' + коротко(value) + u'"'
                                     : ticked          ? QStringLiteral("отмечено")
                                                       : QStringLiteral("отметка снята")));
            continue;
        }
        carriedPlaces.insert(место(items));
        carried.append(line.toString());
    }
    for (const QString& place : lostCells.порядок)
        lost.append(lostCells.текст.value(place) + QStringLiteral(": заполненных ячеек: %1").arg(lostCells.число.value(place)));

    // The template's own lines where the plan has none of its own: the fields only the new
    // generation knows, the sections and rasters the plan does not record.
    QString merged;
    const QString шаблон = ЗаписьПлана::ТекстПлана(среда);
    for (QStringView line : РазбитьНаСтроки(шаблон)) {
        const QStringList items = РазобратьСтрокиВКавычках(line.toString());
        if (items.isEmpty())
            continue;
        const bool replaced = items[0] == СловоРаздел   ? oldSections.contains(items.value(1))
                              : items[0] == СловоРастр ? oldRasters.contains(место(items))
                              : items[0] != МаркерПродукта && items.size() >= 3 && carriedPlaces.contains(место(items));
        if (!replaced) {
            merged += line;
            merged += QStringLiteral("\r\n");
        }
    }
    for (const QStringList* part : {&sections, &rasters, &carried})
        for (const QString& line : *part)
            merged += line + QStringLiteral("\r\n");
    bool force = true;
    ЧтениеПлана::ЗагрузитьТекст(среда, merged, force);
    return lost;
}

}  // namespace ПереносПлана
