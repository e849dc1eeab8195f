/*
 * Builds the display texts of sub-documents from their fields and tables. Each rule looks up
 * fields by id through ПоляПоддокумента, where a missing field reads as empty text or a null
 * table, then cleans the values and collects them with Присоединить, which skips empty parts so
 * that no stray separators appear. Table loops start at row 1 and check the column count before
 * reading. The rules return their text and write nothing back to the sub-document.
 */
#include "subdoc/SubdocCalcRules.h"

#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "subdoc/FragmentText.h"
#include "subdoc/NumberFormatCheck.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocValues.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

using О = ОписаниеПоддокумента;

const QString ЗПТ = QStringLiteral(", ");
const QString CRLF = QStringLiteral("\r\n");

QString сТиреВПустое(const QString& текст) { return ОчиститьТекстЯчейки(QString(текст), true); }

QString безТире(const QString& текст) { return текст == u"-" ? QString() : текст; }

// A type shown as its name followed by its code in parentheses gives the name alone.
QString безКода(const QString& текст) {
    // Cuts at the last "(", so earlier parentheses survive: "Акт (копия) (12)" gives "Акт
    // (копия)".
    const int p = текст.lastIndexOf(u'(');
    return p < 0 ? текст : ОбрезатьПробелы(текст.left(p));
}

QString вОднуСтроку(QString текст) { return текст.replace(CRLF, QStringLiteral(" ")); }

bool естьДанные(const TextGrid* grid) { return grid && !ТаблицаПустая(grid, 0); }

}  // namespace

int ПоляПоддокумента::номер(const QString& id) const { return о.НомерЗакладки(id); }

QString ПоляПоддокумента::значение(const QString& id) const {
    const int n = номер(id);
    return n < 0 ? QString() : з.значение(n);
}

// Any text other than blank or "0" counts as ticked, not just "1".
bool ПоляПоддокумента::отмечено(const QString& id) const {
    const QString v = значение(id).trimmed();
    return !v.isEmpty() && v != u"0";
}

const TextGrid* ПоляПоддокумента::таблица(const QString& id) const {
    const int n = номер(id);
    return n < 0 ? nullptr : з.таблица(n);
}

// A lone "-" left after cleaning becomes empty, so Присоединить drops it.
QString Очищенное(const QString& текст) { return безТире(ОчиститьТекстЯчейки(QString(текст), false)); }

// Adds the separator only between two non-empty texts: "" and "A" give "A", then "B" gives "A, B".
// обрезать trims the text gathered so far, not the new part, and only when something is appended.
void Присоединить(QString& текст, const QString& часть, const QString& разделитель, bool обрезать) {
    if (часть.isEmpty())
        return;
    if (текст.isEmpty()) {
        текст = часть;
        return;
    }
    if (обрезать)
        текст = ОбрезатьПробелы(текст);
    текст += разделитель + часть;
}

// Outside version 8 the inner numbers, the old numbers and the address are all used. In version 8
// the switch picks either the single cadastral number or the old numbers with the address.
// исходный takes both tables and the address whatever the version and switch, but not the single
// number field.
QString РасчетОбъектовНедвижимости(const ПоляПоддокумента& поля, bool исходный, int версияXML) {
    const bool единый = версияXML == 8 && поля.отмечено(QStringLiteral("ObjectRealty/XMLTextNode"));
    QString текст;
    if (!исходный && единый)
        текст = поля.значение(QStringLiteral("ObjectRealty/InnerCadastralNumbers/CadastralNumber"));
    if (исходный || версияXML != 8) {
        const TextGrid* g = поля.таблица(QStringLiteral("ObjectRealty/InnerCadastralNumbers"));
        if (естьДанные(g) && g->cols() > 1)
            for (int r = 1; r < g->rows(); ++r)
                if (!сТиреВПустое(g->text(r, 1)).isEmpty())
                    Присоединить(текст, ОбрезатьПробелы(g->text(r, 1)), ЗПТ);
    }
    if (исходный || !единый) {
        const TextGrid* g = поля.таблица(QStringLiteral("ObjectRealty/OldNumbers"));
        if (естьДанные(g) && g->cols() > 2) {
            QString старые;
            // Column 2 decides: a row with only column 1 filled is passed over. "A" and "12" give
            // "A 12".
            for (int r = 1; r < g->rows(); ++r)
                if (!сТиреВПустое(g->text(r, 2)).isEmpty())
                    Присоединить(старые, ОбрезатьПробелы(сТиреВПустое(g->text(r, 1)) + u' ' + g->text(r, 2)), ЗПТ);
            Присоединить(текст, старые, ЗПТ);
        }
        Присоединить(текст, безТире(поля.значение(QStringLiteral("ObjectRealty/Address/XMLText"))), ЗПТ);
    }
    // Joined by a space rather than a comma, so it reads on from the last item.
    Присоединить(текст, безТире(поля.значение(QStringLiteral("ObjectRealty/ObjectRealtyAdditional"))),
                 QStringLiteral(" "));
    return текст;
}

