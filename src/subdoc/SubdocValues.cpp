/*
 * Manages the values of an open sub-document: copying them whole, giving a new one its starting
 * state, and keeping the table grids. The grids sit behind shared pointers, so both copy
 * operations clone them one by one, and an edit in a copy leaves the source untouched.
 */
#include "subdoc/SubdocValues.h"

#include "subdoc/SubdocDescription.h"

ЗначенияПоддокумента::ЗначенияПоддокумента(const ЗначенияПоддокумента& other)
    : заблокированные(other.заблокированные),
      недоступные(other.недоступные),
      выборЗаявителя(other.выборЗаявителя),
      изменённые(other.изменённые),
      изменен(other.изменен),
      кодыВнеСписка(other.кодыВнеСписка),
      m_значения(other.m_значения) {
    for (auto it = other.m_таблицы.cbegin(); it != other.m_таблицы.cend(); ++it)
        m_таблицы.insert(it.key(), std::make_shared<TextGrid>(*it.value()));
}

ЗначенияПоддокумента& ЗначенияПоддокумента::operator=(const ЗначенияПоддокумента& other) {
    // Without this test a self-assignment would clear the grids before they are copied.
    if (this == &other)
        return *this;
    заблокированные = other.заблокированные;
    недоступные = other.недоступные;
    изменённые = other.изменённые;
    выборЗаявителя = other.выборЗаявителя;
    изменен = other.изменен;
    кодыВнеСписка = other.кодыВнеСписка;
    m_значения = other.m_значения;
    m_таблицы.clear();
    for (auto it = other.m_таблицы.cbegin(); it != other.m_таблицы.cend(); ++it)
        m_таблицы.insert(it.key(), std::make_shared<TextGrid>(*it.value()));
    return *this;
}

ЗначенияПоддокумента ЗначенияПоддокумента::дляОписания(const ОписаниеПоддокумента& описание) {
    ЗначенияПоддокумента values;
    auto& о = const_cast<ОписаниеПоддокумента&>(описание);
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString вид = о.ЗаклВид(d);
        if (вид != u"Таблица" && вид != u"ТаблицаН") {
            values.установить(d, QString());
            continue;
        }
        const PlanDescriptions::Columns columns = о.columnsOf(d);
        // The extra column is column 0, which holds the row numbers. Three column records give
        // four grid columns, and the caption of record first + 0 goes to column 1.
        TextGrid& grid = values.создатьТаблицу(d, 2, columns.count + 1);
        for (int c = 0; c < columns.count; ++c)
            grid.setText(0, c + 1, о.ГрафНадпись(columns.first + c));
        grid.setText(1, 0, QStringLiteral("1"));
    }
    return values;
}

TextGrid* ЗначенияПоддокумента::таблица(int n) {
    const auto it = m_таблицы.constFind(n);
    return it == m_таблицы.constEnd() ? nullptr : it.value().get();
}

const TextGrid* ЗначенияПоддокумента::таблица(int n) const {
    const auto it = m_таблицы.constFind(n);
    return it == m_таблицы.constEnd() ? nullptr : it.value().get();
}

// A grid already held under n is replaced, so pointers and references got for it earlier must not
// be used afterwards.
TextGrid& ЗначенияПоддокумента::создатьТаблицу(int n, int rows, int cols) {
    auto grid = std::make_shared<TextGrid>(rows, cols);
    m_таблицы.insert(n, grid);
    return *grid;
}
