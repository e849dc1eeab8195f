#pragma once

#include <QObject>

#include <memory>

class SubdocDocumentWindow;
class SubdocCommandWindow;

// "keyCopyXML" ("Копировать из...") of the sub-document editor: `CopyFrom` with docxml set.
// The field or table row the user is on receives a copy of a document's details chosen
// among those of this window and of the main window (КопироватьСведенияДокумента with this
// window as the sub-document); the chosen candidate opens in the window's nested editor.
class SubdocCopyCommand : public QObject {
public:
    // Registers "keyCopyXML" in the window's command registry; lives as the window's child.
    explicit SubdocCopyCommand(SubdocCommandWindow& window);
    ~SubdocCopyCommand() override;

    // The target is the grid FGIndexM under a floating cell editor (or when nothing has the
    // focus), else the focused field or table; a table's row is its grid's current row, taken
    // (and made current) as 1 outside 1 .. Rows - 1. No field in focus: the message.
    void CopyFrom();

    SubdocDocumentWindow& окно() const { return *m_окно; }

private:
    SubdocCommandWindow& m_window;
    std::unique_ptr<SubdocDocumentWindow> m_окно;
};

inline const QString СначалаВыберитеПоказатель = QStringLiteral("Сначала выберите показатель для копирования.");
