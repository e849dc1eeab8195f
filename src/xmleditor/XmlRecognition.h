#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

// What electronic document an XML file holds, and which schema version it follows: the
// recognition of the XML text editor. Elements are matched anywhere in the document by their
// local name, so that "tns:MP" counts as "MP" (a default namespace never stands in the way).
// A file that is missing or does not parse is kind 0 and has the version in force.
//
// Not the main window's recognition of a loaded document (model/XmlDocumentKind.h), which
// knows three kinds only: this one tells statements and land plot schemes apart as well.
namespace РаспознаваниеXML {

enum Вид : qint16 {
    Прочий = 0,
    ЗапросСтарый = 1,          // "Requests_GZK_Realty"
    МежевойПлан = 2,           // "STD_MP" or "MP"
    Заявление = 77,            // "StatementGKN"
    СхемаКПТ = -1,             // "SchemaParcels"
    СхемаКПТСОбразованием = -2 // "SchemaParcels" with "FormingMethod"
};

// ПроверитьВидXML of the editor: the first test that succeeds decides: a statement, a scheme
// (-2 when a forming method is anywhere), an older statement, a plan.
qint16 ВидДокумента(const pugi::xml_node& документ);
// The bytes parsed into `документ`: true when they are well-formed XML with a document element.
bool Разобрать(pugi::xml_document& документ, const QByteArray& байты);
qint16 ПроверитьВидXML(const QString& spathF);
// The file parses as XML (well-formed, with a document element), whatever its kind: UTF-8,
// UTF-16 by its mark or its first character, or the encoding its declaration names.
bool РазбираетсяКакXML(const QString& путь);

// ПроверитьВерсиюXML: -1 or -2 when the document element is "SchemaParcels"; otherwise the
// whole number in the attribute "Version" of the first "eDocument", or of the first "MP" when
// there is no "eDocument"; `версияВСиле` when there is none or it is not a whole number.
int ВерсияДокумента(const pugi::xml_node& документ, int версияВСиле);
int ПроверитьВерсиюXML(const QString& spathF, int версияВСиле);

}  // namespace РаспознаваниеXML
