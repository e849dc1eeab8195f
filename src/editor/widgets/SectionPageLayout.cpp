/*
 * Lays one instance of a section out in the frame: it measures the rows, sets the scroll range
 * from their heights, lets a page walk choose the rows that fit from the scroll position, then
 * places or hides their controls. Geometry is reckoned in twips and turned into pixels at the
 * widgets. Measured heights pass through the descriptions from the first loop to the second.
 * m_laidOut remembers the last layout so that an instance built later can be shown by a queued
 * call, and m_settingScroll keeps the layout's own scroll bar changes from starting another
 * layout.
 */
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "editor/widgets/SectionPageLayout.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "editor/ElementFamilies.h"
#include "editor/PageLayout.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/FontTextMeasure.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionColumnWidths.h"
#include "editor/widgets/SectionFieldControls.h"
#include "editor/widgets/SectionLayoutPlugin.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

SectionPageLayout::SectionPageLayout(QWidget& editor, SectionEditorEngine& engine, QGroupBox& frame,
                                     QScrollBar& scroll, SectionFieldControls& fields, SectionColumnWidths& widths,
                                     Hooks hooks)
    : m_editor(editor),
      m_engine(engine),
      m_plan(engine.plan()),
      m_descriptions(engine.descriptions()),
      m_frame(&frame),
      m_scroll(&scroll),
      m_fields(fields),
      m_widths(widths),
      m_hooks(std::move(hooks)),
      m_measure(std::make_unique<FontTextMeasure>(frame.font())) {}

SectionPageLayout::~SectionPageLayout() = default;

void SectionPageLayout::instancesChanged(int s) {
    // Heard in the middle of a command, which may go on to lay the page out itself (the
    // addition of a section does): the page is looked at once the command is done.
    if (s != m_laidOut.section || m_laidOut.exists || m_gainQueued)
        return;
    // One queued call serves several notices, since the flag turns further ones away until it
    // runs. With the editor as context, the call is dropped if the editor is destroyed first.
    m_gainQueued = true;
    QMetaObject::invokeMethod(&m_editor, [this] { showGainedInstance(); }, Qt::QueuedConnection);
}

void SectionPageLayout::showGainedInstance() {
    // Lowered before the checks, so a notice that follows an early return can queue a new call.
    m_gainQueued = false;
    if (ИдетЗагрузка || ИдетСозданиеПлана || ::ИдетПерестройкаВкладок)
        return;
    // Things may have changed while the call waited: it lays out only if the same section and
    // instance are still current, the last layout found the instance absent and the plan has it
    // now. A shown instance below 1 counts as 1.
    const int s = m_engine.текущийРаздел();
    const int instance = std::max(m_engine.ПоказанныйЭкземпляр, 1);
    if (s < 0 || s != m_laidOut.section || instance != m_laidOut.instance || m_laidOut.exists ||
        m_engine.ПоказанныйРаздел != m_engine.текущийКлюч() || !m_plan.ЭкземплярыРазделов(s, instance))
        return;
    m_engine.ПоказатьПоказанный();
}

int SectionPageLayout::scrollValue() const { return m_scroll->value(); }

void SectionPageLayout::setScrollValue(int value) {
    // A scroll bar cuts a value down to its maximum: with a maximum of 5 a remembered 12 would
    // become 5. So the maximum is raised first, and scrollChanged stays idle meanwhile.
    m_settingScroll = true;
    // Any remembered position fits until the next layout sets the range.
    if (value > m_scroll->maximum())
        m_scroll->setMaximum(std::max(value, m_descriptions.fieldCount()));
    m_scroll->setValue(value);
    m_settingScroll = false;
}

void SectionPageLayout::scrollChanged() {
    // Before a section has been shown the key is empty and there is nothing to lay out.
    if (!m_settingScroll && !m_engine.ПоказанныйРаздел.isEmpty())
        m_engine.ПоказатьПоказанный();
}

