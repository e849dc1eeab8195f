#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace pugi {
class xml_document;
class xml_node;
}

// The right half of the exchange window for one plan: its packages (the "file" it formed and
// the "zip" packages of its containers) with the documents received for them, and the details
// of the entry chosen.

// A document received for a package (a "receipt" of its "zip").
struct ПолученныйДокумент {
    QString ключ;
    QString текст;
    QString тег;       // the saved file's path
    int позиция = -1;  // the receipt's position among the package's children
};

// A top-level entry of the package list.
struct ЗаписьПакета {
    QString ключ;      // plan key, blank, element name, blank, index ("3k send 2")
    QString текст;     // the file name, or "ZIP-архив не сформирован"
    QString тег;       // the full path, or "ZIP-архив не сформирован"
    int картинка = 17;
    bool жирный = false;
    bool файл = false; // a formed package not yet sent ("file")
    // Why a package not yet sent (formed or queued) should not be: its archive's refusals, its mark
    // in the log and its archive against its own document (ОтметкаПакетаЖурнала); "" for a sound one.
    QString предупреждение;
    // Where the entry's element is: the position of its "file" or container among the record's
    // children, and of the "zip" among the container's children (-1 for a "file").
    int позицияКонтейнера = -1;
    int позицияЭлемента = -1;
    QList<ПолученныйДокумент> полученные;
};

// The picture of a formed package with a mark (a warning sign).
inline constexpr int КартинкаПредупреждения = 30;
// The picture of a package whose archive the send refuses (a stop sign).
inline constexpr int КартинкаОтказа = 31;

struct СписокПакетов {
    QString ключПлана;
    int номерЗаписи = -1;   // the record's index among the log's plan records; -1 none
    QList<ЗаписьПакета> записи;
    int выбрать = -1;       // the entry to select once listed; -1 when there is none
};

// The n-th plan record of the log in document order (the number a plan node's key starts
// with, as the plan tree counts); a null node when there is none.
pugi::xml_node ЗаписьПланаПоНомеру(pugi::xml_document& log, int n);
// The child of a record or container at the position an entry of the list carries.
pugi::xml_node ДочернийПоПозиции(const pugi::xml_node& parent, int position);

// `ПоказатьФайлы`: the entries of the plan node `ключПлана` (a group key lists nothing). Packages
// without a file path leave their container in the log in memory. The entry to select: the one
// whose path is `findZip` (exactly; "path|id" also asks the container's "id", "path|" any), the
// last such in the log's order, else the first entry.
СписокПакетов ПоказатьФайлы(const QString& ключПлана, const QString& findZip);

// What the detail frames show for an entry.
struct СведенияПакета {
    QString заголовок;              // the caption of the frame "Информация"
    QHash<QString, QString> поля;   // box name -> text
    QString результат;              // the package path ("Y|" before it when numbered), or the "file" text
    bool изменено = false;          // the log changed (news marks cleared)
    bool новостиПланаСняты = false; // the plan's own news mark went with its last bold package
};

// The names of the detail boxes by frame.
const QList<QString>& ПоляФайлаПлана();   // frVmr: vmrname, vmrpath, date_change
const QList<QString>& ПоляАрхива();       // frZIP: filename, zippath
const QList<QString>& ПоляЗаявки();       // frSend: num, status, date_o, datet, sert, textst

// `ПоказатьСведения`: the details of entry `индекс` of `список` over the plan record; viewing a
// package with news clears its mark (and the plan's with the last bold entry).
СведенияПакета ПоказатьСведения(pugi::xml_node запись, СписокПакетов& список, int индекс);
// `ПоказатьПакет`: the same over the shared log; saves the log when news marks were cleared.
СведенияПакета ПоказатьПакет(СписокПакетов& список, int индекс);

// `РазобратьДату`: a portal date-time "yyyy-MM-ddThh:mm:ss[.fraction][±offset]"; the offset is
// dropped. 1 January 1900, 00:00:00 when the text cannot be read. `текст` is left holding the
// time part, `доля` the fractional seconds.
QDateTime РазобратьДату(QString& текст, int& доля);

// A date of the log shown as "dd.MM.yyyy HH:mm:ss"; empty when the text reads as no date.
QString ДатаЖурнала(const QString& значение);
