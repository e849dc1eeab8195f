#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

#include "print/PrintSelection.h"

class PlanDescriptions;
class PlanDocument;

// The choice of the printed documents to join into one plan. The choice of every instance is
// kept by the plan it was made for (PlanDocument::СоединениеЭкземпляров): opening another plan
// or making a new one starts from an empty choice.

// The items of the join dialog over the print folder `sdir`: the newest copy of the document of
// every instance of every section but `XML` and `Содержание` (named as the print routine names
// them, `sfl` being the plan's name; ".odt" with `isOO`, else ".doc"), captioned with its file
// name and tagged "s-n". Ticked when the instance exists; in Word documents with
// `МППечОЗУВОдном` ticked only the first of the formed and of the specified plots. The plan's
// cells of the instances without a document are set to "0".
QList<ПунктОтметки> ПунктыСоединения(PlanDocument& план, PlanDescriptions& описания, const QString& sdir,
                                     const QString& sfl, bool isOO);
// The path of an item's document.
QString ПутьДокументаСоединения(const QString& sdir, const ПунктОтметки& пункт);

// The section and the instance an item stands for (its tag "s-n"; instance 1 for "s-0").
std::pair<int, int> ЭкземплярПунктаСоединения(const ПунктОтметки& пункт);

// OK: the plan's cells of the listed instances set from their ticks; true when any is ticked.
bool ЗаписатьВыборСоединения(PlanDocument& план, const QList<ПунктОтметки>& пункты);

// The documents the plan's choice joins: of the listed items, those whose cell holds "1", in
// list order.
QStringList ДокументыВыбораСоединения(const PlanDocument& план, const QString& sdir,
                                     const QList<ПунктОтметки>& пункты);

// The messages for a folder with no printed document and with only one.
QString НетДокументовДляСоединения(bool isOO);
QString ОдинДокументДляСоединения(bool isOO);
