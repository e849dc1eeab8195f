#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The addresses of the services that the settings dialog's tab "Отправка" shows while the
// user's settings hold none of their own: the registry portal ("МППортал"), the statistics
// service ("МПЛмКод") and the update service ("МПЛмКодОбновление"). They come from the
// program's configuration file "services.ini" in the program folder, which the program writes
// there at start-up when it is missing (the copy it ships, ":/subdoc/services.ini").
//
// The file is UTF-8 text, one "key = address" a line; blank lines, lines beginning with ";"
// or "#" and section lines ("[Отправка]") are passed over; a later line for the same key
// wins. An address must be an absolute https or http address with a host. A missing,
// unreadable or damaged file, an unknown key or a bad address never stops the dialog: the
// key keeps its built-in neutral address and the reason is told in a remark.
namespace АдресаСлужб {

inline const QString ИмяФайла = QStringLiteral("services.ini");
// The keys the file may set, in the order of the tab.
const QStringList& Ключи();

struct Адреса {
    // Every key of Ключи(): the file's address, else the built-in one.
    QHash<QString, QString> значения;
    // One line per problem, in the system's words; empty when the file was read whole.
    QStringList замечания;

    QString значение(const QString& ключ) const { return значения.value(ключ); }
};

// The built-in neutral address of a key ("" for a key that is not a service's).
QString ПоУмолчанию(const QString& ключ);
// Reads the file at `путь`.
Адреса Прочитать(const QString& путь);
// The file of the program folder; a missing one is first written anew from the shipped copy
// (a remark, and the built-in addresses, when that fails).
QString ПутьФайла();
Адреса ПрочитатьФайлПрограммы();
// Puts the shipped file into the program folder when none is there; a file already there
// (edited or not) is kept. False, with the reason in `error`, when it cannot be written.
bool ЗаписатьЕслиНет(QString* error = nullptr);

}  // namespace АдресаСлужб
