#pragma once

// The program-wide names: set once at start-up and never changed, and the few flags
// that every part of the program reads. Each lives here and nowhere else.

#include <QString>

#include "app/SymbolTables.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

// --- Names fixed at start-up ---

// The program's title: the default title of every message box, the description of
// the plan file type, part of the main window's caption.
inline const QString НазваниеПрограммы = QStringLiteral("Тессера: Межевой план");
// The plan file extension, upper case, without the dot; compared and built in lower case.
inline const QString РасширениеПлана = QStringLiteral("VMR");
// Base of the names of new plans ("План 1", "План 2", ...).
inline const QString ИмяПланаПоУмолчанию = QStringLiteral("План");
// Folders under the program folder, as bare names.
inline const QString& ПапкаПланов = ИменаПапок::Планы;
inline const QString& ПапкаДокументов = ИменаПапок::Документы;
inline const QString& ПапкаШаблонов = ИменаПапок::Шаблоны;
inline const QString& ПапкаПримеров = ИменаПапок::Примеры;
inline const QString& ПапкаПолученных = ИменаПапок::Полученные;
// Name of the exchange helper library, and the base of its file name in messages.
inline const QString ИмяБиблиотекиОбмена = QStringLiteral("tessera");
// Default address of the maker's update service; goes into the settings field
// МПЛмКодОбновление when that field is empty.
inline const QString АдресОбновления = QStringLiteral("https://update.tessera.example/webservices/vmr/");

// The one shared file-system object.
inline const FileSystem ФайловаяСистема{};

// The program folder, where the program's folders and side files live (the data root).
inline QString ПапкаПрограммы() { return Paths::dataRoot(); }

// The program's version, from the build.
struct НомерВерсии {
    int major;
    int minor;
    int revision;
};
НомерВерсии ВерсияПрограммы();
// "major.minor.revision", as captions, the splash and protocol headings show it.
QString ТекстВерсииПрограммы();

// --- Program-wide flags ---

// Switch of the autocomplete of combo boxes; its routines do nothing while it is off.
inline bool АвтоподборВключен = true;
// A plan is being read or filled: field and grid events return at once.
inline bool ИдетЗагрузка = false;
// A new plan is being built (start-up, the new-plan command, the first activation).
inline bool ИдетСозданиеПлана = false;
// Code is switching or rebuilding tabs: the section layout skips its focus step.
inline bool ИдетПерестройкаВкладок = false;
// The unsaved-changes flag ПланИзменен belongs to the plan document (plan/PlanDocument.h).

// --- Dialog results ---
// Whether a dialog was confirmed is its own answer (exec() and its accessors). The three
// below carry a dialog's mode and input in and its choice out.
inline qint32 ВыборДиалога = 0;
inline QString ЗначениеДляДиалога;
inline QString ТекстДляДиалога;
