#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class PlanDocument;

// Whether the plan's electronic document still stands for the plan when its files are signed
// and packed: the plan edited after the document was written, and the package's files the
// document does not name.

// The field numbers of the plan's descriptions by key; negative for a key the generation lacks.
using НомерПоляПлана = std::function<int(const QString& key)>;

// Whether the plan was edited since its document was last written (since it was opened or
// created when no document was written since): the package's own fields (its tables, folders,
// signature boxes, the archive's and the documents' paths) are no part of the document and do
// not count.
bool ПланИзмененПослеВыгрузки(const PlanDocument& plan, const НомерПоляПлана& номерПоля);

// Before «Подписать все», «Подписать XML-файл межевого плана» and «Создать ZIP-архив»: when the
// plan was edited since its document `xml` was written, says so and offers to write it again
// (`выгрузить` runs the export; its true: a document was written). True to go on: the document
// current, written again, or the user goes on with the one there is; false when the user
// cancelled or the export wrote nothing (it said why). `действие` ends the question: "подписью",
// "созданием архива".
bool ДокументПланаАктуален(const PlanDocument& plan, const НомерПоляПлана& номерПоля, const QString& xml,
                           const QString& действие, const std::function<bool()>& выгрузить);

// The files of `files` whose names the document `xml` does not name (the "Name" of its
// AppliedFile and AppliedFilePDF elements, compared without case and without their folder),
// in their order; none when the document does not read.
QStringList ФайлыНеНазванныеДокументом(const QString& xml, const QStringList& files);
