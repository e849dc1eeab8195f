#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "editor/widgets/SectionEditor.h"

#include "editor/ColumnWidths.h"
#include "editor/ElementFamilies.h"
#include "editor/PageLayout.h"
#include "editor/GridRows.h"
#include "editor/widgets/CellEditorDelegate.h"
#include "editor/widgets/ContourSortOnCaption.h"
#include "editor/widgets/EditorWheelFilter.h"
#include "editor/widgets/FieldAvailabilityControls.h"
#include "editor/widgets/FontTextMeasure.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/HintFollower.h"
#include "editor/widgets/SectionTabBar.h"
#include "model/FieldAvailability.h"
#include "model/SectionTable.h"
#include "model/widgets/HintPanel.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"

namespace {

int px(float twips) { return static_cast<int>(std::lround(twips / ТвиповНаПиксель)); }
float tw(int pixels) { return static_cast<float>(pixels * ТвиповНаПиксель); }
QRect pxRect(const TwipRect& r) { return QRect(px(r.left), px(r.top), std::max(px(r.width), 0), std::max(px(r.height), 0)); }

constexpr int кНачалоСчетчика = 16384;


int instanceKey(int s, int j) { return s * 1000 + j; }

// Calls back when the watched widget's layout asks to be done again (its texts changed).
class LayoutRequests final : public QObject {
public:
    LayoutRequests(QObject* parent, std::function<void()> then) : QObject(parent), m_then(std::move(then)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest && !m_busy) {
            m_busy = true;
            m_then();
            m_busy = false;
        }
        return false;
    }

private:
    std::function<void()> m_then;
    bool m_busy = false;
};

}  // namespace

SectionEditor::SectionEditor(SectionEditorEngine& engine, QWidget* parent)
    : QWidget(parent),
      m_engine(engine),
      m_plan(engine.plan()),
      m_descriptions(engine.descriptions()),
      m_tabs(new SectionTabBar(this)),
      m_tabBody(new QFrame(this)),
      m_frame(new QGroupBox(this)),
      m_scroll(new QScrollBar(Qt::Vertical, this)),
      m_spinner(new QScrollBar(Qt::Vertical, this)),
      m_hintPanel(new HintPanel(this)),
      m_availability(std::make_unique<FieldAvailabilityControls>(*this)),
      m_hints(std::make_unique<HintFollower>(*this, *m_hintPanel)) {
    m_tabs->setObjectName(QStringLiteral("TS1"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabBody->setFrameShape(QFrame::StyledPanel);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_scroll->setObjectName(QStringLiteral("VS1"));
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(1);
    m_spinner->setObjectName(QStringLiteral("VSFg"));
    m_spinner->setRange(0, 32767);
    m_spinner->setValue(кНачалоСчетчика);
    m_hintPanel->hide();
    m_measure = std::make_unique<FontTextMeasure>(m_frame->font());
    connect(m_tabs, &QTabBar::tabBarClicked, this, &SectionEditor::tabClicked);
    connect(m_tabs, &QTabBar::currentChanged, this, &SectionEditor::tabClicked);
    connect(m_scroll, &QScrollBar::valueChanged, this, &SectionEditor::scrollChanged);
    connect(m_spinner, &QScrollBar::valueChanged, this, &SectionEditor::spinnerChanged);
    m_plan.addObserver(this);
    m_engine.setView(this);
    m_wheel = new EditorWheelFilter(*this);
    tabsRebuilt();
}

SectionEditor::~SectionEditor() {
    delete m_wheel;
    m_plan.removeObserver(this);
    if (m_engine.view() == this)
        m_engine.setView(nullptr);
}

// --- Lookups ---------------------------------------------------------------------------------

QWidget* SectionEditor::Элемент(int n, int mode) {
    if (n < 0 || n >= PlanDocument::МаксЭлемент)
        return nullptr;
    const int d = ИндексОписания(n);
    if (d >= m_descriptions.fieldCount())
        return nullptr;
    if (!m_controls.contains(n)) {
        // The controls of an instance the model has built are made when first asked for.
        for (int s = 0; s < m_descriptions.числоРазделов(); ++s)
            if (d >= m_descriptions.НачалоРаздела(s) && d < m_descriptions.НачалоРаздела(s + 1) &&
                m_knownInstances.contains(instanceKey(s, ЭкземплярЭлемента(n))))
                ensureInstance(s, ЭкземплярЭлемента(n));
    }
    const auto it = m_controls.constFind(n);
    if (it == m_controls.cend())
        return nullptr;
    switch (mode) {
    case 0: return it->value;
    case 1: return it->caption;
    case 2: return it->hint;
    case 3: return it->button;
    default: return nullptr;
    }
}

GridView* SectionEditor::gridOf(int n) { return qobject_cast<GridView*>(Элемент(n, 0)); }

// --- Controls of instances ---------------------------------------------------------------------

void SectionEditor::instanceBuilt(int s, int j) {
    m_knownInstances.insert(instanceKey(s, j));
    for (int d = m_descriptions.НачалоРаздела(s); d < m_descriptions.НачалоРаздела(s + 1); ++d)
        if (ВидТаблица(m_descriptions.ЗаклВид(d)))
            m_gridWidths.insert(НомерЭлемента(j, d), gridWidth());
}

bool SectionEditor::hasInstanceControls(int s, int j) const { return m_builtInstances.contains(instanceKey(s, j)); }

void SectionEditor::ensureInstance(int s, int j) {
    if (s < 0 || j < 1 || j >= PlanDocument::Экземпляров || hasInstanceControls(s, j))
        return;
    m_builtInstances.insert(instanceKey(s, j));
    m_knownInstances.insert(instanceKey(s, j));
    for (int d = m_descriptions.НачалоРаздела(s); d < m_descriptions.НачалоРаздела(s + 1); ++d) {
        const int n = НомерЭлемента(j, d);
        if (m_controls.contains(n))
            continue;
        FieldControls controls = FieldControls::create(m_frame, m_plan, m_descriptions, d, n, fieldLists());
        if (GridView* grid = controls.grid()) {
            connect(grid, &GridView::cellEntered, this, [this](int element, int, int) {
                m_engine.FGIndex = element;
                Подсказка(element);
            });
            connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid, d](int section) {
                СортироватьПоЩелчкуЗаголовка(*grid, section, m_descriptions.ЗаклИмя(d), m_descriptions.ВерсияXML());
            });
            applyCellEditorCommands(grid);
            grid->setRowRules(m_rowRules);
        }
        if (controls.button)
            connect(controls.button, &QPushButton::clicked, this, [this, n] { emit fieldButtonClicked(n); });
        m_controls.insert(n, controls);
    }
}

