#pragma once

#include <QString>

#include <pugixml.hpp>

class ГеометрияИмпорта;

// What the attribute import of the 2015 extracts shares within one run: the document's root
// name and its first coordinate-system list, and the values it leaves for the import of the
// entries of a unified land use.
struct СведенияВыписки2015 {
    explicit СведенияВыписки2015(ГеометрияИмпорта& геометрия) : г(геометрия) {}
    ГеометрияИмпорта& г;
    QString корень;               // the root element's name as written
    pugi::xml_node системы;       // the document's first "CoordSystems" (or "Coord_Systems"); may be null
    // ИмпортСистемаКоординат: the name of the coordinate system of the parcel last imported.
    QString ИмпортСистемаКоординат;
    // ИмпортКадастровыйНомерЕЗП: the number of the unified land use whose entries are imported.
    QString ИмпортКадастровыйНомерЕЗП;
};

// ИмпортСведенийУчастка2015: the fields of the selected tab's instance (and of the source data)
// from one parcel of a 2015 extract, field by field as the description set names the
// extract's elements (item 18). `обозначение` and `запись`: a part or entry imported into an
// instance of its own, whose designation and area are taken. Raises ИмпортНачат. Nothing is
// reported; a field whose elements are missing keeps its value.
void ИмпортСведенийУчастка2015(СведенияВыписки2015& с, const pugi::xml_node& участок, const QString& обозначение = {},
                               const pugi::xml_node& запись = {});

// The rules of the second group of fields (keys tested after the first group). True when the
// key is one of them and the field was handled.
struct ПолеСведений2015 {
    СведенияВыписки2015& с;
    const pugi::xml_node& участок;
    const QString& обозначение;
    QString ключ;        // the field's key
    QString путь;        // the search path that found the field's element
    pugi::xml_node узел; // the element found
    int элемент;         // the field's element number
    int экземпляр;       // the target instance
};
bool ПравилаВторойГруппы2015(ПолеСведений2015& п);

// The readable text of an extract's "Encumbrances": each encumbrance described, an empty line
// between two.
QString ОписаниеОбременений(const pugi::xml_node& обременения);

// The block number of a cadastral number: its first three ":"-separated groups of the trimmed
// text ("" for a blank text).
QString НомерКварталаИзНомера(const QString& номер);

// The building sub-document fragment of one number, the number escaped.
QString ФрагментЗдания(const QString& номер);
