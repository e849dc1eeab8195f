#pragma once

#include <QList>
#include <QStringList>

#include <optional>

#include "editor/GridCellEditing.h"

class TextGrid;
class СпискиЗначений;

// What another editor over the same engine (the sub-document editor) does otherwise: which
// records of a section the layout walks (its declarant variants), where the option of kept
// column widths is read, the item lists of the list cell editors and the keys of the cell
// editors. Each answer "nothing" keeps the main window's way.
class SectionLayoutPlugin {
public:
    virtual ~SectionLayoutPlugin() = default;
    // The records of section s that the layout walks, in order (the scroll positions count
    // them); nothing: every record of the section. The records left out are hidden.
    virtual std::optional<QList<int>> walkedRecords(int /*s*/) { return std::nullopt; }
    // Whether the user's column widths stay ("МПШиринаГраф" ticked); nothing: the option
    // field of the editor's own description.
    virtual std::optional<bool> keepColumnWidths() { return std::nullopt; }
    // The item lists of the list cell editors (by column record); nullptr: the plan's.
    virtual const СпискиЗначений* cellLists() { return nullptr; }
    // The items of the list field of record d; nothing: its classifier's entries (narrowed
    // by the plan's own document filter option) and the user's list.
    virtual std::optional<QStringList> fieldListItems(int /*d*/) { return std::nullopt; }
    // The move of a key in a floating cell editor; nothing: КлавишаРедактора.
    virtual std::optional<ЯчейкиТаблицы::Переход> cellKey(const TextGrid& /*grid*/, ЯчейкиТаблицы::Клавиша /*key*/,
                                                           bool /*textEditor*/, bool /*caretAtEnd*/,
                                                           bool /*caretAtStart*/) {
        return std::nullopt;
    }
};
