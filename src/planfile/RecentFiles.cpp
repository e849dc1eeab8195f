/*
 * Keeps the recent-plan list by rebuilding it whole on each opening: the stored entries are read,
 * the opened plan is moved to the front in memory, and the result is written back. The full path
 * is derived only to mark the file in the desktop's list; the stored entry stays as built from the
 * plan name.
 */
#include <QFileInfo>

#include "planfile/RecentFiles.h"

#include "app/Globals.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanFileFormat.h"
#include "planfile/SystemRecentDocuments.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace ПоследниеФайлы {

QString КлючЗаписи(int i) { return QStringLiteral("LastFiles") + QString::number(i); }

QStringList СНовойЗаписью(const QStringList& stored, const QString& entry) {
    QStringList old = stored;
    while (old.size() < ЧислоЗаписей)
        old << QString();
    old = old.mid(0, ЧислоЗаписей);
    // Taking the old copy out first keeps the other nine: reopening the fourth entry shifts only
    // the first three down. A new name makes eleven, and the cut below drops the oldest.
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
    // Gaps close up here, so after a blank entry an item's position no longer equals its key
    // number.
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

QStringList Прочитать() {
    QStringList entries;
    for (int i = 0; i < ЧислоЗаписей; ++i)
        entries << SettingsStore::value(QStringLiteral("User"), КлючЗаписи(i));
    return entries;
}

std::optional<QStringList> ПоследнийФайл(const QString& planName, bool allFilesInOneFolder,
                                         const QString& planFolder) {
    QString entry = planName.trimmed();
    if (entry.isEmpty())
        return std::nullopt;
    // Must precede the path lookup, which would otherwise place a bare name in the plans folder.
    if (allFilesInOneFolder && !entry.contains(u'/') && !entry.contains(u'\\'))
        entry = НормализоватьПутьПапки(planFolder + u'/' + entry);
    const QString path = ПолныйПуть(entry, Paths::dataRoot(), ИменаПапок::Планы, РасширениеПлана);
    if (QFileInfo(path).isFile())
        НедавниеДокументы::ОтметитьВНедавнихДокументах(path);
    const QStringList stored = Прочитать();
    const QStringList entries = СНовойЗаписью(stored, entry);
    // Both lists hold ten entries, so reopening the newest plan writes nothing.
    if (entries != stored)
        for (int i = 0; i < ЧислоЗаписей; ++i)
            SettingsStore::setValue(QStringLiteral("User"), КлючЗаписи(i), entries[i]);
    return entries;
}

}  // namespace ПоследниеФайлы
