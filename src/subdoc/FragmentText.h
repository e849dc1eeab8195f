#pragma once

#include <QString>

#include <pugixml.hpp>

// Nested sub-documents kept as XML fragments inside another sub-document's text. Their
// prefixed names (GKN1:Person, Person2:Document ...) come without the namespace declarations
// of the registry's schemas; every such prefix stands for a namespace named like itself.

// The placeholder prefixes, in the order they are declared.
extern const char* const ПрефиксыФрагмента[16];

// ОбъявитьПрефиксыФрагмента: "Zon1:" becomes "Zon2:"; then every placeholder prefix that the
// text uses in an element name before (or without) its placeholder declaration is declared
// (xmlns:P="P") at the end of the root start tag: after an XML declaration, past "<ENTER>" and
// quoted ">" inside the tag, before "/>". A text without ":" is left alone.
void ОбъявитьПрефиксыФрагмента(QString& текст);

// Where declarations of the root element go: the position of its start tag's closing ">" (of
// the "/" of "/>"), past an XML declaration, comments and "<ENTER>" before it and quoted ">"
// inside the tag; -1 when the text has no complete root start tag.
qsizetype МестоОбъявленийКорня(const QString& текст);

// СводкаФрагмента: the short text a table shows for a nested sub-document: the texts of the
// root's child elements (switch elements "XMLTextNode" left out), each flattened, "-" and
// empty ones dropped, joined with ", "; the root's whole text when it holds text first;
// "добавлены сведения" when nothing is left or the text does not parse; "" for "".
// ТекстИзXML is the same. The argument receives the prefix declarations.
QString СводкаФрагмента(QString& текст);
// СводкаУзла: the same for one element, "XMLTextNode" children included, "" when nothing.
QString СводкаУзла(const QString& текст);
QString СводкаУзла(const pugi::xml_node& узел);

// ПодписьБезОтметки: a caption without its leading required-field mark "! ", trimmed.
QString ПодписьБезОтметки(const QString& подпись);

inline const QString ТекстДобавленыСведения = QStringLiteral("добавлены сведения");
