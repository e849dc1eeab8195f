#include "model/QuotedLine.h"

QStringList РазобратьСтрокиВКавычках(const QString& text) {
    QStringList items;     // items closed by their quote
    QString current;       // the item being read
    bool inside = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const bool nextIsQuote = i + 1 < n && text.at(i + 1) == u'"';
        if (c == u'"' && inside && nextIsQuote) {
            current += u'"';
            ++i;
        } else if (c == u'"') {
            if (inside) {
                items.append(current);
                current.clear();
            }
            inside = !inside;
        } else if (inside) {
            current += c;
        }
    }
    // An item left open at the end of the line counts when anything was read into it.
    if (!current.isEmpty())
        items.append(current);
    else if (items.size() == 1 && items.first().isEmpty())
        items.append(QString());
    return items;
}
