/*
 * Loads and stores the key's three locations as separate settings entries; both functions must
 * pair each entry with the same field, or reading would return swapped locations.
 */
#include "platform/KeySettings.h"

#include "platform/SettingsStore.h"

namespace НастройкиКлюча {

ИсточникКлюча прочитать() {
    return ИсточникКлюча{SettingsStore::value(Раздел, КлючКлюч), SettingsStore::value(Раздел, КлючСертификат),
                         SettingsStore::value(Раздел, КлючМодуль)};
}

void записать(const ИсточникКлюча& источник) {
    SettingsStore::setValue(Раздел, КлючКлюч, источник.ключ);
    SettingsStore::setValue(Раздел, КлючСертификат, источник.сертификат);
    SettingsStore::setValue(Раздел, КлючМодуль, источник.модульТокена);
}

}  // namespace НастройкиКлюча
