/*
 * Builds the HTML page item by item while the tree is being built. Каркас must be called first,
 * because its div is the parent handed to the first item; after that the node returned for an item
 * is the parent for its children. A running number ties together the ids of an item, its image and
 * its container, which is how the script's showS call finds them.
 */
#include <sstream>

#include "tools/SchemaPage.h"

namespace {

void setAttribute(pugi::xml_node node, const char* name, const QString& value) {
    node.append_attribute(name).set_value(value.toUtf8().constData());
}

}  // namespace

pugi::xml_node СтраницаСхемы::Каркас() {
    pugi::xml_node div = m_doc.append_child("div");
    div.append_attribute("class").set_value("schema");
    pugi::xml_node script = div.append_child("script");
    script.append_attribute("type").set_value("text/javascript");
    script.append_attribute("src").set_value("schema.js");
    // The blank keeps the element from being written self-closed, which HTML does not accept for a
    // script.
    script.text().set(" ");
    return div;
}

pugi::xml_node СтраницаСхемы::СоздатьУзелСхемы(const QString& Name, pugi::xml_node docParent, int Level, int Tip) {
    const int n = ++m_counter;
    // A null parent gives a null node back, so a whole branch can be built on it without adding
    // anything.
    if (Tip < Элемент || Tip > Значение || !docParent)
        return {};
    const QString number = QString::number(n);
    pugi::xml_node item = docParent.append_child("div");
    // Level counts from the page's edge, not from the parent: level 3 gives 45 pixels.
    setAttribute(item, "style", QStringLiteral("margin-left:%1px;").arg(qint64(Level) * 15));
    setAttribute(item, "id", number);
    pugi::xml_node nobr = item.append_child("nobr");
    const QByteArray caption = (u' ' + Name).toUtf8();
    if (Tip == Описание || Tip == Значение) {
        pugi::xml_node img = nobr.append_child("img");
        img.append_attribute("src").set_value(Tip == Описание ? "t.gif" : "e.gif");
        img.append_attribute("width").set_value("9");
        img.append_attribute("height").set_value("9");
        img.append_attribute("border").set_value("0");
        setAttribute(img, "id", u'i' + number);
        nobr.append_child("span").text().set(caption.constData());
        return item;
    }
    pugi::xml_node link = nobr.append_child("a");
    setAttribute(link, "href", QStringLiteral("javascript:showS('%1')").arg(n));
    pugi::xml_node img = link.append_child("img");
    img.append_attribute("src").set_value("p.gif");
    img.append_attribute("width").set_value("9");
    img.append_attribute("height").set_value("9");
    img.append_attribute("border").set_value("0");
    setAttribute(img, "id", u'i' + number);
    link.append_child(Tip == Атрибут ? "i" : "span").text().set(caption.constData());
    // The container is a sibling of the item, not its child, so the item's margin is not added to
    // those of its children.
    pugi::xml_node container = docParent.append_child("div");
    // Only the first container of the page starts open.
    container.append_attribute("style").set_value(m_firstShown ? "display:none;" : "display:block;");
    setAttribute(container, "id", u's' + number);
    container.text().set(" ");
    m_firstShown = true;
    return container;
}

QString СтраницаСхемы::текст(bool отступы) const {
    std::ostringstream out;
    m_doc.save(out, "  ", (отступы ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration);
    return QString::fromStdString(out.str());
}
