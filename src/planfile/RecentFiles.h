#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The recent-plan list: ten entries, newest first, kept in the settings store under
// "User"\"LastFiles0" .. "LastFiles9" and shown after the fixed items of the Open
// button's menu. An entry is the plan's name as the plan name box shows it: a bare name
// for a plan of the plans folder, otherwise the path without its extension.
namespace ПоследниеФайлы {

constexpr int ЧислоЗаписей = 10;
QString КлючЗаписи(int i);  // "LastFiles" followed by i

// The list after `entry` was opened: entry first, then the stored entries without the
// one equal to it (exact comparison; of several equal ones the last is taken out), cut
// to ten. Always ten entries; missing ones are empty.
QStringList СНовойЗаписью(const QStringList& stored, const QString& entry);

// The captions of the menu items after the separator: the non-empty entries in order.
QStringList ПунктыМеню(const QStringList& entries);

// The full path of an entry for the system's list of recent documents: the plan
// extension is added unless ".vmr" occurs in the entry in any case; a bare name is taken
// from the plans folder under the program folder. File names are case-sensitive here,
// so the extension is added in lower case, as plan files are named.
QString ПолныйПуть(const QString& entry, const QString& programFolder, const QString& plansFolderName,
                   const QString& planExtension);

// The ten stored entries ("User"\"LastFiles0" .. "LastFiles9"), absent ones empty.
QStringList Прочитать();

// `ПоследнийФайл`: puts the plan named as the plan name box shows it first in the
// stored list (stored again only when it changes) and enters its file in the desktop's
// recent documents when it exists (НедавниеДокументы::ОтметитьВНедавнихДокументах: not again
// when its entry is the latest one there and a minute old at most).
// With "all files in one folder" ticked, a name without a folder is taken in the plan
// folder `planFolder` (the field "МППутьПлана"). Returns the new list (ten entries,
// newest first), or nothing when the name is blank: then nothing changes.
std::optional<QStringList> ПоследнийФайл(const QString& planName, bool allFilesInOneFolder,
                                         const QString& planFolder);

}  // namespace ПоследниеФайлы
