/*
 * Copies the parsed blocks of default rows into the grids of the matching table fields. A block's
 * key is looked up among the field ids, the first match counts, and the caller's callback supplies
 * the grid; a block lacking either is skipped.
 */
#include <QRegularExpression>

#include "subdoc/DefaultTables.h"

#include "app/Globals.h"
#include "plan/DefaultTablesText.h"
#include "plan/TextGrid.h"
#include "subdoc/SubdocDescription.h"

QString ФайлТаблицПоУмолчанию() { return ПапкаПрограммы() + QStringLiteral("/tablM.txt"); }

void ЗаполнитьТаблицыПоУмолчанию(ОписаниеПоддокумента& о, const QString& текст,
                                 const std::function<TextGrid*(int d)>& таблица) {
    // Any line break ends a line here, as CR LF does in the shared grammar.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QString строки = QString(текст).replace(lineEnd, QStringLiteral("\r\n"));
    for (const ТекстТаблицПоУмолчанию::Блок& блок : ТекстТаблицПоУмолчанию::Разобрать(строки)) {
        int d = -1;
        for (int v = 0; v < о.fieldCount() && d < 0; ++v)
            if (о.ЗаклИмя(v) == блок.ключ)
                d = v;
        TextGrid* grid = d >= 0 ? таблица(d) : nullptr;
        if (!grid)
            continue;
        const int rows = int(блок.строки.size());
        // The first block row reuses an existing data row: a grid of 2 rows with a block of 3
        // grows to 4 and is filled in rows 1 to 3.
        grid->setRows(grid->rows() + rows - 1);
        for (int r = 0; r < rows; ++r) {
            const QStringList& cells = блок.строки.at(r);
            for (int c = 1; c < grid->cols() && c <= cells.size(); ++c)
                grid->setText(r + 1, c, cells.at(c - 1));
        }
        // Numbers all rows below row 0, including those the block did not fill.
        for (int r = 1; r < grid->rows(); ++r)
            grid->setText(r, 0, QString::number(r));
    }
}
