#pragma once

#include <QString>

#include <pugixml.hpp>

class СредаПлана;
class TextGrid;

// What the record of an extract among the plan's source documents reads of it: the name of
// its root element, whether a building passport's root holds "Realty/Flat", its certificate
// ("Certification_Doc", else "CertificationDoc") and its list of survey points
// ("Cadastral_Blocks/Cadastral_Block/OMSPoints", else "CadastralBlocks/CadastralBlock/
// OMSPoints"). The import's scan gathers them from the file; ДокументИзвлеченияИзDOM takes
// them from a document held whole.
struct ДокументИзвлечения {
    QString корень;
    bool естьПомещение = false;
    pugi::xml_node удостоверение;
    pugi::xml_node пунктыОМС;
};
ДокументИзвлечения ДокументИзвлеченияИзDOM(const pugi::xml_document& документ);

// The kind of a registry document by its root: code and name; empty for a root that is no
// such document (a valuation file, the Ukrainian file, the lower-case schemas).
struct ВидДокументаИзвлечения {
    QString код;
    QString название;
};
ВидДокументаИзвлечения ВидДокумента(const QString& корень, bool естьПомещение);

// ИмпортСведенийОДокументе: in a plan of generation 4 and later with "СведДокXML" ticked, the
// extract becomes row 1 of "ИДДокументы" (name, "№number от date, organisation" and its
// <Document> fragment), unless an equal row is there; a typed row 1 moves down. With "ОМСXML"
// ticked too, its survey points are appended to "ИДГеоОснова". A certificate date that is no
// date stays as written in the details and is left out of the fragment.
void ИмпортСведенийОДокументе(СредаПлана& среда, const ДокументИзвлечения& документ);

// ВставитьБлокВТаблицу: one empty row inserted at the top row of the grid's selection (row 1
// at least), the floating editors hidden, the rows numbered again, the selection rectangle
// restored (it now starts at the new row).
void ВставитьБлокВТаблицу(СредаПлана& среда, TextGrid& grid, int элемент);
