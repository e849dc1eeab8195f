#pragma once

#include <QVariant>

#include <iterator>
#include <optional>

// Upper bounds of the program's lists: -1 when a list holds nothing (or is missing), so
// that a loop from 0 to the bound simply does not run. Lists are 0-based containers; a
// list the old way indexed from 1 keeps an unused element 0, and its bound is still its
// last index.

template <typename Container>
int ВГраницаМассива(const Container& list) {
    return static_cast<int>(std::size(list)) - 1;
}

// A list that may not exist yet.
template <typename Container>
int ВГраницаМассива(const std::optional<Container>& list) {
    return list ? ВГраницаМассива(*list) : -1;
}

template <typename Container>
int ВГраницаМассива(Container* list) {
    return list ? ВГраницаМассива(*list) : -1;
}

// A value that may hold a list (the bound of the list) or anything else (-1).
inline int ВГраницаМассива(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        return static_cast<int>(value.toList().size()) - 1;
    case QMetaType::QStringList:
        return static_cast<int>(value.toStringList().size()) - 1;
    default:
        return -1;
    }
}

// The same bound under the names the point, line, record and variant lists use.
template <typename Container>
int ВГраницаТочек(const Container& points) {
    return ВГраницаМассива(points);
}
template <typename Container>
int ВГраница(const Container& points) {
    return ВГраницаМассива(points);
}
template <typename Container>
int ВГраницаЛиний(const Container& lines) {
    return ВГраницаМассива(lines);
}
template <typename Container>
int ВГраницаЗаписей(const Container& records) {
    return ВГраницаМассива(records);
}
template <typename Container>
int ВГраницаВариант(const Container& records) {
    return ВГраницаМассива(records);
}
template <typename Container>
int ВГраницаПоляЗаписи(const Container& records) {
    return ВГраницаМассива(records);
}
