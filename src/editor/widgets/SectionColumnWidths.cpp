/*
 * Keeps the width in twips each grid was last laid out in, keyed by element number, and turns
 * those widths into column widths. One pass, ШиринаГраф, either gives the columns the
 * description's shares or rescales the widths the user has set and writes the new shares back to
 * the description. The rescaling depends on the width held before a resize, so a layout caused by
 * a resize has to run inside resized.
 */
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "editor/widgets/SectionColumnWidths.h"

#include "editor/ColumnWidths.h"
#include "editor/ElementFamilies.h"
#include "editor/PageLayout.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionFieldControls.h"
#include "editor/widgets/SectionLayoutPlugin.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

SectionColumnWidths::SectionColumnWidths(QWidget& editor, SectionEditorEngine& engine, SectionFieldControls& fields)
    : m_editor(editor),
      m_engine(engine),
      m_plan(engine.plan()),
      m_descriptions(engine.descriptions()),
      m_fields(fields) {}

double SectionColumnWidths::gridWidthOf(int n) const { return m_gridWidths.value(n, gridWidth()); }

double SectionColumnWidths::gridWidth() const {
    // At 15 twips a pixel the margins come to 65 pixels: an editor 1000 pixels wide gives 15000 -
    // 975 = 14025 twips.
    return static_cast<double>(page::tw(m_editor.width())) - 975.0;
}

void SectionColumnWidths::instanceBuilt(int s, int j) {
    // The section's fields run from its own start up to the start of the next section, which is
    // not included.
    for (int d = m_descriptions.НачалоРаздела(s); d < m_descriptions.НачалоРаздела(s + 1); ++d)
        if (ВидТаблица(m_descriptions.ЗаклВид(d)))
            m_gridWidths.insert(НомерЭлемента(j, d), gridWidth());
}

void SectionColumnWidths::resized(const std::function<void()>& layOut) {
    // Taken before the layout replaces the stored widths. Outside this call the value is 0, which
    // makes ШиринаГраф(-1) leave kept widths alone.
    m_widthBefore = ТекущаяШиринаТаблицы();
    layOut();
    m_widthBefore = 0;
}

double SectionColumnWidths::ТекущаяШиринаТаблицы() const {
    for (int i = 0; i < m_descriptions.fieldCount(); ++i) {
        if (m_descriptions.ЗаклВид(i) != QStringLiteral("Таблица"))
            continue;
        const QString section = m_descriptions.ЗаклРаздел(i);
        // The table counts only if a tab shows its section and the plan has that instance; the
        // first such pair, in description order and then tab order, decides.
        for (const SectionTab& tab : m_engine.tabs())
            if (tab.tag == section && m_plan.ЭкземплярыРазделов(tab.section, tab.instance))
                return gridWidthOf(НомерЭлемента(tab.instance, i));
    }
    return -1;
}

void SectionColumnWidths::ШиринаГраф(double width, bool& byDescription, bool keep) {
    if (m_editor.window()->isMinimized())
        return;
    // The plug-in's answer wins over the plan's option. Where the description has no such option
    // (a negative number), the widths are not kept.
    std::optional<bool> keepWidths = m_plugin ? m_plugin->keepColumnWidths() : std::nullopt;
    if (!keepWidths) {
        const int option = m_descriptions.НомерЗакладки(QStringLiteral("МПШиринаГраф"));
        keepWidths = option >= 0 && m_plan.checked(option);
    }
    // The caller sees this change, as the flag is passed by reference.
    if (!*keepWidths)
        byDescription = true;
    if (!byDescription) {
        if (width == -1) {
            const double current = ТекущаяШиринаТаблицы();
            // Scaling needs both widths known and different: 12000 before and 12000 now give the
            // ratio 1, and the columns stay as they are.
            if (!(m_widthBefore > 0 && current > 0 && current / m_widthBefore != 1))
                return;
        } else if (width == 0) {
            return;
        }
    } else if (!keep) {
        // Drops shares recorded from the user's widths, so that the pass below starts from the
        // original ones.
        for (int c = 0; c < m_descriptions.columnCount(); ++c)
            m_descriptions.УстановитьГрафШирина(c, m_descriptions.ГрафШиринаИсходная(c));
    }
    if (byDescription) {
        // The usual pass (every layout of a page goes through it): each grid's columns take
        // their shares of the grid's width, the row numbers a tenth of it. The shares do not
        // change meanwhile: a table's are read once for all its instances.
        std::vector<std::optional<QList<double>>> byField(static_cast<size_t>(std::max(m_descriptions.fieldCount(), 0)));
        for (const auto& [n, grid] : m_plan.gridsInOrder()) {
            const double gridWidth = gridWidthOf(n);
            const int d = ИндексОписания(n);
            if (d < 0 || d >= static_cast<int>(byField.size())) {
                ЗадатьШириныГрафПоДолям(*grid, gridWidth, {});
                continue;
            }
            std::optional<QList<double>>& known = byField[static_cast<size_t>(d)];
            if (!known) {
                const PlanDescriptions::Columns columns = m_descriptions.columnsOf(d);
                known.emplace();
                // Grid columns count from 1 and description columns from `first`: with first = 40,
                // column 3 reads record 42.
                for (int col = 1; col <= columns.count; ++col)
                    known->append(m_descriptions.ГрафШирина(columns.first + col - 1).toDouble());
            }
            ЗадатьШириныГрафПоДолям(*grid, gridWidth, *known);
        }
    } else {
        // Widths kept by the user: each grid's columns keep their shares of the width before, and
        // those shares become the description's.
        QHash<int, PlanDescriptions::Columns> tables;
        for (const auto& [n, grid] : m_plan.gridsInOrder()) {
            // A given width is only stored for each grid here; the columns are not rescaled by it.
            if (width != -1) {
                m_gridWidths.insert(n, width);
                continue;
            }
            const int d = ИндексОписания(n);
            if (!tables.contains(d))
                tables.insert(d, m_descriptions.columnsOf(d));
            const PlanDescriptions::Columns columns = tables.value(d);
            // A grid column beyond the described ones has no record: with 4 described, column 5
            // gives -1, so its share reads as -1 and the new share is not stored.
            const auto record = [&](int col) { return col - 1 < columns.count ? columns.first + col - 1 : -1; };
            ПересчитатьШириныГраф(
                *grid, gridWidthOf(n), false, m_widthBefore,
                [&](int col) {
                    const int c = record(col);
                    return c < 0 ? -1.0 : m_descriptions.ГрафШирина(c).toDouble();
                },
                [&](int col, double percent) {
                    if (const int c = record(col); c >= 0)
                        m_descriptions.УстановитьГрафШирина(c, QString::number(percent));
                });
        }
    }
    // The columns now hold their shares of the new width: a page laid out again within the same
    // resize (its scroll bar came or went) must not scale them a second time.
    if (width == -1 && !byDescription)
        m_widthBefore = ТекущаяШиринаТаблицы();
    applyColumnWidths();
}

void SectionColumnWidths::applyColumnWidths() {
    for (GridView* grid : m_fields.grids())
        grid->applyColumnWidths();
}
