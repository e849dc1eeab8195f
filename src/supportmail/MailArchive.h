#pragma once

#include <QString>
#include <QStringList>

// The archive the mail to support offers as its first attachment: the plan file open in the
// main window, the plan's, the statement's and the package's files named in the plan's XML
// fields, and the error protocol beside each of them ("Протокол ошибок <name>.txt"), packed
// in the program's own process into "<plan name>.zip" (or "mail.zip") under the program
// folder's "Архив", at the first name that neither a file nor a folder takes ("name (1)",
// "name (2)", ...). Entries go by bare name: of two files of one name the later is kept.
namespace АрхивПисьма {

// The files that go in, in order: the plan, then each existing XML file followed by its
// protocol when that exists. Missing or empty paths add nothing.
QStringList СписокФайлов(const QString& файлПлана, const QStringList& файлыXML);

// The first free name for the base path (without ".zip").
QString СвободноеИмя(const QString& основа);

// Builds the archive; its path, or "" when no file was there to pack or it could not be
// written (`error` then says why; empty when there was nothing to pack). A file that cannot
// be read is left out, as is one larger than the limit.
QString Создать(const QString& файлПлана, const QStringList& файлыXML, QString* error = nullptr);

}  // namespace АрхивПисьма
