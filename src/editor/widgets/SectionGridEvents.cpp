/*
 * Connects each new grid to the engine and keeps the settings the grids share: row rules, cell
 * editor commands and the plug-in. A setter stores its value and passes it to the grids made so
 * far, while gridMade gives the stored values to a new one, so settings may come before or after
 * the grids. The number of the grid entered last lives in the engine's FGIndex, where the cell
 * event writes it and the row commands and the spinner read it.
 */
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>

#include <algorithm>

#include "editor/widgets/SectionGridEvents.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/ContourSortOnCaption.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionFieldControls.h"
#include "editor/widgets/SectionLayoutPlugin.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"

SectionGridEvents::SectionGridEvents(QObject& context, SectionEditorEngine& engine, SectionFieldControls& fields,
                                     std::function<void(int n)> hint)
    : m_context(context),
      m_engine(engine),
      m_descriptions(engine.descriptions()),
      m_fields(fields),
      m_hint(std::move(hint)) {}

void SectionGridEvents::gridMade(GridView& view, int d) {
    GridView* grid = &view;
    // FGIndex is set first, so the hint callback already finds the new grid there.
    QObject::connect(grid, &GridView::cellEntered, &m_context, [this](int element, int, int) {
        m_engine.FGIndex = element;
        m_hint(element);
    });
    // Only the record d is captured; the name and the XML version are read at the click, so later
    // changes to them count.
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, &m_context, [this, grid, d](int section) {
        СортироватьПоЩелчкуЗаголовка(*grid, section, m_descriptions.ЗаклИмя(d), m_descriptions.ВерсияXML());
    });
    applyCellEditorCommands(grid);
    grid->setRowRules(m_rowRules);
}

GridView* SectionGridEvents::gridInUse() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    // A combo's text box stands for its combo.
    if (qobject_cast<QComboBox*>(focus->parentWidget()) && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    // A focus that is no grid passes -1, which leaves the choice to the widget's name and FGIndex;
    // a negative result means no table is in use.
    auto* focusedGrid = qobject_cast<GridView*>(focus);
    const int n = СтрокиТаблицы::ТаблицаВРаботе(focus->objectName(), focusedGrid ? focusedGrid->elementNumber() : -1,
                                                m_engine.FGIndex);
    return n < 0 ? nullptr : m_fields.gridOf(n);
}

bool SectionGridEvents::ВставитьСтроки() {
    GridView* grid = gridInUse();
    return grid && grid->insertRows();
}

bool SectionGridEvents::УдалитьСтроки(bool checkContents) {
    GridView* grid = gridInUse();
    return grid && grid->deleteRows(checkContents);
}

void SectionGridEvents::setRowRules(const СтрокиТаблицы::Правила& rules) {
    m_rowRules = rules;
    for (GridView* grid : m_fields.grids())
        grid->setRowRules(rules);
}

void SectionGridEvents::setCellEditorCommands(std::function<void()> editDocument,
                                              CellEditorDelegate::Hooks::Поиск searchClassifier) {
    m_editDocument = std::move(editDocument);
    m_searchClassifier = std::move(searchClassifier);
    for (GridView* grid : m_fields.grids())
        applyCellEditorCommands(grid);
}

void SectionGridEvents::applyCellEditorCommands(GridView* grid) const {
    CellEditorDelegate* delegate = grid->cellEditors();
    if (!delegate)
        return;
    delegate->setCommands(m_editDocument, m_searchClassifier);
    if (!m_plugin)
        return;
    if (const СпискиЗначений* lists = m_plugin->cellLists())
        delegate->setLists(lists);
    // The rule holds the bare plug-in pointer, so the plug-in must live as long as the delegates
    // can call it.
    SectionLayoutPlugin* plugin = m_plugin;
    delegate->setKeyRule([plugin](const TextGrid& g, ЯчейкиТаблицы::Клавиша key, bool text, bool atEnd, bool atStart) {
        return plugin->cellKey(g, key, text, atEnd, atStart);
    });
}

void SectionGridEvents::setLayoutPlugin(SectionLayoutPlugin* plugin) {
    m_plugin = plugin;
    for (GridView* grid : m_fields.grids())
        applyCellEditorCommands(grid);
}

void SectionGridEvents::spinnerChanged(int value) {
    // The up arrow lowers the value and removes a row of the table entered last.
    const int previous = m_previousSpinner == 0 ? кНачалоСчетчика : m_previousSpinner;
    // Without a visible grid no size changes, but the value is still remembered below, so the next
    // step is compared with the right one.
    const int n = m_engine.FGIndex;
    if (n > 0) {
        const FieldControls* controls = m_fields.controlsOf(n);
        GridView* grid = controls ? controls->grid() : nullptr;
        if (grid && grid->isVisible()) {
            const int d = ИндексОписания(n);
            // One event moves the size by one line, however far the value jumped: from 16384 to
            // 16383 a table of 8 lines gets 7, to 16385 it gets 9. At 3 a further removal leaves
            // 3.
            int size = static_cast<int>(ЧислоОписания(m_descriptions.ЗаклРазмер(d)));
            size += previous > value ? -1 : 1;
            size = std::clamp(size, 3, 25);
            // The height belongs to the field record, so the field has it in every instance; it
            // shows once the page is laid out again.
            m_descriptions.УстановитьЗаклРазмер(d, QString::number(size));
            m_engine.ПоказатьПоказанный();
        }
    }
    m_previousSpinner = value;
}
