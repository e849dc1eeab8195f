#pragma once

#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <string>
#include <vector>

// Reading, selecting and writing nodes of a document loaded by XmlDocument. Names are
// taken as the document writes them: "ns3:Ordinate" is one name, prefix included, and
// namespace URIs play no part. Values go in and out through the DOM, which escapes them,
// so "<", "&" and quotes in a value always survive a round trip.

QString fromXml(const char* utf8);
std::string toXml(const QString& text);

// The name of a node as the program's paths use it: the qualified name of an element,
// "#document", "#text", "#cdata-section", "#comment", a processing instruction's target.
QString nodeName(const pugi::xml_node& node);
// The part of a qualified name after the prefix ("ns3:Ordinate" gives "Ordinate").
QString localName(const pugi::xml_node& node);
QStringView localName(QStringView qualifiedName);

// All the text below a node, in document order: the text and CDATA of every descendant
// joined; the value itself for a text node; "" for a null node.
QString nodeText(const pugi::xml_node& node);
// Replaces everything below an element by one text node holding the value (nothing for "").
void setNodeText(pugi::xml_node node, const QString& value);

// The text of an attribute, "" when there is none.
QString attributeText(const pugi::xml_node& element, const char* name);
bool hasAttribute(const pugi::xml_node& element, const char* name);
// Attributes other than namespace declarations (xmlns, xmlns:*).
bool hasOrdinaryAttributes(const pugi::xml_node& element);

// XPath selection with names as written ("//Parcel", "//ns3:Ordinate", "Parcels/Parcel",
// "@CadastralNumber"). An invalid expression selects nothing and, when asked, says why.
pugi::xpath_node_set selectNodes(const pugi::xml_node& context, const QString& xpath,
                                 QString* error = nullptr);
// The first node selected in document order, or a null node.
pugi::xpath_node selectSingleNode(const pugi::xml_node& context, const QString& xpath,
                                  QString* error = nullptr);

// Elements below a node (not the node itself) whose local name is the given one, whatever
// their prefix, in document order.
std::vector<pugi::xml_node> elementsByLocalName(const pugi::xml_node& node, const QString& name);
// The first such element, or a null node.
pugi::xml_node firstElementByLocalName(const pugi::xml_node& node, const QString& name);

// Whether an element stands more than `levels` levels below the node (its children are one
// level below it); walked without recursion, so that a text of any depth can be judged
// before the readers that follow the tree down see it.
bool nestedDeeperThan(const pugi::xml_node& node, int levels);

// The XML text of a node without a declaration and without added white space: an element
// with everything below it; for a document, its nodes one after another.
QString serializeXml(const pugi::xml_node& node);

// The value written as XML text: "&", "<" and ">" become references; for an attribute
// value also the double quote and the line breaks and tabs, which a reader would otherwise
// turn into blanks. For writers that stream XML themselves.
QString escapeXml(QStringView value, bool attribute = false);