void SectionPageLayout::showSection(const QString& key, int instance) {
    if (m_editor.window()->isMinimized())
        return;
    // s is the section of the current tab, j below the section of the key. They can differ, and
    // then the scroll range comes from s while the rows come from j.
    const int s = m_engine.текущийРаздел();
    // Runs before the geometry is read, so a frame it moves or resizes is measured as it then
    // stands.
    m_hooks.arrange();
    const TwipRect frame{page::tw(m_frame->x()), page::tw(m_frame->y()), page::tw(m_frame->width()),
                         page::tw(m_frame->height())};
    PageColumns columns = PageColumns::forFrameWidth(frame.width);
    sizeFromFont(columns);
    bool byDescription = false;
    m_widths.ШиринаГраф(columns.fullWidth, byDescription, false);

    // Row heights and the scroll range of the selected tab's section.
    QList<float> heights;
    if (s >= 0) {
        for (int d : walkedRecords(s)) {
            PageElement element{m_descriptions.ЗаклНадпись(d), m_descriptions.ЗаклПодсказка(d),
                                m_descriptions.ЗаклВид(d), m_descriptions.ЗаклРазмер(d), m_descriptions.ЗаклРежим(d),
                                captionRowExtra(d, instance)};
            // Kept for placeRow, and for the comparison at the end that decides whether to lay out
            // again.
            m_captionExtras.insert(d, element.captionRowExtra);
            // The last known height goes in as an argument, and the result is stored in the
            // description, where the loop over the rows of j reads it.
            const float height = ВысотаСтроки(element, columns, *m_measure, m_descriptions.ЗаклВысота(d));
            m_descriptions.УстановитьЗаклВысота(d, height);
            heights.append(height);
        }
    }
    const ScrollRange range = ДиапазонПрокрутки(heights, frame.height);
    // A shrinking range can move the bar's value, which would start a second layout from inside
    // this one.
    m_settingScroll = true;
    m_scroll->setMinimum(0);
    m_scroll->setMaximum(range.maximum);
    m_scroll->setPageStep(range.largeChange);
    m_settingScroll = false;
    m_fields.hideFloatingEditors();

    const int j = [&] {
        for (int section = 0; section < m_descriptions.числоРазделов(); ++section)
            if (m_descriptions.ключРаздела(section) == key)
                return section;
        return -1;
    }();
    // An instance past the count is refused only when the section has at least two: with 3
    // instances the fourth is not walked, while with 0 or 1 no number is refused here.
    const int count = j >= 0 ? m_plan.ЧислоЭкземпляров(j) : 0;
    const bool walked = j >= 0 && !(count >= 2 && instance > count);
    const bool exists = walked && m_plan.ЭкземплярыРазделов(j, instance);
    // instancesChanged and showGainedInstance compare with this record, so a layout of another
    // section, or one during a rebuild of the tabs, must not overwrite it.
    if (j >= 0 && j == s && !::ИдетПерестройкаВкладок)
        m_laidOut = {j, instance, exists};
    // An instance the plan lacks is still laid out if it is the first or
    // ВключатьОтсутствующиеЭкземпляры is set; exists tells placeRow which case it is.
    if (walked && (exists || instance <= 1 || m_engine.ВключатьОтсутствующиеЭкземпляры)) {
        const QList<int> records = walkedRecords(j);
        QList<float> rows;
        QList<int> lines;
        QList<int> wanted;
        for (int d : records) {
            rows.append(m_descriptions.ЗаклВысота(d));
            const bool table = ВидТаблица(m_descriptions.ЗаклВид(d));
            // rows, lines and wanted run parallel to records, index by index. A field that is no
            // table has 0 in both lines and wanted; a table without a grid wants 0 rows.
            lines.append(table ? static_cast<int>(ЧислоОписания(m_descriptions.ЗаклРазмер(d))) : 0);
            const TextGrid* grid = table ? m_plan.grid(НомерЭлемента(instance, d)) : nullptr;
            wanted.append(grid ? grid->rows() : 0);
        }
        // The scroll position counts the records of the current tab's section, so for another
        // section it has no meaning and -1 is passed.
        const int first = j == s ? m_scroll->value() : -1;
        // Also true when everything fits, as value and maximum are then both 0.
        const bool lastPage = m_scroll->value() >= m_scroll->maximum();
        const PageWalk walk =
            ОбойтиСтраницуСТаблицами(rows, lines, wanted, first, frame.height, ::ИдетПерестройкаВкладок, lastPage);
        // Controls not made yet have nothing to hide.
        if (walk.lastShown >= 0 || m_fields.hasInstanceControls(j, instance)) {
            // An instance outside the accepted range gets no controls, which is why the pointers
            // below are checked.
            m_fields.ensureInstance(j, instance);
            // Without a plug-in's own list the counts are equal and the loop is skipped.
            if (records.size() != m_descriptions.НачалоРаздела(j + 1) - m_descriptions.НачалоРаздела(j)) {
                // The records the plug-in leaves out are off the page.
                for (int d = m_descriptions.НачалоРаздела(j); d < m_descriptions.НачалоРаздела(j + 1); ++d) {
                    FieldControls* const it =
                        records.contains(d) ? nullptr : m_fields.controlsOf(НомерЭлемента(instance, d));
                    if (!it)
                        continue;
                    for (QWidget* w : {it->value, static_cast<QWidget*>(it->caption), static_cast<QWidget*>(it->hint),
                                       static_cast<QWidget*>(it->button)})
                        if (w && ВидимостьЗначения(it->kind) != ValueVisibility::Untouched)
                            w->hide();
                }
            }
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const int d = records[i];
                const int n = НомерЭлемента(instance, d);
                FieldControls* const it = m_fields.controlsOf(n);
                if (!it)
                    continue;
                // Placing comes before showing: the widgets appear in their new position, and
                // placeRow sets the "placed" property that decides about the hint below. A row off
                // the page keeps its old geometry and is only hidden.
                const bool shown = walk.rows[i] == RowState::Shown;
                if (shown)
                    placeRow(d, n, walk.tops[i], rows[i], exists, columns, lines[i]);
                FieldControls& c = *it;
                // The kind rules the value control alone; the caption and the button follow the
                // row whatever the kind.
                switch (ВидимостьЗначения(c.kind)) {
                case ValueVisibility::FollowRow:
                    if (c.value)
                        c.value->setVisible(shown);
                    break;
                case ValueVisibility::AlwaysHidden:
                    if (c.value)
                        c.value->hide();
                    break;
                case ValueVisibility::Untouched:
                    break;
                }
                if (c.caption)
                    c.caption->setVisible(shown);
                if (c.hint)
                    c.hint->setVisible(shown && c.hint->property("placed").toBool());
                if (c.button)
                    c.button->setVisible(shown);
            }
            // With no row shown the engine keeps the last element it had.
            if (walk.lastShown >= 0)
                m_engine.ПоследнийЭлементСтраницы = НомерЭлемента(instance, records[walk.lastShown]);
        }
    }
    // The fields that depend on options, then those that depend on the instance's
    // controlling fields, from generation 5 on.
    m_hooks.laidOut();
    m_fields.hideFloatingEditors();
    byDescription = false;
    m_widths.ШиринаГраф(-1, byDescription, false);
    // The caption rows were measured in the column widths of the layout before: where the
    // widths this layout gave need other caption rows, the page is laid out once more.
    if (!m_layingOutAgain && s >= 0 && s == j) {
        // If a caption fitted on one line when measured but wraps in the new widths, its extra
        // height differs and the rows below must move. The flag allows a single repeat, so heights
        // and widths that keep changing each other cannot recurse without end.
        bool changed = false;
        for (int d : walkedRecords(s))
            changed = changed || m_captionExtras.value(d) != captionRowExtra(d, instance);
        if (changed) {
            m_layingOutAgain = true;
            showSection(key, instance);
            m_layingOutAgain = false;
            return;
        }
    }
    m_editor.update();
}

