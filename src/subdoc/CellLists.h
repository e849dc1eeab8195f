#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class ОписаниеПоддокумента;
class СпискиЗначений;

// ОткрытьСпискиТаблиц over the lists of the window's in-cell list editors `CmT`: one list for
// every list column (code 10). A column with a classifier (not a nested-document column, no
// "NotXML_") takes the classifier's items (ЗаполнитьСправочник: "Найти..." first for a long
// one; the document classifiers narrowed by filtrDoc while the main window's МПФильтр is
// ticked); then the values of the table-lists file (`файл`, by column record, as
// ФайлыПоддокумента::ОткрытьСпискиТаблиц reads them) are added unless the list holds them.
// Every earlier list is dropped.
void ЗаполнитьСпискиЯчеек(СпискиЗначений& списки, ОписаниеПоддокумента& описание,
                          const QHash<int, QStringList>& файл, const QString& filtrDoc, std::optional<bool> мпФильтр);
