/*
 * Puts the section editor together from its parts and passes calls between them, the engine and
 * the plan. The engine drives it as its view (tabs, shown section, captions), the plan reports
 * changed values and instances to it as an observer, and the user's tab choices go back to the
 * engine. A resize or a panel switched on or off goes through relayout, which has the engine show
 * the current page again, while arrangeWindow places the parts around that page. After a page
 * layout the follower runs first, then the availability rules.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <functional>

#include "app/Globals.h"
#include "editor/widgets/SectionEditor.h"

#include "editor/ElementFamilies.h"
#include "editor/PageLayout.h"
#include "editor/widgets/EditorWheelFilter.h"
#include "editor/widgets/FieldAvailabilityControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/HintFollower.h"
#include "editor/widgets/SectionColumnWidths.h"
#include "editor/widgets/SectionFieldControls.h"
#include "editor/widgets/SectionGridEvents.h"
#include "editor/widgets/SectionPageLayout.h"
#include "editor/widgets/SectionTabBar.h"
#include "model/FieldAvailability.h"
#include "model/SectionTable.h"
#include "model/widgets/HintPanel.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"

namespace {

// Calls back when the watched widget's layout asks to be done again (its texts changed).
class LayoutRequests final : public QObject {
public:
    LayoutRequests(QObject* parent, std::function<void()> then) : QObject(parent), m_then(std::move(then)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // A request that comes while the callback is running is dropped, so a callback that lays
        // out the watched widget cannot call itself again.
        if (event->type() == QEvent::LayoutRequest && !m_busy) {
            m_busy = true;
            m_then();
            m_busy = false;
        }
        // The event is only observed; the widget still handles it.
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
    // The parts are built in the order they need each other: the grids' events take the fields,
    // the widths take the fields, the page takes both fields and widths. The fields' hook uses
    // m_grids, which does not exist yet, so no grid may be made before the next statement has run.
    m_fields = std::make_unique<SectionFieldControls>(
        *m_frame, m_plan, m_descriptions,
        SectionFieldControls::Hooks{[this](GridView& grid, int d) { m_grids->gridMade(grid, d); },
                                    [this](int n) { emit fieldButtonClicked(n); }, [this] { return fieldLists(); }});
    m_grids = std::make_unique<SectionGridEvents>(*this, m_engine, *m_fields, [this](int n) { Подсказка(n); });
    m_widths = std::make_unique<SectionColumnWidths>(*this, m_engine, *m_fields);
    m_page = std::make_unique<SectionPageLayout>(*this, m_engine, *m_frame, *m_scroll, *m_fields, *m_widths,
                                                 SectionPageLayout::Hooks{[this] { arrangeWindow(); },
                                                                          [this] {
                                                                              // The fields that depend on options, then
                                                                              // those that depend on the instance's
                                                                              // controlling fields, from generation 5 on.
                                                                              if (m_afterLayout)
                                                                                  m_afterLayout();
                                                                              ДоступностьПолей(0);
                                                                          }});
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
    // Set before the signal is connected below, so this starting value does not reach
    // spinnerChanged as a step by the user.
    m_spinner->setValue(SectionGridEvents::кНачалоСчетчика);
    m_hintPanel->hide();
    // Both signals lead to the same slot, which ignores an index the engine already has selected,
    // so one click does not choose the tab twice.
    connect(m_tabs, &QTabBar::tabBarClicked, this, &SectionEditor::tabClicked);
    connect(m_tabs, &QTabBar::currentChanged, this, &SectionEditor::tabClicked);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { m_page->scrollChanged(); });
    connect(m_spinner, &QScrollBar::valueChanged, this, [this](int value) { m_grids->spinnerChanged(value); });
    // Registered only now, when all the parts exist, since the calls of the plan and the engine
    // are passed straight on to them.
    m_plan.addObserver(this);
    m_engine.setView(this);
    m_wheel = new EditorWheelFilter(*this);
    tabsRebuilt();
}

SectionEditor::~SectionEditor() {
    // The body runs while the members are still alive, so the filter goes and the plan stops
    // notifying before the parts are destroyed.
    delete m_wheel;
    m_plan.removeObserver(this);
    // Another view may have taken this one's place in the engine; that one must stay.
    if (m_engine.view() == this)
        m_engine.setView(nullptr);
}

// --- The field controls ---------------------------------------------------------------------------

QWidget* SectionEditor::Элемент(int n, int mode) { return m_fields->Элемент(n, mode); }

GridView* SectionEditor::gridOf(int n) { return m_fields->gridOf(n); }

int SectionEditor::controlCount() const { return m_fields->count(); }

void SectionEditor::instanceBuilt(int s, int j) {
    // The engine's one call reaches both holders of state keyed by element number, the controls
    // and the grid widths; clearControls empties both again, and the page's state with them.
    m_fields->instanceBuilt(s, j);
    m_widths->instanceBuilt(s, j);
}

void SectionEditor::clearControls() {
    m_fields->clear();
    m_widths->clear();
    m_page->clear();
}

void SectionEditor::valueChanged(int n) {
    // A false answer ends the matter here: no availability rule is run for that element.
    if (!m_fields->showValue(n))
        return;
    // A controlling field that changed on screen (a click on its box, a choice in its list,
    // an edit by a command) applies its rule at once; while a plan is read or built the
    // layout that follows applies them all.
    if (!ИдетЗагрузка && !ИдетСозданиеПлана &&
        ЭтоУправляющееПоле(m_descriptions.ЗаклИмя(ИндексОписания(n)), m_descriptions.ВерсияXML()))
        ДоступностьПолей(n);
}

void SectionEditor::instancesChanged(int s) { m_page->instancesChanged(s); }

FieldControls::ListItems SectionEditor::fieldLists() const {
    if (!m_plugin)
        return {};
    // The returned function holds its own copy of the pointer, so it goes on asking this plug-in
    // even after another is set; the plug-in must outlive it.
    SectionLayoutPlugin* plugin = m_plugin;
    return [plugin](int d) { return plugin->fieldListItems(d); };
}

void SectionEditor::listsChanged() { m_fields->showLists(); }

void SectionEditor::hideFloatingEditors() { m_fields->hideFloatingEditors(); }

// --- The grids' events and the row commands ---------------------------------------------------------

bool SectionEditor::ВставитьСтроки() { return m_grids->ВставитьСтроки(); }

bool SectionEditor::УдалитьСтроки(bool checkContents) { return m_grids->УдалитьСтроки(checkContents); }

void SectionEditor::setRowRules(const СтрокиТаблицы::Правила& rules) { m_grids->setRowRules(rules); }

void SectionEditor::setCellEditorCommands(std::function<void()> editDocument,
                                          CellEditorDelegate::Hooks::Поиск searchClassifier) {
    m_grids->setCellEditorCommands(std::move(editDocument), std::move(searchClassifier));
}

void SectionEditor::setLayoutPlugin(SectionLayoutPlugin* plugin) {
    // The fields have no setter of their own: they ask fieldLists through their hook, which reads
    // m_plugin. Nothing is laid out again here.
    m_plugin = plugin;
    m_widths->setLayoutPlugin(plugin);
    m_page->setLayoutPlugin(plugin);
    m_grids->setLayoutPlugin(plugin);
}

// --- Tabs and scrolling -------------------------------------------------------------------------

void SectionEditor::tabsRebuilt() {
    // Filling the tab bar changes its current tab; the flag keeps tabClicked from taking that for
    // a choice by the user and calling the engine back.
    m_settingTabs = true;
    m_tabs->setTabs(m_engine.tabs(), m_engine.selectedTab());
    m_settingTabs = false;
}

void SectionEditor::tabSelected(int index) {
    m_settingTabs = true;
    {
        // The blocker also keeps the change from anything else connected to the tab bar, which the
        // flag alone would not do.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    m_settingTabs = false;
}

void SectionEditor::tabClicked(int index) {
    // The tab bar reports -1 for a click beside the tabs and when no tab is left, hence the lower
    // bound.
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
    // A list without a line edit falls through to true: a choice can be made in it from the
    // keyboard.
    if (const auto* combo = qobject_cast<const QComboBox*>(value); combo && combo->lineEdit())
        return !combo->lineEdit()->isReadOnly();
    return true;
}

}  // namespace

bool SectionEditor::focusFirstField() {
    const int s = НомерРаздела(m_engine.ПоказанныйРаздел);
    if (s < 0)
        return false;
    // Instances count from 1, so a shown instance of 0 is taken as the first.
    const int instance = std::max(m_engine.ПоказанныйЭкземпляр, 1);
    // The first field that takes typing; where every field is read-only, the first that takes
    // the focus.
    QWidget* first = nullptr;
    for (int d = m_descriptions.НачалоРаздела(s); d < m_descriptions.НачалоРаздела(s + 1); ++d) {
        const FieldControls* it = m_fields->controlsOf(НомерЭлемента(instance, d));
        if (!it)
            continue;
        QWidget* value = it->value;
        // Visibility is asked relative to the frame, not the screen, so a field is found even
        // while the window itself is not shown yet. The focus policy leaves out controls that Tab
        // does not reach.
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

int SectionEditor::scrollValue() const { return m_page->scrollValue(); }

void SectionEditor::setScrollValue(int value) { m_page->setScrollValue(value); }

void SectionEditor::setFrameCaption(const QString& caption) { m_frame->setTitle(caption); }

void SectionEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void SectionEditor::keyPressEvent(QKeyEvent* event) {
    // The keypad's page keys carry a modifier of their own, which is ignored; Shift, Ctrl or Alt
    // with the key leaves it to the base class. So does a page with nothing to scroll, whose
    // maximum is 0.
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
    // With no section shown there is no page to lay out, so only the surrounding parts are placed.
    // Otherwise the layout runs inside resized, which lets the kept column widths scale from the
    // width before it.
    if (m_engine.ПоказанныйРаздел.isEmpty()) {
        arrangeWindow();
        return;
    }
    m_widths->resized([this] { m_engine.ПоказатьПоказанный(); });
}

void SectionEditor::arrangeWindow() {
    const bool portal = m_portal && m_portalShown;
    const float w = page::tw(width()), h = page::tw(height());
    // The arrangement is computed in twips and turned into pixels for each part, so that all the
    // rectangles below come from one result.
    WindowArrangement a = РасположитьОкно(w, h, m_hints->panelShown(), portal, 0, 0);
    // A panel whose text wraps (a long status of the sending) is as high as that text needs.
    if (portal && m_portal->hasHeightForWidth()) {
        // The needed height depends on the width, so a first arrangement must exist before it can
        // be asked. If the panel got 60 pixels and its text needs 90, the window is arranged again
        // with 90 pixels, 1350 twips, for it.
        const int needed = m_portal->heightForWidth(page::pxRect(a.portal).width());
        if (needed > page::pxRect(a.portal).height())
            a = РасположитьОкно(w, h, m_hints->panelShown(), portal, 0, 0, page::tw(needed));
    }
    if (m_portal) {
        // The arrangement has the last word on visibility, not m_portalShown alone.
        m_portal->setVisible(a.portalVisible);
        if (a.portalVisible)
            m_portal->setGeometry(page::pxRect(a.portal));
    }
    const QRect strip = page::pxRect(a.tabStrip);
    // The tabs take their preferred height but no more than the strip has, and never a negative
    // one. In a strip 400 pixels high with tabs of 24, the body starts 23 below the top and is 376
    // high; the one pixel of overlap joins it to the tabs.
    const int tabHeight = std::min(m_tabs->sizeHint().height(), std::max(strip.height(), 0));
    m_tabs->setGeometry(strip.x(), strip.y(), strip.width(), tabHeight);
    m_tabBody->setGeometry(strip.x(), strip.y() + tabHeight - 1, strip.width(), std::max(strip.height() - tabHeight, 0));
    m_frame->setGeometry(page::pxRect(a.frame));
    m_scroll->setGeometry(page::pxRect(a.scrollBar));
    m_spinner->setGeometry(page::pxRect(a.spinner));
    m_hintPanel->setVisible(a.hintVisible);
    if (a.hintVisible)
        m_hintPanel->setGeometry(page::pxRect(a.hint));
}

// --- The page layout ------------------------------------------------------------------------------

void SectionEditor::showSection(const QString& key, int instance) { m_page->showSection(key, instance); }

// --- Field availability ------------------------------------------------------------------------

ЭлементыДоступности& SectionEditor::элементыДоступности() { return *m_availability; }

// The leading :: picks the free function; without it the name would mean this method.
QList<ШагДоступности> SectionEditor::ДоступностьПолей(int n) { return ::ДоступностьПолей(m_engine, n, *m_availability); }

// --- The hint panel -------------------------------------------------------------------------------

void SectionEditor::setHintPanelShown(bool shown) {
    // The state is set first because arrangeWindow reads it, and the panel is filled last, when it
    // already has its place. Hiding it needs no new text.
    m_hints->setPanelShown(shown);
    relayout();
    if (shown)
        Подсказка(-2);
}

void SectionEditor::setPortalPanel(QWidget* panel) {
    m_portal = panel;
    if (m_portal) {
        m_portal->setParent(this);
        // setParent hides a widget, so its visibility has to be set after it.
        m_portal->setVisible(m_portalShown);
        // The filter is the panel's child and goes with it. A request from a hidden panel is
        // ignored, as it takes no room in the window.
        m_portal->installEventFilter(new LayoutRequests(m_portal, [this] {
            if (m_portal && m_portal->isVisible())
                arrangeWindow();
        }));
    }
    relayout();
}

void SectionEditor::setPortalShown(bool shown) {
    // Kept even while there is no panel: arrangeWindow needs both, so a panel given later appears
    // in the state chosen here.
    m_portalShown = shown;
    relayout();
}

bool SectionEditor::hintPanelShown() const { return m_hints->panelShown(); }
void SectionEditor::setWindowLoaded(bool loaded) { m_hints->setWindowLoaded(loaded); }
void SectionEditor::Подсказка(int id) { m_hints->Подсказка(id); }
void SectionEditor::showSectionHint() { Подсказка(-3); }

// --- Column widths ------------------------------------------------------------------------------------

double SectionEditor::gridWidth() const { return m_widths->gridWidth(); }

double SectionEditor::gridWidthOf(int n) const { return m_widths->gridWidthOf(n); }

double SectionEditor::ТекущаяШиринаТаблицы() const { return m_widths->ТекущаяШиринаТаблицы(); }

void SectionEditor::ШиринаГраф(double width, bool& byDescription, bool keep) {
    m_widths->ШиринаГраф(width, byDescription, keep);
}

void SectionEditor::columnWidthsFromDescription() {
    // A variable because ШиринаГраф takes the flag by reference. True here with `keep` false
    // restores the description's original widths first, whatever the option on kept widths says.
    bool byDescription = true;
    ШиринаГраф(-1, byDescription, false);
}
