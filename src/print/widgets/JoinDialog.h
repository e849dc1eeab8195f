#pragma once

#include "print/widgets/CheckListDialog.h"

class PlanDescriptions;
class PlanDocument;

// frmJoinDial "Печатная форма": the printed documents of the plan found in the print folder,
// one check box each, to be joined into one document. It is confirmed only by OK with at least
// one item ticked; OK writes the plan's СоединениеЭкземпляров for every listed instance.
class JoinDialog final : public CheckListDialog {
    Q_OBJECT

public:
    JoinDialog(PlanDocument& план, PlanDescriptions& описания, QWidget* parent = nullptr);

    QString sdir;
    QString sfl;
    bool isOO = false;

    // Builds the list; with no document or only one, tells so and gives false (the dialog is
    // then not to be shown).
    bool Загрузить();

protected:
    bool подтвердить() override;

private:
    PlanDocument& m_plan;
    PlanDescriptions& m_descriptions;
};

// Opens the dialog over the folder; the paths of the documents the plan's choice joins, in
// section and instance order; empty when nothing was confirmed.
QStringList ВыбратьДокументыДляСоединения(PlanDocument& план, PlanDescriptions& описания, const QString& sdir,
                                         const QString& sfl, bool isOO, QWidget* parent);
