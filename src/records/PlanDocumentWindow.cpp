/*
 * Presents the plan as a window the copier can read: tabs and values come from the plan document,
 * column names from the descriptions. Tab numbers tie it together, since собрать counts them over
 * вкладки() and ячейкиИсточника looks them up there again. The list is rebuilt on each call, so a
 * stored number holds only while the plan's instances stay the same.
 */
#include "records/PlanDocumentWindow.h"

#include "app/TextHelpers.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/TextGrid.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"

PlanDocumentWindow::PlanDocumentWindow(PlanDocument& план, PlanDescriptions& описания)
    : m_план(план), m_описания(описания) {}

QList<DocumentWindow::Вкладка> PlanDocumentWindow::вкладки() const {
    QList<Вкладка> result;
    // Instance 1 has the bare label and instance 2 gets "(2)", the form from which the instance
    // number is read back.
    for (int s = 0; s < ЧислоРазделов; ++s)
        for (int j : m_план.instancesToBuild(s))
            result.append({РазделКлюч(s), РазделЯрлык(s) + (j > 1 ? QStringLiteral("(%1)").arg(j) : QString())});
    return result;
}

bool PlanDocumentWindow::экземплярЕсть(const QString& ключРаздела, int экземпляр) const {
    return m_план.ЭкземплярыРазделов(НомерРаздела(ключРаздела), экземпляр);
}

bool PlanDocumentWindow::выбранныйРазделПовторяемый() const { return РазделПовторяемый(m_выбранный); }

QString PlanDocumentWindow::значение(int n) const { return m_план.value(n); }

const TextGrid* PlanDocumentWindow::таблица(int n) const { return m_план.grid(n); }

void PlanDocumentWindow::редактироватьКопию(const ЗаписьХранилища& источник, int поле, int полеТекста) {
    // Until an editing handler is set, the choice ends in a notice and the plan is unchanged.
    if (m_редактирование)
        m_редактирование(источник, поле, полеТекста);
    else
        prompter().message(КопированиеНедоступно, MessageButtons::Ok, MessageIcon::Information);
}

QHash<QString, QString> PlanDocumentWindow::ячейкиИсточника(const ЗаписьХранилища& источник) const {
    QHash<QString, QString> ячейки;
    const QList<Вкладка> tabs = вкладки();
    const int i = источник.НомерЗаписи;
    const int t = источник.НомерВкладки;
    // Whole-field sources (row -1) and the negative numbers of a sub-document window give an empty
    // result, as do numbers out of range.
    if (источник.НомерСтроки < 1 || i < 0 || i >= числоПолей() || t < 1 || t > tabs.size())
        return ячейки;
    const int m = std::max(1, static_cast<int>(ЧислоИзЦифр(tabs[t - 1].подпись)));
    const TextGrid* grid = m_план.grid(НомерЭлемента(m, i));
    if (!grid || источник.НомерСтроки >= grid->rows())
        return ячейки;
    const PlanDescriptions::Columns columns = m_описания.columnsOf(i);
    // Description columns count from 0 and grid columns from 1 here, so column columns.first + c
    // is read from cell c + 1.
    for (int c = 0; c < columns.count && c + 1 < grid->cols(); ++c)
        ячейки.insert(m_описания.ГрафИмя(columns.first + c), grid->text(источник.НомерСтроки, c + 1));
    return ячейки;
}
