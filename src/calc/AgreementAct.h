#pragma once

#include <QString>

#include <optional>

class ПрогонРасчета;
class XmlDocument;
enum class ИтогРасчета;

// АктСоглас: the rows of the agreement act from the neighbour tables of the formed and the
// refined plots, one row per owner named in a row's owners XML, else one per row.
ИтогРасчета СтрокиАктаСогласования(ПрогонРасчета& прогон);

// A sub-document XML as the plan stores it ("<ENTER>" for a line break) loaded through the XML
// layer. Empty, malformed XML and XML that declares a document type are not loadable.
std::optional<XmlDocument> ЗагрузитьXMLПоддокумента(const QString& stored);
