#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

#include "geometry/DrawingPoint.h"

// A point record at (x, y), with a designation and a contour key when given.
inline ТочкаЧертежа Т(double x, double y, const QString& designation = {}, const QString& key = {}) {
    ТочкаЧертежа p;
    p.X = x;
    p.Y = y;
    p.Обозначение = designation;
    p.КлючКонтура = key;
    return p;
}

inline МассивТочек Точки(std::initializer_list<std::pair<double, double>> places) {
    МассивТочек points;
    for (const auto& [x, y] : places)
        points.push_back(Т(x, y));
    return points;
}

// The places of the points, to compare orders.
inline std::vector<std::pair<double, double>> Места(const МассивТочек& points) {
    std::vector<std::pair<double, double>> places;
    for (const auto& p : points)
        places.emplace_back(p.X, p.Y);
    return places;
}

inline QStringList Обозначения(const МассивТочек& points) {
    QStringList list;
    for (const auto& p : points)
        list << p.Обозначение;
    return list;
}
