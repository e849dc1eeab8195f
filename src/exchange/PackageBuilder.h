#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "exchange/PackageRecords.h"
#include "exchange/PackageRows.h"

// The ZIP package that goes to the registry: the plan's (or the scheme's) XML at the root,
// the files of the package table at the paths the document names them by (the attachment
// folder, ПутьВложения), each with its signature when
// signatures are included; for the direct-interaction channel that archive goes into an outer
// one beside the statement and its files.

struct ПараметрыПакета {
    QString xml;                 // the plan's or the scheme's XML file
    QString заявление;           // the statement's XML ("" for none)
    QList<СтрокаПакета> строки;  // the package table
    QString вложПапка;           // "XMLВложПапка": "" gives "Images", "." the root
    bool подписи = false;        // "XMLПодписьВключать": each file's ".sig" goes beside it
    bool зипВЗип = false;        // "МПАрхивЗипВЗип": the archive inside an outer one
    QStringList документыPDF;    // the plan's printed PDFs to go beside the table files
    QString папкаАрхива;         // "XMLПапкаДляАрхива": relative under the program folder; "" "Архив"
    QString папкаПрограммы;
    bool схема = false;          // the scheme's package, from the scheme's table
    // Where the plan attaches a file of the table (ИсточникиФайловПакета), by КлючФайлаПакета.
    QHash<QString, QString> источникиФайлов;
};

struct ИтогПакета {
    QString архив;         // the archive written; "" when none
    QStringList записи;    // the entries of the archive (for the ZIP-in-ZIP case, the outer's)
    QStringList ошибки;    // why no archive was written, one line each
    bool отменен = false;  // the user declined to replace the existing archive
    QString подписиНеПроверены;  // why the signatures packed could not be checked; "" when they were
};

// СобратьПакет: the package's content in its steps: the names the document gives its attached
// files read, each file placed at its name, its signature beside it, the archive written (the
// protocol and the log are АрхивироватьXML's). Every file is read first, and a file missing, unreadable or not a
// regular file, a signature that does not match the file beside it (checked as «Проверить
// ЭЦП...» checks one; without the GOST module they are packed unchecked, and the outcome says
// so), a file whose name cannot name an entry (ZipWriter::nameFault: "a\..\x.pdf",
// "C:x.pdf", a control character), two files of one folder of the archive with one name, a
// path the document names that no entry is, or a file of the plan's rows that the document does
// not name (PackagePaths.h), stop it with no archive written. An existing archive is replaced only after the question; the archive is
// written atomically at level 9.
ИтогПакета СобратьПакет(const ПараметрыПакета& параметры);

// The plan's field values by key, and writing one.
using ПолеПакета = std::function<QString(const QString& key)>;
using ЗаписьПоляПакета = std::function<void(const QString& key, const QString& value)>;

// `АрхивироватьXML` (the scheme's twin with `схема`): the package of the open plan from its
// fields; afterwards "XMLПутьКФайлуZIP" holds the archive (the plan only), the exchange log's
// record of the plan (`путьПлана`) holds it as its formed package, and the ZIP protocol lists
// the entries or why nothing was written. A message tells the outcome. True when written.
// `строки` are the rows of the package table ("XMLДопФайлы", the scheme's "XMLДопФайлыКПТ");
// `документыPDF` the plan's printed PDFs, packed when "МПДокументыPDFПриложить" is ticked. The
// fields read: the XML's path, "XMLВложПапка", "XMLПодписьВключать", "XMLПапкаДляАрхива" (the
// scheme's with "КПТ"), "XMLПутьКФайлуЗаявления", "МПАрхивЗипВЗип", "МПДокументыPDFПриложить".
// `ненайденные` are the files the document names that are neither in the table nor on disk:
// any of them stops the package, each named in the refusal. With the signature box unticked
// while signatures lie beside the package's files, the user chooses whether this archive takes
// them; an archive without signatures says so in its message. `предупреждения` go into the
// ZIP protocol as its warnings (the user's choice to pack a document the schema finds faults in).
// A missing file of the table is named with what helps (СоветНенайденномуФайлу, by
// `источникиФайлов`). An archive made with `предупреждения` says in its message that it holds a
// document with remarks, and names them. `несовпадение` is the line of the user's choice to go on
// with a document that does not match the plan (ДокументПланаАктуален): the protocol keeps it
// first among the warnings, and the message says that the archive holds such a document. The
// exchange log's record keeps the lines of either as the package's mark
// (АтрибутПредупрежденияПакета). The status line says what was made.
bool АрхивироватьXML(bool схема, const ПолеПакета& поле, const QList<СтрокаПакета>& строки,
                     const ЗаписьПоляПакета& записать, const QString& путьПлана, const QStringList& документыPDF,
                     const QStringList& ненайденные = {}, const QStringList& предупреждения = {},
                     const QHash<QString, QString>& источникиФайлов = {}, const QString& несовпадение = {});
