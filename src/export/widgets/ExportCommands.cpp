#include <QApplication>
#include <QProgressDialog>

#include "export/widgets/ExportCommands.h"

ExportCommands::ExportCommands(PlanDocument& plan) : m_exports(plan) {
    m_exports.setProgress([this](const QString& what, int percent) { return showProgress(what, percent); });
}

ExportCommands::~ExportCommands() = default;

void ExportCommands::выгрузить(qint16 вид) {
    m_progress.reset();
    m_clock.start();
    экспортXMLvibor(вид, m_exports);
    m_progress.reset();
}

bool ExportCommands::showProgress(const QString& what, int percent) {
    if (!m_progress) {
        // Shown only once the run has taken a second; a shorter run goes by as one step, with
        // no events handled in between; a finished run shows nothing.
        if (percent >= 100 || !m_clock.isValid() || m_clock.elapsed() < m_progressDelayMs)
            return true;
        m_progress = std::make_unique<QProgressDialog>(what, QStringLiteral("Отмена"), 0, 100,
                                                       QApplication::activeWindow());
        m_progress->setWindowTitle(QStringLiteral("Выгрузка в XML"));
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->setMinimumDuration(0);
        m_progress->setValue(0);
    }
    if (m_progress->labelText() != what)
        m_progress->setLabelText(what);
    m_progress->setValue(percent);
    // The windows are kept alive; the modal progress window keeps the user's input from the
    // plan under the export.
    QApplication::processEvents();
    return !m_progress->wasCanceled();
}
