#pragma once

#include <QString>

#include <chrono>

// The desktop's list of recently used documents (the freedesktop.org bookmark file
// recently-used.xbel in the user's data folder), which file managers and "recent" menus
// show. An opened plan is entered there, as the program enters it in the system's recent
// documents elsewhere.
namespace НедавниеДокументы {

// The bookmark file: $XDG_DATA_HOME/recently-used.xbel.
QString ФайлЗакладок();

// `ДобавитьВНедавниеДокументы`: enters an existing file (by its absolute path) into the
// list, or renews its entry. An empty path or a missing file does nothing; so does a
// bookmark file that cannot be read as one (it is left as it is). The file is rewritten
// atomically and everything else in it is kept. True when the entry was written.
bool ДобавитьВНедавниеДокументы(const QString& path);

// As ДобавитьВНедавниеДокументы, for a plan just opened or saved: a list whose latest entry is
// already the file's, entered for this program and visited less than `свежесть` ago, is left as
// it is (the list would change in that entry's times alone; each entry is a synced rewrite of
// the whole file). True when the file's entry is there.
bool ОтметитьВНедавнихДокументах(const QString& path, std::chrono::seconds свежесть = std::chrono::seconds(60));

}  // namespace НедавниеДокументы
