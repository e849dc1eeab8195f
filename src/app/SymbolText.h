#pragma once

#include <QString>

#include "app/SymbolTables.h"

// A text with each tag of the special-symbol table replaced by its character ("<sqrt>"
// becomes "√", in any case), as the printed documents and the cells show it; any other "<"
// stays as typed.
inline QString ТекстССимволами(const QString& text) {
    if (!text.contains(u'<'))
        return text;
    QString shown = text;
    for (size_t i = 0; i < ТегиСимволов.size(); ++i)
        shown.replace(u'<' + ТегиСимволов[i] + u'>', QString(QChar(КодыСимволов[i])), Qt::CaseInsensitive);
    return shown;
}
