#pragma once

#include <QString>

#include <pugixml.hpp>

// ПроверитьВидXML: what kind of electronic document a loaded XML document is.
enum ВидДокументаXML : qint16 {
    ВидXMLПрочий = 0,     // anything else (an extract, a plan of territory ...)
    ВидXMLЗапрос = 1,     // an information request: it holds a "Requests_GZK_Realty" element
    ВидXMLМежевойПлан = 2 // a boundary plan: it holds an "STD_MP" element, or else an "MP" element
};

// Elements are recognised anywhere in the document by their local name, so that a plan of
// the newer generations, whose elements carry a default namespace or a prefix ("tns:MP"),
// is known as well as an older one. A request wins over a plan it may contain.
ВидДокументаXML ПроверитьВидXML(const pugi::xml_node& документ);

// The local name of an element: its name without a prefix ("MP" for "tns:MP").
QString ЛокальноеИмя(const pugi::xml_node& узел);
