/*
 * Handles fields whose calculation offers standard wording or composes it from a table.
 * ВидИспользования builds its text from the permitted-use table and falls back to МенюФразПоля,
 * the phrase menu, when that table is empty.
 */
#include <QString>

#include "calc/PhraseMenuCalls.h"

#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"

ИтогРасчета МенюФразПоля(ПрогонРасчета& прогон) {
    МенюФразРасчета* menus = менюФразРасчета();
    // No installed menus and a field without a menu end the same way.
    if (!menus || !menus->показать(прогон.контекст().элемент))
        return прогон.недоступно();
    return ИтогРасчета::ОбщийКонец;
}

QString ТекстВидовИспользования(const TextGrid& table) {
    QString text;
    for (int row = 1; row < table.rows(); ++row) {
        const QString kind = ОчиститьТекстЯчейки(QString(table.text(row, 1)), false);
        const QString description = ОчиститьТекстЯчейки(QString(table.text(row, 2)), false);
        if (kind.isEmpty() && description.isEmpty())
            continue;
        // Each line brings its own leading CR LF, and mid(2) at the end drops the first one; on an
        // empty text it simply returns an empty string.
        text += QStringLiteral("\r\n") + kind;
        if (!description.isEmpty())
            text += (kind.isEmpty() ? QString() : QStringLiteral("; ")) + description;
    }
    return text.mid(2);
}

ИтогРасчета ВидИспользования(ПрогонРасчета& прогон) {
    const TextGrid* table = прогон.таблица(QStringLiteral("ОУВидИспользованияXML"));
    if (ТаблицаПустая(table, 0))
        return МенюФразПоля(прогон);
    const QString text = ТекстВидовИспользования(*table);
    // If cleaning leaves no text in any row, the field keeps its old value.
    if (!text.isEmpty())
        прогон.записать(прогон.контекст().элемент, text);
    return ИтогРасчета::ОбщийКонец;
}
