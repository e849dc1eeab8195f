#pragma once

#include <QHash>
#include <QString>

#include <optional>

class CommandWindow;
class РедакторАдреса;
class РедакторПоддокумента;

// The edit command `Редактирование` of the main window (over its command context): decides the special editor of the
// current field or table row (EditDispatch.h) and opens it: the record editor of the
// records subsystem, the address dialog and the sub-document editor through their
// interfaces (EditorOpeners.h; without one, the shared "not available yet" line), or the
// message that the field has no editor.
class EditCommand {
public:
    explicit EditCommand(CommandWindow& window) : m_window(window) {}

    // `ТекущееПоле`, `ТекущаяСтрока`: set by the field buttons before they call the command;
    // keyRed sets both to -1.
    int ТекущееПоле = -1;
    int ТекущаяСтрока = -1;

    // `Редактирование`(itsCopy, rj): in copy mode `copyText` is the chosen entry's text,
    // `copyDescription` its print text and `copyCells` the cells of a copied table row by
    // column key; with no field pair (ТекущееПоле or ТекущаяСтрока -1) the target is the
    // current row of the grid FGIndex, wherever the focus is.
    void Редактирование(bool itsCopy, bool settings, const std::optional<QString>& copyText = std::nullopt,
                        const QString& copyDescription = {}, const QHash<QString, QString>& copyCells = {});

    // `ОбзорПоля`(p): the browse button of element p (and keyRed on a field filled through a
    // dialog): folders, templates, files and pictures, the colour, the old address record,
    // the edit command with the field's companion, the record editor, the font dialog; the
    // archive choice says that it is not available yet.
    void ОбзорПоля(int p);

    // The editors of the subsystems (not owned); nullptr: not available yet.
    void setAddressEditor(РедакторАдреса* editor) { m_address = editor; }
    void setSubDocumentEditor(РедакторПоддокумента* editor) { m_subDocument = editor; }

private:
    CommandWindow& m_window;
    РедакторАдреса* m_address = nullptr;
    РедакторПоддокумента* m_subDocument = nullptr;
};