void SectionEditor::clearControls() {
    for (FieldControls& controls : m_controls)
        controls.destroy();
    m_controls.clear();
    m_builtInstances.clear();
    m_knownInstances.clear();
    m_gridWidths.clear();
    m_laidOut = {};
}

void SectionEditor::valueChanged(int n) {
    const auto it = m_controls.constFind(n);
    if (it == m_controls.cend())
        return;
    it->showValue(m_plan, n);
    // A controlling field that changed on screen (a click on its box, a choice in its list,
    // an edit by a command) applies its rule at once; while a plan is read or built the
    // layout that follows applies them all.
    if (!ИдетЗагрузка && !ИдетСозданиеПлана &&
        ЭтоУправляющееПоле(m_descriptions.ЗаклИмя(ИндексОписания(n)), m_descriptions.ВерсияXML()))
        ДоступностьПолей(n);
}

void SectionEditor::instancesChanged(int s) {
    // Heard in the middle of a command, which may go on to lay the page out itself (the
    // addition of a section does): the page is looked at once the command is done.
    if (s != m_laidOut.section || m_laidOut.exists || m_gainQueued)
        return;
    m_gainQueued = true;
    QMetaObject::invokeMethod(this, &SectionEditor::showGainedInstance, Qt::QueuedConnection);
}

void SectionEditor::showGainedInstance() {
    m_gainQueued = false;
    if (ИдетЗагрузка || ИдетСозданиеПлана || ::ИдетПерестройкаВкладок)
        return;
    const int s = m_engine.текущийРаздел();
    const int instance = std::max(m_engine.ПоказанныйЭкземпляр, 1);
    if (s < 0 || s != m_laidOut.section || instance != m_laidOut.instance || m_laidOut.exists ||
        m_engine.ПоказанныйРаздел != m_engine.текущийКлюч() || !m_plan.ЭкземплярыРазделов(s, instance))
        return;
    m_engine.ПоказатьПоказанный();
}

FieldControls::ListItems SectionEditor::fieldLists() const {
    if (!m_plugin)
        return {};
    SectionLayoutPlugin* plugin = m_plugin;
    return [plugin](int d) { return plugin->fieldListItems(d); };
}

