/*
 * Holds the rules of the zone dialogs apart from their widgets. A model is built from the
 * chooser's labels, the dialog changes marks and pages in it, and принять writes the result back
 * into ВыборЗон. The label strings are overwritten with positions there, so a model has to be
 * built before that and a chooser must keep its own objects to resolve the positions.
 * ДиалогПодтвержден tells the chooser whether the result counts.
 */
#include <algorithm>

#include "extractimport/run/ZoneChoice.h"

#include "app/Globals.h"
#include "extractimport/run/ChoiceModel.h"
#include "extractimport/run/ImportRun.h"
#include "platform/Prompter.h"

СписокОтметок::СписокОтметок(const QString& список) : СписокОтметок(ЭлементыСписка(список)) {}

// Here unified land uses start marked too; only отметитьВсе leaves them out.
СписокОтметок::СписокОтметок(const QStringList& подписи)
    : m_labels(подписи), m_marks(static_cast<size_t>(подписи.size()), true) {}

void СписокОтметок::отметитьВсе() {
    for (int i = 0; i < size(); ++i)
        m_marks[static_cast<size_t>(i)] = !m_labels[i].contains(QStringLiteral("(ЕЗП)"));
}

void СписокОтметок::снятьВсе() { std::fill(m_marks.begin(), m_marks.end(), false); }

void СписокОтметок::назад() {
    if (листаниеДоступно())
        m_page = std::max(m_page - 1, 0);
}

// A page turn moves by one column of 7 while two are shown, so the last page is the one whose
// second column holds the final entry. With 15 entries that is 14 / 7 - 1 = 1, showing 7 to 14;
// with 14 entries it is 0.
void СписокОтметок::вперед() {
    if (листаниеДоступно())
        m_page = std::min(m_page + 1, std::max(0, (size() - 1) / ВСтолбце - 1));
}

std::vector<int> СписокОтметок::видимые() const {
    std::vector<int> shown;
    for (int i = m_page * ВСтолбце; i < std::min(size(), m_page * ВСтолбце + 2 * ВСтолбце); ++i)
        shown.push_back(i);
    return shown;
}

QString СписокОтметок::позиции() const {
    QString список;
    for (int i = 0; i < size(); ++i)
        if (m_marks[static_cast<size_t>(i)])
            список += QStringLiteral("/*/") + QString::number(i);
    return список;
}

МодельВыбораГраницЗон::МодельВыбораГраницЗон(const ВыборЗон& выбор)
    : m_bounds(выбор.ИмпортВыбранныеГраницы), m_zones(выбор.ИмпортВыбранныеЗоны),
      m_blockEnabled(выбор.ИмпортЕстьГраницаКвартала), m_block(выбор.ИмпортЕстьГраницаКвартала) {}

// The model keeps its labels and marks, so after a refusal the dialog can call this again and the
// positions are written afresh.
QString МодельВыбораГраницЗон::принять(ВыборЗон& выбор, int числоВкладок) const {
    выбор.ИмпортГраницыКвартала = m_block;
    выбор.ИмпортВыбранныеГраницы = m_bounds.позиции();
    выбор.ИмпортВыбранныеЗоны = m_zones.позиции();
    // With a limit of 255, 254 open tabs pass and 255 are refused.
    if (числоВкладок + 1 > МодельВыбора::МаксВкладок)
        return СообщениеПределВкладок;
    выбор.ДиалогПодтвержден = true;
    return {};
}

МодельВыбораЗонУкраина::МодельВыбораЗонУкраина(const ВыборЗон& выбор, const СписокУчастковУкраины& участки)
    : m_zones(выбор.ИмпортВыбранныеГраницы), m_parcels(участки), m_marks(участки.size(), true) {
    for (int i = 0; i < числоУчастков(); ++i) {
        const QString& зона = m_parcels[static_cast<size_t>(i)].зона;
        // A tab covers neighbouring records only: zones A, A, B, A make three tabs, starting at 0,
        // 2 and 3. The empty test comes first and keeps index i - 1 from being read at i = 0.
        if (m_tabs.empty() || зона != m_parcels[static_cast<size_t>(i) - 1].зона)
            m_tabs.push_back({зона, i, 0, 0});
        ++m_tabs.back().число;
    }
}

