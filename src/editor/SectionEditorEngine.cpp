/*
 * Keeps the state of a tabbed section editor and turns tab choices, resets and builds into calls
 * on the plan model and the view. A selection runs from выбратьВкладку through TS1_Click to
 * ПоказатьРаздел, which hands the layout to the view. In a build the model creates the fields
 * first, then the view is told of the instances, and rebuildTabs derives the tab list again. These
 * paths share the shown instance, the scroll positions and a program-wide rebuild flag, so their
 * order matters. Without a view the state is still kept up.
 */
#include "editor/SectionEditorEngine.h"

#include "editor/SectionInstanceCommands.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

#include "app/Globals.h"
#include "app/NumberText.h"

SectionEditorEngine::SectionEditorEngine(PlanDocument& plan, PlanDescriptions& descriptions)
    : m_plan(plan), m_descriptions(descriptions), m_tabs(ВкладкиПослеСброса(descriptions)) {}

// --- Tabs ----------------------------------------------------------------------------------

int SectionEditorEngine::текущийРаздел() const {
    return m_selected >= 0 && m_selected < m_tabs.size() ? m_tabs[m_selected].section : -1;
}

int SectionEditorEngine::текущийЭкземпляр() const {
    return m_selected >= 0 && m_selected < m_tabs.size() ? m_tabs[m_selected].instance : 1;
}

QString SectionEditorEngine::текущийКлюч() const {
    return m_selected >= 0 && m_selected < m_tabs.size() ? m_tabs[m_selected].tag : QString();
}

int SectionEditorEngine::последняяВкладкаРаздела(const QString& key) const {
    for (qsizetype i = m_tabs.size() - 1; i >= 0; --i)
        if (m_tabs[i].tag == key)
            return static_cast<int>(i);
    return -1;
}

void SectionEditorEngine::выбратьВкладку(int index) {
    if (index < 0 || index >= m_tabs.size() || index == m_selected)
        return;
    // BeforeClick: the tab being left keeps its scroll position.
    if (m_selected >= 0 && m_view)
        УстановитьПозициюПрокрутки(текущийРаздел(), текущийЭкземпляр(), m_view->scrollValue());
    // Changed after the scroll position is saved, because текущийРаздел and текущийЭкземпляр look
    // this index up.
    m_selected = index;
    if (m_view)
        m_view->tabSelected(index);
    TS1_Click();
}

void SectionEditorEngine::выбратьВкладкуКомандой(int index) { выбратьВкладку(index); }

void SectionEditorEngine::TS1_Click() {
    if (m_selected < 0 || m_selected >= m_tabs.size())
        return;
    // A copy, because an accepted addition at the end of this method rebuilds the tab list.
    const SectionTab tab = m_tabs[m_selected];
    if (m_view)
        m_view->hideFloatingEditors();
    ::ИдетПерестройкаВкладок = false;
    ВключатьОтсутствующиеЭкземпляры = true;
    const int s = tab.section;
    const int n = tab.instance < 1 ? 1 : tab.instance;

    // Take the instance shown so far off the page.
    if (m_view && m_view->scrollValue() != 0) {
        ::ИдетПерестройкаВкладок = true;
        // The old instance is laid out on both sides of the scroll reset, with the rebuild flag up
        // so that these layouts only take it off the page.
        ПоказатьПоказанный();
        m_view->setScrollValue(0);
        ПоказатьПоказанный();
        ::ИдетПерестройкаВкладок = false;
    }
    if (!ПоказанныйРаздел.isEmpty() && tab.tag != ПоказанныйРаздел) {
        // The selected tab belongs to another section: this only hides the old instance.
        ПоказатьПоказанный();
    } else if (tab.tag == ПоказанныйРаздел && ПоказанныйЭкземпляр != n) {
        ::ИдетПерестройкаВкладок = true;
        ПоказатьПоказанный();
        ::ИдетПерестройкаВкладок = false;
    }

    const int position = ПозицияПрокрутки(s, n);
    // A new section or an unscrolled instance goes through the first branch. The other one serves
    // a scrolled instance of the section already shown, whose caption does not change. Both set
    // the scroll value before the layout.
    if (tab.tag != ПоказанныйРаздел || position == 0) {
        if (m_view) {
            m_view->setScrollValue(position);
            m_view->setFrameCaption(m_descriptions.заголовокРаздела(s));
        }
        int instance = n;
        ПоказатьРаздел(tab.tag, instance);
        ПоказанныйРаздел = tab.tag;
        ПоказанныйЭкземпляр = instance;
    } else {
        ПоказанныйРаздел = tab.tag;
        ПоказанныйЭкземпляр = n;
        if (m_view)
            m_view->setScrollValue(position);
        ПоказатьПоказанный();
    }
    if (m_view)
        m_view->showSectionHint();
    ВключатьОтсутствующиеЭкземпляры = true;
    // Comes last, since a Yes adds an instance and can select another tab, which runs this method
    // again from inside.
    ПодтвердитьНеобязательныйРаздел(s, n);
}

void SectionEditorEngine::ПодтвердитьНеобязательныйРаздел(int s, int j) {
    if (j <= 0)
        j = 1;
    if (m_plan.ЭкземплярыРазделов(s, j))
        return;
    // An unset value counts as "1", so the question is asked until Cancel stores "0".
    if (SettingsStore::value(QStringLiteral("User"), QStringLiteral("QNewPart"), QStringLiteral("1")) !=
        QStringLiteral("1"))
        return;
    const Answer answer = prompter().message(
        QStringLiteral("Этот раздел не является обязательным в документе и заполняется по мере необходимости. "
                       "Раздел необходимо сначала добавить кнопкой \"Добавить раздел\" в панели кнопок, а затем "
                       "вводить его содержимое. Добавить раздел сейчас? Да/Нет, Отмена - не выводить больше это "
                       "сообщение."),
        MessageButtons::YesNoCancel, MessageIcon::Information);
    if (answer == Answer::Yes) {
        QString name;
        // Works on the selected tab, not on s and j, so the caller must have selected that tab
        // first.
        SectionInstanceCommands(*this).ДобавитьРаздел(name, false);
    } else if (answer == Answer::Cancel) {
        SettingsStore::setValue(QStringLiteral("User"), QStringLiteral("QNewPart"), QStringLiteral("0"));
    }
}

