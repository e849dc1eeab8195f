#pragma once

#include <QString>
#include <QStringList>

class PlanDescriptions;
class PlanDocument;

// The commands after printing: joining the printed documents, their PDF form, the template of
// a section.

// Joins the documents (".odt" with `isOO`, else ".doc") into "<plan> Межевой план.odt" or
// ".doc" in the folder, under a name no file has. Word documents are converted to
// OpenDocument first and the result back, one LibreOffice run each way. The path written;
// "" with a Russian message naming the document when one cannot be read or converted (no
// file is written then, no existing one changed).
QString СоединитьПечатныеДокументы(const QStringList& документы, const QString& папка, const QString& имяПлана,
                                   bool isOO, QString* error = nullptr);

// Converts the documents to PDF beside each of them (a free name when one is there), in one
// LibreOffice run; each failure is a line of the PDF protocol ("Экспорт/Протокол PDF.txt").
// The PDFs written, in order.
QStringList ПреобразоватьВPDF(const QStringList& документы);

// The template of a section instance: its "ШБ…" field's file (a bare name in "Шаблоны"), else
// the template the program ships for a drawing section; "" with `сообщение` saying why.
QString ШаблонРазделаДляОткрытия(const PlanDocument& план, PlanDescriptions& описания, int раздел, int экземпляр,
                                 QString& сообщение);
