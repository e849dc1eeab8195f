/*
 * Turns the XML node found for a field into the text of that field, for the keys that the first
 * group of rules did not take. The dispatcher at the end compares the key and calls one rule; keys
 * without a rule of their own are handled by their search path. Rules write through a helper that
 * ignores a negative element number, so a rule may fill companion fields without first asking
 * whether the description set has them. Several rules depend on the XML version of the plan, where
 * 6 and 8 are treated as the newer ones.
 */
#include <array>
#include <utility>

#include "extractimport/generations/ParcelAttributes2015.h"

#include "extractimport/generations/AreaTexts.h"
#include "extractimport/generations/EncumbranceTexts.h"
#include "extractimport/generations/ExtractAddress.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "xml/NodeHelpers.h"
#include "extractimport/scan/ParcelNodeTests.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

namespace {

// Gives -1 for a key the description set lacks; записатьПоле then drops the write.
int полеКлюча(СредаПлана& среда, const QString& ключ, int экземпляр) {
    const int d = среда.описания().НомерЗакладки(ключ);
    return d < 0 ? -1 : НомерЭлемента(экземпляр, d);
}

void записатьПоле(СредаПлана& среда, int элемент, const QString& текст) {
    if (элемент >= 0)
        среда.план().setValue(элемент, текст);
}

bool одноИз(const QString& ключ, std::initializer_list<const char16_t*> ключи) {
    for (const char16_t* к : ключи)
        if (ключ == QStringView(к))
            return true;
    return false;
}

void кварталПравило(ПолеСведений2015& п) {
    QString источник;
    // The designation given by the caller goes before the parcel's own attribute. If neither
    // yields a quarter the field keeps what it had.
    if (!п.обозначение.isEmpty())
        источник = п.обозначение;
    else if (hasAttribute(п.участок, "CadastralNumber"))
        источник = attributeText(п.участок, "CadastralNumber");
    const QString квартал = НомерКварталаИзНомера(источник);
    if (!квартал.isEmpty())
        записатьПоле(п.с.г.среда(), п.элемент, квартал);
}

void прежниеНомера(ПолеСведений2015& п) {
    QString текст;
    // Each text gets a comma in front and the first comma is cut off at the end: a and b give
    // ",a,b" and then "a,b". A node without children leaves the field untouched.
    for (pugi::xml_node c = п.узел.first_child(); c; c = c.next_sibling())
        текст += u',' + nodeText(c);
    if (!текст.isEmpty())
        записатьПоле(п.с.г.среда(), п.элемент, текст.mid(1));
}

void категория(ПолеСведений2015& п) {
    // The code may stand in an attribute or as the text of the element; the attribute wins. Either
    // way it is looked up in the classifier.
    const QString код = hasAttribute(п.узел, "Category") ? attributeText(п.узел, "Category") : nodeText(п.узел);
    записатьПоле(п.с.г.среда(), п.элемент, ТекстКлассификатора(код, QStringLiteral("dCategories")));
}

// Serves two keys: the kind of use and its documents. In versions 6 and 8 a "LandUse" attribute
// moves the kind into a field of its own and leaves the document list empty.
void использование(ПолеСведений2015& п) {
    ГеометрияИмпорта& г = п.с.г;
    СредаПлана& среда = г.среда();
    const int версия = среда.ВерсияXML();
    const bool новая = версия == 6 || версия == 8;
    const bool landUse = hasAttribute(п.узел, "LandUse");
    if (п.ключ == u"ОУВидИспользованияВид") {
        if (новая) {
            // The mark that tells whether "LandUse" is present differs by version: version 8
            // stores the classifier text of code 1 or 2, version 6 stores the bare figure 1 or 0.
            if (версия == 8)
                записатьПоле(среда, полеКлюча(среда, QStringLiteral("ОУВидИспользованияНовыйДАПр"), п.экземпляр),
                             ТекстКлассификатора(landUse ? QStringLiteral("1") : QStringLiteral("2"),
                                                 QStringLiteral("dPermittedType")));
            else
                записатьПоле(среда, полеКлюча(среда, QStringLiteral("ОУВидИспользованияНовыйДА"), п.экземпляр),
                             landUse ? QStringLiteral("1") : QStringLiteral("0"));
            г.run().окно().ДоступностьПолей();
        }
        QString текст;
        if (hasAttribute(п.узел, "Utilization")) {
            // The classifier follows the attribute used: "LandUse" is read from dAllowedUse02 in
            // version 8 and dAllowedUse in version 6, while "Utilization" is read from
            // dUtilizations.
            if (новая && landUse)
                текст = ТекстКлассификатора(attributeText(п.узел, "LandUse"),
                                            версия == 8 ? QStringLiteral("dAllowedUse02") : QStringLiteral("dAllowedUse"));
            else
                текст = ТекстКлассификатора(attributeText(п.узел, "Utilization"), QStringLiteral("dUtilizations"));
        }
        // With "LandUse" in a newer version the text goes to the companion field and the field
        // being filled is not written.
        if (новая && landUse)
            записатьПоле(среда, полеКлюча(среда, QStringLiteral("ОУВидИспользованияВидНовый"), п.экземпляр), текст);
        else
            записатьПоле(среда, п.элемент, текст);
        return;
    }
    // ОУВидИспользованияВидДок: the documents of every use element of the parcel.
    QString текст;
    // With "LandUse" in a newer version nothing is collected, and the write below clears the
    // field.
    if (!(новая && landUse)) {
        for (pugi::xml_node c = п.участок.first_child(); c; c = c.next_sibling()) {
            if (!ЭлементИз(c, {u"Utilization"}) || !hasAttribute(c, "ByDoc"))
                continue;
            const QString док = attributeText(c, "ByDoc");
            if (текст.contains(док))
                continue;
            if (!текст.isEmpty())
                текст += QStringLiteral(", ");
            текст += док;
        }
    }
    записатьПоле(среда, п.элемент, текст);
}

// The order in which the address parts are handed to the record builder. The stated size has to
// match the list: a shorter list would compile and leave null pointers at the end.
constexpr std::array<const char16_t*, 16> порядокЗаписи{
    u"KLADR", u"OKATO", u"PostalCode", u"Region", u"District", u"City", u"Locality", u"Street",
    u"Level1", u"Level2", u"Apartment", u"Level3", u"UrbanDistrict", u"SovietVillage", u"Note", u"Other"};

// One address node feeds up to three fields: the address type, the readable address and the
// structured record, which goes into the field being filled.
void адрес(ПолеСведений2015& п) {
    СредаПлана& среда = п.с.г.среда();
    const ЧастиАдреса части = ЧастиАдресаВыписки(
        п.узел, {u"Code_OKATO", u"OKATO", u"Code_KLADR", u"KLADR", u"Postal_Code", u"PostalCode", u"Other", u"Note"});
    // A node without attributes leaves the type as it was; one that has attributes but no
    // "AddressOrLocation" clears it.
    if (!п.узел.attributes().empty()) {
        const int тип = полеКлюча(среда, QStringLiteral("ОУАдресТип"), п.экземпляр);
        записатьПоле(среда, тип,
                     hasAttribute(п.узел, "AddressOrLocation")
                         ? ТекстКлассификатора(attributeText(п.узел, "AddressOrLocation"), QStringLiteral("dTypeAddr"))
                         : QString());
    }
    const QString текст = ТекстАдресаВыписки(части, {u"Code_OKATO", u"OKATO", u"Code_KLADR", u"KLADR"});
    // An empty readable address does not replace what the field holds, while the record below is
    // written in every case.
    if (!текст.isEmpty())
        записатьПоле(среда, полеКлюча(среда, QStringLiteral("ОУАдресЗемУч"), п.экземпляр), текст);
    записатьПоле(среда, п.элемент, ЗаписьАдресаВыписки(части, порядокЗаписи, среда.ВерсияXML()));
}

// The search path decides here: a cadastral number, a list of inner numbers, some other attribute,
// or the node's own text.
void поУмолчанию(ПолеСведений2015& п) {
    СредаПлана& среда = п.с.г.среда();
    const QString& путь = п.путь;
    if (путь.contains(QStringLiteral("@CadastralNumber"))) {
        // The attribute name is what follows "@" in the path: "Parcel/@CadastralNumber" gives
        // "CadastralNumber". The converted bytes live until the end of this statement, so their
        // pointer must be used within it and not kept in a variable.
        записатьПоле(среда, п.элемент,
                     !п.обозначение.isEmpty() ? п.обозначение
                                              : attributeText(п.узел, путь.mid(путь.indexOf(u'@') + 1).toUtf8().constData()));
        return;
    }
    if (путь.contains(QStringLiteral("InnerCadastralNumbers")) && п.узел.first_child()) {
        // Version 8 keeps inner numbers in a table, one row for each; other versions keep them as
        // one text joined by commas. A node without children does not enter this branch and falls
        // through to the general reading below.
        if (среда.ВерсияXML() == 8) {
            TextGrid* grid = среда.план().grid(п.элемент);
            if (!grid)
                return;
            for (pugi::xml_node c = п.узел.first_child(); c; c = c.next_sibling()) {
                // The last row is reused while it is empty, so the first number does not leave a
                // blank row above it.
                if (!СтрокаПустая(grid, grid->rows() - 1))
                    grid->setRows(grid->rows() + 1);
                const int r = grid->rows() - 1;
                // Column 2 takes the number as an XML fragment and column 1 the plain number. Both
                // writes are guarded, since the table may have fewer columns.
                if (grid->cols() > 2)
                    grid->setText(r, 2, ФрагментЗдания(nodeText(c)));
                if (grid->cols() > 1)
                    grid->setText(r, 1, nodeText(c));
            }
            return;
        }
        QStringList номера;
        for (pugi::xml_node c = п.узел.first_child(); c; c = c.next_sibling())
            номера << nodeText(c);
        записатьПоле(среда, п.элемент, номера.join(QStringLiteral(", ")));
        return;
    }
    const qsizetype at = путь.indexOf(u'@');
    if (at >= 0)
        записатьПоле(среда, п.элемент, attributeText(п.узел, путь.mid(at + 1).toUtf8().constData()));
    else
        записатьПоле(среда, п.элемент, nodeText(п.узел));
}

}  // namespace

