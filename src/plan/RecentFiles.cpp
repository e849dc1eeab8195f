/*
 * Keeps the recent plans as a list of exactly ЧислоЗаписей texts, padded with empty ones, and
 * derives menu items and full paths from it. The functions work on their arguments alone and store
 * nothing.
 */
#include "plan/RecentFiles.h"

#include <QFileInfo>

namespace ПоследниеФайлы {

QString КлючЗаписи(int i) { return QStringLiteral("LastFiles") + QString::number(i); }

QStringList СНовойЗаписью(const QStringList& stored, const QString& entry) {
    QStringList old = stored;
    while (old.size() < ЧислоЗаписей)
        old << QString();
    old = old.mid(0, ЧислоЗаписей);
    // Dropping the old occurrence moves a reopened plan to the front: A, B, C with B becomes B, A,
    // C. A new entry pushes out the last one instead.
    const qsizetype same = old.lastIndexOf(entry);
    if (same >= 0)
        old.removeAt(same);
    QStringList result{entry};
    result << old;
    result = result.mid(0, ЧислоЗаписей);
    while (result.size() < ЧислоЗаписей)
        result << QString();
    return result;
}

QStringList ПунктыМеню(const QStringList& entries) {
    QStringList items;
    for (const QString& e : entries)
        if (!e.isEmpty())
            items << e;
    return items;
}

QString ПолныйПуть(const QString& entry, const QString& programFolder, const QString& plansFolderName,
                   const QString& planExtension) {
    QString path = entry;
    if (!path.toUpper().contains(u'.' + planExtension.toUpper()))
        path += u'.' + planExtension.toLower();
    if (!path.contains(u'/') && !path.contains(u'\\'))
        path = programFolder + u'/' + plansFolderName + u'/' + path;
    return path;
}

}  // namespace ПоследниеФайлы
