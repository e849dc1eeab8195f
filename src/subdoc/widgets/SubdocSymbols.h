#pragma once

#include <QString>

class QWidget;
class SubdocCommandWindow;

// The symbol command and undo of the sub-document editor: keySim (`ВставкаСимвола`) asks the
// symbol dialog and puts the symbol into the active field or the selected cells
// (`ВставитьСИМВ`); Undo (`ОтменаПравки`) is the active text control's own undo. A symbol
// written marks the sub-document unsaved.
class SubdocSymbols {
public:
    explicit SubdocSymbols(SubdocCommandWindow& window) : m_window(window) {}

    // keySim: remembers an active combo's selection, shows the symbol dialog and inserts the
    // choice; without the dialog it says that the command is not available yet.
    void ВставкаСимвола();
    // `ВставитьСИМВ`(symbol).
    void ВставитьСИМВ(const QString& symbol);
    // Undo.
    void ОтменаПравки();

private:
    // Step 5: the symbol in place of the control's selection, the caret after it.
    void вТекст(QWidget* control, const QString& symbol);
    void готово();

    SubdocCommandWindow& m_window;
    // The selection of the active combo box, saved when the symbol dialog opens.
    int m_comboStart = -1;
    int m_comboLength = 0;
};
