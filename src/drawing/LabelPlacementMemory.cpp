#include <algorithm>
#include <cmath>

#include "drawing/LabelPlacementMemory.h"

namespace {

// What a drawing prints while its placement is put off: no point's label; the contours'
// captions stand at their centres as with the labels off.
std::shared_ptr<const РасстановкаПодписейТочек> безПодписей(size_t точек) {
    auto расстановка = std::make_shared<РасстановкаПодписейТочек>();
    расстановка->подписи.resize(точек);
    расстановка->углы.resize(точек);
    расстановка->размеры.resize(точек);
    return расстановка;
}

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
    const МассивТочек& точки, const Ключ& ключ, const std::function<РасстановкаПодписейТочек()>& расставить,
    const std::optional<РазмерыПодписейТочек::Рамка>& видно) {
    m_недостало = false;
    // A placement of a part serves a view inside that part; one of the whole drawing, any view.
    const auto покрывает = [&видно](const Ключ& сделан) {
        if (!сделан.область)
            return true;
        const РазмерыПодписейТочек::Рамка& о = *сделан.область;
        return видно && видно->запад >= о.запад && видно->восток <= о.восток && видно->юг >= о.юг && видно->север <= о.север;
    };
    for (size_t i = 0; i < m_записи.size(); ++i)
        if (m_записи[i].ключ.подходит(ключ) && покрывает(m_записи[i].ключ) && теЖе(*m_записи[i].точки, точки)) {
            if (i > 0)
                std::rotate(m_записи.begin(), m_записи.begin() + static_cast<std::ptrdiff_t>(i),
                            m_записи.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return m_последняя = m_записи.front().расстановка;
        }
    if (m_откладывать) {
        m_недостало = true;
        if (m_сразу)
            m_сразу();
        return m_последняя = безПодписей(точки.size());
    }
    Запись запись{ключ, {}, std::make_shared<const РасстановкаПодписейТочек>(расставить())};
    if (запись.расстановка->прервана)
        return m_последняя = запись.расстановка;
    ++m_сделано;
    // The points of the placements kept for other scales, where they are these: shared (a large
    // drawing's copy is megabytes).
    for (const Запись& другая : m_записи)
        if (теЖе(*другая.точки, точки)) {
            запись.точки = другая.точки;
            break;
        }
    if (!запись.точки) {
        auto какие = std::make_shared<std::vector<Точка>>();
        какие->reserve(точки.size());
        for (const ТочкаЧертежа& т : точки)
            какие->push_back({т.X, т.Y, т.Обозначение, т.ТипТочки, т.КлючКонтура, т.Курсив});
        запись.точки = std::move(какие);
    }
    m_записи.insert(m_записи.begin(), std::move(запись));
    if (m_записи.size() > m_наибольшее)
        m_записи.pop_back();
    return m_последняя = m_записи.front().расстановка;
}

ПамятьРасстановки ПамятьРасстановки::дляДругогоПотока(bool сРасстановками) const {
    ПамятьРасстановки память(m_наибольшее);
    память.m_размеры = m_размеры;
    if (сРасстановками)
        память.m_записи = m_записи;
    return память;
}

void ПамятьРасстановки::принять(ПамятьРасстановки&& другая) {
    m_сделано += другая.m_сделано;
    const auto здесь = [this](const Запись& запись) {
        return std::any_of(m_записи.begin(), m_записи.end(),
                           [&запись](const Запись& своя) { return своя.расстановка == запись.расстановка; });
    };
    std::vector<Запись> принятые = std::move(другая.m_записи);
    другая.m_записи.clear();
    for (auto it = принятые.rbegin(); it != принятые.rend(); ++it)
        if (!здесь(*it))
            m_записи.insert(m_записи.begin(), std::move(*it));
    // The placements no longer kept and the tables this memory had go to `другая`: its owner frees
    // them where it will (a large drawing's are megabytes, a hundred thousand texts).
    while (m_записи.size() > m_наибольшее) {
        другая.m_записи.push_back(std::move(m_записи.back()));
        m_записи.pop_back();
    }
    std::swap(m_размеры, другая.m_размеры);
}

QHash<QString, QSizeF>& ПамятьРасстановки::размерыТекстов(const QString& шрифт) {
    qsizetype всего = 0;
    for (const auto& [имя, размеры] : m_размеры)
        всего += размеры.size();
    if (всего > kРазмеров)
        m_размеры.clear();
    return m_размеры[шрифт];
}
