#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <pugixml.hpp>

// The documents the registry's portal returns for a sent package: saved into the program
// folder's "Полученные документы", recorded as "receipt" children of their package's "zip"
// element in the exchange log (newest first), listed under the package, shown in their folder.

// `РазобратьДату`: the date and time of a portal date-time text as the package list reads it
// (its reader with the fraction of the seconds left out); 1 January 1900, 00:00:00 when it
// cannot be read.
QDateTime РазобратьДату(const QString& текст);

// The answer to "the received file exists": keep both (a numbered copy), replace this one,
// or replace this and every later one without asking.
enum class ОтветПерезаписи { Копия, Перезаписать, ПерезаписатьВсе };
// The question, asked through the prompter with its buttons "Сохранить копию", "Перезаписать"
// and "Перезаписать все" (Enter and Esc keep a copy).
ОтветПерезаписи СпроситьПерезапись(const QString& имяФайла, const QString& папка);
// The question's text for the file name and its folder.
QString ТекстВопросаПерезаписи(const QString& имяФайла, const QString& папка);

// The state a window keeps between saves: once "Перезаписать все" is answered, every later
// existing file is replaced without a question.
struct СостояниеПолучения {
    bool ПерезаписыватьВсе = false;
};

// `СохранитьПолученныйДокумент`: saves the base64 content under the bare file name in the
// received-documents folder and records its receipt first in `пакет`; with `расшифровать` the
// document is decrypted beside the saved file (".enc" dropped). The result is "Полученный
// файл  сохранен в файле "{path}"." when saved, "" when not (the reason told: a name that is
// not bare in the status line, a decoding or a writing failure in a message). An existing file
// is replaced atomically. The log is not saved here.
QString СохранитьПолученныйДокумент(const pugi::xml_node& ответ, const QString& содержимое, const QString& имяФайла,
                                    pugi::xml_node пакет, bool расшифровать, СостояниеПолучения& состояние);

// Whether a file name from the portal may be used as it is: no folder separator, not "." or
// "..", no control character, not empty.
bool ИмяФайлаГолое(const QString& имя);

// `СписокПолученных`: the entries of a package's receipts, in their order.
struct ЗаписьПолученного {
    int номер = 0;   // the running number of the receipt among the package's receipts (from 1)
    QString текст;   // name, " № " number, " от " date
    QString путь;    // the saved file (the entry's tag)
};
QVector<ЗаписьПолученного> СписокПолученных(const pugi::xml_node& пакет);

// "Показать в папке": the file shown selected in the desktop's file manager (D-Bus
// org.freedesktop.FileManager1.ShowItems), else its folder opened; a missing file is told.
void ПоказатьПолученныйВПапке(const QString& путь);

// The received-documents folder of the program folder.
QString ПапкаПолученныхДокументов();
