#pragma once

#include "editor/EditorOpeners.h"
#include "records/AddressDialogOpener.h"

class PlanDescriptions;
class PlanDocument;
class QWidget;

// The address dialog over the plan's address classifier for the two openers the main window
// installs at its load: the record editor's address rows (mode 0, the record editor as the
// opener: the display text starts with the codes, the record comes back as it is) and the
// edit command on address columns of tables (modes 1, 2 and 4: the address XML and its text).
class RecordAddressEntry final : public AddressDialogOpener, public РедакторАдреса {
public:
    RecordAddressEntry(PlanDocument& план, PlanDescriptions& описания, QWidget* окно);
    std::optional<AddressDialogOpener::Результат> открыть(const QString& исходный, const QString& владелец) override;
    std::optional<РедакторАдреса::Результат> открыть(const QString& исходный, int режим) override;

private:
    PlanDocument& m_план;
    PlanDescriptions& m_описания;
    QWidget* m_окно;
};
