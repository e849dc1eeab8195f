#include <QWidget>

#include "subdoc/widgets/SubdocClipboardCommands.h"

#include "editor/widgets/ClipboardCore.h"
#include "platform/Clipboard.h"
#include "platform/widgets/SystemClipboard.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocStatusScope.h"

SubdocClipboardCommands::SubdocClipboardCommands(SubdocCommandWindow& window) : QObject(window.окно()), m_window(window) {
    setObjectName(QStringLiteral("SubdocClipboardCommands"));
    // The window system's clipboard, unless the program or a test installed one already.
    if (dynamic_cast<MemoryClipboard*>(&clipboard()))
        m_systemClipboard.emplace(std::make_unique<SystemClipboard>());
}

SubdocClipboardCommands::~SubdocClipboardCommands() = default;

QWidget* SubdocClipboardCommands::активный() const {
    QWidget* focus = ClipboardCore::активный();
    return focus && m_window.окно()->isAncestorOf(focus) ? focus : nullptr;
}

// Copy and Paste are the editor windows' one piece (ClipboardCore), reporting in this window's
// status bar.

void SubdocClipboardCommands::Копировать() {
    const SubdocStatusScope status(m_window.statusBar());
    ClipboardCore::Копировать(m_window, активный());
}

void SubdocClipboardCommands::Вставить(bool ins) {
    const SubdocStatusScope status(m_window.statusBar());
    ClipboardCore::Вставить(m_window, активный(), ins);
}
