#pragma once

#include <QString>

#include <functional>

#include "editor/GridRows.h"
#include "editor/widgets/CellEditorDelegate.h"

class GridView;
class PlanDescriptions;
class QObject;
class SectionEditorEngine;
class SectionFieldControls;
class SectionLayoutPlugin;

// SectionGridEvents: what the grids of a section editor's page do on their events and the
// commands on the grid in use: a grid's entered cell makes it the grid entered last (FGIndex)
// and shows its field's hint, a click on a column's caption sorts the contours, the cell editors
// take the window's commands (keyRed, the classifier search) and the layout plug-in's lists and
// keys, the rows follow the window's rules; the row commands work on the grid in use, and the
// row spinner VSFg changes the height in lines of the grid entered last.
class SectionGridEvents {
public:
    // The spinner's value before its first step.
    static constexpr int кНачалоСчетчика = 16384;

    // `context` (the editor) keeps the grids' connections; `hint` shows the hint of a field.
    SectionGridEvents(QObject& context, SectionEditorEngine& engine, SectionFieldControls& fields,
                      std::function<void(int n)> hint);

    // A grid made for field record d: its events connected, its cell editors' commands and the
    // row rules given.
    void gridMade(GridView& grid, int d);

    // The row commands (RowAdd, Insert; RowDel, Delete: `checkContents` for Delete without
    // modifiers) on the grid in use: the focused grid, or the grid FGIndex when a floating
    // cell editor has the focus; false (nothing done) otherwise.
    bool ВставитьСтроки();
    bool УдалитьСтроки(bool checkContents);
    // The rules the row commands of every grid follow (the main window's until set).
    void setRowRules(const СтрокиТаблицы::Правила& rules);
    // What the cell editors of every grid call for a document column's typed key (keyRed) and
    // for the list item "Найти..." (the classifier search).
    void setCellEditorCommands(std::function<void()> editDocument, CellEditorDelegate::Hooks::Поиск searchClassifier);
    // The layout's plug-in (not owned); null for none.
    void setLayoutPlugin(SectionLayoutPlugin* plugin);
    // The row spinner moved to `value`: the up arrow lowers the value and takes a line from the
    // table entered last, the down arrow adds one (3 to 25), and the page is laid out again.
    void spinnerChanged(int value);

private:
    // The grid of the row commands, from the focus (ТаблицаВРаботе); nullptr for none.
    GridView* gridInUse();
    void applyCellEditorCommands(GridView* grid) const;

    QObject& m_context;
    SectionEditorEngine& m_engine;
    PlanDescriptions& m_descriptions;
    SectionFieldControls& m_fields;
    std::function<void(int n)> m_hint;
    std::function<void()> m_editDocument;
    СтрокиТаблицы::Правила m_rowRules;
    CellEditorDelegate::Hooks::Поиск m_searchClassifier;
    SectionLayoutPlugin* m_plugin = nullptr;
    int m_previousSpinner = 0;  // ПредыдущееЗначениеVSFg
};
