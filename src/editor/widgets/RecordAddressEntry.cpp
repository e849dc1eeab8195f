/*
 * Opens the address dialog for two kinds of caller over one shared path. Both overloads of открыть
 * pass their text through ввести, which builds the request, completes it from the plan and waits
 * for the dialog; they differ in mode and opener, and each repacks the answer into its own
 * interface's result. An empty answer is handed on as nullopt, so a caller can tell it from an
 * address.
 */
#include <QApplication>

#include "editor/widgets/RecordAddressEntry.h"

#include "address/AddressRequest.h"
#include "address/widgets/AddressEntry.h"

RecordAddressEntry::RecordAddressEntry(PlanDocument& план, PlanDescriptions& описания, QWidget* окно)
    : m_план(план), m_описания(описания), m_окно(окно) {}

namespace {

std::optional<AddressResult> ввести(const QString& исходный, int режим, ОткрывательАдреса открыватель,
                                    const PlanDocument& план, PlanDescriptions& описания, QWidget* окно) {
    AddressRequest запрос;
    запрос.mode = режим;
    запрос.opener = открыватель;
    запрос.value = исходный;
    ЗаполнитьИзПлана(запрос, план, описания);
    return AddressEntry::open(запрос, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : окно);
}

}  // namespace

std::optional<AddressDialogOpener::Результат> RecordAddressEntry::открыть(const QString& исходный, const QString&) {
    // The owner is known by the opener itself; the caption is not needed.
    const auto итог = ввести(исходный, 0, ОткрывательАдреса::РедакторЗаписей, m_план, m_описания, m_окно);
    if (!итог)
        return std::nullopt;
    return AddressDialogOpener::Результат{итог->АдресТекст, итог->АдресXMLРезультат};
}

std::optional<РедакторАдреса::Результат> RecordAddressEntry::открыть(const QString& исходный, int режим) {
    const auto итог = ввести(исходный, режим, ОткрывательАдреса::КомандаРедактирования, m_план, m_описания, m_окно);
    if (!итог)
        return std::nullopt;
    // Filled by position with the XML first, the reverse of the other overload's order.
    return РедакторАдреса::Результат{итог->АдресXMLРезультат, итог->АдресТекст};
}
