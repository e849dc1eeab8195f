#pragma once

#include "records/AddressDialogOpener.h"

class PlanDescriptions;
class PlanDocument;
class QWidget;

// The address dialog for the record editor's address rows: mode 0 over the plan's address
// classifier, the record editor as the opener (the display text starts with the codes,
// the record comes back as it is). The main window installs it at its load.
class RecordAddressEntry final : public AddressDialogOpener {
public:
    RecordAddressEntry(PlanDocument& план, PlanDescriptions& описания, QWidget* окно);
    std::optional<Результат> открыть(const QString& исходный, const QString& владелец) override;

private:
    PlanDocument& m_план;
    PlanDescriptions& m_описания;
    QWidget* m_окно;
};
