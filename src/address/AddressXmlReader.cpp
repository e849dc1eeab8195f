/*
 * Turns a stored address XML into one line of 17 items joined by an apostrophe. The loop asks
 * найти for each item's element by name, so the order of elements in the source does not matter,
 * and an absent element leaves an empty item that keeps the later positions fixed. The text is
 * cleaned and the root checked before anything is read.
 */
#include <QStringList>

#include "address/AddressXmlReader.h"

#include "address/AddressFields.h"
#include "app/AddressRecord.h"
#include "app/TextHelpers.h"
#include "model/DescriptionTables.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// The elements of the 17 items: the 16 of the record (src/app/AddressRecord), then OKTMO.
QString элементПункта(int i) {
    return i < ЧислоЭлементовЗаписиАдреса ? ЭлементЗаписиАдреса(i) : QStringLiteral("OKTMO");
}
constexpr int ЧислоПунктов = ЧислоЭлементовЗаписиАдреса + 1;
constexpr int пунктРегиона = 3;
constexpr int пунктПримечания = 14;
constexpr int пунктИного = 15;

pugi::xml_node найти(const pugi::xml_node& документ, const QString& имя) {
    return selectSingleNode(документ, QStringLiteral("//adrInp2:%1|//adrInp4:%1|//%1").arg(имя)).node();
}

// Joins the attributes that exist in the order Name, Value, Type, whatever their order in the XML:
// Type "д" with Value "5" reads as «5 д».
QString пунктУровня(const pugi::xml_node& элемент) {
    QString пункт = attributeText(элемент, "Name");
    for (const char* имя : {"Value", "Type"}) {
        if (!hasAttribute(элемент, имя)) continue;
        if (!пункт.isEmpty()) пункт += u' ';
        пункт += attributeText(элемент, имя);
    }
    // АдресXML makes the opposite replacement before it writes, so the two must change together.
    return пункт == ЦиолковскийВЗаписи ? ЦиолковскийВПоле : пункт;
}

}  // namespace

QString ЗагрузитьАдресXML(const QString& исходный, int режим, bool* russianFederation) {
    const QString текст = ОчиститьТекстЯчейки(QString(исходный), true);
    if (текст.isEmpty()) return {};
    XmlDocument документ;
    if (!документ.loadText(текст)) return {};
    const QString корень = nodeName(документ.documentElement());
    if (корень != u"Location" && корень != u"Address") return {};
    const pugi::xml_node dom = документ.dom();
    QStringList пункты;
    for (int i = 0; i < ЧислоПунктов; ++i) {
        const pugi::xml_node элемент = найти(dom, элементПункта(i));
        QString пункт;
        if (!элемент) {
        } else if (i == пунктРегиона) {
            // The size test keeps t[2] in range for short codes; a bare code goes to the
            // classifier.
            const QString t = nodeText(элемент);
            пункт = t.size() > 2 && t[2] == u'!' ? t.mid(3) : НайтиВКлассификатореТекст(t, QStringLiteral("dRegionsRF"));
        } else if (hasOrdinaryAttributes(элемент)) {
            пункт = пунктУровня(элемент);
        } else if (!(режим == 4 && i == пунктПримечания)) {
            пункт = nodeText(элемент);
        }
        // With Other «гараж» and Note «вход со двора» item 15 becomes «гараж, вход со двора»; item
        // 14 is still appended, empty.
        if (режим == 4 && i == пунктИного) {
            const QString примечание = nodeText(найти(dom, QStringLiteral("Note")));
            if (!примечание.isEmpty()) пункт += (пункт.isEmpty() ? QString() : QStringLiteral(", ")) + примечание;
        }
        // The record has no escape for its separator.
        пункты << ОбрезатьПробелы(пункт.replace(u'\'', u'"'));
    }
    if (russianFederation) *russianFederation = bool(selectSingleNode(dom, QStringLiteral("//RussianFederation")));
    return пункты.join(u'\'');
}
