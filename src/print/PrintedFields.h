#pragma once

#include <QString>

class PlanDescriptions;

// What a paper form made without a template of the user's own prints of a section: the one
// rule every section's default form goes by (text documents, Word and Excel alike).
//
// A field is printed when it is something the engineer filled for the paper plan:
//   - layout rows, calculation aids, fonts and colours are not (Разделитель, Надпись, Расчет,
//     Шрифт, Цвет);
//   - file and folder fields are not (Обзор: templates, ready pictures, paths);
//   - a compound value or sub-document kept in its stored electronic form is not (Исправить):
//     its readable text stands in the field that mirrors it (the customer, the address, the
//     documents) or in the separate fields it fills (the engineer's name, number, address);
//   - fields without a row of their own in the editor are not (values of other schema
//     generations, service values, electronic forms);
//   - the program's settings are not (keys beginning with "МП", such as the schema generation
//     of the title sheet);
//   - switches of the editor are not: a tick box not marked "*" (it says what the program is to
//     do, not what the plot is), and the choice of which classifier the permitted use is given by.
bool ПолеПечатается(PlanDescriptions& описания, int d);

// A number as the Russian forms print it: a value that is a number with a fractional part
// ("465123.45") or a number with its error ("200±4.95") with the decimal comma; any other text
// (a date "14.02.2025", a cadastral number, words) as it is. Only for the values of a numeric
// field or column (ЧисловоеПолеПечати, ЧисловаяГрафаПечати): a code or a designation that looks
// like a number ("50.2", "12.1") prints as it is stored.
QString ЧислоДляПечати(const QString& текст);

// Whether the numbers of field `d` print with the decimal comma: an area, a length or an error
// (its caption begins with "Площадь" or ends with its unit: ", м", ", м2", "кв.м", "(Mt)").
bool ЧисловоеПолеПечати(PlanDescriptions& описания, int d);
// Whether the numbers of column record `графа` print with the decimal comma: the columns kept
// as numbers (coordinates, Mt, lengths, areas: their format is set).
bool ЧисловаяГрафаПечати(PlanDescriptions& описания, int графа);

// The text a printed form shows for a stored value of a field or cell: line breaks and symbol
// tags as they print, and with `число` (a numeric field or column) a number with the decimal
// comma (ЧислоДляПечати; the stored value keeps its point), else a document's number ("№ 456-р")
// kept whole on its line (a non-breaking space after "№", non-breaking hyphens); a value held in
// its electronic form (a sub-document's XML) gives "", for its readable form is printed elsewhere.
QString ТекстЗначенияДляПечати(const QString& значение, bool число = false);

// Whether a value prints as nothing (empty or a lone "-").
bool ПустоеЗначениеПечати(const QString& текст);

// The printed text of an empty value: "-" when the plan asks for dashes in empty fields
// («Печатать прочерки в незаполненных полях печатных документов»), else "".
QString СПрочерком(const QString& текст, bool прочерки);
