#include "editor/widgets/RecordAddressEntry.h"

#include "address/AddressRequest.h"
#include "address/widgets/AddressEntry.h"

#include <QApplication>

RecordAddressEntry::RecordAddressEntry(PlanDocument& план, PlanDescriptions& описания, QWidget* окно)
    : m_план(план), m_описания(описания), m_окно(окно) {}

std::optional<AddressDialogOpener::Результат> RecordAddressEntry::открыть(const QString& исходный, const QString&) {
    // The owner is known by the opener itself; the caption is not needed.
    AddressRequest запрос;
    запрос.mode = 0;
    запрос.opener = ОткрывательАдреса::РедакторЗаписей;
    запрос.value = исходный;
    ЗаполнитьИзПлана(запрос, m_план, m_описания);
    QWidget* окно = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_окно;
    const std::optional<AddressResult> итог = AddressEntry::open(запрос, окно);
    if (!итог) return std::nullopt;
    return Результат{итог->АдресТекст, итог->АдресXMLРезультат};
}
