#pragma once

#include <QStringList>

#include "app/Protocols.h"
#include "platform/TextFile.h"

// The save protocol of the sub-document checks ("Протокол ошибок.txt") as the tests start and
// read it.
inline void startSaveProtocol(const QString& title) {
    int mode = 0;
    ЗаписатьПротокол(true, {}, 0, 0, false, false, title, true, false, mode);
}

// The entries after the heading: the error and warning lines.
inline QStringList saveProtocolEntries() {
    int mode = 3;
    QStringList entries;
    for (const QString& line : TextFile::readLines(ФайлПротокола(mode)).value_or(QStringList()))
        if (line.startsWith("Ошибка: ") || line.startsWith("Предупреждение: "))
            entries.append(line);
    return entries;
}