QList<int> SectionPageLayout::walkedRecords(int s) {
    // An empty list from the plug-in is an answer too and leaves the page without rows; only
    // nullopt falls through to the full range of the section.
    if (m_plugin)
        if (std::optional<QList<int>> records = m_plugin->walkedRecords(s))
            return *records;
    QList<int> records;
    for (int d = m_descriptions.НачалоРаздела(s); d < m_descriptions.НачалоРаздела(s + 1); ++d)
        records.append(d);
    return records;
}

void SectionPageLayout::placeRow(int d, int n, float top, float height, bool exists, const PageColumns& columns,
                             int tableLines) {
    // Dereferenced unchecked: the caller must have made sure that element n has controls.
    FieldControls& c = *m_fields.controlsOf(n);
    // The kind comes from the control as made, and a positive tableLines overrides the size in the
    // description. The caption extra is the one measured last for this record, 0 if there is none.
    const PageElement element{m_descriptions.ЗаклНадпись(d), m_descriptions.ЗаклПодсказка(d), c.kind,
                              tableLines > 0 ? QString::number(tableLines) : m_descriptions.ЗаклРазмер(d),
                              m_descriptions.ЗаклРежим(d), m_captionExtras.value(d)};
    const RowPlacement p = РазместитьСтроку(element, top, height, columns, exists);
    c.caption->setGeometry(page::pxRect(p.caption));
    c.caption->setEnabled(p.captionEnabled);
    // When the caption serves as the value, the geometry set just above is replaced by the
    // value's. Without either widget the whole block is skipped.
    QWidget* value = p.captionIsValue ? c.caption : c.value;
    if (value) {
        switch (p.value) {
        case RowPlacement::Value::Rect:
            value->setGeometry(page::pxRect(p.valueRect));
            break;
        case RowPlacement::Value::KeepHeight:
            value->setGeometry(page::px(p.valueRect.left), page::px(p.valueRect.top),
                               std::max(page::px(p.valueRect.width), 0), value->height());
            break;
        case RowPlacement::Value::Position:
            value->move(page::px(p.valueRect.left), page::px(p.valueRect.top));
            break;
        // The line is a strip 3 pixels high centred on y1: at pixel 40 it covers 39 to 41.
        case RowPlacement::Value::Line:
            value->setGeometry(page::px(p.x1), page::px(p.y1) - 1, std::max(page::px(p.x2) - page::px(p.x1), 0), 3);
            break;
        case RowPlacement::Value::None:
            break;
        }
        // Where the placement does not decide, the state the control already has is kept.
        if (p.setsEnabled)
            value->setEnabled(p.enabled);
        if (p.setsLocked)
            ЗаблокироватьЗначение(value, p.locked);
    }
    if (GridView* grid = c.grid()) {
        // The width is passed on in twips as placed, not read back from the widget's rounded
        // pixels, and before the ШиринаГраф call that ends the layout.
        m_widths.setGridWidthOf(n, p.valueRect.width);
        // Cell events stay silent while the layout paints cells; the flag is given back as
        // it was, so a layout inside the reading of a plan does not end the reading's silence.
        const ИдетЗагрузкаНаВремя loading;
        if (p.setsFixedText)
            grid->setFixedTextActive(p.fixedTextActive);
        colourSubObjectCells(d, n);
        // Must follow the general setting above, which it overrides for this table up to XML
        // version 3.
        if (m_descriptions.ВерсияXML() <= 3 && m_descriptions.ЗаклИмя(d) == QStringLiteral("СДПриложения"))
            grid->setFixedTextActive(false);
    }
    if (c.button) {
        c.button->setGeometry(page::pxRect(p.button));
        c.button->setEnabled(p.buttonEnabled);
    }
    if (c.hint) {
        // A hint without a place keeps its old geometry, and showSection leaves it hidden even in
        // a shown row.
        c.hint->setProperty("placed", p.hasHint);
        if (p.hasHint) {
            c.hint->setGeometry(page::pxRect(p.hint));
            c.hint->setEnabled(p.hintEnabled);
        }
    }
}

