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

// Whether the plan's document `xml` (of generation `версияXML`) no longer stands for the plan.
// The file this run wrote, with the bytes written, stands for it while the plan's edits since
// are all of the package's own fields (its tables, folders, signature boxes, the archive's and
// the documents' paths: no part of the document). Any other file the path names (an earlier
// export chosen again, the file written over, a document written before the plan was opened,
// which may have been saved and opened since), and the file written once the plan was edited,
// are compared by content: the document made now differs from it. False when there is no such
// file: the command that reads it says so.
bool ПланИзмененПослеВыгрузки(const PlanDocument& plan, const НомерПоляПлана& номерПоля, int версияXML,
                              const QString& xml);

// Before «Подписать все», «Подписать XML-файл межевого плана» and «Создать ZIP-архив»: when the
// document `xml` no longer stands for the plan, says so and offers to write it again
// (`выгрузить` runs the export; its true: a document was written). True to go on: the document
// current, written again, or the user goes on with the one there is; false when the user
// cancelled or the export wrote nothing (it said why). `действие` ends the question: "подписью",
// "созданием архива". `принято`, when given, gets the line the protocols keep of the user's
// choice to go on with a document that does not match the plan ("" otherwise).
bool ДокументПланаАктуален(const PlanDocument& plan, const НомерПоляПлана& номерПоля, int версияXML,
                           const QString& xml, const QString& действие, const std::function<bool()>& выгрузить,
                           QString* принято = nullptr);

// "Электронный документ "<xml>" не совпадает с межевым планом": the words of the question and of
// the line that the user went on with such a document.
QString ДокументНеСовпадаетСПланом(const QString& xml);

// Before the plan's document `xml` is signed or packed: a document the schema of generation
// `версияXML` finds faults in (written «несмотря на ошибки») is said with the number of
// remarks and the first of them, and the user asked whether to go on all the same (default
// No). `действие` ends the question: "подписать его", "создать архив". True to go on: the
// document valid or not there (the command says so), or the user's «Да»; then `принято`, when
// given, gets the line the ZIP protocol keeps of the user's choice ("" for a valid document).
bool ДокументСоответствуетСхеме(int версияXML, const QString& xml, const QString& действие, QString* принято = nullptr);
