#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

#include "platform/Clipboard.h"

class SubdocCommandWindow;
class QWidget;

// Copy and Paste of the sub-document editor (`Копировать`, `Вставить`) over what has the
// focus in its window: a floating cell editor or a table field exchange blocks of cells
// (the table paste of the main window, ВставкаВТаблицу), the tab strip gives its caption, a
// text, date or list field its selected text. The texts and the table paste are the main
// window's (ClipboardText.h, TablePaste.h); the outcome goes to the window's status bar.
//
// Keys (through the window's command dispatch): Ctrl+C and Ctrl+Insert copy; Ctrl+V and
// Shift+Insert paste (the command puts the text in itself and the key goes no further, so the
// clipboard is never rewritten: a single-line field takes the pasted lines joined by blanks).
class SubdocClipboardCommands : public QObject {
    Q_OBJECT
public:
    explicit SubdocClipboardCommands(SubdocCommandWindow& window);
    ~SubdocClipboardCommands() override;

    // `Копировать`.
    void Копировать();
    // `Вставить`(ins): ins is set for the toolbar and Shift+Insert; the command inserts the text
    // itself either way.
    void Вставить(bool ins);

private:
    // The focused control of this window, nullptr when the focus is elsewhere.
    QWidget* активный() const;
    QString видПоля(int n) const;
    std::optional<QPoint> началоВыделения(int n) const;
    void вставитьВТаблицу(QWidget* control, int n, const QString& value, bool ins);

    SubdocCommandWindow& m_window;
    std::optional<Service<Clipboard>::Scope> m_systemClipboard;
};