void SectionPageLayout::sizeFromFont(PageColumns& columns) const {
    // Building probe widgets for every layout would be wasteful, so the two widths are kept until
    // the page's font changes.
    if (m_sizedFont && *m_sizedFont == m_frame->font()) {
        columns.buttonWidth = m_fontSizes.first;
        columns.dateWidth = m_fontSizes.second;
        return;
    }
    // The widest text a browse button shows and the widest date, as the style sizes them
    // in the page's font.
    float button = page::ШиринаКнопки;
    for (const QString& text : {QStringLiteral("Заполнить"), QStringLiteral("Обзор..."), QStringLiteral("Шрифт..."),
                                QStringLiteral("Цвет...")}) {
        // The probe has no parent to inherit a font from, so the page's font is set by hand.
        // Starting from ШиринаКнопки, a text can only widen the button.
        QPushButton probe(text);
        probe.setFont(m_frame->font());
        button = std::max(button, static_cast<float>(page::tw(probe.sizeHint().width())));
    }
    QDateEdit date;
    date.setFont(m_frame->font());
    // The popup arrow and the four-digit year affect the size hint, so both are set before it is
    // asked for.
    date.setCalendarPopup(true);
    date.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date.setDate(QDate(2088, 8, 28));
    columns.buttonWidth = button;
    columns.dateWidth = std::max(page::ШиринаДаты, static_cast<float>(page::tw(date.sizeHint().width())));
    m_sizedFont = m_frame->font();
    m_fontSizes = {columns.buttonWidth, columns.dateWidth};
}

