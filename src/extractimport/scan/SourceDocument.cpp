/*
 * Records an imported extract in the plan: its certificate becomes a row of the source documents
 * table and its survey points become rows of another table. The root element's name and the flat
 * flag select the document code and title, and an unknown root stops the whole import. The
 * gathered data holds pugixml node handles, which do not own their nodes, so the XML document must
 * outlive it. Plan bookmarks switch both steps on, the second only when the first is on.
 */
#include <QDate>

#include <algorithm>

#include "extractimport/scan/SourceDocument.h"

#include "app/DateText.h"
#include "app/RegionalFormat.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "xml/XmlNodes.h"

namespace {

// The certificate's date as "dd.MM.yyyy": the registry writes "yyyy-MM-dd" (a time may
// follow); a regional date is taken as it stands. Null when the text is no date.
QDate датаУдостоверения(const QString& текст) {
    // Only ten characters are parsed, so what follows them is checked: "2015-03-02T10:00:00" gives
    // 2 March 2015, while "2015-03-02x" goes to the regional reader. The size test comes first
    // because at(10) is out of range for a text of exactly ten characters.
    const QDate iso = QDate::fromString(текст.left(10), QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid() && (текст.size() == 10 || текст.at(10) == u'T' || текст.at(10) == u' ' ||
                          текст.at(10) == u'+' || текст.at(10) == u'Z'))
        return iso;
    return ПрочитатьДатуРегиональную(текст);
}

// Only the value is escaped, so the name must already be a valid element name.
QString элементИсточника(const QString& имя, const QString& значение) {
    return u'<' + имя + u'>' + escapeXml(значение) + QStringLiteral("</") + имя + u'>';
}

}  // namespace

ДокументИзвлечения ДокументИзвлеченияИзDOM(const pugi::xml_document& документ) {
    ДокументИзвлечения d;
    const pugi::xml_node корень = документ.document_element();
    if (!корень)
        return d;
    d.корень = nodeName(корень);
    // The flat is looked up only for the two roots whose kind depends on it; for other roots the
    // flag stays false.
    if (d.корень == u"KP_OKS" || d.корень == u"KPOKS")
        d.естьПомещение = selectSingleNode(документ, u'/' + d.корень + QStringLiteral("/Realty/Flat")).node();
    d.удостоверение = selectSingleNode(документ, QStringLiteral("//Certification_Doc")).node();
    // The spelling without the underscore is tried only when the first one finds nothing.
    if (!d.удостоверение)
        d.удостоверение = selectSingleNode(документ, QStringLiteral("//CertificationDoc")).node();
    d.пунктыОМС = selectSingleNode(документ, QStringLiteral("//Cadastral_Blocks/Cadastral_Block/OMSPoints")).node();
    if (!d.пунктыОМС)
        d.пунктыОМС = selectSingleNode(документ, QStringLiteral("//CadastralBlocks/CadastralBlock/OMSPoints")).node();
    return d;
}

ВидДокументаИзвлечения ВидДокумента(const QString& корень, bool естьПомещение) {
    if (корень == u"KP_OKS" || корень == u"KPOKS")
        return естьПомещение ? ВидДокументаИзвлечения{QStringLiteral("558213020000"),
                                                        QStringLiteral("Кадастровый паспорт помещения")}
                             : ВидДокументаИзвлечения{QStringLiteral("558213030000"),
                                                        QStringLiteral("Кадастровый паспорт здания, сооружения, "
                                                                       "объекта незавершенного строительства")};
    if (корень == u"KVOKS" || корень == u"KV_OKS")
        return {QStringLiteral("558214000000"), QStringLiteral("Кадастровая выписка об объекте недвижимости")};
    if (корень == u"KVZU" || корень == u"Region_Cadastr_Vidimus_KV")
        return {QStringLiteral("558214010000"), QStringLiteral("Кадастровая выписка о земельном участке")};
    if (корень == u"KPT" || корень == u"Region_Cadastr")
        return {QStringLiteral("558217000000"), QStringLiteral("Кадастровый план территории")};
    if (корень == u"KPZU" || корень == u"Region_Cadastr_Vidimus_KP")
        return {QStringLiteral("558213010000"), QStringLiteral("Кадастровый паспорт земельного участка")};
    // The empty code is the signal on which ИмпортСведенийОДокументе stops.
    return {};
}

