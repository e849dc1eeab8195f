#include "subdoc/DefaultTables.h"

#include "app/Globals.h"
#include "plan/TextGrid.h"
#include "subdoc/SubdocDescription.h"

#include <QRegularExpression>

QString ФайлТаблицПоУмолчанию() { return ПапкаПрограммы() + QStringLiteral("/tablM.txt"); }

void ЗаполнитьТаблицыПоУмолчанию(ОписаниеПоддокумента& о, const QString& текст,
                                 const std::function<TextGrid*(int d)>& таблица) {
    if (текст.isEmpty() || текст == u"\r\n")
        return;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList blocks = текст.split(u'|');
    for (qsizetype b = 1; b < blocks.size(); ++b) {
        const QStringList lines = blocks.at(b).split(lineEnd);
        if (blocks.at(b).isEmpty() || lines.size() < 2)
            continue;
        int d = -1;
        for (int v = 0; v < о.fieldCount() && d < 0; ++v)
            if (о.ЗаклИмя(v) == lines.at(0))
                d = v;
        TextGrid* grid = d >= 0 ? таблица(d) : nullptr;
        if (!grid)
            continue;
        const QStringList rows = lines.at(1).split(u'*');
        if (rows.isEmpty())
            continue;
        grid->setRows(grid->rows() + int(rows.size()) - 1);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QStringList cells = rows.at(r).split(QStringLiteral("//"));
            const int last = std::min(int(cells.size()) - 1, grid->cols() - 1);
            for (int c = 1; c <= last; ++c)
                grid->setText(int(r) + 1, c, cells.at(c));
        }
        for (int r = 1; r < grid->rows(); ++r)
            grid->setText(r, 0, QString::number(r));
    }
}
