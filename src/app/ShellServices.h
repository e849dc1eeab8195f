#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/ProcessRunner.h"

// Small services through which the program reaches the desktop and the operating system.

// Set by ВыбратьПапку: false when a folder was chosen, true when the choice was cancelled
// (callers test it right after the call). ВыборПапкиОтменен is the same flag.
inline bool ПапкаВыбрана = false;
inline bool& ВыборПапкиОтменен = ПапкаВыбрана;
// The folder the chooser selects when it opens.
inline QString НачальнаяПапкаВыбора;

// Opens the user manual of the schema generation from the program folder with the
// desktop's program for it, or explains where the manual should be.
void ОткрытьРуководство(int версияXML);
// The «Помощь» of a window: its chapter of the manual (the chapter file's name without ".md",
// and a heading of it or "") in the program's manual window; where there is none, the whole
// manual as ОткрытьРуководство opens it.
void ОткрытьРуководство(int версияXML, const QString& глава, const QString& заголовок = {});
// The manual's file name for a generation, given which files the program folder holds.
QString ИмяФайлаРуководства(int версияXML);
// The manual's file: that name, else "Руководство пользователя.odt", in the program folder or
// beside the executable; "" when there is none.
QString ПутьРуководства(int версияXML);

// The text that UTF-8 bytes encode; a byte order mark stays as U+FEFF at the start.
QString ИзUTF8(const QByteArray& bytes);

// Runs a program with an argument list (never through a shell) and waits for its end,
// the windows repainting meanwhile; a program that runs past `timeoutMs` is stopped.
// The caller reads the exit code and the failure from the result.
ProcessResult ВыполнитьИЖдать(const QString& program, const QStringList& arguments, int timeoutMs = 10 * 60 * 1000);

// The plan's display name (the last component without its extension). A name whose
// extension is not the plan extension (in any case) gets "." and the extension appended,
// in the caller's variable. An empty name gives "". `flag` is kept for the callers: the
// desktop never hides extensions here, so every caller gets the base name.
QString ИмяФайлаПлана(QString& name, bool flag = true);

// True when a file of the path's name or a numbered copy "name (N).ext" of it exists in
// its folder; the path becomes the one of the copy with the highest number.
bool СледующийНомерКопии(QString& path);

// N of a base name that ends in "(N)", else 0.
int НомерКопии(const QString& path);

// The path of a special folder by its old number: 5 is the user's documents folder;
// others give "".
QString ПапкаСистемы(int csidl);

// Asks for a folder ("Выберите папку:"), `initialFolder` selected; "" when cancelled.
// Sets ПапкаВыбрана.
QString ВыбратьПапку(const QString& initialFolder);

// The name without the text after its last "." (the whole text searched, folders too);
// a name without a dot, or ending in one, comes back unchanged.
QString GetFileNameWithoutExtension(const QString& name);