void ИмпортСведенийОДокументе(СредаПлана& среда, const ДокументИзвлечения& документ) {
    const int версия = среда.ВерсияXML();
    if (версия < 4)
        return;
    PlanDocument& план = среда.план();
    PlanDescriptions& описания = среда.описания();
    // A negative number means that the plan has no such bookmark, so it is tested before being
    // used as an index.
    const int флаг = описания.НомерЗакладки(QStringLiteral("СведДокXML"));
    if (флаг < 0 || план.value(флаг) != u"1")
        return;
    const ВидДокументаИзвлечения вид = ВидДокумента(документ.корень, документ.естьПомещение);
    if (вид.код.isEmpty())
        return;

    const int таблица = описания.НомерЗакладки(QStringLiteral("ИДДокументы"));
    TextGrid* документы = таблица < 0 ? nullptr : план.grid(таблица);
    // A missing table or certificate skips only this block; the survey points below are still
    // handled.
    if (документы && документ.удостоверение) {
        QString организация, номер, дата, датаISO;
        for (pugi::xml_node c = документ.удостоверение.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            const QString имя = localName(c);
            if (имя == u"Organization") {
                организация = nodeText(c);
            } else if (имя == u"Number") {
                номер = nodeText(c);
            } else if (имя == u"Date") {
                const QString текст = nodeText(c);
                // If "Date" is repeated the last one wins, and clearing both forms first keeps a
                // blank repeat from leaving the earlier date behind.
                дата.clear();
                датаISO.clear();
                if (!текст.trimmed().isEmpty()) {
                    const QDate d = датаУдостоверения(текст.trimmed());
                    // A readable date is turned into regional text, and the ISO form is derived
                    // from that text. For an unreadable one the original text goes to the details
                    // and the ISO form stays empty, which later omits the Date element.
                    дата = d.isValid() ? ДатаРегиональная(d) : текст;
                    датаISO = d.isValid() ? ДатаISO(дата) : QString();
                }
            }
        }
        QString реквизиты;
        if (!номер.isEmpty())
            реквизиты += u'№' + номер;
        if (!дата.isEmpty())
            реквизиты += QStringLiteral(" от ") + дата;
        if (!организация.isEmpty())
            реквизиты += QStringLiteral(", ") + организация;
        // The element name depends on the generation: 4 writes "Code_Document", later ones
        // "CodeDocument".
        const QString разделитель = версия == 4 ? QStringLiteral("_") : QString();
        QString xml = QStringLiteral("<Document><Code") + разделитель + QStringLiteral("Document>") + вид.код +
                      QStringLiteral("</Code") + разделитель + QStringLiteral("Document>");
        xml += элементИсточника(QStringLiteral("Name"), вид.название);
        if (!номер.isEmpty())
            xml += элементИсточника(QStringLiteral("Number"), номер);
        if (!датаISO.isEmpty())
            xml += элементИсточника(QStringLiteral("Date"), датаISO);
        if (!организация.isEmpty())
            xml += элементИсточника(QStringLiteral("IssueOrgan"), организация);
        xml += QStringLiteral("</Document>");

        // The row counts as present only when title, details and fragment all agree. Line break
        // markers "<ENTER>" are removed from the stored fragment first, since the one built here
        // has none. The search starts at row 1, so row 0 is never compared.
        bool естьТакая = false;
        for (int r = 1; r < документы->rows() && !естьТакая; ++r)
            естьТакая = документы->text(r, 1) == вид.название && документы->text(r, 2) == реквизиты &&
                        QString(документы->text(r, 3)).remove(QStringLiteral("<ENTER>")) == xml;
        if (!естьТакая) {
            if (!ТаблицаПустая(документы, 0)) {
                // ВставитьБлокВТаблицу inserts at the smaller of row and rowSel, but not above 1.
                // Setting rowSel to 1 therefore forces the insertion to row 1 wherever the cursor
                // is; otherwise the writes below could overwrite a filled row 1. An empty row 1 is
                // filled without inserting.
                документы->rowSel = 1;
                if (!СтрокаПустая(документы, 1))
                    ВставитьБлокВТаблицу(среда, *документы, таблица);
            }
            документы->setText(1, 1, вид.название);
            документы->setText(1, 2, реквизиты);
            документы->setText(1, 3, xml);
        }
    }

    // Reached even when no certificate row was written, for instance because an equal one exists.
    const int омс = описания.НомерЗакладки(QStringLiteral("ОМСXML"));
    if (омс < 0 || план.value(омс) != u"1")
        return;
    const int геоОснова = описания.НомерЗакладки(QStringLiteral("ИДГеоОснова"));
    TextGrid* пункты = геоОснова < 0 ? nullptr : план.grid(геоОснова);
    if (!пункты || !документ.пунктыОМС)
        return;
    for (pugi::xml_node пункт = документ.пунктыОМС.first_child(); пункт; пункт = пункт.next_sibling()) {
        // Guarantees an empty last row before each point is written. A row is added only when the
        // last one is filled, so a node that wrote nothing leaves its row for the next point.
        if (!СтрокаПустая(пункты, пункты->rows() - 1))
            пункты->setRows(пункты->rows() + 1);
        if (пункт.type() != pugi::node_element)
            continue;
        const int r = пункты->rows() - 1;
        for (pugi::xml_node c = пункт.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            // Fields may come in any order, since each name has its fixed column; column 2 is left
            // untouched.
            const QString имя = localName(c);
            if (имя == u"PName")
                пункты->setText(r, 1, nodeText(c));
            else if (имя == u"PKlass")
                пункты->setText(r, 3, nodeText(c));
            else if (имя == u"OrdX")
                пункты->setText(r, 4, nodeText(c));
            else if (имя == u"OrdY")
                пункты->setText(r, 5, nodeText(c));
        }
    }
}

void ВставитьБлокВТаблицу(СредаПлана& среда, TextGrid& grid, int элемент) {
    // The anchor may lie below or right of the other corner, so the bounds are sorted, and they
    // are read before the insertion. With row 5 and rowSel 1 the new row is 1 and rows 1 to 5 are
    // selected afterwards.
    const int верх = std::max(1, std::min(grid.row, grid.rowSel));
    const int низ = std::max(grid.row, grid.rowSel);
    const int лево = std::min(grid.col, grid.colSel);
    const int право = std::max(grid.col, grid.colSel);
    grid.insertRow(верх);
    среда.УбратьКомбо();
    среда.ПронумероватьСтроки(grid, элемент);
    ВыделитьДиапазон(grid, верх, лево, низ, право);
}
