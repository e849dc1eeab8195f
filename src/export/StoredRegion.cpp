#include "export/StoredRegion.h"

#include "model/DescriptionTables.h"
#include "xml/XmlNodes.h"

namespace {

// "98!" and the name, or any two characters and "!" before it: the name; otherwise nothing.
QString имяРегиона(const QString& текст) {
    const QString t = текст.trimmed();
    return t.size() > 3 && t[2] == u'!' ? t.mid(3).trimmed() : QString();
}

void заменить(pugi::xml_node узел, QStringList& неизвестные) {
    if (localName(узел) != u"Region") {
        for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                заменить(c, неизвестные);
        return;
    }
    const QString имя = имяРегиона(nodeText(узел));
    if (имя.isEmpty())
        return;
    const QString код = НайтиВКлассификаторе(имя, QStringLiteral("dRegionsRF"));
    if (код.isEmpty())
        неизвестные << имя;
    // An unknown name goes as the name alone: the schema's own remark then speaks of it.
    setNodeText(узел, код.isEmpty() ? имя : код);
}

}  // namespace

QStringList регионыКодомКлассификатора(pugi::xml_node root) {
    QStringList неизвестные;
    заменить(root, неизвестные);
    return неизвестные;
}

QString замечаниеНеизвестногоРегиона(const QString& имя) {
    return QStringLiteral("регион «%1» не найден в справочнике регионов, а документ принимает только его код: "
                          "откройте адрес, выберите в поле «Регион:» окна «Адрес» регион из справочника и нажмите «OK»")
        .arg(имя);
}