void МодельВыбораЗонУкраина::отметитьВсеУчастки(bool on) {
    for (int i = 0; i < числоУчастков(); ++i)
        m_marks[static_cast<size_t>(i)] = on && !подписьУчастка(i).contains(QStringLiteral("(ЕЗП)"));
}

void МодельВыбораЗонУкраина::выбратьВкладку(int t) {
    if (t >= 0 && t < static_cast<int>(m_tabs.size()))
        m_tab = t;
}

bool МодельВыбораЗонУкраина::листаниеУчастковДоступно() const {
    return !m_tabs.empty() && m_tabs.front().число >= СписокОтметок::ВСтолбце;
}

void МодельВыбораЗонУкраина::назадУчастки() {
    if (m_tabs.empty())
        return;
    Вкладка& t = m_tabs[static_cast<size_t>(m_tab)];
    t.страница = std::max(t.страница - 1, 0);
}

// The limit is that of СписокОтметок::вперед, taken from the current tab's own count, so a tab of
// up to 14 parcels stays on page 0.
void МодельВыбораЗонУкраина::впередУчастки() {
    if (m_tabs.empty())
        return;
    Вкладка& t = m_tabs[static_cast<size_t>(m_tab)];
    t.страница = std::min(t.страница + 1, std::max(0, (t.число - 1) / СписокОтметок::ВСтолбце - 1));
}

std::vector<int> МодельВыбораЗонУкраина::видимыеУчастки() const {
    std::vector<int> shown;
    if (m_tabs.empty())
        return shown;
    const Вкладка& t = m_tabs[static_cast<size_t>(m_tab)];
    const int from = t.страница * СписокОтметок::ВСтолбце;
    // `i` counts within the tab and первый shifts it to the whole list: a tab starting at 20 with
    // 16 parcels shows 27 to 35 on page 1.
    for (int i = from; i < std::min(t.число, from + 2 * СписокОтметок::ВСтолбце); ++i)
        shown.push_back(t.первый + i);
    return shown;
}

void МодельВыбораЗонУкраина::принять(ВыборЗон& выбор, СписокУчастковУкраины& участки) const {
    выбор.ИмпортВыбранныеГраницы.clear();
    выбор.ИмпортВыбранныеЗоны.clear();
    выбор.ИмпортГраницыКвартала = m_all;
    // With "all points" set, `участки` stays as the chooser filled it and the marks are ignored.
    // Otherwise it shrinks to the marked records, while the zones are passed as positions.
    if (!m_all) {
        выбор.ИмпортВыбранныеГраницы = m_zones.позиции();
        СписокУчастковУкраины отмеченные;
        for (int i = 0; i < числоУчастков(); ++i)
            if (m_marks[static_cast<size_t>(i)])
                отмеченные.push_back(m_parcels[static_cast<size_t>(i)]);
        участки = std::move(отмеченные);
    }
    выбор.ДиалогПодтвержден = true;
}

namespace {

class НетДиалоговЗон final : public ДиалогиВыбораЗон {
public:
    void ПоказатьГраницыЗоны(ВыборЗон& выбор, int) override { нет(выбор); }
    void ПоказатьЗоныУкраина(ВыборЗон& выбор, СписокУчастковУкраины&) override { нет(выбор); }

private:
    static void нет(ВыборЗон& выбор) {
        // Cleared explicitly, so a true left in `выбор` is not read as an OK.
        выбор.ДиалогПодтвержден = false;
        prompter().message(QStringLiteral("Окно выбора границ и зон пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
    }
};

}  // namespace

ДиалогиВыбораЗон& недоступныеДиалогиЗон() {
    // One stateless object serves every window and lives until the program ends, so the returned
    // reference stays valid.
    static НетДиалоговЗон none;
    return none;
}
