/*
 * Carries a user's repeated choices from one plan to the next through the settings store and the
 * default tables file. ЗапомненныеДиапазоны names the field ranges for a generation, and both
 * directions walk that same list, so whatever is saved can be found again. Loading fills every
 * existing instance of a section, while saving takes a single set of values and gathers table rows
 * in a text. That text is written out once, after all ranges have been visited.
 */
#include "plan/SettingsSheets.h"

#include "app/Globals.h"
#include "app/RegionalFormat.h"
#include "model/SectionTable.h"
#include "plan/DefaultTablesText.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/SideFileNames.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"

namespace {

const QString СекцияНастроек = QStringLiteral("Settings");
const QString ПутьПлана = QStringLiteral("МППутьПлана");

bool isTable(const QString& kind) { return kind == u"Таблица" || kind == u"ТаблицаН"; }

// Puts a stored value into a field, as far as the field can take it.
void putValue(PlanDocument& plan, int n, const QString& kind, const QString& value) {
    if (!plan.hasValue(n))
        return;
    // A tick takes only "0" or "1"; other texts leave the field unchanged.
    if (kind == u"ГалочкаДа" || kind == u"ГалочкаНет") {
        if (value == u"0" || value == u"1")
            plan.setValue(n, value);
    } else if (kind == u"Дата") {
        // Parsing and formatting again brings the date to the current regional form; an unreadable
        // one is dropped.
        const QDate date = ПрочитатьДатуРегиональную(value);
        if (date.isValid())
            plan.setValue(n, ДатаРегиональная(date));
    } else {
        plan.setValue(n, value);
    }
}

}  // namespace

void ЗагрузитьЛист(СредаПлана& среда, const QString& section, const QString& firstKey, const QString& lastKey) {
    PlanDescriptions& d = среда.описания();
    PlanDocument& plan = среда.план();
    const int start = d.НомерЗакладки(firstKey);
    const int s = НомерРаздела(section);
    if (start < 0 || s < 0)
        return;
    for (int instance : plan.existingInstances(s)) {
        for (int i = start; i < d.fieldCount(); ++i) {
            const QString key = d.ЗаклИмя(i);
            // Fields of other sections are stepped over rather than ending the walk, so "-1"
            // reaches every later field of this section.
            if (d.ЗаклРаздел(i) != section || key.isEmpty())
                continue;
            if (key != ПутьПлана && !isTable(d.ЗаклВид(i))) {
                const QString value = SettingsStore::value(СекцияНастроек, key);
                // An absent key and a stored empty text look the same here. A field cleared in the
                // saved plan therefore does not clear the field of a new one.
                if (!value.isEmpty())
                    putValue(plan, НомерЭлемента(instance, i), d.ЗаклВид(i), value);
            }
            // Tested after the field is handled, so the last key belongs to the range. A range
            // whose first and last keys are equal covers exactly one field.
            if (lastKey != u"-1" && key == lastKey)
                break;
        }
    }
}

void СохранитьЛист(СредаПлана& среда, const QString& section, const QString& firstKey, const QString& lastKey,
                   QString& таблицы) {
    PlanDescriptions& d = среда.описания();
    PlanDocument& plan = среда.план();
    const int s = НомерРаздела(section);
    if (s < 0 || !plan.hasInstances(s))
        return;
    const int start = d.НомерЗакладки(firstKey);
    // An unknown last key gives a negative end, so the loop below does not run and nothing is
    // saved.
    const int end = lastKey == u"-1" ? d.fieldCount() - 1 : d.НомерЗакладки(lastKey);
    if (start < 0)
        return;
    for (int i = start; i <= end; ++i) {
        const QString key = d.ЗаклИмя(i);
        if (d.ЗаклРаздел(i) != section || key.isEmpty())
            continue;
        if (d.ЗаклВид(i) == u"Таблица") {
            const TextGrid* grid = plan.grid(i);
            // A missing or empty grid adds nothing, so the collected text has no entry for that
            // table.
            if (grid && !ТаблицаПустая(grid, 0))
                ТекстТаблицПоУмолчанию::ДобавитьТаблицу(таблицы, key, *grid);
        } else if (key != ПутьПлана) {
            // Empty texts are written too, otherwise a value the user has cleared would come back
            // from the store in the next plan.
            SettingsStore::setValue(СекцияНастроек, key, plan.value(i));
        }
        if (lastKey != u"-1" && key == lastKey)
            break;
    }
}

