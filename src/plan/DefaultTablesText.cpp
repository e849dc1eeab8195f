/*
 * Reads the default tables text into blocks of rows, and appends grids to such a text in the same
 * grammar. A grid written by ДобавитьТаблицу comes back from Разобрать if no key or cell contains
 * a separator and its rows text is not empty.
 */
#include "plan/DefaultTablesText.h"

#include "plan/PlanFileFormat.h"
#include "plan/TextGrid.h"

namespace ТекстТаблицПоУмолчанию {

QList<Блок> Разобрать(const QString& text) {
    QList<Блок> blocks;
    const QString crlf = ФорматПлана::КонецСтроки;
    if (text.isEmpty() || text == crlf)
        return blocks;
    const QStringList pieces = text.split(u'|');
    for (qsizetype p = 1; p < pieces.size(); ++p) {
        const QStringList lines = pieces[p].split(crlf);
        if (lines.size() < 2)
            continue;
        const QString& rowsText = lines[1];
        if (rowsText.isEmpty())
            continue;
        Блок block;
        block.ключ = lines[0];
        for (const QString& row : rowsText.split(u'*')) {
            QStringList cells = row.split(QStringLiteral("//"));
            // The first piece is what stands before the first "//": "//a//b" splits into "", "a"
            // and "b", leaving the two cells.
            cells.removeFirst();
            block.строки << cells;
        }
        blocks << block;
    }
    return blocks;
}

void ДобавитьТаблицу(QString& text, const QString& key, const TextGrid& grid) {
    const QString crlf = ФорматПлана::КонецСтроки;
    text += crlf + u'|' + key + crlf;
    for (int r = 1; r < grid.rows(); ++r) {
        if (r > 1)
            text += u'*';
        for (int c = 1; c < grid.cols(); ++c)
            text += QStringLiteral("//") + grid.text(r, c);
    }
}

}  // namespace ТекстТаблицПоУмолчанию
