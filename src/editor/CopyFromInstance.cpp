/*
 * Fills the instance on the selected tab from a sibling instance of the same section. CopyFrom
 * checks the tab, gathers the sibling tabs, lets the user choose one, then walks the field
 * descriptions and hands tables to таблица and the rest to значение. Both get a description index
 * with the element numbers of target and source, and return whether the loop goes on. One
 * Копирование object serves a whole command and remembers the answer about filled fields. Nothing
 * is rolled back: what was written before a cancel stays.
 */
#include "editor/CopyFromInstance.h"

#include "app/TextHelpers.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/StyleCells.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace КопированиеИзВкладки {

namespace {

// Shown when the user drops the source choice or a single-item copy. A cancel inside a
// whole-section copy only skips items and reports nothing.
const QString кОтменено = QStringLiteral("Копирование отменено.");

// Decides what happens to a filled target: refused kinds are not written, replaceable ones are
// overwritten, appendable ones may keep their old text in front.
enum class Группа { НеКопируется, Заменяемые, Дописываемые };

bool отображение(PlanDescriptions& d, int i) { return d.ЗаклВид(i) == u"Текст" && d.ЗаклРежим(i) == u"1"; }

// The display test has to come before the plain "Текст" test, or a display text would become
// appendable and drift from its value. Tables would fall into the last group, but CopyFrom sends
// them elsewhere.
Группа группа(PlanDescriptions& d, int i) {
    const QString kind = d.ЗаклВид(i);
    if (kind == u"Исправить" || kind == u"Дата" || отображение(d, i))
        return Группа::Заменяемые;
    if (kind == u"Обзор" || kind == u"ТекстДата" || kind == u"Комбо" || kind == u"Текст")
        return Группа::Дописываемые;
    return Группа::НеКопируется;
}

// These kinds are read exactly as stored; the others pass through ОчиститьТекстЯчейки before the
// emptiness test and the copy.
bool сырое(PlanDescriptions& d, int i) { return d.ЗаклВид(i) == u"Исправить" || d.ЗаклВид(i) == u"Обзор"; }

void предупредить(const QString& text) { prompter().message(text, MessageButtons::Ok, MessageIcon::Warning); }

// Holds references into the caller's Среда, so it must not outlive it. A new object for each
// command means the question about filled fields is asked afresh next time.
class Копирование {
public:
    Копирование(Среда& с, bool всеПоля) : m_с(с), m_d(с.описания), m_всеПоля(всеПоля) {}

    // False: the command stops.
    bool таблица(int i, int t, int u) {
        TextGrid* T = m_с.план.grid(t);
        const TextGrid* S = m_с.план.grid(u);
        if (!T || !S)
            return true;
        // An empty source leaves the target as it is: the test precedes any clearing. A
        // whole-section copy goes on to the next item, a single-table copy warns and stops.
        if (ТаблицаПустаяДоСтолбца(S, 90)) {
            if (m_всеПоля)
                return true;
            предупредить(QStringLiteral("Нет строк для копирования!"));
            return false;
        }
        bool append = false;
        if (!ТаблицаПустаяДоСтолбца(T, 90)) {
            const Answer a = prompter().message(
                QStringLiteral("Таблица \"") + m_d.ЗаклНадпись(i) +
                    QStringLiteral("\" уже заполнена. \"Да\" - очистить таблицу, \"Нет\" - добавить строки в конец "
                                   "таблицы, \"Отмена\" - не выполнять копирование."),
                MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::No);
            // In a whole-section copy Cancel gives up this table only; later tables ask their own
            // question.
            if (a == Answer::Cancel) {
                if (m_всеПоля)
                    return true;
                statusSink().showStatus(кОтменено);
                return false;
            }
            append = a == Answer::No;
        }
        // A cleared or empty target starts at row 1, below no leftover blank rows.
        if (!append)
            ОчиститьТаблицу(*T, t, m_d);
        T->setRedraw(false);
        // p is 0 only when the first source row may use the blank row already there. With a
        // cleared grid of 2 rows (header and one blank), the first row lands in row 1 and the
        // second grows the grid to 3 and lands in row 2. Appending to 4 rows grows it to 5 first
        // and writes row 4.
        int p = append ? 1 : 0;
        for (int r = 1; r < S->rows(); ++r) {
            if (p > 0)
                T->setRows(T->rows() + 1);
            p = T->rows() - 1;
            // Columns are paired by position, not by header, and the narrower grid sets the limit.
            for (int c = 1; c < S->cols() && c < T->cols(); ++c) {
                T->setText(p, c, S->text(r, c));
                const QString header = T->text(0, c);
                if (header == u"Цвет точки" || header == u"Цвет линии" || header == u"Тип точки" ||
                    header == u"Тип линии")
                    ПреобразоватьСтилиТаблицы(*T, p, c);
            }
        }
        // The loop has no early exit, so redrawing is switched back on for each copy that switched
        // it off. A return added in between would have to do the same.
        T->setRedraw(true);
        ПронумероватьСтроки(*T, t, 2, m_d);
        m_с.план.УстановитьПланИзменен(true);
        if (m_с.заголовокОкна)
            m_с.заголовокОкна();
        return true;
    }

