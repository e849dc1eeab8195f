#include "export/widgets/ExportCommands.h"

ExportCommands::ExportCommands(const PlanDocument& plan) : m_exports(plan) { УстановитьПоказЗамечаний(&m_window); }

ExportCommands::~ExportCommands() {
    if (ТекущийПоказЗамечаний() == &m_window)
        УстановитьПоказЗамечаний(nullptr);
}

void ExportCommands::выгрузить(qint16 вид) { экспортXMLvibor(вид, m_exports); }
