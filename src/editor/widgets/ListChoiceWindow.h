#pragma once

#include "calc/ListChoice.h"

class QWidget;

// The choice from a short list in the choice dialog frmInput (app/widgets/ChoiceDialog.h):
// the calculations' "Рассчитать из..." and the copy from another tab ask through it.
class ОкноВыбораИзСписка final : public ВыборИзСписка {
public:
    explicit ОкноВыбораИзСписка(QWidget* parent) : m_parent(parent) {}
    std::optional<ЗапросВыбора::Пункт> выбрать(const ЗапросВыбора& запрос) override;

private:
    QWidget* m_parent;
};
