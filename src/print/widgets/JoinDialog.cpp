/*
 * Lets the user tick printed documents and turns the ticks into the paths to join.
 * ВыбратьДокументыДляСоединения sets the public fields, calls Загрузить and runs the dialog only
 * if that succeeds. On OK подтвердить writes the choice into the plan, and the paths are then made
 * from the plan and the same ticked items.
 */
#include "print/widgets/JoinDialog.h"

#include "platform/Prompter.h"
#include "print/JoinSelection.h"
#include "print/widgets/PrintDialogs.h"

namespace {

CheckListDialog::Размеры размерыСоединения() {
    CheckListDialog::Размеры r;
    r.ширинаДиалога = 5490;
    r.ширинаРамки = 5295;
    r.ширинаПункта = 4935;
    r.леваяВторой = 5760;
    r.рамкаУзкая = 5595;
    r.диалогУзкий = 5880;
    r.рамкаШирокая = 10890;
    r.диалогШирокий = 11190;
    r.ширинаКнопки = 1100;
    r.леваяОтмены = 1320;
    r.леваяПомощи = 2520;
    return r;
}

}  // namespace

JoinDialog::JoinDialog(PlanDocument& план, PlanDescriptions& описания, QWidget* parent)
    : CheckListDialog(размерыСоединения(), QStringLiteral("Выберите разделы для соединения"), parent), m_plan(план),
      m_descriptions(описания) {
    setObjectName(QStringLiteral("frmJoinDial"));
}

bool JoinDialog::Загрузить() {
    const QList<ПунктОтметки> items = ПунктыСоединения(m_plan, m_descriptions, sdir, sfl, isOO);
    // Joining takes two documents or more; none and exactly one differ only in the message shown.
    if (items.size() < 2) {
        prompter().message(items.isEmpty() ? НетДокументовДляСоединения(isOO) : ОдинДокументДляСоединения(isOO),
                           MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    ЗаполнитьСписок(items);
    ПоЦентруЭкрана(this);
    return true;
}

bool JoinDialog::подтвердить() { return ЗаписатьВыборСоединения(m_plan, пункты()); }

QStringList ВыбратьДокументыДляСоединения(PlanDocument& план, PlanDescriptions& описания, const QString& sdir,
                                         const QString& sfl, bool isOO, QWidget* parent) {
    JoinDialog dialog(план, описания, parent);
    // These three must be set before Загрузить, which builds the items from them.
    dialog.sdir = sdir;
    dialog.sfl = sfl;
    dialog.isOO = isOO;
    if (!dialog.Загрузить())
        return {};
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The dialog object outlives exec(), so its ticks can still be read here.
    return ДокументыВыбораСоединения(план, sdir, dialog.пункты());
}
