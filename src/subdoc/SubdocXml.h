#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <vector>

#include "xml/XmlDocument.h"

// Helpers of the stored sub-document text shared by its writer and reader.
namespace SubdocXml {

// The id without "Input_Data/Documents/" and "InputData/Documents/".
QString безПутиДокументов(QString путь);
// The root element's name of a kind: the code without those two parts, after its last "/".
QString имяКорня(const QString& код);
// An id as the reader uses it: without those two parts and cut before its first "&".
QString подготовить(const QString& id);

// The text of an element as stored: no declaration, no added white space, attributes in
// double quotes, an element without content as "<name/>", "&", "<", ">" as references
// (and the double quote in attributes); line breaks kept as they are in an element's text
// and written as character references in an attribute. Only characters XML 1.0 can hold are
// written: a vertical tab or a form feed becomes a line break, any other control character
// is dropped; `убрано`, when given, receives how many characters were replaced or dropped.
QString текст(const pugi::xml_node& узел, int* убрано = nullptr);

// How deep the elements of a sub-document text may nest below its top element: the bound of
// all outside XML (no text the program writes comes near it); a deeper one is damaged (or
// hostile), and the readers and writers, which follow the tree down, never see it.
inline constexpr int ПредельнаяВложенность = МаксВложенностьXml - 1;

// Parses a stored or nested text: "<ENTER>" becomes CR LF, the placeholder prefixes are
// declared, no DTD or entity is loaded. False when the text does not parse or nests deeper
// than ПредельнаяВложенность.
bool разобрать(XmlDocument& документ, QString текст);

// The elements whose names, read upwards, are the steps of `путь` (the first step may stand
// anywhere: "//a/b/c"), in document order.
std::vector<pugi::xml_node> всеПоПути(const pugi::xml_node& документ, const QStringList& шаги);
// The elements of an absolute path from the document node ("a/b/c", a the root).
std::vector<pugi::xml_node> поАбсолютномуПути(const pugi::xml_node& документ, const QStringList& шаги);

// The first child element of that name, or null.
pugi::xml_node дочерний(const pugi::xml_node& узел, const QString& имя);
bool естьДочерниеЭлементы(const pugi::xml_node& узел);
// The last child element, or null: the sub-document grafted below a display field.
pugi::xml_node последнийДочерний(const pugi::xml_node& узел);

}  // namespace SubdocXml
