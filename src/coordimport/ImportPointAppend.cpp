/*
 * Appends the current point of an import to the run, dropping an immediate repeat and, if so set,
 * reusing the designation of a point already known at that place. An index from exact coordinates
 * to point numbers is built at the first НаМесте and kept up to date from then on by Добавить and
 * УчестьДобавленную.
 */
#include <cstring>
#include <functional>

#include "coordimport/ImportPointAppend.h"

#include "app/NumberText.h"
#include "geometry/InsertOptions.h"

ДобавлениеТочекИмпорта::ДобавлениеТочекИмпорта(ПрогонИмпортаТочек& run, bool mif) : m_run(run), m_mif(mif) {}

ДобавлениеТочекИмпорта::Место ДобавлениеТочекИмпорта::место(double x, double y) {
    // -0 and 0 are one place.
    if (x == 0)
        x = 0;
    if (y == 0)
        y = 0;
    // Places are compared by the bits of the coordinates, so only exactly equal values meet.
    Место m;
    std::memcpy(&m.x, &x, sizeof x);
    std::memcpy(&m.y, &y, sizeof y);
    return m;
}

size_t ДобавлениеТочекИмпорта::ХешМеста::operator()(const Место& m) const noexcept {
    // The multiplier keeps points with equal X and Y from all hashing to 0.
    return std::hash<std::uint64_t>()(m.x) ^ (std::hash<std::uint64_t>()(m.y) * 0x9E3779B97F4A7C15ull);
}

bool ДобавлениеТочекИмпорта::Добавить() {
    МассивТочек& points = m_run.Набор.ТочкиЧертежа;
    const МассивНачал& starts = m_run.Набор.НачалаКонтуров;
    const int last = m_run.ИндексПоследнейТочки();
    const ТекущаяТочкаИмпорта& p = Текущая;
    // The repeat test stays within the current contour: a new one may start where the last ended.
    if (last >= 0 && (starts.empty() || last >= starts.back())) {
        const ТочкаЧертежа& previous = points[static_cast<size_t>(last)];
        if (previous.X == p.X && previous.Y == p.Y)
            return false;
    }
    QString designation = p.Имя;
    if (m_run.Параметры.ИмпортОдинНомер && !m_run.ТочкиВсехТаблиц.Записи().empty()) {
        const int found = m_run.ТочкиВсехТаблиц.НайтиПоМесту(ОкруглитьКЧетному(p.X, 2), ОкруглитьКЧетному(p.Y, 2));
        if (found >= 0)
            designation = m_run.ТочкиВсехТаблиц.Записи()[static_cast<size_t>(found)].Обозначение;
    }
    ТочкаЧертежа& point = m_run.ДобавитьТочку(p.X, p.Y, designation);
    if (m_run.Цель.Графы.ГрафаРадиуса != 0 && p.Радиус > 0)
        point.Радиус = ТекстЧисла(p.Радиус);
    if (m_mif) {
        point.КлючКонтура = p.Контур;
        point.Примечание = p.Примечание;
    }
    point.НеНормализовать = p.ОткрытаяЛиния;
    m_run.ТочкиВсехТаблиц.Добавить(point.X, point.Y, point.Обозначение);
    if (m_индексПостроен)
        Запомнить(m_run.ИндексПоследнейТочки());
    return true;
}

void ДобавлениеТочекИмпорта::УчестьДобавленную() {
    // Call once for each point added past Добавить; a second call would list its number twice.
    if (m_индексПостроен && m_run.ИндексПоследнейТочки() >= 0)
        Запомнить(m_run.ИндексПоследнейТочки());
}

void ДобавлениеТочекИмпорта::Запомнить(int index) {
    const ТочкаЧертежа& point = m_run.Набор.ТочкиЧертежа[static_cast<size_t>(index)];
    m_поМесту[место(point.X, point.Y)].push_back(index);
}

const std::vector<int>& ДобавлениеТочекИмпорта::НаМесте(double x, double y) {
    // Until the first query nothing is indexed, so the points present are all taken in now.
    if (!m_индексПостроен) {
        m_индексПостроен = true;
        for (int i = 0; i <= m_run.ИндексПоследнейТочки(); ++i)
            Запомнить(i);
    }
    static const std::vector<int> none;
    const auto found = m_поМесту.find(место(x, y));
    return found == m_поМесту.end() ? none : found->second;
}
