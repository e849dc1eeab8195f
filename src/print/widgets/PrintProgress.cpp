/*
 * Waits for background work in a nested event loop, which keeps the window painting and the cancel
 * button answering. The first ждать makes the window, later calls reuse it, and конец takes it
 * down, so a cancel also holds for the waits that follow.
 */
#include <QApplication>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QProgressDialog>

#include "print/widgets/PrintProgress.h"

ХодПечати::ХодПечати(QWidget* parent) : m_parent(parent) {}

ХодПечати::~ХодПечати() { конец(); }

bool ХодПечати::ждать(const QFuture<void>& работа, const QString& что) {
    if (!m_окно) {
        // A range of 0 to 0 makes the bar run without showing a share done.
        m_окно = std::make_unique<QProgressDialog>(что, QStringLiteral("Отмена"), 0, 0, m_parent);
        m_окно->setObjectName(QStringLiteral("PrintProgress"));
        m_окно->setWindowTitle(QStringLiteral("Печать"));
        m_окно->setWindowModality(Qt::ApplicationModal);
        m_окно->setAutoReset(false);
        m_окно->setAutoClose(false);
        m_окно->setMinimumDuration(0);
        m_окно->setMinimumWidth(420);
        // The pointer is an arrow over the window that can be answered, whatever the print's.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_окно->show();
    }
    if (m_окно->labelText() != что)
        m_окно->setLabelText(что);
    if (m_окно->wasCanceled())
        return false;
    QFutureWatcher<void> наблюдатель;
    QEventLoop цикл;
    QObject::connect(&наблюдатель, &QFutureWatcherBase::finished, &цикл, &QEventLoop::quit);
    QObject::connect(m_окно.get(), &QProgressDialog::canceled, &цикл, &QEventLoop::quit);
    наблюдатель.setFuture(работа);
    if (!наблюдатель.isFinished())
        цикл.exec();
    // A cancel ends only the wait: работа is not stopped here and may still be running.
    return !m_окно->wasCanceled();
}

void ХодПечати::конец() {
    // Keeps a second call, such as the destructor's, from restoring a pointer override that is not
    // this window's.
    if (!m_окно)
        return;
    m_окно.reset();
    QApplication::restoreOverrideCursor();
}