// The quarter is the first three parts between colons: "77:01:0001001:25" gives "77:01:0001001". A
// number with fewer parts comes back whole, and a blank one gives an empty text.
QString НомерКварталаИзНомера(const QString& номер) {
    const QString источник = номер.trimmed();
    if (источник.isEmpty())
        return {};
    const QStringList части = источник.split(u':');
    return части.mid(0, 3).join(u':');
}

QString ФрагментЗдания(const QString& номер) {
    return QStringLiteral("<ObjectRealty><XMLTextNode>Да</XMLTextNode><InnerCadastralNumbers><CadastralNumber>") +
           escapeXml(номер) + QStringLiteral("</CadastralNumber></InnerCadastralNumbers></ObjectRealty>");
}

QString ОписаниеОбременений(const pugi::xml_node& обременения) {
    QStringList описания;
    // Only elements are described, so comments and stray text between them add no empty entries.
    // The descriptions are separated by a blank line.
    for (pugi::xml_node c = обременения.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            описания << ОписаниеОбременения(c);
    return описания.join(QStringLiteral("\r\n\r\n"));
}

// Returns true for every key, because the last branch takes whatever the others do not. A new
// special key must be tested before that branch.
bool ПравилаВторойГруппы2015(ПолеСведений2015& п) {
    const QString& к = п.ключ;
    // These designation keys count as handled but nothing is written for them here, so the general
    // rule does not put the node's text into them.
    if (одноИз(к, {u"ОУНомерЧастиЗемУч", u"ИУНомерЧастиЗемУч", u"УУНомерЧастГр", u"ОбразЧастиОЧ"}))
        return true;
    if (одноИз(к, {u"ОУНомКадКвар", u"ИУНомерКвартала", u"УУНомерКвартала"}))
        кварталПравило(п);
    else if (к == u"ОУНомераЗемУч")
        прежниеНомера(п);
    else if (одноИз(к, {u"ОУИныеСведения", u"ИУИныеСведения", u"УУИныеСведения"}))
        записатьПоле(п.с.г.среда(), п.элемент, ОписаниеОбременений(п.узел));
    else if (к == u"ОУКатегорияЗемель")
        категория(п);
    else if (к == u"ОУВидИспользованияВид" || к == u"ОУВидИспользованияВидДок")
        использование(п);
    else if (к == u"ОУАдрес")
        адрес(п);
    else
        поУмолчанию(п);
    return true;
}