    // Settles what remains of the old target text, writes it followed by the source text, then
    // copies the partner field. An empty source is not skipped: replacing with it empties the
    // target.
    bool значение(int i, int t, int u) {
        const Группа g = группа(m_d, i);
        if (g == Группа::НеКопируется) {
            if (m_всеПоля)
                return true;
            предупредить(QStringLiteral("К сожалению, копирование данного реквизита не предусмотрено."));
            return false;
        }
        // Set by Cancel on the shared question. From then on no value field is written,
        // replaceable ones included, while tables are still offered.
        if (m_отменаПолей)
            return true;
        const bool raw = сырое(m_d, i);
        QString cur = raw ? m_с.план.value(t) : ОчиститьТекстЯчейки(QString(m_с.план.value(t)), true);
        const QString source = raw ? m_с.план.value(u) : ОчиститьТекстЯчейки(QString(m_с.план.value(u)), true);
        if (!cur.isEmpty()) {
            bool appendTo = false;
            if (g == Группа::Заменяемые) {
                // A whole-section copy overwrites replaceable fields without asking; the shared
                // question covers appendable ones only.
                if (!m_всеПоля && prompter().message(QStringLiteral("Поле уже заполнено. \"Да\" - очистить поле, "
                                                                    "\"Нет\" - не выполнять копирование."),
                                                     MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes) {
                    statusSink().showStatus(кОтменено);
                    return false;
                }
            } else if (!m_всеПоля) {
                const Answer a = prompter().message(
                    QStringLiteral("Поле уже заполнено. \"Да\" - очистить поле, \"Нет\" - дозаписать поле, "
                                   "\"Отмена\" - не выполнять копирование."),
                    MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::No);
                if (a == Answer::Cancel) {
                    statusSink().showStatus(кОтменено);
                    return false;
                }
                appendTo = a == Answer::No;
            } else {
                // Asked at the first filled appendable field, so a section without one never shows
                // the question.
                if (!m_полейСпросили) {
                    m_полейСпросили = true;
                    m_ответПолей = prompter().message(
                        QStringLiteral("Выберите действие для уже заполненных полей: \"Да\" - очищать поля, \"Нет\" "
                                       "- дозаписывать поля, \"Отмена\" - не выполнять копирование полей."),
                        MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::No);
                }
                const Answer ответ = m_ответПолей;
                if (ответ == Answer::Cancel) {
                    m_отменаПолей = true;
                    return true;
                }
                appendTo = ответ == Answer::No;
            }
            if (appendTo) {
                // Trimming lets a comma followed by blanks count as final: "А, " with "Б" gives
                // "А,Б", while "А" with "Б" gives "А, Б". An empty source adds no separator.
                cur = cur.trimmed();
                if (!source.isEmpty() && !cur.endsWith(QLatin1Char(',')))
                    cur += QStringLiteral(", ");
            } else {
                cur.clear();
            }
        }
        m_с.план.setValue(t, cur + source);
        // The partner of a value and display pair.
        int partner = -1;
        // A display looks back for the nearest "Исправить", and a value looks ahead for the
        // nearest display, so the value is expected to be described before its display.
        if (отображение(m_d, i)) {
            for (int k = i - 1; k >= 0 && partner < 0; --k)
                if (m_d.ЗаклВид(k) == u"Исправить")
                    partner = k;
        } else if (m_d.ЗаклВид(i) == u"Исправить") {
            for (int k = i + 1; k < m_d.fieldCount() && partner < 0; ++k)
                if (отображение(m_d, k))
                    partner = k;
        }
        if (partner >= 0) {
            // Element numbers of one instance run in step with the description index, so t - i is
            // the number of index 0. With i = 12 and partner 11, the partner is element t - 1 in
            // the target and u - 1 in the source. It is overwritten as stored, without a question,
            // to keep the pair matching.
            const int base = t - i;
            const int sourceBase = u - i;
            m_с.план.setValue(base + partner, m_с.план.value(sourceBase + partner));
        }
        // Marked before the title callback runs, so the callback sees the plan as changed.
        m_с.план.УстановитьПланИзменен(true);
        if (m_с.заголовокОкна)
            m_с.заголовокОкна();
        return true;
    }

private:
    Среда& m_с;
    PlanDescriptions& m_d;
    bool m_всеПоля;
    // The answer about fields already filled, asked once for the whole copy.
    bool m_полейСпросили = false;
    Answer m_ответПолей = Answer::No;
    bool m_отменаПолей = false;
};

}  // namespace

void CopyFrom(Среда& с, const Область& область) {
    if (с.выбраннаяВкладка < 0 || с.выбраннаяВкладка >= с.вкладки.size())
        return;
    const SectionTab& tab = с.вкладки[с.выбраннаяВкладка];
    const int s = НомерРаздела(tab.tag);
    if (!РазделПовторяемый(s)) {
        предупредить(QStringLiteral("Копирование не предусмотрено, так как раздел не является множественным."));
        return;
    }
    // A negative element also means the whole section, so a default Область copies everything.
    const bool всеПоля = область.всеПоля || область.элемент < 0;
    QList<QPair<QString, int>> entries;
    // Siblings share the tag exactly; the selected tab is left out by its caption.
    for (const SectionTab& other : с.вкладки)
        if (other.caption != tab.caption && other.tag == tab.tag)
            entries.append({other.caption, other.instance});
    if (entries.isEmpty()) {
        предупредить(QStringLiteral("Копирование не выполнено, так как не найдены другие вкладки раздела \"") +
                     tab.caption + QStringLiteral("\"."));
        return;
    }
    const QString caption = QStringLiteral("Копировать") + (всеПоля ? QStringLiteral(" все поля") : QString()) +
                            QStringLiteral(" из раздела...");
    // Without a choice callback the command ends as if cancelled.
    const std::optional<int> source = с.выбрать ? с.выбрать(caption, entries) : std::nullopt;
    if (!source) {
        statusSink().showStatus(кОтменено);
        return;
    }
    Копирование copy(с, всеПоля);
    PlanDescriptions& d = с.описания;
    // The number of index 0 in the target instance. For a single item it is derived from the
    // element itself, not from the selected tab's instance.
    const int base = всеПоля ? НомерЭлемента(tab.instance, 0) : область.элемент - ИндексОписания(область.элемент);
    const int first = всеПоля ? 0 : ИндексОписания(область.элемент);
    const int last = всеПоля ? d.fieldCount() - 1 : first;
    for (int i = first; i <= last; ++i) {
        // The loop may run over the descriptions of all sections, so the foreign ones are passed
        // over here.
        if (d.ЗаклРаздел(i).compare(tab.tag, Qt::CaseInsensitive) != 0)
            continue;
        if (с.убратьКомбо)
            с.убратьКомбо();
        const int t = base + i;
        const int u = НомерЭлемента(*source, i);
        const bool ok = d.ЗаклВид(i) == u"Таблица" ? copy.таблица(i, t, u) : copy.значение(i, t, u);
        // Only a single-item copy gets here: with всеПоля both methods return true on every path.
        if (!ok)
            break;
    }
    // Also reached after a stop, unlike the early returns above.
    if (с.убратьКомбо)
        с.убратьКомбо();
}

}  // namespace КопированиеИзВкладки
