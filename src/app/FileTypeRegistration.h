#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The plan file type made known to the desktop, for the current user only, under
// $XDG_DATA_HOME (the place of the four shell keys of the Windows program):
//   mime/packages/tessera-<type>.xml   the MIME type application/x-<type>, its glob and
//                                      description (the extension and type keys);
//   applications/tessera-<type>.desktop  the program that opens it (the open command);
//   icons/hicolor/128x128/apps/tessera-<type>.png  the icon (the default icon).
// Files are written only when missing or different, so a start that changes nothing
// writes nothing; the desktop's caches are refreshed after a change when their tools exist.
struct РегистрацияТипаФайла {
    bool ok = true;           // nothing failed
    QStringList written;      // files written (new or changed)
};

// `extension` ".vmr", `typeName` "vmr", `description` the program title, `iconIndex` kept
// for the callers' sake (the icon comes from `iconPng`), `program` the executable's path
// (an empty text: no desktop entry). `dataHome` empty: $XDG_DATA_HOME (~/.local/share).
РегистрацияТипаФайла ЗарегистрироватьТипФайла(const QString& extension, const QString& typeName,
                                              const QString& description, int iconIndex, const QString& program,
                                              const QByteArray& iconPng = {}, const QString& dataHome = {});

// The program path as the Exec key of a desktop entry wants it: in double quotes, with
// the characters the key reserves escaped, and "%" doubled.
QString КомандаЗапускаDesktop(const QString& program);
