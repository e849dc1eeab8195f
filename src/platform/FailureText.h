#pragma once

#include <QString>

// СПодробностями: a failure as the user reads it. What failed and where comes first, in Russian
// (the file, the folder and the field that sets it, the address); the words of the library or of
// the system that refused (libcurl's, libzip's, Qt's file errors, often English) follow as
// "Подробности: …". One line, so that a status line can show it too. `подробности` empty, or
// already said by `что`: `что` alone, ended by a full stop.
QString СПодробностями(const QString& что, const QString& подробности);

// ОтказПапки: why the folder of the file `path` takes no new file, as the user reads it: the
// folder missing, not a folder, or not writable ("папка "…" недоступна для записи"); "" when
// nothing of the kind is seen (the system's words then are all there is).
QString ОтказПапки(const QString& path);
