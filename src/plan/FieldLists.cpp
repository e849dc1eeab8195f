/*
 * Moves the value lists of combo fields between memory and a side file whose lines hold a section
 * key, a field key and an item. Saving walks the field descriptions and merges the stored items of
 * instance 1 with the values found in the plan's instances. Opening goes the other way: it
 * upgrades an old file on disk, resolves both keys to indexes and appends the item to the lists of
 * the matching elements. Values are addressed by element number, and opening fills only elements
 * the plan already has.
 */
#include <QFileInfo>
#include <QSet>

#include "plan/FieldLists.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/ListFileText.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/SideFileNames.h"
#include "plan/ValueLists.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

namespace {

bool isListField(PlanDescriptions& d, int i) {
    return d.ЗаклВид(i).toUpper() == u"КОМБО" && d.ЗаклСправочник(i).isEmpty();
}

}  // namespace

bool СохранитьСписки(СредаПлана& среда) {
    PlanDescriptions& d = среда.описания();
    PlanDocument& plan = среда.план();
    СпискиЗначений& lists = спискиЗначений();
    const QString path = СохранитьКопиюБоковогоФайла(БоковойФайл::Списки, среда.ВерсияXML());

    QStringList lines{ТекстСписков::Заголовок()};
    QSet<QString> written;
    auto write = [&](const QString& line) {
        if (!written.contains(line)) {
            written.insert(line);
            lines << line;
        }
    };
    // An index of 1000 or more would run into the next instance's element numbers, hence the cap.
    // The bare i used below is also the element number of field i in instance 1, as (1 - 1) * 1000
    // + i = i.
    for (int i = 0; i < std::min(d.fieldCount(), ЭлементовВЭкземпляре); ++i) {
        if (!isListField(d, i))
            continue;
        const QStringList keys{d.ЗаклРаздел(i), d.ЗаклИмя(i)};
        const QStringList items = plan.hasValue(i) ? lists.элементыПоля(i) : QStringList();
        QSet<QString> known;
        for (const QString& raw : items) {
            const QString item = ОбрезатьПробелы(raw);
            known.insert(item);
            if (!item.isEmpty() && item != u"-")
                write(ТекстСписков::СтрокаЭлемента(keys, item));
        }
        const int s = НомерРаздела(keys[0]);
        for (int b = 1; b <= plan.ЧислоЭкземпляров(s); ++b) {
            if (!plan.ЭкземплярыРазделов(s, b))
                continue;
            const int n = НомерЭлемента(b, i);
            const QString text = ОбрезатьПробелы(plan.value(n));
            const bool fresh = !known.contains(text);
            // A value of instance 1 is not recorded here, so the same text in instance 2 counts as
            // fresh again; the repeated line is then dropped by `written`.
            if (b > 1)
                known.insert(text);
            if (fresh && !text.isEmpty() && text != u"-")
                write(ТекстСписков::СтрокаЭлемента(keys, text));
        }
    }
    return TextFile::writeLines(path, lines);
}

void заполнитьList(СредаПлана& среда, const QString& path, bool tableLists) {
    const int v = среда.ВерсияXML();
    if (!QFileInfo(path).isFile() || (v != 2 && v != 3))
        return;
    const std::optional<QString> text = TextFile::readAll(path);
    if (!text) {
        statusSink().showStatus(QStringLiteral("Невозможно открыть файл \"%1\" для чтения.").arg(path));
        return;
    }
    const QString upgraded = ТекстСписков::ОбновитьТекстСтарогоСписка(*text, tableLists);
    // An unchanged text is not written back, so a file already in the new form is left untouched.
    if (upgraded != *text && !TextFile::writeAll(path, upgraded))
        statusSink().showStatus(QStringLiteral("Невозможно открыть файл \"%1\" для записи.").arg(path));
}

void ОткрытьСписки(СредаПлана& среда, bool onlyOne, int sectionIndex) {
    PlanDescriptions& d = среда.описания();
    PlanDocument& plan = среда.план();
    СпискиЗначений& lists = спискиЗначений();
    const QString path = ПутьБоковогоФайла(БоковойФайл::Списки, среда.ВерсияXML());
    // The built-in items of list fields: the table is empty.
    if (!QFileInfo(path).isFile())
        return;
    // Must precede the reading below, which takes the upgraded text from disk.
    заполнитьList(среда, path, false);
    QString lastSection, lastField;
    int s = -1, field = -1;
    for (const ТекстСписков::СтрокаСписка& cut : ТекстСписков::ПрочитатьФайл(path, 2)) {
        // Keys are resolved again only when they differ from the previous line's. An empty first
        // key equals the initial empty string, so its index stays -1 and the line is skipped.
        if (cut.ключи[0] != lastSection) {
            lastSection = cut.ключи[0];
            s = НомерРаздела(lastSection);
        }
        if (cut.ключи[1] != lastField) {
            lastField = cut.ключи[1];
            field = d.НомерЗакладки(lastField);
        }
        if (s < 0 || field < 0 || field >= ЭлементовВЭкземпляре || d.ЗаклВид(field).toUpper() != u"КОМБО")
            continue;
        const QString item = ДекодироватьПереносы(QString(cut.элемент));
        if (onlyOne) {
            if (sectionIndex < 0 || s != sectionIndex)
                continue;
            // With no instances the number is negative (field 45 gives -1000 + 45 = -955), which
            // the check below rejects.
            const int n = НомерЭлемента(plan.ЧислоЭкземпляров(sectionIndex), field);
            if (n >= 0 && plan.hasValue(n))
                lists.поле(n) << item;
        } else {
            for (int i = 1; i <= plan.ЧислоЭкземпляров(s); ++i) {
                const int n = НомерЭлемента(i, field);
                if (plan.ЭкземплярыРазделов(s, i) && plan.hasValue(n))
                    lists.поле(n) << item;
            }
        }
    }
}