// Joins the captions of the ticked fields lying between chArea and the last change mark, so the
// order of fields in the description matters. Returns nullopt when none is ticked, which lets the
// caller tell this from a text.
std::optional<QString> РасчетИзмененийУчастка(const ПоляПоддокумента& поля) {
    int последний = поля.номер(QStringLiteral("Parcel/chAddressOwner"));
    // A description without chAddressOwner ends the range at chParts; if that is missing too, the
    // range is empty.
    if (последний < 0)
        последний = поля.номер(QStringLiteral("Parcel/chParts"));
    const int первый = поля.номер(QStringLiteral("Parcel/chArea"));
    QString текст;
    if (первый >= 0)
        for (int d = первый; d <= последний; ++d)
            if (поля.з.значение(d) == u"1")
                Присоединить(текст, поля.о.элемент(d, О::sCM), ЗПТ);
    if (текст.isEmpty())
        return std::nullopt;
    return текст;
}

// Writes one "caption: value" line for each filled field between the two ids, in description
// order. A table becomes a single line from its column 1: cells "A", "-" and "B" give "A, B". If
// either end of the range is missing, the result is empty.
QString РасчетДопСведенийУчастка(const ПоляПоддокумента& поля) {
    const int первый = поля.номер(QStringLiteral("NewParcel/CadastralBlock"));
    const int последний = поля.номер(QStringLiteral("NewParcel/TerritorialZone/NameZone"));
    const bool поДокументу = поля.отмечено(QStringLiteral("NewParcel/XMLTextNode"));
    QString текст;
    for (int d = std::max(первый, 0); первый >= 0 && d <= последний; ++d) {
        const QString вид = поля.о.ЗаклВид(d), id = поля.о.ЗаклИмя(d);
        QString value;
        if (вид == u"Таблица") {
            const TextGrid* g = поля.з.таблица(d);
            if (!естьДанные(g) || g->cols() < 2)
                continue;
            for (int r = 1; r < g->rows(); ++r)
                Присоединить(value, безТире(g->text(r, 1)), ЗПТ);
        } else if (вид == u"Разделитель" || вид == u"ГалочкаДа") {
            continue;
        } else {
            value = безТире(поля.з.значение(d));
        }
        if (value.isEmpty())
            continue;
        // The switch makes the two sources exclusive: when ticked, ByDoc is shown and the
        // territorial zone's number and name are not; otherwise the reverse.
        if (id == u"NewParcel/Utilization/@ByDoc" && !поДокументу)
            continue;
        if ((id == u"NewParcel/TerritorialZone/AccountNumber" || id == u"NewParcel/TerritorialZone/NameZone") &&
            поДокументу)
            continue;
        Присоединить(текст, ПодписьБезОтметки(поля.о.элемент(d, О::sCM)) + QStringLiteral(": ") + value, CRLF);
    }
    return текст;
}

// Lists persons first, then organizations, one client per line. The count runs across both tables,
// so one person and one organization already make two.
QString РасчетЗаказчиков(const ПоляПоддокумента& поля, const std::function<bool()>& толькоПервый) {
    QString текст;
    int заказчиков = 0;
    bool спрошено = false;
    for (const char* id : {"Clients/Person", "Clients/Organization"}) {
        const bool лицо = QLatin1String(id) == QLatin1String("Clients/Person");
        const TextGrid* g = поля.таблица(QString::fromLatin1(id));
        if (!g)
            continue;
        for (int r = 1; r < g->rows(); ++r) {
            if (СтрокаПустая(g, r))
                continue;
            // The question is put once, on reaching the second non-empty row. A yes returns the
            // text with the first client only; a no, or an empty callback, takes them all.
            if (++заказчиков == 2 && !спрошено) {
                спрошено = true;
                if (толькоПервый && толькоПервый())
                    return текст;
            }
            // A table narrower than expected gives empty cells instead of a read past its last
            // column.
            auto cell = [&](int c) { return c < g->cols() ? g->text(r, c) : QString(); };
            QString строка;
            if (лицо) {
                строка = ОбрезатьПробелы(cell(1) + u' ' + cell(2) + u' ' + cell(3));
                // replace changes the string in place, so it works on this copy of the cell.
                QString удостоверение = cell(4);
                Присоединить(строка, удостоверение.replace(QStringLiteral("<ENTER>"), CRLF), ЗПТ);
            } else {
                // Empty cells lose their label as well: "A", "", "123", "" in columns 2 to 5 give
                // "A, ОГРН: 123".
                for (int c = 2; c <= 5; ++c) {
                    const QString v = cell(c);
                    if (v.isEmpty())
                        continue;
                    Присоединить(строка, (c == 3 ? QStringLiteral("ИНН: ") : c == 4 ? QStringLiteral("ОГРН: ") : QString()) + v,
                                 ЗПТ);
                }
            }
            Присоединить(текст, строка, CRLF);
        }
    }
    return текст;
}

