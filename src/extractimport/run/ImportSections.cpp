/*
 * Finds a tab's import row by linear search; the index also tells text sections from drawing ones.
 */
#include "extractimport/run/ImportSections.h"

std::optional<int> СтрокаРазделаИмпорта(const QString& ключВкладки) {
    for (int r = 0; r < static_cast<int>(ТаблицыРазделовИмпорта.size()); ++r)
        if (ключВкладки == QStringView(ТаблицыРазделовИмпорта[static_cast<size_t>(r)].раздел))
            return r;
    return std::nullopt;
}
