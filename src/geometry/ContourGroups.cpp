/*
 * Gathers neighbouring contours into groups in one pass, comparing each contour's key with that of
 * the group opened last.
 */
#include "geometry/ContourGroups.h"

#include "app/TextHelpers.h"

QString КлючГруппыКонтура(const QString& designation) {
    return ОбрезатьПробелы(ОсноваОбозначения(designation));
}

std::vector<ГруппаКонтуров> СгруппироватьКонтуры(const КонтурыТаблицы& contours) {
    std::vector<ГруппаКонтуров> groups;
    QString key;
    for (const КонтурТаблицы& contour : contours) {
        const QString own = КлючГруппыКонтура(contour.Обозначение);
        // The emptiness test opens the first group even when its key is blank, like the initial
        // `key`.
        if (groups.empty() || own != key) {
            key = own;
            groups.emplace_back();
        }
        groups.back().push_back(contour);
    }
    return groups;
}