float SectionPageLayout::captionRowExtra(int d, int instance) const {
    if (!ВидТаблица(m_descriptions.ЗаклВид(d)))
        return 0;
    // The captions are the description's, alike in every instance: any built grid of the
    // field measures them.
    const TextGrid* grid = m_plan.grid(НомерЭлемента(std::max(instance, 1), d));
    // An instance not built yet borrows the grid of instance 1; if that is absent too, the row
    // gets no extra height.
    if (!grid)
        grid = m_plan.grid(НомерЭлемента(1, d));
    if (!grid)
        return 0;
    const int line = static_cast<int>(std::lround(page::ВысотаЛинии / ТвиповНаПиксель));
    const int needed = GridView::captionRowHeight(*grid, m_frame->font());
    return static_cast<float>((needed - line) * ТвиповНаПиксель);
}

void SectionPageLayout::colourSubObjectCells(int d, int n) {
    // Row 1 of a table of sub-objects shows its sub-dialog cells in their colour; painting
    // is no edit of the plan.
    if (m_descriptions.ЗаклСПодобъектами(d) != QStringLiteral("1"))
        return;
    TextGrid* grid = m_plan.grid(n);
    if (!grid)
        return;
    // A scope object, so the suspension ends when the method does.
    PlanDocument::ChangeMarkSuspender quiet(m_plan);
    const PlanDescriptions::Columns columns = m_descriptions.columnsOf(d);
    for (int i = 0; i < columns.count; ++i) {
        // Grid column 0 has no record in the description: with columns.first at 40, i = 2 pairs
        // record 42 with grid column 3. A grid narrower than its description is coloured only as
        // far as it reaches.
        const int col = i + 1;
        if (col < grid->cols() && ЧислоОписания(m_descriptions.ГрафРедактор(columns.first + i)) == 20) {
            ВыделитьДиапазон(*grid, 1, col, 1, col);
            grid->setBackColor(1, col, ЦветЯчейкиПоддокумента);
        }
    }
}
