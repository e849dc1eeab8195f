#pragma once

#include <QString>

#include <pugixml.hpp>

#include <functional>
#include <vector>

class ГеометрияИмпорта;
class XmlDocument;

// Where a second-generation document declares its coordinate systems.
struct ОбъявленияСистем {
    enum class Вид {
        Нет,
        Список,    // the systems of "Coord_Systems" of an extract or passport, one node each
        Один,      // the "Coord_System" of the plan of territory's block path
        Квартал,   // the "Coord_System" of "Package/Cadastral_Blocks/Cadastral_Block"
    };
    Вид вид = Вид::Нет;
    std::vector<pugi::xml_node> узлы;
};

// What the second-generation attribute import shares within one run.
struct СведенияВторого {
    explicit СведенияВторого(ГеометрияИмпорта& геометрия) : г(геометрия) {}
    ГеометрияИмпорта& г;
    QString ИмпортИмяКорня;        // the root element's name
    bool ИмпортПотомок = false;     // the parcel is an "OffspringParcel"
    // The older generation (ИмпортСведенийУчастка): the paths of item 13, areas from "Areas"
    // lists (an entry's own first "Areas"), the kind of parcel from the attribute only.
    bool старое = false;
    ОбъявленияСистем системы;
    // The coordinate-system table's column count before the run added its code column; -1
    // while none was added.
    int столбцовСистем = -1;
};

// ИмпортСведенийУчасткаНовый: the fields of the selected tab's instance (and of the source data)
// whose description gives a second-generation import path (item 16), each by its handler: areas
// with their contours, the coordinate systems, the kind of parcel, the block number, the
// category, the permitted use as text and as a table, the address, else a plain copy.
// `обозначение` and `запись`: an entry of a unified land use imported into an instance of its
// own; `текущий`: the chosen parcel when several go into one instance under a main parcel.
// Raises ИмпортНачат.
void ИмпортСведенийУчасткаНовый(СведенияВторого& с, const pugi::xml_node& участок, const QString& обозначение = {},
                                const pugi::xml_node& запись = {}, const pugi::xml_node& текущий = {});

// The attributes of one of several parcels chosen for a text section: on separate tabs its own;
// in one instance the main parcel's (`основной` reads it by its choice index), with this parcel
// as the current one.
void СведенияОдногоИзНескольких(СведенияВторого& с, const pugi::xml_node& участок, bool наРазныеВкладки,
                                const std::function<XmlDocument()>& основной);

// The coordinate systems of the document into "ИДСистемыКоординат" of the source data, once per
// run: the table gets a code column (the eleventh of the full layout, else the one added), in
// which the sections' systems are looked up by their code.
void СписокСистемКоординат(СведенияВторого& с, int элемент);
// The end of a run: the code column added to the table taken off again.
void УбратьГрафуКодовСистем(СведенияВторого& с);

// The address of a second-generation parcel: the display text into "ОУАдресЗемУч" (left as it
// was when nothing is to be shown) and the 16-item record (or, from generation 5, its address
// XML) into "ОУАдрес". An address element without children leaves both fields as they were.
void АдресВторого(СведенияВторого& с, const pugi::xml_node& адрес, int экземпляр);
