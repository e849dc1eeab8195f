/*
 * Opens XML editor windows: three commands reuse one modeless window, created on demand and raised
 * before it works, while the fourth builds a separate window per call.
 */
#include <QWidget>

#include "xmleditor/widgets/XmlEditorOpener.h"

#include "xmleditor/widgets/XmlEditorWindow.h"

XmlEditorOpener::XmlEditorOpener(QWidget* owner) : QObject(owner), m_owner(owner) {}

XmlEditorOpener::~XmlEditorOpener() = default;

XmlEditorWindow* XmlEditorOpener::shared() {
    if (!m_shared) {
        m_shared = new XmlEditorWindow(m_owner);
        // Closing deletes the window, which nulls the QPointer, so the next call here builds a
        // fresh one.
        m_shared->setAttribute(Qt::WA_DeleteOnClose);
        m_shared->setModal(false);
    }
    return m_shared;
}

void XmlEditorOpener::showShared() {
    m_shared->show();
    m_shared->raise();
    m_shared->activateWindow();
}

// The window's own ОткрытьФайл replaces the text without asking, unlike its Открыть and Создать,
// so the question is put here.
void XmlEditorOpener::ОткрытьФайл(const QString& путь) {
    XmlEditorWindow* window = shared();
    // A second file replaces the first: its changes are asked about first.
    if (!window->можноЗаменить())
        return;
    // Shown first: a large file shows there how far its opening got.
    showShared();
    window->ОткрытьФайл(путь);
}

void XmlEditorOpener::Открыть() {
    shared();
    showShared();
    m_shared->Открыть();
}

void XmlEditorOpener::Создать() {
    shared();
    showShared();
    m_shared->Создать();
}

void XmlEditorOpener::ОткрытьНовоеОкно(const ОкноРедактораXML& окно, bool модально) {
    auto* window = new XmlEditorWindow(окно, m_owner);
    if (модально) {
        window->exec();
        // WA_DeleteOnClose is not set on this path; without this delete the closed window would
        // live as long as its parent.
        delete window;
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}
