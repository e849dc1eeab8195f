/*
 * Moves the fields of one kind code between the open sub-document and the settings store, walking
 * the description by field index. Both directions first look up the tabs that show the kind and
 * share one exclusion rule, so a field withheld from saving is also withheld from loading. Saving
 * writes one value per field id, and loading copies it to each instance found on the tabs. The
 * kind code is not part of the stored key.
 */
#include <QDate>

#include "subdoc/SubdocSettingsSheets.h"

#include "app/TextHelpers.h"
#include "plan/DefaultTablesText.h"
#include "plan/GridHelpers.h"
#include "plan/SettingsSheets.h"
#include "plan/TextGrid.h"
#include "platform/SettingsStore.h"
#include "subdoc/ElementNumber.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocValues.h"

namespace {

using О = ОписаниеПоддокумента;

const QString СекцияНастроек = QStringLiteral("Settings");

// Fields whose values never go through the settings store by sheet.
bool неХранится(const О& о, int d) {
    return о.ЗаклИмя(d) == u"МППутьПлана" || о.ЗаклВид(d) == u"Пароль";
}

// The instances shown on the tabs of the kind: the digits of a tab's caption, 1 without any.
QList<int> экземплярыВкладок(const О& о, const QString& section) {
    // A caption whose digits give 2 yields instance 2; a number below 1 or above the largest
    // instance falls back to 1. Two such tabs both yield 1, which only repeats the same writes on
    // loading.
    QList<int> result;
    for (int k = 0; k < о.числоВидов(); ++k) {
        if (о.КодВида.at(k) != section)
            continue;
        const int n = int(ЧислоИзЦифр(о.ЯрлыкВида.value(k)));
        result.append(n >= 1 && n <= НомерЭлементаПоддокумента::ЭкземпляровНаибольшее ? n : 1);
    }
    return result;
}

bool принимает(const QString& вид, const QString& value) {
    // Ticks must match exactly, and a date must exist in the calendar: "31.02.2024" is refused.
    if (вид == u"ГалочкаДа" || вид == u"ГалочкаНет")
        return value == u"0" || value == u"1";
    if (вид == u"ТекстДата" || вид == u"Дата")
        return QDate::fromString(value, QStringLiteral("dd.MM.yyyy")).isValid();
    return true;
}

}  // namespace

void СохранитьЛист(О& о, const ЗначенияПоддокумента& з, const QString& section, const QString& firstKey,
                   const QString& lastKey, QString& таблицы) {
    const QList<int> экземпляры = экземплярыВкладок(о, section);
    if (экземпляры.isEmpty())
        return;
    const bool доКонца = lastKey == u"-1";
    const int start = о.НомерЗакладки(firstKey);
    const int end = доКонца ? о.fieldCount() - 1 : о.НомерЗакладки(lastKey);
    // An unknown last key stops the save before anything is written, whereas ЗагрузитьЛист runs on
    // to the end of the description.
    if (start < 0 || end < 0)
        return;
    for (int d = start; d <= end; ++d) {
        const QString id = о.ЗаклИмя(d);
        if (о.ЗаклРаздел(d) != section)
            continue;
        if (!id.isEmpty()) {
            if (о.ЗаклВид(d) == u"Таблица") {
                const TextGrid* grid = з.таблица(d);
                if (grid && !ТаблицаПустая(grid, 0))
                    ТекстТаблицПоУмолчанию::ДобавитьТаблицу(таблицы, id, *grid);
            } else if (!неХранится(о, d)) {
                SettingsStore::setValue(СекцияНастроек, id, з.значение(d));
            }
        }
        if (!доКонца && id == lastKey)
            break;
    }
}

void ЗагрузитьЛист(О& о, ЗначенияПоддокумента& з, const QString& section, const QString& firstKey,
                   const QString& lastKey) {
    const int start = о.НомерЗакладки(firstKey);
    if (start < 0)
        return;
    for (int n : экземплярыВкладок(о, section)) {
        for (int d = start; d < о.fieldCount(); ++d) {
            const QString id = о.ЗаклИмя(d);
            if (о.ЗаклРаздел(d) == section && !id.isEmpty() && !неХранится(о, d) && о.ЗаклВид(d) != u"Таблица") {
                const QString value = SettingsStore::value(СекцияНастроек, id);
                // An empty stored value leaves the field as it stands, so a text saved as empty
                // does not clear the field on loading.
                if (!value.isEmpty() && принимает(о.ЗаклВид(d), value))
                    з.установить(НомерЭлементаПоддокумента::номер(n, d), value);
            }
            if (lastKey != u"-1" && id == lastKey)
                break;
        }
    }
}
