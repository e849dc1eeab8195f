/*
 * Turns a classifier's entries into the display texts of a list field, with the search item first.
 */
#include "editor/ClassifierList.h"

#include "model/ClassifierTable.h"

QStringList ЭлементыСпискаКлассификатора(const НаборСправочников& classifiers, const QString& name,
                                          const QString& prefix) {
    QStringList items;
    const QVector<int> entries = classifiers.ЗаписиКлассификатора(name);
    // Leaving here also omits the search item; a prefix that fits no code still returns "Найти..."
    // alone.
    if (entries.isEmpty())
        return items;
    items.append(QStringLiteral("Найти..."));
    const bool documents = name.contains(QStringLiteral("dAllDocuments"));
    for (int i : entries) {
        if (classifiers.СпрИмя()[i] != name)
            continue;
        const QString& code = classifiers.СпрКод()[i];
        if (!prefix.isEmpty() && !code.startsWith(prefix))
            continue;
        const QString& text = classifiers.СпрТекст()[i];
        // ПунктНайденного rebuilds these forms to find a chosen entry again, so change both
        // together.
        if (documents)
            items.append(text + QStringLiteral(" (") + code + QLatin1Char(')'));
        else if (classifiers.СпрДополнение()[i] == QStringLiteral("1"))
            items.append(code + QStringLiteral(" - ") + text);
        else
            items.append(text);
    }
    return items;
}
