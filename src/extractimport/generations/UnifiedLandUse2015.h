#pragma once

#include <pugixml.hpp>

#include "extractimport/generations/ParcelGeometry.h"

struct СведенияВыписки2015;

// The entries of a unified land use of a 2015 extract (the children of its "CompositionEZ"),
// chosen in the choice dialog. With separate tabs each chosen entry that has an
// "EntitySpatial" gets an instance of the target section of its own, filled with its number,
// block, area, coordinate system and neighbours (ПоляВходящегоУчастка) and its points; on one
// tab only the entries' contours are gathered for the caller, which writes them.
class ИмпортЕЗП2015Выписки final : public ИмпортерСоставаЕЗП {
public:
    explicit ИмпортЕЗП2015Выписки(СведенияВыписки2015& сведения) : m_с(сведения) {}

    // ИмпортЕЗП2015: the first "CompositionEZ" of the parcel; `экземпляр` ends as the last
    // instance added. False when an instance for an entry was refused: the run stops there.
    bool ИмпортЕЗП2015(ГеометрияИмпорта& г, const pugi::xml_node& участок, int строкаРаздела, int& экземпляр);

    // ИмпортСоставаЕЗП, as the parcel geometry calls it for a "CompositionEZ" on one tab.
    void ИмпортСоставаЕЗП(ГеометрияИмпорта& г, const pugi::xml_node& участок, const pugi::xml_node& состав,
                          const QString& номер, int экземпляр, int строкаРаздела) override;
    // The same with the instance followed; false when an instance was refused.
    bool составЕЗП(ГеометрияИмпорта& г, const pugi::xml_node& участок, const pugi::xml_node& состав,
                   const QString& номер, int& экземпляр, int строкаРаздела);

    // ИмпортВходящегоУчастка: the fields of one entry's instance by ПоляВходящегоУчастка.
    void ИмпортВходящегоУчастка(ГеометрияИмпорта& г, int экземпляр, const QString& ключ, const pugi::xml_node& запись);

private:
    СведенияВыписки2015& m_с;
};

// The neighbours of an entry: per distinct list of neighbour numbers the sides ("Point1-Point2")
// along which it lies, in the order first met; every "Border" of every "EntitySpatial/Borders"
// is searched whole for its first non-empty "Edge/Neighbours".
struct СоседиЗаписи {
    QString соседи;
    QString стороны;
};
std::vector<СоседиЗаписи> СоседиВходящегоУчастка(const pugi::xml_node& запись);