QString РасчетСНИЛС(const ПоляПоддокумента& поля) {
    // With the switch ticked the label is returned even when the number is empty; otherwise
    // address and document are joined.
    if (поля.отмечено(QStringLiteral("GroupSnils/XMLTextNode")))
        return QStringLiteral("СНИЛС: ") + поля.значение(QStringLiteral("GroupSnils/SNILS"));
    QString текст = ОбрезатьПробелы(поля.значение(QStringLiteral("GroupSnils/Address/XMLText")));
    Присоединить(текст, ОбрезатьПробелы(поля.значение(QStringLiteral("GroupSnils/Document/XMLText"))), ЗПТ);
    return текст;
}

// Finds the delivery address inside the declarant's XML fragment. Returns an empty text when the
// field is empty, the fragment does not parse or no candidate has text.
QString РасчетАдресаДоставки(const ПоляПоддокумента& поля) {
    QString xml = сТиреВПустое(поля.значение(QStringLiteral("Requests_GZK_Realty/Declarant")));
    if (xml.isEmpty())
        return {};
    // Must come before parsing, as the stored fragment may use prefixes it does not declare. xml
    // is a local copy, so the field keeps its text.
    ОбъявитьПрефиксыФрагмента(xml);
    xml.replace(QStringLiteral("<ENTER>"), CRLF);
    XmlDocument документ;
    if (!документ.loadText(xml))
        return {};
    const bool представитель =
        сТиреВПустое(поля.значение(QStringLiteral("Requests_GZK_Realty/Recipient"))) == u"Представитель";
    // Any other kind of delivery, an empty one included, looks for the e-mail.
    const bool почтой = сТиреВПустое(поля.значение(QStringLiteral("Requests_GZK_Realty/Kind_Delivery"))) ==
                        u"Почтовым отправлением";
    const QString хвост = почтой ? QStringLiteral("/Location/XMLText") : QStringLiteral("/E-mail");
    QStringList кто;
    // The order is the priority. A representative is tried first only when chosen as recipient,
    // otherwise last; by post an organization comes before a person, by e-mail after.
    if (!представитель)
        кто = почтой ? QStringList{"Organization", "Person", "Agent"} : QStringList{"Person", "Organization", "Agent"};
    else
        кто = {"Agent", "Organization", "Person"};
    for (const QString& k : кто) {
        const std::string путь = toXml(QStringLiteral("//") + k + хвост);
        const pugi::xml_node узел = документ.dom().select_node(путь.c_str()).node();
        if (!узел)
            continue;
        // An element that is found but empty does not end the search; the next kind is tried.
        const QString текст = nodeText(узел);
        if (!текст.isEmpty())
            return текст;
    }
    return {};
}

QString РасчетОбременения(const ПоляПоддокумента& поля) {
    return вОднуСтроку(Очищенное(поля.значение(QStringLiteral("Encumbrance/Name"))));
}

QString РасчетНаименованияДокумента(const ПоляПоддокумента& поля, bool исходный) {
    QString имя = QStringLiteral("Document/Name"), тип = QStringLiteral("Document/Code_Document");
    if (исходный) {
        // The first record's sRM tells which of the two spellings of the path the description
        // uses, and the field ids have to follow it.
        if (поля.о.элемент(0, О::sRM) == u"Input_Data/Documents/Document") {
            имя = QStringLiteral("Input_Data/Documents/Document/Name");
            тип = QStringLiteral("Input_Data/Documents/Document/Code_Document");
        } else {
            имя = QStringLiteral("InputData/Documents/Document/Name");
            тип = QStringLiteral("InputData/Documents/Document/CodeDocument");
        }
    }
    const QString название = Очищенное(поля.значение(имя));
    // The name wins; without one the document type stands in, minus its code in parentheses: "Акт
    // (12)" gives "Акт".
    return название.isEmpty() ? безКода(Очищенное(поля.значение(тип))) : название;
}