// --- Building --------------------------------------------------------------------------------

void SectionEditorEngine::ОчиститьРедактор() {
    if (m_view) {
        m_view->clearControls();
        m_view->hideFloatingEditors();
    }
    m_plan.reset();
    {
        // Instance 1 of the sections present in a new document, as the description names them.
        PlanDocument::ChangeMarkSuspender quiet(m_plan);
        for (int s = 0; s < PlanDocument::Разделов; ++s) {
            const bool present = s < m_descriptions.числоРазделов() && m_descriptions.разделВНовомПлане(s);
            if (m_plan.ЭкземплярыРазделов(s, 1) != present) {
                m_plan.УстановитьЭкземпляр(s, 1, present);
                m_plan.УстановитьЧислоЭкземпляров(s, present ? 1 : 0);
            }
        }
    }
    for (auto& line : m_positions)
        line.fill(0);
    РастрыРазделов().очистить();
    m_descriptions.ЗагрузитьНастройкиТаблиц();
    m_tabs = ВкладкиПослеСброса(m_descriptions);
    m_selected = -1;
    if (m_view)
        m_view->tabsRebuilt();
}

void SectionEditorEngine::rebuildTabs() {
    // The selected tab stays selected while its instance still has a tab.
    const int section = текущийРаздел();
    // Both values are read before the list is replaced, since they are looked up in it. With
    // nothing selected they are -1 and 1, which match no tab, so the selection stays empty.
    const int instance = текущийЭкземпляр();
    m_tabs = СписокВкладок(m_plan, m_descriptions);
    m_selected = -1;
    for (qsizetype i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].section == section && m_tabs[i].instance == instance)
            m_selected = static_cast<int>(i);
    if (m_view)
        m_view->tabsRebuilt();
}

void SectionEditorEngine::ПостроитьРаздел(bool onlyOne, int s) {
    const double width = m_view ? m_view->gridWidth() : 0;
    if (!onlyOne) {
        СоздатьПоляПлана(m_plan, m_descriptions, width);
        if (m_view)
            for (int section = 0; section < m_descriptions.числоРазделов(); ++section)
                for (int j : m_plan.instancesToBuild(section))
                    m_view->instanceBuilt(section, j);
    } else if (s >= 0 && s < m_descriptions.числоРазделов()) {
        СоздатьПоляНовогоЭкземпляра(m_plan, m_descriptions, s, width);
        // The newest instance is the one numbered by the count, so the count must be raised before
        // this call. With a count of 3, controls are made for instance 3.
        if (m_view)
            m_view->instanceBuilt(s, m_plan.ЧислоЭкземпляров(s));
    }
    rebuildTabs();
}

void SectionEditorEngine::ПостроитьНовыйПлан() {
    ОчиститьРедактор();
    ПостроитьРаздел(false, 0);
    ::ИдетПерестройкаВкладок = true;
    // The passes over the tabs run with the flag up; TS1_Click at the end lowers it itself, so the
    // first tab is really shown.
    ПоказатьВсеВкладки();
    ::ИдетПерестройкаВкладок = false;
    m_plan.УстановитьПланИзменен(false);
}

void SectionEditorEngine::ПоказатьВсеВкладки() {
    for (const SectionTab& tab : QList<SectionTab>(m_tabs)) {
        int instance = tab.instance;
        ПоказатьРаздел(tab.tag, instance);
    }
    if (m_tabs.isEmpty())
        return;
    // Set directly, as выбратьВкладку would return at once if tab 0 were already selected.
    m_selected = 0;
    if (m_view)
        m_view->tabSelected(0);
    TS1_Click();
}

void SectionEditorEngine::ПеренумероватьТаблицы() {
    for (int n : m_plan.gridElements()) {
        TextGrid* grid = m_plan.grid(n);
        // The last row should carry its own index: in a grid of 5 rows the first cell of row 4
        // must read 4, otherwise the grid is numbered anew.
        if (ЧислоТекста(grid->text(grid->rows() - 1, 0)) != grid->rows() - 1)
            ПронумероватьСтроки(*grid, n, 2, m_descriptions);
    }
}

// --- State of the page -------------------------------------------------------------------------

int SectionEditorEngine::ПозицияПрокрутки(int s, int j) const {
    // The bounds are those of m_positions, 21 sections by 301 instances. Outside them a position
    // reads as 0 and a write is dropped.
    if (s < 0 || s > 20 || j < 0 || j > 300)
        return 0;
    return m_positions[static_cast<size_t>(s)][static_cast<size_t>(j)];
}

void SectionEditorEngine::УстановитьПозициюПрокрутки(int s, int j, int value) {
    if (s < 0 || s > 20 || j < 0 || j > 300)
        return;
    m_positions[static_cast<size_t>(s)][static_cast<size_t>(j)] = value;
}

void SectionEditorEngine::ПоказатьРаздел(const QString& key, int& instance) {
    // 0 is the starting value of ПоказанныйЭкземпляр and also what deleting instance 1 leaves
    // there. The correction is made even without a view.
    if (instance == 0)
        instance = 1;
    if (m_view)
        m_view->showSection(key, instance);
}
