/*
 * Prints the current plan, asking first for the sections unless the caller says they are already
 * chosen.
 */
#include <QApplication>
#include <QCursor>

#include <utility>

#include "print/widgets/PrintCommands.h"

#include "app/Globals.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/SectionRasters.h"
#include "print/PlanPrinting.h"
#include "print/widgets/PrintSelectionDialog.h"

bool ПечатьДокументовПлана(ОфисПечати офис, bool& выборСделан, QWidget* parent, ПечатьПлана::ПроверкаПолей проверка) {
    PlanDocument& план = currentPlan();
    bool изменен = false;
    if (!выборСделан) {
        // Left set, this flag would make the dialog list plots to import instead of sections.
        РежимИмпортаГКН = false;
        PrintSelectionDialog dialog(план, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        изменен = dialog.выборИзменен();
        // Set only on OK, so a caller passing the same variable again is not asked twice.
        выборСделан = true;
    }
    CurrentDescriptions описания;
    ПечатьПлана печать(план, описания, РастрыРазделов(), ИмяПланаДляПечати(план.файл().TextFile));
    печать.установитьПроверкуПолей(std::move(проверка));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the pointer however the function is left, also when an exception unwinds it.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    печать.Напечатать(офис);
    return изменен;
}