// Joins all plain values in field order, leaving out the fields that hold the name under the two
// input paths, those tied to the document type or file kind lists, and kinds that are not plain
// text.
QString РасчетРеквизитовДокумента(const ПоляПоддокумента& поля) {
    static const QStringList пропускаемыеВиды{"Таблица", "Исправить", "ГалочкаДа", "ГалочкаНет", "Разделитель", "Обзор"};
    QString текст;
    for (int d = 0; d < поля.о.fieldCount(); ++d) {
        const QString id = поля.о.ЗаклИмя(d), ссылка = поля.о.ЗаклСправочник(d);
        if (id.isEmpty() || id.startsWith(QStringLiteral("NotXML_")) || id == u"Input_Data/Documents/Document/Name" ||
            id == u"InputData/Documents/Document/Name" || пропускаемыеВиды.contains(поля.о.ЗаклВид(d)) ||
            ссылка == u"dApplied_file_kind" || ссылка.contains(QStringLiteral("dAllDocuments")))
            continue;
        Присоединить(текст, Очищенное(поля.з.значение(d)), ЗПТ, true);
    }
    return текст;
}

QString РасчетОбозначенийСмежных(const ПоляПоддокумента& поля) {
    return Очищенное(поля.значение(QStringLiteral("ParcelNeighbours/Definition")));
}

// Each number is cleaned as kind 2, a land parcel, by the variant that writes nothing to a
// protocol.
QString РасчетНомеровСмежных(const ПоляПоддокумента& поля) {
    const TextGrid* g = поля.таблица(QStringLiteral("ParcelNeighbours/ParcelNeighbour"));
    QString текст;
    // The null and column tests stand in the loop condition, so a missing or narrow table gives an
    // empty text.
    for (int r = 1; g && g->cols() > 1 && r < g->rows(); ++r) {
        const QString номер = Очищенное(g->text(r, 1));
        if (!номер.isEmpty())
            Присоединить(текст, ОчиститьНомер(номер, 2), ЗПТ, true);
    }
    return текст;
}

QString РасчетПравообладателейСмежных(const ПоляПоддокумента& поля) {
    const TextGrid* g = поля.таблица(QStringLiteral("ParcelNeighbours/ParcelNeighbour"));
    QString текст;
    // Присоединить drops rows without a holder, so the entries do not line up with those of
    // РасчетНомеровСмежных.
    for (int r = 1; g && g->cols() > 2 && r < g->rows(); ++r)
        Присоединить(текст, Очищенное(g->text(r, 2)), QStringLiteral("; "), true);
    return текст;
}

// The general rule: values of fields and table cells in description order, each on one line,
// joined with commas. ObjectRealty tables read as phrases instead: rows "Здание", "1" and
// "Сооружение", "2" give "Здание 1, сооружение 2".
QString РасчетОбщий(const ПоляПоддокумента& поля) {
    const О& о = поля.о;
    const bool недвижимость = о.КодВида.value(0) == u"ObjectRealty";
    QString текст;
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString id = о.ЗаклИмя(d), вид = о.ЗаклВид(d);
        if (id.isEmpty() || id.startsWith(QStringLiteral("NotXML_")))
            continue;
        if (вид == u"Таблица") {
            const TextGrid* g = поля.з.таблица(d);
            const int первая = о.iItM(d);
            if (!g)
                continue;
            for (int r = 1; r < g->rows(); ++r)
                for (int c = 1; c < g->cols(); ++c) {
                    // Grid columns count from 1 and the description's from первая, so column 1
                    // maps to первая itself. With a negative первая no column is filtered out.
                    const int графа = первая + c - 1;
                    if (первая >= 0 && (о.графа(графа, О::idCSTM).startsWith(QStringLiteral("NotXML_")) ||
                                        о.графа(графа, О::iWtM) == u"0"))
                        continue;
                    QString value = вОднуСтроку(Очищенное(g->text(r, c)));
                    // Lower-cases column 1 only once some text precedes it, so the result keeps
                    // its leading capital.
                    if (недвижимость && g->cols() > 2 && c == 1 && !текст.isEmpty())
                        value = value.toLower();
                    Присоединить(текст, value, недвижимость && c >= 2 ? QStringLiteral(" ") : ЗПТ, true);
                }
            continue;
        }
        if (вид == u"Исправить" || вид == u"ГалочкаДа" || вид == u"ГалочкаНет" || вид == u"Разделитель")
            continue;
        QString value = вОднуСтроку(Очищенное(поля.з.значение(d)));
        // Values from the document list carry a code in parentheses, which is cut off here.
        if (!value.isEmpty() && о.ЗаклСправочник(d).contains(QStringLiteral("dAllDocuments")))
            value = безКода(value);
        Присоединить(текст, value, ЗПТ, true);
    }
    return текст;
}
