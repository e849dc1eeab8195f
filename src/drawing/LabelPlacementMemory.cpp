#include <algorithm>
#include <cmath>

#include "drawing/LabelPlacementMemory.h"

namespace {

constexpr size_t kЗаписей = 4;

bool близки(double a, double b) {
    if (a == b)
        return true;
    return std::isfinite(a) && std::isfinite(b) && std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b));
}

}  // namespace

bool ПамятьРасстановки::Ключ::подходит(const Ключ& другой) const {
    return близки(масштабX, другой.масштабX) && близки(масштабY, другой.масштабY) && близки(допуск, другой.допуск) &&
           шрифты == другой.шрифты;
}

bool ПамятьРасстановки::теЖе(const std::vector<Точка>& было, const МассивТочек& точки) {
    if (было.size() != точки.size())
        return false;
    for (size_t i = 0; i < точки.size(); ++i) {
        const Точка& a = было[i];
        const ТочкаЧертежа& b = точки[i];
        // Coordinates compared as numbers, a NaN equal to a NaN.
        const auto равны = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
        if (!равны(a.X, b.X) || !равны(a.Y, b.Y) || a.курсив != b.Курсив || a.обозначение != b.Обозначение ||
            a.тип != b.ТипТочки || a.контур != b.КлючКонтура)
            return false;
    }
    return true;
}

std::shared_ptr<const РасстановкаПодписейТочек> ПамятьРасстановки::расстановка(
    const МассивТочек& точки, const Ключ& ключ, const std::function<РасстановкаПодписейТочек()>& расставить) {
    for (size_t i = 0; i < m_записи.size(); ++i)
        if (m_записи[i].ключ.подходит(ключ) && теЖе(m_записи[i].точки, точки)) {
            if (i > 0)
                std::rotate(m_записи.begin(), m_записи.begin() + static_cast<std::ptrdiff_t>(i),
                            m_записи.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return m_записи.front().расстановка;
        }
    Запись запись{ключ, {}, std::make_shared<const РасстановкаПодписейТочек>(расставить())};
    ++m_сделано;
    запись.точки.reserve(точки.size());
    for (const ТочкаЧертежа& т : точки)
        запись.точки.push_back({т.X, т.Y, т.Обозначение, т.ТипТочки, т.КлючКонтура, т.Курсив});
    m_записи.insert(m_записи.begin(), std::move(запись));
    if (m_записи.size() > kЗаписей)
        m_записи.pop_back();
    return m_записи.front().расстановка;
}

QHash<QString, QSizeF>& ПамятьРасстановки::размерыТекстов(const QString& шрифт) {
    qsizetype всего = 0;
    for (const auto& [имя, размеры] : m_размеры)
        всего += размеры.size();
    if (всего > kРазмеров)
        m_размеры.clear();
    return m_размеры[шрифт];
}
