/*
 * Runs the window's modal life: it loads the window, shows it, puts the focus on the login field
 * once, asks about changes on closing and reports the result. The caller's answer is read from
 * ДиалогПодтвержден after the modal loop or the installed hook has ended, so both ways give it
 * alike.
 */
#include <QCloseEvent>

#include "subdoc/widgets/SubdocEditorWindow.h"

#include "app/widgets/WindowPlacer.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/ActiveSubdocWindow.h"
#include "subdoc/widgets/SubdocShowHook.h"
#include "subdoc/widgets/SubdocStatusScope.h"

bool SubdocEditorWindow::открытьМодально(const SubdocRequest& request, SubdocOwner* owner, QWidget* parent) {
    SubdocEditorWindow window(request, owner, parent);
    if (!window.load())
        return false;
    const SubdocShowHook* hook = SubdocShowHookService::installed();
    if (hook && *hook) {
        window.show();
        (*hook)(window);
        // The hook may have closed the window itself; closing it again could repeat the save
        // question.
        if (window.isVisible())
            window.close();
    } else {
        window.exec();
    }
    return window.ДиалогПодтвержден();
}

void SubdocEditorWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    фокусНаЛогин();
}

void SubdocEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    фокусНаЛогин();
}

void SubdocEditorWindow::фокусНаЛогин() {
    if (!m_loaded || !m_request.setFocusOnLogin || m_focusDone || !m_description)
        return;
    if (QWidget* login = Элемент(m_description->НомерЗакладки(QStringLiteral("МПЛогин")), 0)) {
        login->setFocus();
        m_focusDone = true;
    }
}

// Esc reaches a QDialog through reject, which by default hides it without a closeEvent; going
// through close keeps the question about unsaved changes.
void SubdocEditorWindow::reject() { close(); }

void SubdocEditorWindow::closeEvent(QCloseEvent* event) {
    if (спроситьСохранение() == 2) {
        event->ignore();
        return;
    }
    // The opener learns whether the owner's value was written: only a successful save counts.
    storePlacement();
    Поддокументы::ОкноПоддокумента = nullptr;
    m_statusScope.reset();
    event->accept();
    QDialog::done(m_saved ? QDialog::Accepted : QDialog::Rejected);
}

void SubdocEditorWindow::storePlacement() { СохранитьПоложениеОкна(this, QStringLiteral("MainM")); }
