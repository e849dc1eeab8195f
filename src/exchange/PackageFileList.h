#pragma once

#include <QHash>
#include <QString>

class PlanDescriptions;
class PlanDocument;
class TextGrid;

// The list of the package's extra files: the table "XMLДопФайлы" (column 1 the file reference,
// column 2 the word of the classifier "dZIPFile": "межевому плану" or "заявлению").

// How a value names its files: it is one file reference, or the XML of a sub-document whose
// "AppliedFile" and "AppliedFilePDF" elements name them in their attribute "Name".
enum class СодержимоеЗначения { Файл, XML };

extern const QString СловоПлана;      // "межевому плану"
extern const QString СловоЗаявления;  // "заявлению"

// The references already in the table, per destination: each entry CR LF, the reference,
// CR LF; compared without regard to letter case.
struct СпискиФайловПакета {
    QString план;
    QString заявление;
};

// The folder part of a reference, "/" and "\" both separating folders; "" for a bare name.
QString ПапкаСсылки(const QString& reference);

// `СписокПрилагаемыхФайлов`: the files of one value written into the table: a bare name
// becomes "<program folder>/Растры/<name>", a reference with a folder part stays as it is; a
// reference already in the destination's list is skipped; a new one goes into the last row
// when that is blank, else into a row appended, with the destination's word in column 2 when
// the table has one. The statement flag chooses the destination. A value of XML that does not
// parse gives nothing.
void СписокПрилагаемыхФайлов(СодержимоеЗначения content, const QString& value, СпискиФайловПакета& lists,
                             TextGrid& grid, bool statement, const QString& programFolder);

// What the package's file list reads of the plan.
struct ПланДляСпискаФайлов {
    PlanDocument& план;
    PlanDescriptions& описания;
    int версияXML = 8;
    // The setting "МПАрхивЗипВЗип" (the statement's files listed apart), as stored.
    QString архивЗипВЗип;
    QString папкаПрограммы;
    // When given: each reference the run writes into the table (as written) gets the
    // description index of the field or table that names it first ("XMLЗаявлениеXML" for the
    // statement's files).
    QHash<QString, int>* поляСсылок = nullptr;
};

// `СписокФайловПакета` after the table question: the rows already in `grid` are listed, then
// the files of the attachment fields and tables of the generation (from generation 4 on) and
// those of the statement in "XMLЗаявлениеXML" are added. The caller numbers the rows and marks
// the plan changed.
void ЗаполнитьСписокФайловПакета(const ПланДляСпискаФайлов& plan, TextGrid& grid);

// The setting "МПАрхивЗипВЗип" read as a Boolean: a number other than 0 or "True"; false when
// absent or anything else, and below generation 4.
bool АрхивЗипВЗип(const QString& stored, int версияXML);
