/*
 * Narrows the candidate documents through two filters, tab and then field, and yields the chosen
 * one as an index into the original list. Changes flow one way: a new tab refills the fields and
 * then the documents, a new field refills the documents only. Each refill tries to keep the shown
 * entry by its text and otherwise falls back to the first. СтрокиВыбора prepares the candidates
 * and their captions beforehand.
 */
#include <algorithm>

#include "editor/DocumentRowChoice.h"

#include "records/DocumentDetailsCopier.h"
#include "records/DocumentWindow.h"

namespace {

// Tab 3 with field 45 gives 3045. Keys of different tabs stay apart as long as field indexes are
// within 0 to 999.
int данныеПоля(int вкладка, int индексПоля) { return вкладка * 1000 + индексПоля; }

}  // namespace

// A source is the pair of field and tab, so many rows of one table make one entry, captioned by
// the first row met. The selection starts at -1, which lets the closing выбратьВкладку(0) pass its
// reselection test and fill the other lists.
ВыборДокументаИзСписка::ВыборДокументаИзСписка(QList<Строка> хранилище) : m_хранилище(std::move(хранилище)) {
    m_вкладки.append({ВсеПункты, 0});
    for (const Строка& r : m_хранилище) {
        const bool known = std::any_of(m_источники.cbegin(), m_источники.cend(), [&](const Источник& s) {
            return s.индексПоля == r.индексПоля && s.вкладка == r.вкладка;
        });
        if (!known)
            m_источники.append({r.подписьИсточника, r.индексПоля, r.вкладка});
        // The search skips "<Все>", whose data 0 would otherwise match a candidate with tab number
        // 0.
        const bool tabKnown = std::any_of(m_вкладки.cbegin() + 1, m_вкладки.cend(),
                                          [&](const Пункт& t) { return t.данные == r.вкладка; });
        if (!tabKnown)
            m_вкладки.append({r.подписьВкладки, r.вкладка});
    }
    выбратьВкладку(0);
}

void ВыборДокументаИзСписка::выбратьВкладку(int i) {
    if (i < 0 || i >= m_вкладки.size() || i == m_вкладка)
        return;
    m_вкладка = i;
    // Taken before the list is replaced. Text is compared because the key contains the tab: a
    // field "Дата" shown for one tab can carry over to the "Дата" of another.
    const QString shown = m_поле >= 0 && m_поле < m_поля.size() ? m_поля[m_поле].текст : QString();
    m_поля = {{ВсеПункты, 0}};
    for (const Источник& s : m_источники)
        if (i == 0 || s.вкладка == m_вкладки[i].данные)
            m_поля.append({s.подпись, данныеПоля(s.вкладка, s.индексПоля)});
    m_поле = 0;
    if (!shown.isEmpty())
        for (int k = 0; k < m_поля.size(); ++k)
            if (m_поля[k].текст == shown) {
                m_поле = k;
                break;
            }
    // Called directly, since выбратьПоле would return early on an unchanged index and leave the
    // documents of the old tab.
    перестроитьДокументы();
}

void ВыборДокументаИзСписка::выбратьПоле(int i) {
    if (i < 0 || i >= m_поля.size() || i == m_поле)
        return;
    m_поле = i;
    перестроитьДокументы();
}

// Unlike the other two lists, -1 is accepted and clears the selection.
void ВыборДокументаИзСписка::выбратьДокумент(int i) {
    if (i >= -1 && i < m_документы.size())
        m_документ = i;
}

void ВыборДокументаИзСписка::перестроитьДокументы() {
    ++m_перестроений;
    const QString shown = m_документ >= 0 && m_документ < m_документы.size() ? m_документы[m_документ].текст : QString();
    m_документы.clear();
    for (int k = 0; k < m_хранилище.size(); ++k) {
        const Строка& r = m_хранилище[k];
        if (m_вкладка > 0 && r.вкладка != m_вкладки[m_вкладка].данные)
            continue;
        if (m_поле > 0 && данныеПоля(r.вкладка, r.индексПоля) != m_поля[m_поле].данные)
            continue;
        // Keeps the position in the store, not in the filtered list: if only rows 1 and 4 pass,
        // choosing the second entry yields 4.
        m_документы.append({r.текст, k});
    }
    m_документ = m_документы.isEmpty() ? -1 : 0;
    if (!shown.isEmpty())
        for (int k = 0; k < m_документы.size(); ++k)
            if (m_документы[k].текст == shown) {
                // Among documents with equal text the first one is selected.
                m_документ = k;
                break;
            }
}

// The tab caption comes from the tab list, so it matches the filter entry even if the row carries
// a different one.
QString ВыборДокументаИзСписка::сведения() const {
    const std::optional<int> index = выбор();
    if (!index)
        return ДокументНеВыбран;
    const Строка& r = m_хранилище[*index];
    QString tab;
    for (int k = 1; k < m_вкладки.size(); ++k)
        if (m_вкладки[k].данные == r.вкладка) {
            tab = m_вкладки[k].текст;
            break;
        }
    QString text = QStringLiteral("Вкладка: ") + tab + QStringLiteral("\n\n");
    if (r.строка >= 0)
        text += QStringLiteral("Таблица: ") + r.подписьИсточника + QStringLiteral("\n\nСтрока: ") +
                QString::number(r.строка);
    else
        text += QStringLiteral("Поле: ") + r.подписьИсточника;
    return text;
}

std::optional<int> ВыборДокументаИзСписка::выбор() const {
    if (m_документ < 0 || m_документ >= m_документы.size())
        return std::nullopt;
    return m_документы[m_документ].данные;
}

// Gives one row per record in the same order, so the index from выбор() also fits хранилище.
// Dropping a record here would break that.
QList<ВыборДокументаИзСписка::Строка> СтрокиВыбора(const QList<ЗаписьХранилища>& хранилище, const DocumentWindow& окно) {
    // The main window's candidates take their captions from the main window, also when the
    // copy runs in a sub-document window.
    const DocumentWindow* главное = окно.главное() ? &окно : mainDocumentWindow();
    const QList<DocumentWindow::Вкладка> tabs = главное ? главное->вкладки() : QList<DocumentWindow::Вкладка>{};
    QList<ВыборДокументаИзСписка::Строка> rows;
    for (const ЗаписьХранилища& z : хранилище) {
        ВыборДокументаИзСписка::Строка r;
        r.текст = z.ТекстДокумента;
        r.индексПоля = z.НомерЗаписи;
        r.вкладка = z.НомерВкладки;
        r.строка = z.НомерСтроки;
        r.подписьВкладки = z.ОкноИсточника;
        r.подписьИсточника = z.НадписьИсточника;
        // A candidate of the main window.
        if (z.ОкноИсточника.isEmpty() && главное) {
            // A number outside the window's fields, such as -1, leaves the caption the record came
            // with.
            if (z.НомерЗаписи >= 0 && z.НомерЗаписи < главное->числоПолей())
                r.подписьИсточника = главное->подписьПоля(z.НомерЗаписи);
            // Tab numbers count from 1: number 1 reads tabs[0], and 0 matches no tab.
            if (z.НомерВкладки >= 1 && z.НомерВкладки <= tabs.size())
                r.подписьВкладки = tabs[z.НомерВкладки - 1].подпись;
        }
        rows.append(r);
    }
    return rows;
}
