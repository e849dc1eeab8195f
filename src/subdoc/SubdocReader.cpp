/*
 * Opens a sub-document by finding its stored XML, parsing it and filling the window's values
 * record by record; in settings mode the values come from the settings store instead.
 * Читатель::открыть drives one opening: it renews the values, reads the print-only fields, takes
 * the text from the copy or the owner, and applies defaults when that text is empty. Each
 * description record then supplies the path of its element, and a table gathers its rows column by
 * column. Remarks and errors collect in результат, which открыть returns.
 */
#include <QDate>

#include "subdoc/SubdocReader.h"

#include "model/ClassifierTable.h"
#include "platform/SettingsStore.h"
#include "subdoc/FragmentText.h"
#include "subdoc/SecretStore.h"
#include "subdoc/ServiceAddresses.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocOwner.h"
#include "subdoc/SubdocTexts.h"
#include "subdoc/SubdocValues.h"
#include "subdoc/SubdocWriter.h"
#include "subdoc/SubdocXml.h"
#include "xml/NodeHelpers.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

using О = ОписаниеПоддокумента;
using namespace SubdocXml;

namespace {

// Line breaks inside owner values and copies are kept as this marker; сПереносами turns it into CR
// LF before the text is parsed or shown.
const QString Перенос = QStringLiteral("<ENTER>");
const QString КонецСтроки = QStringLiteral("\r\n");

QString сПереносами(QString text) { return text.replace(Перенос, КонецСтроки); }

QString безDoc2(QString text) { return text.remove(QStringLiteral(" xmlns:Doc2=\"Doc2\"")); }

// A stored date (yyyy-MM-dd, or a date and time) shown as dd.MM.yyyy; any other text as it is.
QString датаДляПоля(const QString& value) {
    // The first ten characters hold the date even when a time follows: "2020-03-05T10:00:00" gives
    // "2020-03-05" and is shown as "05.03.2020".
    QDate date = QDate::fromString(value.left(10), Qt::ISODate);
    // A text already in the display form is accepted too and comes out unchanged.
    if (!date.isValid())
        date = QDate::fromString(value, QStringLiteral("dd.MM.yyyy"));
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : value;
}

// The value of an element: its text; an element that also holds elements (a value written
// before fields below it) gives its own text only, not that of the fields below.
QString собственныйТекст(const pugi::xml_node& узел) {
    if (!естьДочерниеЭлементы(узел))
        return nodeText(узел);
    // Only the element's direct text and CDATA pieces are joined, so the texts of the elements
    // below do not run into the value.
    QString text;
    for (const pugi::xml_node& child : узел.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += fromXml(child.value());
    return text;
}

// The text of a date field for a stored value: "ТекстДата" stays empty for "", a "Дата"
// picker shows today's date then.
QString датаВида(const QString& вид, const QString& value) {
    if (value.isEmpty())
        return вид == u"Дата" ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    return датаДляПоля(value);
}

// Tells whether a stored value is a classifier code to be looked up. An empty reference, "dVibrat"
// and the references with "NotXML_" name no such list, and their values are shown as stored.
bool переводитьКод(const QString& ссылка) {
    return !ссылка.isEmpty() && ссылка != u"dVibrat" && !ссылка.contains(QStringLiteral("NotXML_"));
}

// A multi-line field takes CR LF where the text holds bare line feeds.
QString строкиПоля(const О& о, int d, QString value) {
    // A size of "1" leaves the text alone. So does a carriage return anywhere in it, because
    // replacing the line feed of an existing CR LF would double the CR.
    if (о.ЗаклРазмер(d) != u"1" && value.contains(u'\n') && !value.contains(u'\r'))
        value.replace(u'\n', КонецСтроки);
    return value;
}

// The state of a single opening. It holds references to the description, the values and the
// source, so all three must outlive it; ОткрытьДокумент uses it as a temporary.
class Читатель {
public:
    Читатель(О& о, ЗначенияПоддокумента& з, const ИсточникПоддокумента& и) : о(о), з(з), и(и) {}
    РезультатОткрытия открыть();

private:
    QString код() const { return о.КодВида.value(0); }
    void печатныеПоля();
    QString исходныйТекст();
    void поУмолчанию();
    void видЗаявителя(const pugi::xml_node& корень);
    void прочитатьЗаписи(XmlDocument& документ);
    void прочитатьПоле(int d, const pugi::xml_node& узел, const QString& id);
    void прочитатьТаблицу(int d, const pugi::xml_node& документ);
    std::vector<pugi::xml_node> выбрать(const pugi::xml_node& документ, const QString& путь) const;
    void настройки();
    // The text a field shows for a stored code. A code that the classifier lacks is shown as
    // it stands and kept for the save; the status bar names it.
    QString текстКода(const QString& value, const QString& ссылка, const QString& подпись) {
        if (!переводитьКод(ссылка))
            return value;
        // An empty text for a non-empty code counts as "not in the classifier", whichever way it
        // came about.
        const QString text = ТекстПоКоду(*о.справочники(), value, ссылка);
        const QString code = value.trimmed();
        if (!text.isEmpty() || code.isEmpty())
            return text;
        // The set makes the remark appear once per code: a second field with the same unknown code
        // still shows it, but adds no line to the status bar.
        if (!з.кодыВнеСписка.contains(code)) {
            з.кодыВнеСписка.insert(code);
            результат.замечания.append(QStringLiteral("Кода \"%1\" (поле \"%2\") нет в классификаторе программы: "
                                                      "значение оставлено как есть.")
                                           .arg(code, подпись));
        }
        return code;
    }

    О& о;
    ЗначенияПоддокумента& з;
    const ИсточникПоддокумента& и;
    РезультатОткрытия результат;
};

РезультатОткрытия Читатель::открыть() {
    // The values are made anew first, so a record whose element is absent from the text keeps its
    // initial value and nothing remains from an earlier opening.
    з = ЗначенияПоддокумента::дляОписания(о);
    QString text;
    bool изНастроек = false;
    if (!о.режимНастроек) {
        печатныеПоля();
        text = исходныйТекст();
    }
    // Prefixes are rewritten in the raw text before parsing, because the later steps compare and
    // search element names together with their prefixes. Replacing every occurrence changes start
    // and end tags alike and keeps the markup balanced.
    text.replace(QStringLiteral("Zon1:"), QStringLiteral("Zon2:"));
    if (код() == u"Document" && text.contains(QStringLiteral("Person2:")))
        text.replace(QStringLiteral("Person2:Document"), QStringLiteral("Document"));
    if (код() == u"AttorneyDocument")
        text.replace(QStringLiteral("GKN1:AttorneyDocument"), QStringLiteral("AttorneyDocument"));
    if (код() == u"Agent")
        text.replace(QStringLiteral("GKN1:Agent"), QStringLiteral("Agent"));
    // The defaults come before the stored declarant of the settings is read below, so a default
    // such as today's date stands unless that text has the field too.
    if (text.isEmpty() && !о.режимНастроек)
        поУмолчанию();
    // A new declarant starts from the one kept in the settings, if there is one. With none there,
    // the choice is set to 0 explicitly, since видЗаявителя runs only on a parsed text.
    if (text.isEmpty() && !о.режимНастроек && код() == u"Declarant") {
        text = SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПЗаявительСведXML"));
        изНастроек = !text.isEmpty();
        if (text.isEmpty())
            з.выборЗаявителя = 0;
    }
    if (о.режимНастроек) {
        настройки();
    } else if (!text.isEmpty()) {
        XmlDocument документ;
        // Parsing alone is not enough: the root's name is compared as well. On failure the records
        // are not read, but the print-only fields filled earlier stay.
        const bool разобран = разобрать(документ, text);
        // A text whose root is not the kind's would be read as empty and overwritten by the
        // next save: it is reported as damaged instead.
        if (!разобран || fromXml(документ.documentElement().name()) != имяКорня(код())) {
            результат.ошибка = СообщениеПоврежденТекст;
            результат.текстПоврежден = true;
        } else {
            видЗаявителя(документ.documentElement());
            прочитатьЗаписи(документ);
        }
    }
    // A text taken from the settings or from a copy is not yet in the owner, so the window starts
    // as changed and closing it can ask for a save.
    з.изменен = изНастроек || и.копия.has_value();
    return результат;
}

// Print-only fields from the owner's field or the owner's row.
void Читатель::печатныеПоля() {
    SubdocOwner* владелец = о.владелец;
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString id = о.ЗаклИмя(d);
        if (!id.startsWith(QStringLiteral("NotXML_")))
            continue;
        // For a whole field k only has to be positive. For a grid row it is the number of the
        // owner's column whose key equals the id without its seven-character "NotXML_" prefix. The
        // table's key is found by kMain % 1000: element 2005 is index 5 of instance 3.
        int k = 0;
        if (и.rowMain == -1) {
            k = и.kMain;
        } else if (владелец) {
            PlanDescriptions& описание = владелец->описание();
            k = описание.НомерГрафы(описание.ЗаклИмя(и.kMain % 1000), id.mid(7));
        }
        if (k <= 0 || (!владелец && !и.копия))
            continue;
        // The copy comes before the owner. Its cell for the column key is taken when there is one,
        // otherwise the descriptive text of the whole copy.
        QString value;
        if (и.копия)
            value = и.копия->ячейки.value(id.mid(7), и.копия->описание);
        else if (и.rowMain == -1)
            value = владелец->значение(и.kMain);
        else
            value = владелец->ячейка(и.kMain, и.rowMain, k);
        з.установить(d, сПереносами(value));
    }
}

// Gives the stored XML: the copy's if there is one, else the owner's field qMain or the last cell
// of the owner's row. An empty result means a new sub-document to открыть.
QString Читатель::исходныйТекст() {
    if (и.копия) {
        QString text = сПереносами(и.копия->текст);
        text.remove(QStringLiteral(" xmlns:Doc2=\"Doc2\""));
        text.remove(QStringLiteral(" xmlns:DocI3=\"DocI3\""));
        return text;
    }
    SubdocOwner* владелец = о.владелец;
    if (!владелец)
        return {};
    if (и.rowMain == -1)
        return сПереносами(владелец->значение(и.qMain));
    // Columns count from 1 and числоГраф leaves out the row-number column, so the count is also
    // the index of the last column: with 6 columns the text is in column 6.
    return сПереносами(владелец->ячейка(и.kMain, и.rowMain, владелец->числоГраф(и.kMain)));
}

// Runs only for an empty text outside settings mode. A field that the description does not have
// gives a negative index and is passed over.
void Читатель::поУмолчанию() {
    if (код() == u"Declarant") {
        const int d = о.НомерЗакладки(QStringLiteral("Declarant/GKN1:IncomingDate"));
        if (d >= 0)
            з.установить(d, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    } else if (код() == u"Requests_GZK_Realty" && и.версияXML > 4) {
        const int d = о.НомерЗакладки(QStringLiteral("Requests_GZK_Realty/ReqКолМеж"));
        if (d >= 0)
            з.установить(d, QStringLiteral("1"));
    }
    // These two kinds are filled by the caller's function. Without one the window still opens, and
    // a remark says that the filling is unavailable.
    if (код() == u"Parcel" || код() == u"StatementGKN") {
        if (и.заполнитьЗаявление)
            и.заполнитьЗаявление(о, з);
        else
            результат.замечания.append(QStringLiteral("Заполнение заявления по плану пока недоступно."));
    }
}

// The declarant's kind from the branch below the root.
void Читатель::видЗаявителя(const pugi::xml_node& корень) {
    // "DeclarantD" has its "Declarant" one level below the root, while for "Declarant" the root
    // itself is the branch; other kinds have no such choice and leave here.
    pugi::xml_node ветвь = корень;
    if (код() == u"DeclarantD")
        ветвь = дочерний(корень, QStringLiteral("Declarant"));
    else if (код() != u"Declarant")
        return;
    QStringList имена;
    for (const pugi::xml_node& child : ветвь.children())
        if (child.type() == pugi::node_element)
            имена.append(fromXml(child.name()));
    // In this layout the child's name gives the choice 1, 2 or 3, and the first match in the order
    // tested wins. A person, or no known child, gives 0. The names carry the "GKN1:" prefix except
    // under "DeclarantD".
    if (код() == u"DeclarantD" || о.ЗаявительСхемы03) {
        const QString p = код() == u"DeclarantD" ? QString() : QStringLiteral("GKN1:");
        int выбор = 0;
        if (имена.contains(p + QStringLiteral("Organization")))
            выбор = 1;
        else if (имена.contains(p + QStringLiteral("Governance")))
            выбор = 2;
        else if (имена.contains(p + QStringLiteral("ForeignOrganization")))
            выбор = 3;
        з.выборЗаявителя = выбор;
        return;
    }
    // Here a "Person" child outweighs "Organization": both together give 0, and only an
    // organization without a person gives 1.
    з.выборЗаявителя = !имена.contains(QStringLiteral("Person")) && имена.contains(QStringLiteral("Organization"))
                           ? 1
                           : 0;
}

// The elements an id selects: from the document node, or below the root for "DeclarantD",
// whose ids begin below its root.
std::vector<pugi::xml_node> Читатель::выбрать(const pugi::xml_node& документ, const QString& путь) const {
    // For "DeclarantD" an id "Declarant/X" becomes the steps DeclarantD, Declarant, X, so that the
    // absolute search starts at the real root.
    QStringList steps = путь.split(u'/');
    if (код() == u"DeclarantD")
        steps.prepend(QStringLiteral("DeclarantD"));
    return поАбсолютномуПути(документ, steps);
}

// Goes through the records in description order and finds one element for each. A path that finds
// nothing is passed over and the field keeps what it had, a default included.
void Читатель::прочитатьЗаписи(XmlDocument& документ) {
    const pugi::xml_node doc = документ.dom();
    const QString весь = текст(документ.documentElement());
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString id = о.ЗаклИмя(d);
        if (id.isEmpty())
            continue;
        const QString путь = подготовить(id);
        // The search needs the element that holds the attribute, so "A/B/@C" is cut to "A/B";
        // прочитатьПоле takes the attribute name from the full path.
        const QString элемент = путь.contains(QStringLiteral("/@")) ? путь.left(путь.indexOf(QStringLiteral("/@")))
                                                                    : путь;
        std::vector<pugi::xml_node> nodes = выбрать(doc, элемент);
        pugi::xml_node node = nodes.empty() ? pugi::xml_node() : nodes.front();
        // A copy may come from another place in the tree, so for these two branches the last step
        // alone is searched in the whole document: "A/MapPlan/B" looks for any B and takes the
        // first.
        if (!node && и.копия &&
            (весь.contains(QStringLiteral("<MapPlan>")) || весь.contains(QStringLiteral("<ZoneToGKN>")) ||
             путь.contains(QStringLiteral("/MapPlan/")) || путь.contains(QStringLiteral("/ZoneToGKN/")))) {
            const std::vector<pugi::xml_node> any = всеПоПути(doc, {элемент.section(u'/', -1)});
            if (!any.empty())
                node = any.front();
        }
        // A nested sub-document grafted in place of its marking step: under the parent path,
        // the element named after the nested kind's root.
        if (!node && о.ЗаклВид(d) == u"Исправить" && !о.ЗаклСправочник(d).isEmpty() && элемент.contains(u'/')) {
            const std::vector<pugi::xml_node> parents = выбрать(doc, элемент.section(u'/', 0, -2));
            const QString вложенный = КореньВида(о.ЗаклСправочник(d));
            if (!parents.empty())
                node = дочерний(parents.front(), имяКорня(вложенный));
        }
        if (!node)
            continue;
        // A table is given the document node and not the element found, because each of its
        // columns searches by an absolute path of its own.
        if (о.ЗаклВид(d) == u"Таблица")
            прочитатьТаблицу(d, doc);
        else
            прочитатьПоле(d, node, путь);
    }
}

void Читатель::прочитатьПоле(int d, const pugi::xml_node& узел, const QString& путь) {
    const QString вид = о.ЗаклВид(d), ссылка = о.ЗаклСправочник(d);
    QString value;
    // With an attribute in the path, узел is the element that carries it, and the name is what
    // follows the "@".
    if (путь.contains(u'@'))
        value = attributeText(узел, toXml(путь.mid(путь.indexOf(u'@') + 1)).c_str());
    else
        value = собственныйТекст(узел);
    if (вид == u"ТекстДата" || вид == u"Дата") {
        з.установить(d, датаВида(вид, value));
    } else if (вид == u"ГалочкаДа" || вид == u"ГалочкаНет") {
        // "да" in any letter case, "1" and "true" tick the box; every other value, an empty one
        // included, clears it.
        з.установить(d, value.toLower() == u"да" || value == u"1" || value == u"true" ? QStringLiteral("1")
                                                                                    : QStringLiteral("0"));
    } else if (вид == u"Исправить") {
        // This kind keeps the element's markup as its value, not its text, so that the nested
        // editor can open it again.
        з.установить(d, безDoc2(текст(узел)));
    } else if (вид == u"Пароль") {
        з.установить(d, QString());
    } else {
        // A display field over a grafted sub-document reads the graft's own XMLText.
        if (о.ЗаклРежим(d) == u"1" && !ссылка.isEmpty() && естьДочерниеЭлементы(узел)) {
            const pugi::xml_node graft = последнийДочерний(узел);
            const pugi::xml_node xmlText = дочерний(graft, QStringLiteral("XMLText"));
            QString fragment = текст(graft);
            value = xmlText ? nodeText(xmlText) : СводкаФрагмента(fragment);
        }
        // Display fields, of mode "1", show their text directly. Other fields pass through the
        // classifier, which may record an unknown code, and only then are the line breaks
        // adjusted.
        з.установить(d, строкиПоля(о, d, о.ЗаклРежим(d) == u"1" ? value : текстКода(value, ссылка, о.ЗаклНадпись(d))));
    }
}

// Fills the grid column by column. Row n of every column is the nth element its row path selects,
// so the columns fit together by position.
void Читатель::прочитатьТаблицу(int d, const pugi::xml_node& документ) {
    TextGrid* grid = з.таблица(d);
    const QString id = подготовить(о.ЗаклИмя(d));
    const std::vector<pugi::xml_node> tables = выбрать(документ, id);
    // An element without children leaves the grid exactly as the description made it.
    if (!grid || tables.empty() || !tables.front().first_child())
        return;
    // Column c of the grid is described by record first + c − 1. With first = 10 and cols = 5,
    // columns 1 to 4 use records 10 to 13, and the last one is first + cols − 2 = 13.
    const int first = о.НомерНачальныйТаблицы(о.ЗаклИмя(d)).value_or(0);
    int K = 0;
    const int cols = grid->cols();
    const QString последняяСсылка = о.ГрафСправочник(first + cols - 2);
    for (int c = 1; c < cols; ++c) {
        const int r = first + c - 1;
        const QString q = подготовить(о.ГрафИмя(r));
        if (q.isEmpty())
            continue;
        const QString ссылка = о.ГрафСправочник(r);
        // This column has no element of its own in the XML. Its number is remembered in K and its
        // empty cells are filled at the end from the nested document.
        if (q.startsWith(QStringLiteral("NotXML_")) && о.ГрафРедактор(r) == u"20") {
            K = c;
            continue;
        }
        // A column whose value stands right below the table's element has one element a row.
        const bool листТаблицы = !ТаблицаОтКорня(код(), о.ЗаклИмя(d)) && q.startsWith(id + u'/') && !q.mid(id.size() + 1).contains(u'/') &&
                                 !q.mid(id.size() + 1).startsWith(u'@');
        // Decides what counts as a row. Normally it is the parent of the column's element:
        // "T/Row/Name" selects "T/Row". When the element itself repeats, as "T/Name" does directly
        // under the table "T", the full path is used; cutting it would give the single "T" and one
        // row.
        const bool целиком = ссылка.startsWith(QStringLiteral("NotXML_")) || листТаблицы ||
                             q == u"ObjectRealty/InnerCadastralNumbers/CadastralNumber" ||
                             q == u"NewParcel/Prev_CadastralNumbers/CadastralNumber";
        const std::vector<pugi::xml_node> rows = выбрать(документ, целиком ? q : q.section(u'/', 0, -2));
        int n = 0;
        for (const pugi::xml_node& rowNode : rows) {
            // The counter moves before the cell is looked up, so a missing attribute or element
            // leaves a blank cell and does not shift later rows up.
            ++n;
            // Row 0 holds the captions, so n rows of data need n + 1 grid rows. The grid grows
            // here and is not shortened.
            if (n > grid->rows() - 1)
                grid->setRows(n + 1);
            if (q.contains(u'@')) {
                const QString name = q.section(u'/', -1).mid(1);
                if (!hasAttribute(rowNode, toXml(name).c_str()))
                    continue;
                grid->setText(n, c, текстКода(attributeText(rowNode, toXml(name).c_str()), ссылка, о.ГрафНадпись(r)));
                continue;
            }
            const pugi::xml_node cell = НайтиУзелXML(rowNode, q, 0);
            if (!cell)
                continue;
            if (ссылка.startsWith(QStringLiteral("NotXML_"))) {
                grid->setText(n, c, безDoc2(текст(cell)));
                // With such a reference in the last column, the nested element's print text goes
                // into the column just left of the nested document; "XMLText" is tried first, then
                // "XMLTextAddr".
                if (последняяСсылка.contains(QStringLiteral("XMLText")) &&
                    !последняяСсылка.contains(QStringLiteral("XMLTextNode"))) {
                    const QString name = fromXml(rowNode.name());
                    pugi::xml_node print = НайтиУзелXML(rowNode, name + QStringLiteral("/XMLText"), 0);
                    if (!print)
                        print = НайтиУзелXML(rowNode, name + QStringLiteral("/XMLTextAddr"), 0);
                    if (print)
                        grid->setText(n, c - 1, nodeText(print));
                }
            } else if (о.ГрафРедактор(r) == u"30") {
                grid->setText(n, c, датаДляПоля(nodeText(cell)));
            } else {
                grid->setText(n, c, текстКода(nodeText(cell), ссылка, о.ГрафНадпись(r)));
            }
        }
    }
    // Numbering waits until every column is read, since any of them may have added rows.
    for (int row = 1; row < grid->rows(); ++row)
        grid->setText(row, 0, QString::number(row));
    // A print text already read for a row is kept; only empty cells get a summary made from the
    // nested document in the last column.
    if (K > 0 && последняяСсылка.startsWith(QStringLiteral("NotXML_"))) {
        for (int row = 1; row < grid->rows(); ++row) {
            if (!grid->isEmpty(row, K))
                continue;
            QString fragment = grid->text(row, cols - 1);
            grid->setText(row, K, СводкаФрагмента(fragment));
        }
    }
}

void Читатель::настройки() {
    const QString section = QStringLiteral("Settings");
    std::optional<АдресаСлужб::Адреса> адреса;
    for (int d = 0; d < о.fieldCount(); ++d) {
        const QString id = о.ЗаклИмя(d), вид = о.ЗаклВид(d);
        if (id.isEmpty() || вид == u"Таблица")
            continue;
        // Presence is asked apart from the value, because a stored empty text and a missing entry
        // lead to different results below.
        const bool есть = SettingsStore::contains(section, id);
        const QString stored = SettingsStore::value(section, id);
        if (вид == u"ТекстДата" || вид == u"Дата") {
            з.установить(d, датаВида(вид, stored));
        } else if (вид == u"ГалочкаДа" || вид == u"ГалочкаНет") {
            // A missing entry takes the default of its kind, on for "ГалочкаДа" and off for
            // "ГалочкаНет". A stored value other than "1" means off.
            з.установить(d, есть ? (stored == u"1" ? QStringLiteral("1") : QStringLiteral("0"))
                                 : (вид == u"ГалочкаДа" ? QStringLiteral("1") : QStringLiteral("0")));
        } else if (вид == u"Пароль") {
            // The stored password is never shown; an untouched field keeps it on saving.
            з.установить(d, QString());
            if (есть && !stored.isEmpty()) {
                // A value of older versions, encrypted under a key built into them: it is not
                // read; the next save removes it.
                результат.ошибка = СообщениеСтарыйПароль;
            } else if (!хранилищеСекретов().прочитать(id)) {
                // The first message stands: a later password that cannot be read does not replace
                // it.
                const QString why = хранилищеСекретов().ошибкаЧтения();
                if (!why.isEmpty() && результат.ошибка.isEmpty())
                    результат.ошибка = why;
            }
        } else if (вид == u"Исправить") {
            з.установить(d, stored);
        } else {
            QString value = stored;
            // The configuration file answers only for keys missing from the settings; an address
            // that was saved empty stays empty.
            if (!есть && АдресаСлужб::Ключи().contains(id)) {
                // The service addresses of the program's configuration file, read once.
                if (!адреса)
                    адреса = АдресаСлужб::ПрочитатьФайлПрограммы();
                value = адреса->значение(id);
            }
            з.установить(d, строкиПоля(о, d, текстКода(value, о.ЗаклСправочник(d), о.ЗаклНадпись(d))));
        }
    }
    // The settings dialog has no status bar: a problem of the addresses file is told in the
    // message box of the opening, after any other.
    if (адреса && !адреса->замечания.isEmpty()) {
        const QString текст = адреса->замечания.join(u'\n');
        результат.ошибка = результат.ошибка.isEmpty() ? текст : результат.ошибка + QStringLiteral("\n\n") + текст;
    }
}

}  // namespace

