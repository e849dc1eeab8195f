#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

struct ПараметрыXML;

// Where the electronic documents go and what they are called.

// The file name from the output parameters: the prefix ("GKUZU" when empty; characters a
// file name may not hold are dropped), the receiver's and the sender's codes when given, the
// date of forming as ГГГГММДД when the date goes into the name (the parameter's date, else
// `today`), the GUID when a unique name is asked; joined by "_", with ".xml".
QString xmlFileName(const ПараметрыXML& parameters, const QString& guid, const QDate& today);

// The folder the plan's settings name ("МППутьXMLПапка"; a Windows path or an empty one
// gives the program folder's "Экспорт", a relative one is under the program folder);
// `folderSetting` is that field's text.
QString xmlFolder(const QString& folderSetting);

// The document in the encoding the plan's settings name ("Кодировка XML-файла"; empty:
// UTF-8), its declaration saying so; empty with the reason when the encoding is unknown or
// cannot hold a character of the document.
QByteArray encodedDocument(const QByteArray& utf8, const QString& encodingSetting, QString* error);

// Writes the bytes as a whole or not at all (a temporary file renamed over the target);
// false with the message when it cannot: the file, the folder's refusal and the field that sets
// the folder, the system's own words after them.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);
