#pragma once

#include <QString>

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

}  // namespace НедавниеДокументы
