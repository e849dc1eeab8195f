#pragma once

#include <QString>

#include <pugixml.hpp>

// The page that mirrors the schema tree (СтраницаСхемы): an HTML fragment with one item per
// tree node, indented 15 pixels a level. Elements, groups and attributes are items that open
// and close their container through the page's script "schema.js" (showS with the item's
// number); description lines and enumeration values are leaves.
class СтраницаСхемы {
public:
    enum Вид { Элемент = 0, Описание = 1, Атрибут = 2, Значение = 3 };

    // The schema div with its script; the document element of the page.
    pugi::xml_node Каркас();
    // The item of a node: the container of an element or attribute item (where its children
    // go), the leaf item itself for a description line or a value; a null node for any other
    // kind (the item's number is used up all the same) or a missing parent.
    pugi::xml_node СоздатьУзелСхемы(const QString& Name, pugi::xml_node docParent, int Level, int Tip);

    const pugi::xml_document& документ() const { return m_doc; }
    int числоУзлов() const { return m_counter; }
    // The page as text, indented or as one line.
    QString текст(bool отступы = true) const;

private:
    pugi::xml_document m_doc;
    int m_counter = 0;
    bool m_firstShown = false;
};
