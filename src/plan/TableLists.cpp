/*
 * Carries the value lists of table columns between the side file and the shared спискиЗначений(),
 * where a list is found by the number of its column record. ОткрытьСпискиТаблиц creates the lists,
 * fills the classifier columns, then takes items from the file or, with no file, from the built-in
 * table. СохранитьСпискиТаблиц writes the lists back and adds values found in the plan's grids. It
 * skips a column that has no list, so opening has to come before saving.
 */
#include <QFileInfo>

#include "plan/TableLists.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "model/SectionTable.h"
#include "plan/BuiltInColumnLists.h"
#include "plan/ElementNumber.h"
#include "plan/FieldLists.h"
#include "plan/ListFileText.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/SideFileNames.h"
#include "plan/TextGrid.h"
#include "plan/ValueLists.h"
#include "platform/TextFile.h"

namespace {

// The list editor of a table's column, by the table's first record and the column's grid
// number; -1 when the table or the column is unknown.
int listEditor(PlanDescriptions& d, const QString& table, const QString& column) {
    const std::optional<int> first = d.НомерНачальныйТаблицы(table);
    const int number = d.НомерГрафы(table, column);
    // Grid numbers count from 1, so with a first record of 12 column 3 is record 14; a number of 0
    // or less means no such column.
    if (!first || number <= 0)
        return -1;
    return *first + number - 1;
}

// `НайтиИдентификаторСправочника` over the plan's description: the first column record of
// that key (letter case ignored) that names a classifier; -1 when none.
int classifierColumn(PlanDescriptions& d, const QString& column) {
    // Only the column name is compared, not the table, so a column can get the classifier of a
    // same-named column that stands earlier in the description.
    for (int c = 0; c < d.columnCount(); ++c)
        if (!d.ГрафСправочник(c).isEmpty() && d.ГрафИмя(c).compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

}  // namespace

bool СохранитьСпискиТаблиц(СредаПлана& среда) {
    PlanDescriptions& d = среда.описания();
    PlanDocument& plan = среда.план();
    СпискиЗначений& lists = спискиЗначений();
    const int v = среда.ВерсияXML();
    const QString path = СохранитьКопиюБоковогоФайла(БоковойФайл::СпискиТаблиц, v);

    QStringList lines{ТекстСписков::Заголовок()};
    for (int i = 0; i < d.columnCount(); ++i) {
        // The width tested is the description's own, while ОткрытьСпискиТаблиц looks at the
        // current ГрафШирина. Classifier columns stay out, as opening refills them from their
        // classifiers.
        if (ОбрезатьПробелы(d.ГрафРедактор(i)) != u"10" || !d.ГрафСправочник(i).isEmpty() ||
            ЧислоОписания(d.ГрафШиринаИсходная(i)) <= 0)
            continue;
        QStringList* list = lists.графа(i);
        if (!list)
            continue;
        const QString table = d.ГрафТаблица(i);
        const QString column = d.ГрафИмя(i);
        const int t = d.НомерЗакладки(table);
        if (t < 0 || t >= ЭлементовВЭкземпляре)
            continue;
        const QString section = d.ЗаклРаздел(t);
        const int s = НомерРаздела(section);
        // The list goes out before any grid is looked at, so its items stay in the file even when
        // the section has no instance.
        for (const QString& item : *list)
            lines << ТекстСписков::СтрокаЭлемента({section, table, column}, item);
        const std::optional<int> first = d.НомерНачальныйТаблицы(table);
        const bool wholeRows = first && *first == i && ВстроенныеСпискиТаблиц::СпискиСтрок(table);
        const bool withoutLast = ВстроенныеСпискиТаблиц::СтрокаБезПоследнейГрафы(table, v);
        // Undoes the sum in listEditor: record 14 of a table starting at 12 is grid column 3.
        const int gridColumn = first ? i - *first + 1 : 0;
        for (int j = 1; j <= plan.ЧислоЭкземпляров(s); ++j) {
            if (!plan.ЭкземплярыРазделов(s, j))
                continue;
            const TextGrid* grid = plan.grid(НомерЭлемента(j, t));
            if (!grid)
                continue;
            for (int r = 1; r < grid->rows(); ++r) {
                const QString value = wholeRows ? ВстроенныеСпискиТаблиц::ЗначениеСтроки(*grid, r, withoutLast)
                                                : ОбрезатьПробелы(grid->text(r, gridColumn));
                if (value.isEmpty() || list->contains(value))
                    continue;
                // Growing the list here lets the test above catch repeats: with "B" listed, rows
                // "A", "B", "A" add "A" once.
                list->append(value);
                lines << ТекстСписков::СтрокаЭлемента({section, table, column}, value);
            }
        }
    }
    return TextFile::writeLines(path, lines);
}

void ЗаполнитьСпискиТаблицПоУмолчанию(СредаПлана& среда) {
    PlanDescriptions& d = среда.описания();
    for (const ВстроенныеСпискиТаблиц::Строка& row : ВстроенныеСпискиТаблиц::Таблица()) {
        if (d.НомерЗакладки(row.таблица) < 0)
            continue;
        const int k = listEditor(d, row.таблица, row.графа);
        // Items are appended without a duplicate test, after whatever the list already holds.
        if (QStringList* list = k < 0 ? nullptr : спискиЗначений().графа(k))
            list->append(row.элементы);
    }
}

void ОткрытьСпискиТаблиц(СредаПлана& среда) {
    PlanDescriptions& d = среда.описания();
    СпискиЗначений& lists = спискиЗначений();
    // The list editors that the section build makes: one per column record with the cell
    // editor 10 whose table field exists and that gets a grid column.
    for (int c = 0; c < d.columnCount(); ++c)
        if (ОбрезатьПробелы(d.ГрафРедактор(c)) == u"10" && d.ГрафШирина(c) != u"-1" && d.НомерЗакладки(d.ГрафТаблица(c)) >= 0)
            lists.создатьГрафу(c);

    for (int p = 0; p < d.columnCount(); ++p) {
        if (d.ГрафСправочник(p).isEmpty() || d.НомерЗакладки(d.ГрафТаблица(p)) < 0)
            continue;
        const int k = listEditor(d, d.ГрафТаблица(p), d.ГрафИмя(p));
        const int c = classifierColumn(d, d.ГрафИмя(p));
        if (QStringList* list = (c < 0 || k < 0) ? nullptr : lists.графа(k))
            ЗаполнитьСписокКлассификатора(*list, d.ГрафСправочник(c));
    }

    const QString path = ПутьБоковогоФайла(БоковойФайл::СпискиТаблиц, среда.ВерсияXML());
    if (!QFileInfo(path).isFile()) {
        ЗаполнитьСпискиТаблицПоУмолчанию(среда);
        return;
    }
    заполнитьList(среда, path, true);
    for (const ТекстСписков::СтрокаСписка& cut : ТекстСписков::ПрочитатьФайл(path, 3)) {
        // The keys are section, table and column; the section is not needed to find the list.
        const int k = listEditor(d, cut.ключи[1], cut.ключи[2]);
        QStringList* list = k < 0 ? nullptr : lists.графа(k);
        if (!list)
            continue;
        // Decoded and trimmed before the test, so that the item is compared in the form in which
        // it is added.
        const QString item = ОбрезатьПробелы(ДекодироватьПереносы(QString(cut.элемент)));
        if (!list->contains(item))
            list->append(item);
    }
}
