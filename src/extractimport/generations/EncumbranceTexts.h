#pragma once

#include <QString>

#include <pugixml.hpp>

class НаборСправочников;

// The readable texts and XML fragments of a document and of an encumbrance of an extract, as
// the plan keeps them: the text in a text field or grid cell, the fragment in the hidden XML
// column of a parts table (opened later as the encumbrance sub-document). Children are
// elements recognised by their local name, exactly, in document order; a child's text is all
// the text below it. Items of a text are joined by CR LF. The texts of the extract are escaped
// in the fragments, so a "&" or "<" in them keeps the fragment well-formed. Classifier texts
// come from the given set, else from the current one.

// ОписаниеДокумента: " Код документа: code/text", " Наименование документа: ...", " Серия
// документа: ...", " Номер документа: ...", " Дата выдачи (подписания) документа: ...",
// " Организация, выдавшая документ. Автор документа: ...", " Особые отметки: ...", one item
// per child, empty ones too. "" for a null node.
QString ОписаниеДокумента(const pugi::xml_node& документ, const НаборСправочников* справочники = nullptr);
// ДокументXML: "<Code_Document>" and the elements Name, Series, Number, Date, IssueOrgan,
// Desc of the children that hold a text, joined without an enclosing element.
QString ДокументXML(const pugi::xml_node& документ);
// ОписаниеОбременения: the content, the type with its "dEncumVVText" text, the zone's account
// number, the parcel of a servitude, the persons in whose favour, the duration, the
// registration and the document, one item each.
QString ОписаниеОбременения(const pugi::xml_node& обременение, const НаборСправочников* справочники = nullptr);
// ОбременениеXML: "<Encumbrance>" Name, Type, CadastralNumber_Restriction and the document's
// fragment "</Encumbrance>"; the type 022012000000 fixes the name to "Запрет на совершение
// действий в сфере ГКУ в отношении ОН" (and without a name before it gives the type
// 022099000000). "" when nothing of it can be written.
QString ОбременениеXML(const pugi::xml_node& обременение);

// The default characteristic of a part: "Не зарегистрировано" and its fragment.
extern const QString ОбременениеПоУмолчанию;
extern const QString ОбременениеПоУмолчаниюXML;
