#pragma once

#include "print/PlanPrinting.h"
#include "print/PrintSelection.h"

class QWidget;

// The print routine of the program's plan through an office suite's route. With `выборСделан`
// false the user first chooses the instances in the print selection dialog; not confirmed,
// nothing prints. `проверка` names what a document's fields state that its points do not give,
// among the print's remarks. Returns whether the dialog changed the plan's print flags (the caller
// refreshes the main window's caption then).
bool ПечатьДокументовПлана(ОфисПечати офис, bool& выборСделан, QWidget* parent,
                           ПечатьПлана::ПроверкаПолей проверка = {});