void SectionEditor::listsChanged() {
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        it->showList(m_plan, m_descriptions, it.key(), fieldLists());
}

GridView* SectionEditor::gridInUse() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    // A combo's text box stands for its combo.
    if (qobject_cast<QComboBox*>(focus->parentWidget()) && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    auto* focusedGrid = qobject_cast<GridView*>(focus);
    const int n = СтрокиТаблицы::ТаблицаВРаботе(focus->objectName(), focusedGrid ? focusedGrid->elementNumber() : -1,
                                                m_engine.FGIndex);
    return n < 0 ? nullptr : gridOf(n);
}

bool SectionEditor::ВставитьСтроки() {
    GridView* grid = gridInUse();
    return grid && grid->insertRows();
}

bool SectionEditor::УдалитьСтроки(bool checkContents) {
    GridView* grid = gridInUse();
    return grid && grid->deleteRows(checkContents);
}

void SectionEditor::setRowRules(const СтрокиТаблицы::Правила& rules) {
    m_rowRules = rules;
    for (const FieldControls& controls : std::as_const(m_controls))
        if (GridView* grid = controls.grid())
            grid->setRowRules(rules);
}

void SectionEditor::setCellEditorCommands(std::function<void()> editDocument,
                                          CellEditorDelegate::Hooks::Поиск searchClassifier) {
    m_editDocument = std::move(editDocument);
    m_searchClassifier = std::move(searchClassifier);
    for (const FieldControls& controls : std::as_const(m_controls))
        if (GridView* grid = controls.grid())
            applyCellEditorCommands(grid);
}

void SectionEditor::applyCellEditorCommands(GridView* grid) const {
    CellEditorDelegate* delegate = grid->cellEditors();
    if (!delegate)
        return;
    delegate->setCommands(m_editDocument, m_searchClassifier);
    if (!m_plugin)
        return;
    if (const СпискиЗначений* lists = m_plugin->cellLists())
        delegate->setLists(lists);
    SectionLayoutPlugin* plugin = m_plugin;
    delegate->setKeyRule([plugin](const TextGrid& g, ЯчейкиТаблицы::Клавиша key, bool text, bool atEnd, bool atStart) {
        return plugin->cellKey(g, key, text, atEnd, atStart);
    });
}

void SectionEditor::setLayoutPlugin(SectionLayoutPlugin* plugin) {
    m_plugin = plugin;
    for (const FieldControls& controls : std::as_const(m_controls))
        if (GridView* grid = controls.grid())
            applyCellEditorCommands(grid);
}

void SectionEditor::hideFloatingEditors() {
    // The floating cell editors of the grids close with their grids' editing.
    for (const FieldControls& controls : std::as_const(m_controls))
        if (GridView* grid = controls.grid())
            grid->closeFloatingEditor();
}

// --- Tabs and scrolling -------------------------------------------------------------------------

void SectionEditor::tabsRebuilt() {
    m_settingTabs = true;
    m_tabs->setTabs(m_engine.tabs(), m_engine.selectedTab());
    m_settingTabs = false;
}

void SectionEditor::tabSelected(int index) {
    m_settingTabs = true;
    {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    m_settingTabs = false;
}

void SectionEditor::tabClicked(int index) {
    if (!m_settingTabs && index >= 0 && index != m_engine.selectedTab()) {
        m_engine.выбратьВкладку(index);
        focusFirstField();
    }
}

namespace {

// A value control that takes typing: not a read-only box (the version of the schema, a
// field filled through a dialog).
bool takesTyping(const QWidget* value) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(value))
        return !edit->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(value))
        return !memo->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(value); combo && combo->lineEdit())
        return !combo->lineEdit()->isReadOnly();
    return true;
}

}  // namespace

