#pragma once

#include <QHash>

#include <functional>

class PlanDescriptions;
class PlanDocument;
class QWidget;
class SectionEditorEngine;
class SectionFieldControls;
class SectionLayoutPlugin;

// SectionColumnWidths: the widths of a section editor's grids: the width each grid was last laid
// out in (twips), and the pass over every grid's columns (ШиринаГраф, ColumnWidths.h): the
// shares of the description, or the user's widths kept through a resize where the option
// "МПШиринаГраф" (or the layout plug-in's answer) says so.
class SectionColumnWidths {
public:
    // `editor` gives the width the grids take and whether its window is minimized.
    SectionColumnWidths(QWidget& editor, SectionEditorEngine& engine, SectionFieldControls& fields);

    // ШиринаГраф: the width pass over every grid (see ColumnWidths.h). `width` -1 recomputes
    // the columns; `byDescription` may be set by the call.
    void ШиринаГраф(double width, bool& byDescription, bool keep);
    // ТекущаяШиринаТаблицы: the width of a laid-out table grid, -1 when none qualifies.
    double ТекущаяШиринаТаблицы() const;
    // The width of a grid in twips as last laid out; the editor's grid width for one not laid out.
    double gridWidthOf(int n) const;
    void setGridWidthOf(int n, double width) { m_gridWidths.insert(n, width); }
    // The width a grid takes in the editor as it is now: its width less the margins (twips).
    double gridWidth() const;
    // The grids of instance j of section s built: each takes the editor's grid width.
    void instanceBuilt(int s, int j);
    void clear() { m_gridWidths.clear(); }
    // Runs `layOut` as a resize lays the page out: the widths before it are what the user's
    // kept columns scale from.
    void resized(const std::function<void()>& layOut);
    // The layout's plug-in (not owned); null for none.
    void setLayoutPlugin(SectionLayoutPlugin* plugin) { m_plugin = plugin; }

private:
    void applyColumnWidths();

    QWidget& m_editor;
    SectionEditorEngine& m_engine;
    PlanDocument& m_plan;
    PlanDescriptions& m_descriptions;
    SectionFieldControls& m_fields;
    SectionLayoutPlugin* m_plugin = nullptr;
    QHash<int, double> m_gridWidths;
    double m_widthBefore = 0;  // ШиринаТаблицДоИзменения
};
