#pragma once

#include "print/PrintSelection.h"

#include <QList>
#include <QString>

class PlanDescriptions;
class PlanDocument;

// The choice of the printed documents to join into one plan.

// `СоединениеЭкземпляров`(s, n): "1" when the printed document of that instance is to be
// joined, "0" when not, "" when never set; sections 0..20 by instances 0..300 (a cell outside
// reads "" and takes no write).
QString СоединениеЭкземпляров(int s, int n);
void УстановитьСоединение(int s, int n, const QString& value);

// The items of the join dialog over the print folder `sdir`: the newest copy of the document of
// every instance of every section but `XML` and `Содержание` (named as the print routine names
// them, `sfl` being the plan's name; ".odt" with `isOO`, else ".doc"), captioned with its file
// name and tagged "s-n". Ticked when the instance exists; in Word documents with
// `МППечОЗУВОдном` ticked only the first of the formed and of the specified plots. The cells
// of the instances without a document are set to "0".
QList<ПунктОтметки> ПунктыСоединения(const PlanDocument& план, PlanDescriptions& описания, const QString& sdir,
                                     const QString& sfl, bool isOO);
// The path of an item's document.
QString ПутьДокументаСоединения(const QString& sdir, const ПунктОтметки& пункт);

// OK: the cells of the listed instances set from their ticks; true when any is ticked.
bool ЗаписатьВыборСоединения(const QList<ПунктОтметки>& пункты);

// The messages for a folder with no printed document and with only one.
QString НетДокументовДляСоединения(bool isOO);
QString ОдинДокументДляСоединения(bool isOO);
