#pragma once

#include <QString>

#include <functional>

class PlanDocument;
class СредаПлана;

// Changing the schema generation of the open plan, and keeping ВерсияXML and the plan's
// field "МПВерсияXML" in step.
namespace СменаВерсии {

// The template plan of a target generation, in the plans folder: "План 1_04.vmr",
// "План 1_05.vmr", "План 1_06.vmr", "План 1_2017.vmr" (generation 8) and "План 1.vmr"
// (generations 2 and 3). "" when there is none to open: a target other than 4, 5, 6 and 8
// while the current generation is below 4 (the plan then changes in place).
QString ИмяШаблонаВерсии(int target, int current);
// Its full path under the program folder ("" as above).
QString ПутьШаблонаВерсии(int target, int current, const QString& папкаПрограммы);

// Saves the open plan before it is replaced; true when it is saved (or has no unsaved
// changes), false when it could not be saved (the reason has been shown).
using СохранениеПлана = std::function<bool()>;

// The plan's own save before a change of generation: a plan with unsaved changes is saved
// by the save command (КомандыПлана::СохранитьПлан: under the name in the plan name box,
// atomically, a plan named like a template under a free name "План N", which it keeps; a
// plan without a name goes through "save as"). A failure is shown with its reason and
// leaves the previous file whole.
bool СохранитьОткрытыйПлан(СредаПлана& среда);

// СменитьВерсиюXML: the command of the version menu and of the toolbar's version items.
// The target 7 is read as 8 (and the caller's variable becomes 8); the current generation
// does nothing.
//
// Between generations 2 and 3, which share one field set, the plan changes in place: on
// "Изменить версию электронного документа?" the tables are switched and the field
// "МПВерсияXML" rewritten. Otherwise, on the question that announces that the current file
// is saved and a new one created, the open plan is saved (`save`; a plan that cannot be
// saved stops the command and stays open) and replaced by the template plan of the target
// generation, which then takes a free name of its own ("План N" in the plans folder), so
// that saving the new plan never writes over the template. The values the question
// promises are carried over (PlanCarryOver.h): every field and table column whose key both
// descriptions hold; what held a value and has no place in the new generation is named by
// caption in the protocol "Протокол смены версии.txt", which the status bar names. A missing
// or unreadable template is reported as a failure and the open plan stays as it was.
//
// A change to 2 (and, while "NoMSGVersionMPXML" is empty, any change in place) ends with
// the notice about the changed classifiers; a successful change with
// "Версия файла успешно изменена.", the plan marked changed, the caption refreshed and the
// XML parameters taken again. Returns whether the generation changed.
bool СменитьВерсиюXML(СредаПлана& среда, int& target, const СохранениеПлана& save);
// The same with СохранитьОткрытыйПлан.
bool СменитьВерсиюXML(СредаПлана& среда, int& target);

// ОткрытьШаблонВерсии: opens the template plan of the target through the plan reader.
// Returns false, after a message, when there is a template to open and it is missing; true
// when it was handed to the reader (which reports its own failures) or there is none.
bool ОткрытьШаблонВерсии(СредаПлана& среда, int target);

// The notice about the changed classifiers, unless dismissed for good (key
// "NoMSGVersionMPXML" of the section "Settings" not empty); Cancel dismisses it.
void УведомитьОСправочниках();

// ОпределитьВерсиюСхемы: brings ВерсияXML into line with the text of the plan's field
// "МПВерсияXML" (instance 1) without switching the tables: the code of that text in
// "dVersion" (no code counts as 3), read through the field set in use, becomes ВерсияXML,
// and the field is rewritten with the text of the generation.
void ОпределитьВерсиюСхемы(PlanDocument& план);

// The generation that ОпределитьВерсиюСхемы takes for a code's number while a field set is
// in use: the code 4 stands for the set's own generation (3 with set 1), and with set 2
// every other code stands for 3.
int ВерсияДляНабора(int число, int набор);

// The first name "План N" (N from 1) with no plan file of that name in the folder.
QString СвободноеИмяПлана(const QString& папкаПланов);

}  // namespace СменаВерсии