// The conditions pick ranges by generation. For v = 5 the details run to "КИЮрЛицо", and
// "ИДСистемыКоординат" and "ИДСредстваИзмерений" are included; for v = 4 "ИДСистемаКоординат" is
// the only one of the three; for v = 2 or 3 both coordinate keys apply, as do the sender fields.
// The order also fixes the order of the tables in the saved file.
QList<ЗапомненныйДиапазон> ЗапомненныеДиапазоны(int v) {
    QList<ЗапомненныйДиапазон> ranges;
    auto add = [&](bool when, const char* section, const char* first, const char* last) {
        if (when)
            ranges.append({QString::fromUtf8(section), QString::fromUtf8(first), QString::fromUtf8(last)});
    };
    add(true, "ТитульныйЛист", "МПВерсияXML", "МПВерсияXML");
    add(v == 8, "ТитульныйЛист", "ТЛСведИн", "КИСРО");
    add(v != 8, "ТитульныйЛист", "ТЛСведИн", "КИЮрЛицо");
    add(true, "ТитульныйЛист", "ШБТитульный", "ШБТитульный");
    // Open-ended: covers this field and every later one of the section, so a field added there is
    // remembered without a change here.
    add(true, "Содержание", "МППечататьПрочерки", "-1");
    add(v < 5, "ИсходныеДанные", "ИДСистемаКоординат", "ИДСистемаКоординат");
    add(v != 4, "ИсходныеДанные", "ИДСистемыКоординат", "ИДСистемыКоординат");
    add(v >= 5, "ИсходныеДанные", "ИДСредстваИзмерений", "ИДСредстваИзмерений");
    add(true, "ИсходныеДанные", "ИДГеоОснова", "ИДГеоОснова");
    add(true, "ИсходныеДанные", "ШБИсходные", "ШБИсходные");
    add(true, "ИзмеренияРасчеты", "ШБИзмерения", "ШБИзмерения");
    add(true, "ОбразуемыеУчастки", "ШБОбразуемые", "ШБОбразуемые");
    add(true, "ИзмененныеУчастки", "ШБИзмененные", "ШБИзмененные");
    add(true, "ДоступКУчасткам", "ШБДоступ", "ШБДоступ");
    add(true, "УточняемыеУчастки", "ШБУточняемые", "ШБУточняемые");
    add(true, "ОбразуемыеЧасти", "ШБЧасти", "ШБЧасти");
    add(true, "ЗаключениеИнженера", "ШБЗаключение", "ШБЗаключение");
    add(true, "ЗаключениеИнженера", "ЗИСРО", "ЗИСРО");
    add(true, "ГеодезическиеПостроения", "ШБПостроения", "ШБПостроения");
    add(true, "РасположениеУчастков", "ШБРасположение", "ШБРасположение");
    add(true, "ЧертежУчастков", "ШБЧертеж", "ШБЧертеж");
    add(true, "АбрисыТочек", "ШБАбрисы", "ШБАбрисы");
    add(true, "АктСогласования", "ШБАкт", "ШБАкт");
    add(true, "Извещение", "ШБИзвещение", "ШБИзвещение");
    add(true, "АктСдачи", "ШБЗнак", "ШБЗнак");
    add(true, "СхемаМежЗн", "ШБСхема", "ШБСхема");
    add(true, "СхемаКПТ", "ШБСхемаКПТ", "ШБСхемаКПТ");
    add(v == 2 || v == 3, "XML", "XMLКодОтправителя", "XMLТелефон");
    add(v == 2 || v == 3, "XML", "XMLККодПолучателя", "XMLОргПолучателя");
    add(v == 2 || v == 3, "XML", "ШБXML", "ШБXML");
    add(true, "XML", "XMLВложПапка", "XMLПапкаДляАрхива");
    return ranges;
}

void ВосстановитьЗапомненное(СредаПлана& среда) {
    // The environment's generation and its descriptions must already agree, because the keys
    // chosen by the one are looked up in the other.
    for (const ЗапомненныйДиапазон& r : ЗапомненныеДиапазоны(среда.ВерсияXML()))
        ЗагрузитьЛист(среда, r.раздел, r.первый, r.последний);
}

bool СохранитьЗапомненное(СредаПлана& среда) {
    // `ТекстТаблицНастроек`: the tables of the ranges, collected afresh.
    QString таблицы;
    for (const ЗапомненныйДиапазон& r : ЗапомненныеДиапазоны(среда.ВерсияXML()))
        СохранитьЛист(среда, r.раздел, r.первый, r.последний, таблицы);
    // The field values are flushed before the file is written, so a false result concerns the
    // tables file alone.
    SettingsStore::sync();
    // The copy has to be made before writeAll replaces the file, or it would hold the new tables
    // instead of the previous ones.
    const QString path = СохранитьКопиюБоковогоФайла(БоковойФайл::ТаблицыПоУмолчанию, среда.ВерсияXML());
    return TextFile::writeAll(path, таблицы);
}
