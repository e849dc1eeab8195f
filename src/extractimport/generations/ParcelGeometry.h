#pragma once

#include <pugixml.hpp>

#include "extractimport/contours/GeometryRun.h"

// ИмпортГеометрииУчастка: the geometry of one parcel of an extract (older, 2015 or lower-case
// schemas) into one section instance. The parcel's contours, its own contour and, by the
// parts option of the run, its parts are gathered (parts of "ОбразуемыеУчастки" and
// "УточняемыеУчастки" go straight into the part tables), then the gathered points pass once
// through the point pipeline into the section's points table and, for a text section, their
// sides into its boundary table. `строкаРаздела` is the row of the section in
// ТаблицыРазделовИмпорта (the eleven-row layout); `одинУчасток`: exactly one parcel is
// imported in this run. False when the user cancelled the choice of parts: nothing of this
// parcel was written.
bool ИмпортГеометрииУчастка(ГеометрияИмпорта& г, const pugi::xml_node& участок, int строкаРаздела, int экземпляр,
                            bool одинУчасток);

// The key of a part with number p (its place in its list, from 1).
QString КлючЧасти(const ГеометрияИмпорта& г, const pugi::xml_node& часть, int p);
// Its label in the choice of parts: "p (K)" (N in place of a unified land use entry's empty
// number).
QString ПодписьЧасти(const ГеометрияИмпорта& г, const pugi::xml_node& часть, int p);

// The entries of a unified land use of the 2015 generation ("CompositionEZ") go through this
// interface; the importer of that generation provides it.
class ИмпортерСоставаЕЗП {
public:
    virtual ~ИмпортерСоставаЕЗП() = default;
    virtual void ИмпортСоставаЕЗП(ГеометрияИмпорта& г, const pugi::xml_node& участок, const pugi::xml_node& состав,
                                  const QString& номер, int экземпляр, int строкаРаздела) = 0;
};
// A run hands its importer on ГеометрияИмпорта::составЕЗП; the status line while it has none:
inline constexpr const char16_t* ТекстЕЗПНедоступен = u"Импорт ЗУ, входящих в состав ЕЗП, пока не поддерживается.";
