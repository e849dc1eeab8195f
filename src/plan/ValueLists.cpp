/*
 * Builds the texts of classifier lists and holds one shared store of item lists, keyed by element
 * number for combos and by column record index for table columns. The shorter fill functions pass
 * through the one that takes a table, so the text rules stand in one place.
 */
#include "plan/ValueLists.h"

#include "model/ClassifierTable.h"
#include "model/DescriptionTables.h"

void СпискиЗначений::очистить() {
    m_поля.clear();
    m_графы.clear();
}

void СпискиЗначений::создатьГрафу(int k) {
    // A list that already exists keeps its items when the same k is created again.
    if (!m_графы.contains(k))
        m_графы.insert(k, {});
}

QStringList* СпискиЗначений::графа(int k) {
    const auto it = m_графы.find(k);
    // The pointer leads into the hash itself, so it must not be kept across an insertion or a
    // clear.
    return it == m_графы.end() ? nullptr : &it.value();
}

СпискиЗначений& спискиЗначений() {
    static СпискиЗначений lists;
    return lists;
}

void ЗаполнитьСписокКлассификатора(QStringList& items, const QString& classifier, const QString& prefix) {
    ЗаполнитьСписокКлассификатора(items, ТекущиеСправочники(), classifier, prefix);
}

QStringList ЭлементыСпискаКлассификатора(const НаборСправочников& table, const QString& classifier,
                                          const QString& prefix) {
    QStringList items;
    ЗаполнитьСписокКлассификатора(items, table, classifier, prefix);
    return items;
}

void ЗаполнитьСписокКлассификатора(QStringList& items, const НаборСправочников& table, const QString& classifier,
                                   const QString& prefix) {
    items.clear();
    if (table.isEmpty())
        return;
    items << QStringLiteral("Найти...");
    const bool documents = classifier.contains(QStringLiteral("dAllDocuments"));
    int counted = 0;
    for (int i : table.ЗаписиКлассификатора(classifier)) {
        const QString& code = table.СпрКод().at(i);
        if (!prefix.isEmpty() && !code.startsWith(prefix))
            continue;
        const QString& text = table.СпрТекст().at(i);
        const bool marked = table.СпрДополнение().at(i) == u"1";
        if (documents)
            items << text + QStringLiteral(" (") + code + u')';
        else if (marked)
            items << code + QStringLiteral(" - ") + text;
        else
            items << text;
        // Marked entries are listed but not counted: 7 plain and 3 marked give 10 items without
        // the search line, 8 plain ones keep it.
        if (!marked)
            ++counted;
    }
    if (counted <= 7)
        items.removeFirst();
}