bool SectionEditor::focusFirstField() {
    const int s = НомерРаздела(m_engine.ПоказанныйРаздел);
    if (s < 0)
        return false;
    const int instance = std::max(m_engine.ПоказанныйЭкземпляр, 1);
    // The first field that takes typing; where every field is read-only, the first that takes
    // the focus.
    QWidget* first = nullptr;
    for (int d = m_descriptions.НачалоРаздела(s); d < m_descriptions.НачалоРаздела(s + 1); ++d) {
        const auto it = m_controls.constFind(НомерЭлемента(instance, d));
        if (it == m_controls.cend())
            continue;
        QWidget* value = it->value;
        if (value && value->isVisibleTo(m_frame) && value->isEnabled() && (value->focusPolicy() & Qt::TabFocus)) {
            if (takesTyping(value)) {
                value->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (!first)
                first = value;
        }
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
    return first != nullptr;
}

int SectionEditor::scrollValue() const { return m_scroll->value(); }

void SectionEditor::setScrollValue(int value) {
    m_settingScroll = true;
    // Any remembered position fits until the next layout sets the range.
    if (value > m_scroll->maximum())
        m_scroll->setMaximum(std::max(value, m_descriptions.fieldCount()));
    m_scroll->setValue(value);
    m_settingScroll = false;
}

void SectionEditor::scrollChanged() {
    if (!m_settingScroll && !m_engine.ПоказанныйРаздел.isEmpty())
        m_engine.ПоказатьПоказанный();
}

void SectionEditor::spinnerChanged(int value) {
    // The up arrow lowers the value and removes a row of the table entered last.
    const int previous = m_previousSpinner == 0 ? кНачалоСчетчика : m_previousSpinner;
    const int n = m_engine.FGIndex;
    if (n > 0) {
        GridView* grid = m_controls.contains(n) ? m_controls[n].grid() : nullptr;
        if (grid && grid->isVisible()) {
            const int d = ИндексОписания(n);
            int size = static_cast<int>(ЧислоОписания(m_descriptions.ЗаклРазмер(d)));
            size += previous > value ? -1 : 1;
            size = std::clamp(size, 3, 25);
            m_descriptions.УстановитьЗаклРазмер(d, QString::number(size));
            m_engine.ПоказатьПоказанный();
        }
    }
    m_previousSpinner = value;
}

void SectionEditor::setFrameCaption(const QString& caption) { m_frame->setTitle(caption); }

void SectionEditor::columnWidthsFromDescription() {
    bool byDescription = true;
    ШиринаГраф(-1, byDescription, false);
}

double SectionEditor::gridWidth() const { return static_cast<double>(tw(width())) - 975.0; }

void SectionEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void SectionEditor::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) && m_scroll->maximum() > 0) {
        m_scroll->triggerAction(event->key() == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                                 : QAbstractSlider::SliderPageStepSub);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SectionEditor::relayout() {
    if (m_engine.ПоказанныйРаздел.isEmpty()) {
        arrangeWindow();
        return;
    }
    m_widthBefore = ТекущаяШиринаТаблицы();
    m_engine.ПоказатьПоказанный();
    m_widthBefore = 0;
}

void SectionEditor::arrangeWindow() {
    const bool portal = m_portal && m_portalShown;
    WindowArrangement a = РасположитьОкно(tw(width()), tw(height()), m_hints->panelShown(), portal, 0, 0);
    // A panel whose text wraps (a long status of the sending) is as high as that text needs.
    if (portal && m_portal->hasHeightForWidth()) {
        const int needed = m_portal->heightForWidth(pxRect(a.portal).width());
        if (needed > pxRect(a.portal).height())
            a = РасположитьОкно(tw(width()), tw(height()), m_hints->panelShown(), portal, 0, 0, tw(needed));
    }
    if (m_portal) {
        m_portal->setVisible(a.portalVisible);
        if (a.portalVisible)
            m_portal->setGeometry(pxRect(a.portal));
    }
    const QRect strip = pxRect(a.tabStrip);
    const int tabHeight = std::min(m_tabs->sizeHint().height(), std::max(strip.height(), 0));
    m_tabs->setGeometry(strip.x(), strip.y(), strip.width(), tabHeight);
    m_tabBody->setGeometry(strip.x(), strip.y() + tabHeight - 1, strip.width(), std::max(strip.height() - tabHeight, 0));
    m_frame->setGeometry(pxRect(a.frame));
    m_scroll->setGeometry(pxRect(a.scrollBar));
    m_spinner->setGeometry(pxRect(a.spinner));
    m_hintPanel->setVisible(a.hintVisible);
    if (a.hintVisible)
        m_hintPanel->setGeometry(pxRect(a.hint));
}

// --- The page layout ------------------------------------------------------------------------------

void SectionEditor::showSection(const QString& key, int instance) {
    if (window()->isMinimized())
        return;
    const int s = m_engine.текущийРаздел();
    arrangeWindow();
    const TwipRect frame{tw(m_frame->x()), tw(m_frame->y()), tw(m_frame->width()), tw(m_frame->height())};
    PageColumns columns = PageColumns::forFrameWidth(frame.width);
    sizeFromFont(columns);
    bool byDescription = false;
    ШиринаГраф(columns.fullWidth, byDescription, false);

    // Row heights and the scroll range of the selected tab's section.
    QList<float> heights;
    if (s >= 0) {
        for (int d : walkedRecords(s)) {
            PageElement element{m_descriptions.ЗаклНадпись(d), m_descriptions.ЗаклПодсказка(d),
                                m_descriptions.ЗаклВид(d), m_descriptions.ЗаклРазмер(d), m_descriptions.ЗаклРежим(d),
                                captionRowExtra(d, instance)};
            m_captionExtras.insert(d, element.captionRowExtra);
            const float height = ВысотаСтроки(element, columns, *m_measure, m_descriptions.ЗаклВысота(d));
            m_descriptions.УстановитьЗаклВысота(d, height);
            heights.append(height);
        }
    }
    const ScrollRange range = ДиапазонПрокрутки(heights, frame.height);
    m_settingScroll = true;
    m_scroll->setMinimum(0);
    m_scroll->setMaximum(range.maximum);
    m_scroll->setPageStep(range.largeChange);
    m_settingScroll = false;
    hideFloatingEditors();

    const int j = [&] {
        for (int section = 0; section < m_descriptions.числоРазделов(); ++section)
            if (m_descriptions.ключРаздела(section) == key)
                return section;
        return -1;
    }();
    const int count = j >= 0 ? m_plan.ЧислоЭкземпляров(j) : 0;
    const bool walked = j >= 0 && !(count >= 2 && instance > count);
    const bool exists = walked && m_plan.ЭкземплярыРазделов(j, instance);
    if (j >= 0 && j == s && !::ИдетПерестройкаВкладок)
        m_laidOut = {j, instance, exists};
    if (walked && (exists || instance <= 1 || m_engine.ВключатьОтсутствующиеЭкземпляры)) {
        const QList<int> records = walkedRecords(j);
        QList<float> rows;
        QList<int> lines;
        QList<int> wanted;
        for (int d : records) {
            rows.append(m_descriptions.ЗаклВысота(d));
            const bool table = ВидТаблица(m_descriptions.ЗаклВид(d));
            lines.append(table ? static_cast<int>(ЧислоОписания(m_descriptions.ЗаклРазмер(d))) : 0);
            const TextGrid* grid = table ? m_plan.grid(НомерЭлемента(instance, d)) : nullptr;
            wanted.append(grid ? grid->rows() : 0);
        }
        const int first = j == s ? m_scroll->value() : -1;
        const bool lastPage = m_scroll->value() >= m_scroll->maximum();
        const PageWalk walk =
            ОбойтиСтраницуСТаблицами(rows, lines, wanted, first, frame.height, ::ИдетПерестройкаВкладок, lastPage);
        // Controls not made yet have nothing to hide.
        if (walk.lastShown >= 0 || hasInstanceControls(j, instance)) {
            ensureInstance(j, instance);
            if (records.size() != m_descriptions.НачалоРаздела(j + 1) - m_descriptions.НачалоРаздела(j)) {
                // The records the plug-in leaves out are off the page.
                for (int d = m_descriptions.НачалоРаздела(j); d < m_descriptions.НачалоРаздела(j + 1); ++d) {
                    const auto it = records.contains(d) ? m_controls.end() : m_controls.find(НомерЭлемента(instance, d));
                    if (it == m_controls.end())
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
                const auto it = m_controls.find(n);
                if (it == m_controls.end())
                    continue;
                const bool shown = walk.rows[i] == RowState::Shown;
                if (shown)
                    placeRow(d, n, walk.tops[i], rows[i], exists, columns, lines[i]);
                FieldControls& c = *it;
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
            if (walk.lastShown >= 0)
                m_engine.ПоследнийЭлементСтраницы = НомерЭлемента(instance, records[walk.lastShown]);
        }
    }
    // The fields that depend on options, then those that depend on the instance's
    // controlling fields, from generation 5 on.
    if (m_afterLayout)
        m_afterLayout();
    ДоступностьПолей(0);
    hideFloatingEditors();
    byDescription = false;
    ШиринаГраф(-1, byDescription, false);
    // The caption rows were measured in the column widths of the layout before: where the
    // widths this layout gave need other caption rows, the page is laid out once more.
    if (!m_layingOutAgain && s >= 0 && s == j) {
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
    update();
}

QList<int> SectionEditor::walkedRecords(int s) {
    if (m_plugin)
        if (std::optional<QList<int>> records = m_plugin->walkedRecords(s))
            return *records;
    QList<int> records;
    for (int d = m_descriptions.НачалоРаздела(s); d < m_descriptions.НачалоРаздела(s + 1); ++d)
        records.append(d);
    return records;
}

void SectionEditor::placeRow(int d, int n, float top, float height, bool exists, const PageColumns& columns,
                             int tableLines) {
    FieldControls& c = m_controls[n];
    const PageElement element{m_descriptions.ЗаклНадпись(d), m_descriptions.ЗаклПодсказка(d), c.kind,
                              tableLines > 0 ? QString::number(tableLines) : m_descriptions.ЗаклРазмер(d),
                              m_descriptions.ЗаклРежим(d), m_captionExtras.value(d)};
    const RowPlacement p = РазместитьСтроку(element, top, height, columns, exists);
    c.caption->setGeometry(pxRect(p.caption));
    c.caption->setEnabled(p.captionEnabled);
    QWidget* value = p.captionIsValue ? c.caption : c.value;
    if (value) {
        switch (p.value) {
        case RowPlacement::Value::Rect:
            value->setGeometry(pxRect(p.valueRect));
            break;
        case RowPlacement::Value::KeepHeight:
            value->setGeometry(px(p.valueRect.left), px(p.valueRect.top), std::max(px(p.valueRect.width), 0),
                               value->height());
            break;
        case RowPlacement::Value::Position:
            value->move(px(p.valueRect.left), px(p.valueRect.top));
            break;
        case RowPlacement::Value::Line:
            value->setGeometry(px(p.x1), px(p.y1) - 1, std::max(px(p.x2) - px(p.x1), 0), 3);
            break;
        case RowPlacement::Value::None:
            break;
        }
        if (p.setsEnabled)
            value->setEnabled(p.enabled);
        if (p.setsLocked)
            ЗаблокироватьЗначение(value, p.locked);
    }
    if (GridView* grid = c.grid()) {
        m_gridWidths.insert(n, p.valueRect.width);
        // Cell events stay silent while the layout paints cells; the flag is given back as
        // it was, so a layout inside the reading of a plan does not end the reading's silence.
        const ИдетЗагрузкаНаВремя loading;
        if (p.setsFixedText)
            grid->setFixedTextActive(p.fixedTextActive);
        colourSubObjectCells(d, n);
        if (m_descriptions.ВерсияXML() <= 3 && m_descriptions.ЗаклИмя(d) == QStringLiteral("СДПриложения"))
            grid->setFixedTextActive(false);
    }
    if (c.button) {
        c.button->setGeometry(pxRect(p.button));
        c.button->setEnabled(p.buttonEnabled);
    }
    if (c.hint) {
        c.hint->setProperty("placed", p.hasHint);
        if (p.hasHint) {
            c.hint->setGeometry(pxRect(p.hint));
            c.hint->setEnabled(p.hintEnabled);
        }
    }
}

void SectionEditor::sizeFromFont(PageColumns& columns) const {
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
        QPushButton probe(text);
        probe.setFont(m_frame->font());
        button = std::max(button, static_cast<float>(tw(probe.sizeHint().width())));
    }
    QDateEdit date;
    date.setFont(m_frame->font());
    date.setCalendarPopup(true);
    date.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date.setDate(QDate(2088, 8, 28));
    columns.buttonWidth = button;
    columns.dateWidth = std::max(page::ШиринаДаты, static_cast<float>(tw(date.sizeHint().width())));
    m_sizedFont = m_frame->font();
    m_fontSizes = {columns.buttonWidth, columns.dateWidth};
}

float SectionEditor::captionRowExtra(int d, int instance) const {
    if (!ВидТаблица(m_descriptions.ЗаклВид(d)))
        return 0;
    // The captions are the description's, alike in every instance: any built grid of the
    // field measures them.
    const TextGrid* grid = m_plan.grid(НомерЭлемента(std::max(instance, 1), d));
    if (!grid)
        grid = m_plan.grid(НомерЭлемента(1, d));
    if (!grid)
        return 0;
    const int line = static_cast<int>(std::lround(page::ВысотаЛинии / ТвиповНаПиксель));
    const int needed = GridView::captionRowHeight(*grid, m_frame->font());
    return static_cast<float>((needed - line) * ТвиповНаПиксель);
}

void SectionEditor::colourSubObjectCells(int d, int n) {
    // Row 1 of a table of sub-objects shows its sub-dialog cells in their colour; painting
    // is no edit of the plan.
    if (m_descriptions.ЗаклСПодобъектами(d) != QStringLiteral("1"))
        return;
    TextGrid* grid = m_plan.grid(n);
    if (!grid)
        return;
    PlanDocument::ChangeMarkSuspender quiet(m_plan);
    const PlanDescriptions::Columns columns = m_descriptions.columnsOf(d);
    for (int i = 0; i < columns.count; ++i) {
        const int col = i + 1;
        if (col < grid->cols() && ЧислоОписания(m_descriptions.ГрафРедактор(columns.first + i)) == 20) {
            ВыделитьДиапазон(*grid, 1, col, 1, col);
            grid->setBackColor(1, col, ЦветЯчейкиПоддокумента);
        }
    }
}

// --- Field availability ------------------------------------------------------------------------

ЭлементыДоступности& SectionEditor::элементыДоступности() { return *m_availability; }

QList<ШагДоступности> SectionEditor::ДоступностьПолей(int n) { return ::ДоступностьПолей(m_engine, n, *m_availability); }

// --- The hint panel -------------------------------------------------------------------------------

void SectionEditor::setHintPanelShown(bool shown) {
    m_hints->setPanelShown(shown);
    relayout();
    if (shown)
        Подсказка(-2);
}

void SectionEditor::setPortalPanel(QWidget* panel) {
    m_portal = panel;
    if (m_portal) {
        m_portal->setParent(this);
        m_portal->setVisible(m_portalShown);
        m_portal->installEventFilter(new LayoutRequests(m_portal, [this] {
            if (m_portal && m_portal->isVisible())
                arrangeWindow();
        }));
    }
    relayout();
}

void SectionEditor::setPortalShown(bool shown) {
    m_portalShown = shown;
    relayout();
}

bool SectionEditor::hintPanelShown() const { return m_hints->panelShown(); }
void SectionEditor::setWindowLoaded(bool loaded) { m_hints->setWindowLoaded(loaded); }
void SectionEditor::Подсказка(int id) { m_hints->Подсказка(id); }
void SectionEditor::showSectionHint() { Подсказка(-3); }

// --- Column widths ------------------------------------------------------------------------------------

double SectionEditor::gridWidthOf(int n) const { return m_gridWidths.value(n, gridWidth()); }

double SectionEditor::ТекущаяШиринаТаблицы() const {
    for (int i = 0; i < m_descriptions.fieldCount(); ++i) {
        if (m_descriptions.ЗаклВид(i) != QStringLiteral("Таблица"))
            continue;
        const QString section = m_descriptions.ЗаклРаздел(i);
        for (const SectionTab& tab : m_engine.tabs())
            if (tab.tag == section && m_plan.ЭкземплярыРазделов(tab.section, tab.instance))
                return gridWidthOf(НомерЭлемента(tab.instance, i));
    }
    return -1;
}

void SectionEditor::ШиринаГраф(double width, bool& byDescription, bool keep) {
    if (window()->isMinimized())
        return;
    std::optional<bool> keepWidths = m_plugin ? m_plugin->keepColumnWidths() : std::nullopt;
    if (!keepWidths) {
        const int option = m_descriptions.НомерЗакладки(QStringLiteral("МПШиринаГраф"));
        keepWidths = option >= 0 && m_plan.checked(option);
    }
    if (!*keepWidths)
        byDescription = true;
    if (!byDescription) {
        if (width == -1) {
            const double current = ТекущаяШиринаТаблицы();
            if (!(m_widthBefore > 0 && current > 0 && current / m_widthBefore != 1))
                return;
        } else if (width == 0) {
            return;
        }
    } else if (!keep) {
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
            if (width != -1) {
                m_gridWidths.insert(n, width);
                continue;
            }
            const int d = ИндексОписания(n);
            if (!tables.contains(d))
                tables.insert(d, m_descriptions.columnsOf(d));
            const PlanDescriptions::Columns columns = tables.value(d);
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

void SectionEditor::applyColumnWidths() {
    for (const FieldControls& controls : std::as_const(m_controls))
        if (GridView* grid = controls.grid())
            grid->applyColumnWidths();
}
