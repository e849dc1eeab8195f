/*
 * Gives the calculations access to the plan by field key. Lookups first turn a key into an element
 * number, either in the current section instance or in a given one, and then fetch text or a grid;
 * a missing field travels as -1 and ends as empty text or a null grid. Writing goes through
 * записать, which also marks the plan changed.
 */
#include "calc/CalculationRun.h"

#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/TextGrid.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

const QString ТекстПогрешностиПоУмолчанию = QStringLiteral(
    "В таблице координат точек не указана средняя квадратическая погрешность положения точек границ по одному "
    "или нескольким контурам, при расчете использовано значение по умолчанию 0.1. Введите нужное значение в "
    "таблицу и повторите расчет при необходимости.");

ПрогонРасчета::ПрогонРасчета(СредаПлана& среда, КонтекстРасчета контекст)
    : m_среда(среда), m_контекст(std::move(контекст)) {}

PlanDocument& ПрогонРасчета::план() { return m_среда.план(); }

PlanDescriptions& ПрогонРасчета::описания() { return m_среда.описания(); }

// With base 2000 and description index 15 the result is 2015. The index is tested before the base
// is added, otherwise a missing field would turn into an element of the previous instance.
int ПрогонРасчета::поле(const QString& key) {
    const int d = описания().НомерЗакладки(key);
    return d < 0 ? -1 : m_контекст.базаЭкземпляра + d;
}

QString ПрогонРасчета::значение(const QString& key) {
    const int n = поле(key);
    return n < 0 ? QString() : план().value(n);
}

TextGrid* ПрогонРасчета::таблица(const QString& key) {
    const int n = поле(key);
    return n < 0 ? nullptr : план().grid(n);
}

int ПрогонРасчета::полеЭкземпляра(const QString& key, int instance) {
    const int d = описания().НомерЗакладки(key);
    // Instances count from 1, so 0 and below give -1 just as an unknown key does.
    return d < 0 || instance < 1 ? -1 : НомерЭлемента(instance, d);
}

QString ПрогонРасчета::значениеЭкземпляра(const QString& key, int instance) {
    const int n = полеЭкземпляра(key, instance);
    return n < 0 ? QString() : план().value(n);
}

TextGrid* ПрогонРасчета::таблицаЭкземпляра(const QString& key, int instance) {
    const int n = полеЭкземпляра(key, instance);
    return n < 0 ? nullptr : план().grid(n);
}

bool ПрогонРасчета::записать(int n, const QString& text) {
    // The plan is marked changed only after the write has succeeded.
    if (n < 0 || !план().setValue(n, text))
        return false;
    план().УстановитьПланИзменен(true);
    return true;
}

void ПрогонРасчета::пронумеровать(int n) {
    if (TextGrid* grid = n < 0 ? nullptr : план().grid(n))
        m_среда.ПронумероватьСтроки(*grid, n);
}

bool ПрогонРасчета::флаг(const QString& key) {
    const int d = описания().НомерЗакладки(key);
    // The bare description index addresses the first instance, whichever instance the current
    // field belongs to.
    return d >= 0 && ЗначениеФлага(план().value(d));
}

QString ПрогонРасчета::надпись(int n) {
    // Captions belong to the description, so the instance part is cut off: 2015 and 15 share one
    // caption.
    const int d = n % 1000;
    return n >= 0 && d < описания().fieldCount() ? описания().ЗаклНадпись(d) : QString();
}

int СтрокаДляЗаписи(TextGrid& grid) {
    // A grid with fewer than two rows has no data row yet, so one is added without testing row 0.
    // With four rows, row 3 is returned if it is empty; if it is filled, the grid grows to five
    // rows and 4 is returned.
    if (grid.rows() < 2 || !СтрокаПустая(&grid, grid.rows() - 1))
        grid.setRows(grid.rows() + 1);
    return grid.rows() - 1;
}

void ПрогонРасчета::статус(const QString& text) { statusSink().showStatus(text); }

ИтогРасчета ПрогонРасчета::недоступно() {
    статус(QStringLiteral("Расчет не выполнен."));
    prompter().message(QStringLiteral("Этот расчет пока недоступен в программе."), MessageButtons::Ok,
                       MessageIcon::Information);
    // The common end is used, so a plan that is already changed still gets its caption refreshed.
    return ИтогРасчета::ОбщийКонец;
}
