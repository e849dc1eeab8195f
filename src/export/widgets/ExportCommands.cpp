#include "export/widgets/ExportCommands.h"

#include <QApplication>
#include <QProgressDialog>

ExportCommands::ExportCommands(const PlanDocument& plan) : m_exports(plan) {
    УстановитьПоказЗамечаний(&m_window);
    m_exports.setProgress([this](const QString& what, int percent) { return showProgress(what, percent); });
}

ExportCommands::~ExportCommands() {
    if (ТекущийПоказЗамечаний() == &m_window)
        УстановитьПоказЗамечаний(nullptr);
}

void ExportCommands::выгрузить(qint16 вид) {
    m_progress.reset();
    экспортXMLvibor(вид, m_exports);
    m_progress.reset();
}

bool ExportCommands::showProgress(const QString& what, int percent) {
    if (!m_progress) {
        m_progress = std::make_unique<QProgressDialog>(what, QStringLiteral("Отмена"), 0, 100,
                                                       QApplication::activeWindow());
        m_progress->setWindowTitle(QStringLiteral("Выгрузка в XML"));
        m_progress->setWindowModality(Qt::WindowModal);
        // Shown only when the run takes longer than a second.
        m_progress->setMinimumDuration(1000);
        m_progress->setValue(0);
    }
    if (m_progress->labelText() != what)
        m_progress->setLabelText(what);
    m_progress->setValue(percent);
    // The window is kept alive; until the modal progress window shows, the user's input
    // waits (the plan must not change under the export).
    QApplication::processEvents(m_progress->isVisible() ? QEventLoop::AllEvents
                                                         : QEventLoop::ExcludeUserInputEvents);
    return !m_progress->wasCanceled();
}