// Looks for the code among the entries of the named classifier, both sides trimmed, and returns at
// the first match. For text "T" and code "12" the result is "T (12)" for a name with
// "dAllDocuments", "12 - T" for an entry flagged "1", and "T" otherwise.
QString ТекстПоКоду(const НаборСправочников& справочники, const QString& код, const QString& имя) {
    const QString wanted = код.trimmed();
    for (int i : справочники.ЗаписиКлассификатора(имя.trimmed())) {
        if (справочники.СпрКод().at(i).trimmed() != wanted)
            continue;
        const QString& text = справочники.СпрТекст().at(i);
        if (имя.contains(QStringLiteral("dAllDocuments")))
            return text + QStringLiteral(" (") + справочники.СпрКод().at(i) + u')';
        if (справочники.СпрДополнение().at(i) == u"1")
            return справочники.СпрКод().at(i) + QStringLiteral(" - ") + text;
        return text;
    }
    return {};
}

РезультатОткрытия ОткрытьДокумент(ОписаниеПоддокумента& описание, ЗначенияПоддокумента& значения,
                                  const ИсточникПоддокумента& источник) {
    return Читатель(описание, значения, источник).открыть();
}

bool ПереоткрытьДокумент(const std::function<std::optional<int>()>& спроситьСохранение,
                         const std::function<void()>& открыть) {
    // No question function, or no answer from it, means nothing to ask about, and the document is
    // opened again. Any answer but 2 does the same.
    const std::optional<int> answer = спроситьСохранение ? спроситьСохранение() : std::nullopt;
    if (answer && *answer == 2)
        return false;
    if (открыть)
        открыть();
    return true;
}
