#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "editor/widgets/ControlUndo.h"

bool ОтменитьВводВ(QWidget* control) {
    // A combo hears every change of its edit box's text by itself.
    bool comboEdit = false;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        control = combo->lineEdit();
        comboEdit = true;
    }
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        if (!line->isUndoAvailable())
            return false;
        line->undo();
        // The undone text goes where the typing went: a cell editor writes it through to its
        // cell, a field into the plan.
        if (!comboEdit && !qobject_cast<QComboBox*>(line->parentWidget()))
            emit line->textEdited(line->text());
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        if (plain->isReadOnly() || !plain->document()->isUndoAvailable())
            return false;
        plain->undo();
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(control)) {
        if (text->isReadOnly() || !text->document()->isUndoAvailable())
            return false;
        text->undo();
        return true;
    }
    return false;
}
