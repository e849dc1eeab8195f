#pragma once

#include <QString>

class QWidget;

// The print menu's commands after printing, over the program's plan.

// `wStick` (isOO false) and `wStickOO` (true): the join dialog over the print folder; when it
// is confirmed, the chosen documents joined into "<plan> Межевой план" and opened.
void СоединитьДокументыПлана(bool isOO, QWidget* parent);
// `keyPDF`: documents chosen in the print folder converted to PDF beside them; the count in
// the status bar, failures in the PDF protocol.
void ПреобразоватьДокументыВPDF();
// `keyOpenTmp`: the template of the tab's section instance opened in the desktop's program.
void ОткрытьШаблонВкладки(const QString& ключВкладки, const QString& подписьВкладки);
