#pragma once

#include "print/widgets/CheckListDialog.h"

class PlanDocument;
class QCheckBox;

// frmUrDial "Печатная форма": the choice of the section instances to print (sections use), of
// the sheets of a drawing (sheets use) or of the plots to import (plot-import use, when
// РежимИмпортаГКН is set). The opener sets the public variables and the program-wide values,
// then shows the dialog; the list is built as it is shown. OK confirms it in every use, also
// with nothing ticked; Отмена and the close box leave it unconfirmed.
class PrintSelectionDialog final : public CheckListDialog {
    Q_OBJECT

public:
    explicit PrintSelectionDialog(PlanDocument& план, QWidget* parent = nullptr);

    // The sheets use and its input.
    bool selectGraph = false;
    QString razd;
    int iKolGr = 0;

    // Builds the list for the use (done by the first showing when not called before).
    void Загрузить();
    QCheckBox* флажокПустыхЛистов() const { return m_empty; }
    // Whether OK changed a print flag (the plan is then marked changed).
    bool выборИзменен() const { return m_changed; }

protected:
    void showEvent(QShowEvent* event) override;
    bool подтвердить() override;

private:
    enum class Режим { Разделы, Листы, Участки };
    PlanDocument& m_plan;
    Режим m_mode = Режим::Разделы;
    QCheckBox* m_empty = nullptr;
    bool m_loaded = false;
    bool m_changed = false;
};

// The sections use opened over the plan: true when confirmed (the flags written).
bool ВыбратьРазделыДляПечати(PlanDocument& план, QWidget* parent);
