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

int PlanDocumentWindow::числоПолей() const { return m_описания.fieldCount(); }
QString PlanDocumentWindow::разделПоля(int i) const { return m_описания.ЗаклРаздел(i); }
QString PlanDocumentWindow::ключПоля(int i) const { return m_описания.ЗаклИмя(i); }
QString PlanDocumentWindow::подписьПоля(int i) const { return m_описания.ЗаклНадпись(i); }
QString PlanDocumentWindow::видПоля(int i) const { return m_описания.ЗаклВид(i); }
QString PlanDocumentWindow::сПодобъектами(int i) const { return m_описания.ЗаклСПодобъектами(i); }
QString PlanDocumentWindow::ссылкаПоля(int i) const { return m_описания.ЗаклСправочник(i); }
int PlanDocumentWindow::числоГраф() const { return m_описания.columnCount(); }
QString PlanDocumentWindow::таблицаГрафы(int c) const { return m_описания.ГрафТаблица(c); }
QString PlanDocumentWindow::ключГрафы(int c) const { return m_описания.ГрафИмя(c); }
QString PlanDocumentWindow::редакторГрафы(int c) const { return m_описания.ГрафРедактор(c); }
QString PlanDocumentWindow::ссылкаГрафы(int c) const { return m_описания.ГрафСправочник(c); }

std::optional<int> PlanDocumentWindow::НомерНачальныйТаблицы(const QString& таблица) {
    return m_описания.НомерНачальныйТаблицы(таблица, true);
}

int PlanDocumentWindow::НомерГрафы(const QString& таблица, const QString& графа) {
    return m_описания.НомерГрафы(таблица, графа);
}

QList<DocumentWindow::Вкладка> PlanDocumentWindow::вкладки() const {
    QList<Вкладка> result;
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
    if (источник.НомерСтроки < 1 || i < 0 || i >= числоПолей() || t < 1 || t > tabs.size())
        return ячейки;
    const int m = std::max(1, static_cast<int>(ЧислоИзЦифр(tabs[t - 1].подпись)));
    const TextGrid* grid = m_план.grid(НомерЭлемента(m, i));
    if (!grid || источник.НомерСтроки >= grid->rows())
        return ячейки;
    const PlanDescriptions::Columns columns = m_описания.columnsOf(i);
    for (int c = 0; c < columns.count && c + 1 < grid->cols(); ++c)
        ячейки.insert(m_описания.ГрафИмя(columns.first + c), grid->text(источник.НомерСтроки, c + 1));
    return ячейки;
}
