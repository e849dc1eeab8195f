#pragma once

#include <QObject>
#include <QPointer>

#include "model/XmlOutput.h"
#include "xmleditor/widgets/XmlEditorWindow.h"

class QWidget;

// The program's XML text editor as the commands reach it: the main window's command and the
// snippet menu share one modeless window (made at the first request, owned by `owner`); each
// ОткрытьРедакторXML makes a new one. The main window installs it as the program's editor
// (Service<РедакторXML>, MainWindow::installServices) while it is open.
// (No Q_OBJECT: moc does not read the interface's Cyrillic name, and no signal is needed.)
class XmlEditorOpener final : public QObject, public РедакторXML {
public:
    explicit XmlEditorOpener(QWidget* owner);
    ~XmlEditorOpener() override;

    void ОткрытьФайл(const QString& путь) override;
    void Открыть() override;
    void Создать() override;
    void ОткрытьНовоеОкно(const ОкноРедактораXML& окно, bool модально) override;

    // The shared window; nullptr before the first request and after it was closed.
    XmlEditorWindow* sharedWindow() const { return m_shared; }

private:
    XmlEditorWindow* shared();
    void showShared();

    QWidget* m_owner;
    QPointer<XmlEditorWindow> m_shared;
};
