#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <unordered_map>
#include <vector>

#include "geometry/DrawingPoint.h"

class ТаблицыПлана;

// One point of the registry: only the place and the designation count.
struct ЗаписьРеестра {
    double X = 0;
    double Y = 0;
    QString Обозначение;
    bool operator==(const ЗаписьРеестра&) const = default;
};

// The point registry of the plan (ТочкиВсехТаблиц): one record with designation, X and Y for
// each named point of the plan's point tables, in scan order, to which the numbering appends
// every point it handles. Look-ups by place and by designation are indexed, so a numbering run
// over a large import stays linear.
class РеестрТочек {
public:
    const std::vector<ЗаписьРеестра>& Записи() const { return m_points; }
    // The upper bound of the records: -1 when there is none.
    int ВГраница() const { return static_cast<int>(m_points.size()) - 1; }

    void Очистить();
    void Добавить(double x, double y, const QString& designation);

    // Index of the first record standing on (x, y) as the point tables store places (at whole
    // centimetres, by the rounding of every number the plan writes: 465123.454 stands on
    // 465123.45), or -1. Records without a designation (the empty record of a plan without
    // points) are never found.
    int НайтиПоМесту(double x, double y) const;
    // A record carries this designation, compared without regard to letter case.
    bool ОбозначениеЗанято(const QString& designation) const;

private:
    struct PlaceKey {
        quint64 x;
        quint64 y;
        bool operator==(const PlaceKey&) const = default;
    };
    struct PlaceHash {
        size_t operator()(const PlaceKey& key) const noexcept;
    };
    static bool placeKey(double x, double y, PlaceKey& key);

    std::vector<ЗаписьРеестра> m_points;
    std::unordered_map<PlaceKey, int, PlaceHash> m_byPlace;
    QSet<QString> m_designations;
};

// One entry of the scan list: a point table of a section and its designation, X and Y columns.
struct ТаблицаРеестра {
    QString Раздел;
    QString Таблица;
    int ГрафаОбозначения;
    int ГрафаX;
    int ГрафаY;
};

// The scan list of a schema generation: 13 entries below generation 6, 19 from 6 on.
const std::vector<ТаблицаРеестра>& ТаблицыРеестра(int версияXML);

// Rebuilds the registry from every point table of every instance of the plan. A purely numeric
// designation is taken only from the tables of the section being edited (КодРазделаУчастка).
// A plan without points gives one record with an empty designation at (0, 0).
РеестрТочек ТочкиВТаблицахПрограммы(const ТаблицыПлана& plan, const QString& КодРазделаУчастка);

// The next free point number: one more than the largest number of any designation in the point
// tables (н12 counts as 12); 1 when there is none.
int НомерТочкиБольш(const ТаблицыПлана& plan);

// The number a designation carries for НомерТочкиБольш: the text after a leading "н"/"Н" (or the
// whole text) read as a number and rounded, halves to even; nothing when it does not fit 32 bits.
std::optional<int> НомерОбозначения(const QString& designation);
