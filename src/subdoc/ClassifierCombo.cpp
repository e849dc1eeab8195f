/*
 * Turns the entries of one classifier into the lines of a list combo and a shown line back into
 * its code. The list comes from one pass over the set's parallel columns, read at the same index.
 * The way back is left to the set's own search, and the longer overload only adds a fallback to
 * it.
 */
#include "subdoc/ClassifierCombo.h"

#include "model/ClassifierTable.h"

QStringList ЗаполнитьСправочник(const НаборСправочников& справочники, const QString& имя,
                               const QString& filtrDoc, std::optional<bool> мпФильтр) {
    QStringList items;
    if (справочники.isEmpty())
        return items;
    // Put in first and taken out at the end, once the number of counted entries is known.
    items.append(ПунктНайти);
    const bool документы = имя.contains(QStringLiteral("dAllDocuments"));
    const QString префикс = мпФильтр.value_or(true) ? filtrDoc : QString();
    const bool сужать = !префикс.isEmpty() && документы;
    int счет = 0;
    for (int i = 0; i < справочники.size(); ++i) {
        if (справочники.СпрИмя().at(i) != имя)
            continue;
        const QString& код = справочники.СпрКод().at(i);
        if (сужать && !код.startsWith(префикс))
            continue;
        const QString& текст = справочники.СпрТекст().at(i);
        const bool скод = справочники.СпрДополнение().at(i) == u"1";
        if (документы)
            items.append(текст + QStringLiteral(" (") + код + u')');
        else if (скод)
            items.append(код + QStringLiteral(" - ") + текст);
        else
            items.append(текст);
        // Seven plain entries and three flagged ones give ten lines but a count of 7, so the
        // search item goes.
        if (!скод)
            ++счет;
    }
    if (счет <= 7)
        items.removeFirst();
    return items;
}

QString КодПоТексту(const НаборСправочников& справочники, const QString& текст, const QString& имя) {
    return справочники.НайтиВКлассификаторе(текст, имя);
}

QString КодПоТексту(const НаборСправочников& справочники, const QString& текст, const QString& имя,
                   const QSet<QString>& кодыВнеСписка) {
    const QString code = КодПоТексту(справочники, текст, имя);
    // A code the search finds wins; the fallback compares the trimmed text exactly, letter case
    // included.
    return code.isEmpty() && кодыВнеСписка.contains(текст.trimmed()) ? текст.trimmed() : code;
}
