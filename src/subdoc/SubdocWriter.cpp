/*
 * Turns the values of a sub-document into its XML text or, in settings mode, into stored settings
 * and secrets. One pass over the description sends each chosen item to the field or table branch,
 * which converts the value and writes it at the paths of its id. Fields walk their path and reuse
 * elements already there, while table cells append new ones below a row element. The table branch
 * must set the base element, its path and the row state before any cell is written. At the end the
 * tree is serialized and its prefixes are finished as plain text.
 */
#include "subdoc/SubdocWriter.h"

#include "app/DateText.h"
#include "app/TextHelpers.h"
#include "model/ClassifierTable.h"
#include "plan/GridHelpers.h"
#include "platform/SettingsStore.h"
#include "subdoc/ClassifierCombo.h"
#include "subdoc/NumberFormatCheck.h"
#include "subdoc/SecretStore.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocValues.h"
#include "subdoc/SubdocXml.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

using О = ОписаниеПоддокумента;
using namespace SubdocXml;

namespace {

// Being listed here is not enough: the field is emptied when its number is also in
// заблокированные.
const QStringList ЗаблокированныеПоля{
    "Requests_GZK_Realty/Organization_RR/Name_RR", "Requests_GZK_Realty/Organization_RR/INN_RR",
    "Requests_GZK_Realty/Organization_RR/KPP_RR",  "Requests_GZK_Realty/Organization_RR/OGRN_RR",
    "Requests_GZK_Realty/Organization_RR/Code_RR", "Requests_GZK_Realty/Paper",
    "Requests_GZK_Realty/Kind_Delivery",           "Requests_GZK_Realty/Recipient",
    "Requests_GZK_Realty/Address"};
// The cells of these tables hang straight from the root, so no table element is made for them.
const QStringList ТаблицыОтКорня{"NewParcel/Prev_CadastralNumbers", "StatementGKN/Declarants", "Clients/Organization",
                                 "Clients/Person", "Requests_GZK_Realty/ReqДокументы"};
// For these kinds the rule of the root holds for whichever table the sub-document has.
const QStringList ВидыОтКорня{"OwnerNeighbours", "ParcelNeighbours", "Encumbrance"};
// Rows of these tables reuse one first-step element instead of opening one each.
const QStringList ТаблицыСОбщимРодителем{"ObjectRealty/InnerCadastralNumbers", "StatementGKN/AppliedDocuments",
                                         "StatementGKN/Declarants", "ObjectRealty/AddressHouses"};
const QStringList СтолбцыСмежных{"ParcelNeighbours/ParcelNeighbour/Cadastral_Number",
                                 "ParcelNeighbours/ParcelNeighbour/CadastralNumber"};

// A limit of zero or less means no limit. With a limit of 5, "1234567" becomes "12345".
QString отсечь(const QString& value, const QString& длина) {
    const int limit = int(ЧислоОписания(длина));
    return limit > 0 && value.size() > limit ? value.left(limit) : value;
}

QString послеСобаки(const QString& id) { return id.mid(id.indexOf(u'@') + 1); }

// An attribute already there is overwritten, since XML allows a name once per element. The path
// walkers rely on this: they create the attribute empty, and the caller then fills it.
void установитьАтрибут(pugi::xml_node element, const QString& name, const QString& value) {
    const std::string n = toXml(name);
    pugi::xml_attribute a = element.attribute(n.c_str());
    if (!a)
        a = element.append_attribute(n.c_str());
    a.set_value(toXml(value).c_str());
}

// Serves one save. It keeps references to the description and the values, so both must outlive it.
class Писатель {
public:
    Писатель(О& о, const ЗначенияПоддокумента& з) : о(о), з(з) {}

    РезультатЗаписиПоддокумента записать();

private:
    void поле(int d);
    void таблица(int d);
    void ячейка(const TextGrid& grid, int row, int c, int record);
    void вложеннаяЯчейка(const TextGrid& grid, int row, int c, int record);
    void привить(pugi::xml_node место, const QString& текст, const QString& печать, const QString& имяПечати);
    pugi::xml_node найти(QString путь);
    pugi::xml_node создать(const QString& путь);
    QString код() const { return о.КодВида.value(0); }

    О& о;
    const ЗначенияПоддокумента& з;
    // Owns all nodes of the text. The node members below are plain handles into it.
    pugi::xml_document документ;
    pugi::xml_node корень, база;
    QString имяКорняДок;
    // Row state, reset by таблица for each row and read by создать to decide whether a cell opens
    // a new row element or joins the current one.
    bool строкаЕсть = false;
    bool общийРодитель = false;
    pugi::xml_node элементСтроки;
    // Path of the table element that база stands for; empty when the cells start at the root.
    QString путьБазы;
    РезультатЗаписиПоддокумента результат;
};

РезультатЗаписиПоддокумента Писатель::записать() {
    for (int d = 0; d < о.fieldCount(); ++d) {
        // The root is named after the section of the first item, before the skip tests below, so
        // it exists even when that item is not written. In settings mode it stays null.
        if (!о.режимНастроек && !корень) {
            имяКорняДок = имяКорня(о.ЗаклРаздел(d));
            корень = документ.append_child(toXml(имяКорняДок).c_str());
            база = корень;
        }
        const QString id = о.ЗаклИмя(d);
        if (id.isEmpty() || id.startsWith(QStringLiteral("NotXML_")) || о.ЗаклВид(d) == u"Разделитель")
            continue;
        // Values left in a declarant branch that is not ticked are not written.
        if (!ПолеЗаявителяВыбрано(о, id, з.выборЗаявителя))
            continue;
        if (о.ЗаклВид(d) == u"Таблица") {
            if (!о.режимНастроек)
                таблица(d);
        } else {
            поле(d);
        }
    }
    // A required element written empty counts as content here, so such a document still yields a
    // text.
    if (корень && (корень.first_child() || корень.first_attribute())) {
        результат.естьСведения = true;
        int убрано = 0;
        результат.текст = ЗавершитьТекстПоддокумента(код(), текст(корень, &убрано));
        if (убрано > 0)
            результат.замечания.append(СимволыЗамененыТекст.arg(убрано));
    }
    return результат;
}

// The order of the conversions matters: cleaning, the lone hyphen, the classifier code, the date,
// the number, and the length limit last. After them the value goes either to the settings or to
// each path of the id.
void Писатель::поле(int d) {
    const QString id = о.ЗаклИмя(d), вид = о.ЗаклВид(d), ссылка = о.ЗаклСправочник(d);
    const QString сырое = з.значение(d);
    if (вид == u"Пароль") {
        // Outside settings mode a password is left out, so it does not get into the XML.
        if (!о.режимНастроек)
            return;
        // The open never shows the stored password: a field left untouched keeps it, one
        // edited stores what it holds, and one edited to empty removes it.
        if (з.изменённые.contains(d) || !сырое.isEmpty()) {
            QString error;
            // A failure is collected for the caller and does not stop the pass over the other
            // fields.
            if (!хранилищеСекретов().сохранить(id, сырое, &error))
                результат.ошибкиСекретов.append(error.isEmpty() ? QStringLiteral("Пароль не сохранен.") : error);
            else if (const QString note = хранилищеСекретов().замечаниеСохранения(); !note.isEmpty())
                результат.сведенияСекретов.append(note);
        }
        // Older versions kept the password in the settings file: that value goes.
        SettingsStore::remove(QStringLiteral("Settings"), id);
        // Leaving here keeps the password away from the general settings write further down.
        return;
    }
    const bool заблокировано = ЗаблокированныеПоля.contains(id) && з.заблокированные.contains(d);
    // For a check box anything but "1" counts as unticked, and it still gives a value ("0" or
    // "Нет"), so it is not treated as an empty field. Texts tied to a classifier skip the cleaning
    // and reach the code lookup as they stand.
    QString value;
    if (заблокировано)
        value.clear();
    else if (вид == u"ГалочкаДа" || вид == u"ГалочкаНет")
        value = о.режимНастроек ? (сырое == u"1" ? QStringLiteral("1") : QStringLiteral("0"))
                                : (сырое == u"1" ? QStringLiteral("Да") : QStringLiteral("Нет"));
    else if (вид == u"Дата" || вид == u"Обзор" || !ссылка.isEmpty())
        value = сырое;
    else
        value = ОчиститьТекстЯчейки(QString(сырое), false);
    // A lone hyphen stands for "no value".
    if (value == u"-")
        value.clear();
    // The set passed last holds the codes that the classifiers lack, which have to be written back
    // unchanged.
    if (!value.isEmpty() && вид == u"Комбо" && !ссылка.isEmpty() && ссылка != u"dVibrat")
        value = КодПоТексту(*о.справочники(), value, ссылка, з.кодыВнеСписка);
    if (!value.isEmpty() && вид == u"ТекстДата")
        value = ДатаISO(value);
    const QString видНомера = о.элемент(d, О::sFCadNM);
    if (!value.isEmpty() && !видНомера.isEmpty())
        value = ОчиститьНомер(value, short(ЧислоОписания(видНомера)));
    // Cutting comes last, so the limit applies to what is stored, such as a code, and not to the
    // longer text shown on screen.
    value = отсечь(value, о.ЗаклМаксДлина(d));

    // This stands before the test for empty values, so a field the user cleared overwrites its old
    // setting with an empty one.
    if (о.режимНастроек) {
        SettingsStore::setValue(QStringLiteral("Settings"), id, value);
        return;
    }
    // An empty value gets an element only if the description requires it; a locked field gets none
    // even then.
    if (value.isEmpty() && (о.элемент(d, О::sXMLOM) != u"1" || заблокировано))
        return;
    const bool вложенный = вид == u"Исправить" && !ссылка.isEmpty();
    const bool отображение = о.ЗаклРежим(d) == u"1" && !ссылка.isEmpty() && !вложенный;
    // An id can join several paths with "&": for "A/B&C/D" the value is written at both places.
    for (const QString& путь : безПутиДокументов(id).split(u'&')) {
        pugi::xml_node element = найти(путь);
        if (!element)
            continue;
        if (вложенный) {
            // The element just found only marks the place; привить removes it, so it must not be
            // used after this call.
            привить(element, value, {}, {});
        } else if (id.contains(u'@')) {
            // найти does not step into an "@" part, so the element here is the owner of the
            // attribute.
            установитьАтрибут(element, послеСобаки(id), value);
        } else if (отображение && естьДочерниеЭлементы(element)) {
            // A display field over a grafted sub-document keeps the graft: its print text
            // goes to the graft's own XMLText.
            pugi::xml_node graft = последнийДочерний(element);
            pugi::xml_node xmlText = дочерний(graft, QStringLiteral("XMLText"));
            if (!xmlText)
                xmlText = graft.append_child("XMLText");
            setNodeText(xmlText, value);
        } else {
            setNodeText(element, value);
        }
    }
}

void Писатель::таблица(int d) {
    const TextGrid* grid = з.таблица(d);
    if (!grid || ТаблицаПустаяДоСтолбца(grid, 90))
        return;
    const QString id = о.ЗаклИмя(d);
    // Without a first column record there is nothing to map the grid columns to, and the cell loop
    // skips them all.
    const std::optional<int> first = о.НомерНачальныйТаблицы(id);
    for (const QString& путь : безПутиДокументов(id).split(u'&')) {
        // For a root table the empty base path makes создать drop just the first step of a cell's
        // path. Otherwise the whole path of the table element is dropped.
        if (ТаблицаОтКорня(код(), id)) {
            база = корень;
            путьБазы.clear();
        } else {
            база = найти(путь);
            путьБазы = путь;
        }
        if (!база) {
            // The base goes back to the root before the next path of the id is tried.
            база = корень;
            continue;
        }
        for (int row = 1; row < grid->rows(); ++row) {
            // Row state has to be reset here. If the row element of the previous row stayed, the
            // cells of this row would be added to it.
            общийРодитель = код() == u"NewParcel" || код() == u"Encumbrance" || ТаблицыСОбщимРодителем.contains(id);
            строкаЕсть = общийРодитель;
            элементСтроки = pugi::xml_node();
            // Skipped before any cell is written, so an empty grid row leaves no element behind.
            if (СтрокаПустаяВСтолбцах(grid, row, false, false, 90))
                continue;
            for (int c = 1; c < grid->cols(); ++c) {
                // Column 0 holds row numbers, hence the shift: with a first record of 20, grid
                // column 1 reads record 20 and column 3 reads record 22.
                const int record = first.value_or(0) + c - 1;
                const QString столбец = о.ГрафИмя(record);
                if (!first || столбец.isEmpty() || столбец.startsWith(QStringLiteral("NotXML_")))
                    continue;
                // This prefix in the classifier item marks a column whose cells hold the XML of a
                // nested sub-document.
                if (о.ГрафСправочник(record).startsWith(QStringLiteral("NotXML_")))
                    вложеннаяЯчейка(*grid, row, c, record);
                else
                    ячейка(*grid, row, c, record);
            }
        }
    }
    база = корень;
}

// Follows the same order of conversions as поле, but the column record decides which of them
// apply.
void Писатель::ячейка(const TextGrid& grid, int row, int c, int record) {
    const QString сырое = grid.text(row, c), ссылка = о.ГрафСправочник(record);
    QString value = ссылка.isEmpty() ? ОчиститьТекстЯчейки(QString(сырое), false) : сырое;
    if (value == u"-")
        value.clear();
    const QString редактор = о.ГрафРедактор(record);
    if (!value.isEmpty() && редактор == u"10" && ссылка != u"dVibrat")
        value = КодПоТексту(*о.справочники(), value, ссылка, з.кодыВнеСписка);
    if (!value.isEmpty() && редактор == u"30")
        value = ДатаISO(value);
    const QString видНомера = о.графа(record, О::sFCadNTM);
    if (!value.isEmpty() && !видНомера.isEmpty())
        value = ОчиститьНомер(value, short(ЧислоОписания(видНомера)));
    value = отсечь(value, о.ГрафМаксДлина(record));
    // A required column gets its element even when empty, and that can be what opens the row.
    if (value.isEmpty() && о.графа(record, О::sXMLOTM) != u"1")
        return;
    const QString id = о.ГрафИмя(record);
    // Collected after cleaning and cutting, so the list shows the numbers just as the XML holds
    // them.
    if (!value.isEmpty() && СтолбцыСмежных.contains(id))
        результат.списокСмежных += (результат.списокСмежных.isEmpty() ? QString() : QStringLiteral(", ")) + value;
    for (const QString& путь : id.split(u'&')) {
        pugi::xml_node element = создать(путь);
        строкаЕсть = true;
        if (!element)
            continue;
        if (id.contains(u'@'))
            установитьАтрибут(element, послеСобаки(id), value);
        else
            setNodeText(element, value);
    }
}

// Expects the print text of the nested document in the column right before it, described by the
// record right before its own.
void Писатель::вложеннаяЯчейка(const TextGrid& grid, int row, int c, int record) {
    // The cleaned copy serves only to tell whether the cell is empty; the graft below takes the
    // raw text.
    QString очищенное = ОчиститьТекстЯчейки(QString(grid.text(row, c)), false);
    if (очищенное == u"-")
        очищенное.clear();
    if (очищенное.isEmpty() && о.графа(record, О::sXMLOTM) != u"1")
        return;
    const QString печать = ОчиститьТекстЯчейки(QString(grid.text(row, c - 1)), true);
    const QString предыдущий = о.ГрафИмя(record - 1);
    QString имяПечати;
    // The longer name must be tested first, because "XMLTextAddr" also contains "XMLText". A
    // column with "XMLTextNode" leaves the name empty, and then no print text is put into the
    // graft.
    if (предыдущий.contains(QStringLiteral("XMLTextAddr")))
        имяПечати = QStringLiteral("XMLTextAddr");
    else if (предыдущий.contains(QStringLiteral("XMLText")) && !предыдущий.contains(QStringLiteral("XMLTextNode")))
        имяПечати = QStringLiteral("XMLText");
    for (const QString& путь : о.ГрафИмя(record).split(u'&')) {
        pugi::xml_node element = создать(путь);
        if (!element)
            continue;
        строкаЕсть = true;
        привить(element, grid.text(row, c), печать, имяПечати);
    }
}

// Puts the nested text's root in place of the marking element; a text that does not parse
// grafts nothing, and the marking element goes all the same.
void Писатель::привить(pugi::xml_node место, const QString& текст, const QString& печать, const QString& имяПечати) {
    pugi::xml_node parent = место.parent();
    XmlDocument fragment;
    if (!текст.isEmpty() && разобрать(fragment, текст)) {
        pugi::xml_node root = fragment.documentElement();
        // The print text is set before the copy is made, as later changes to the fragment would
        // not reach the document. "<ENTER>" marks become CR LF.
        if (!печать.isEmpty() && !имяПечати.isEmpty()) {
            pugi::xml_node child = дочерний(root, имяПечати);
            if (!child)
                child = root.append_child(toXml(имяПечати).c_str());
            setNodeText(child, QString(печать).replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n")));
        }
        // A deep copy is needed because the fragment is destroyed on return. Inserting before the
        // marker keeps the graft in the marker's position among its siblings.
        parent.insert_copy_before(root, место);
    }
    parent.remove_child(место);
}

// Find mode: the full path below the root, each step the first child of its name; missing
// steps are made.
pugi::xml_node Писатель::найти(QString путь) {
    путь = безПутиДокументов(путь);
    // A path of one step can only mean the root itself; any other name gives a null node, which
    // the callers skip.
    if (!путь.contains(u'/'))
        return путь == имяКорняДок ? корень : pugi::xml_node();
    // The root already stands for the kind's own step, so that step is cut off: with the kind
    // "Declarant", "Declarant/Person/Name" becomes "Person/Name".
    const QString кодА = QString(код()).remove(QStringLiteral("Input_Data/Documents/"));
    if (путь.startsWith(кодА))
        путь = путь.mid(кодА.size() + 1);
    const QString кодБ = QString(код()).remove(QStringLiteral("InputData/Documents/"));
    if (путь.contains(u'/') && путь.startsWith(кодБ))
        путь = путь.mid(кодБ.size() + 1);
    pugi::xml_node current = корень;
    for (const QString& step : путь.split(u'/')) {
        // An attribute step makes the attribute if it is missing and stays on the same element; a
        // value already there is kept.
        if (step.startsWith(u'@')) {
            if (!current.attribute(toXml(step.mid(1)).c_str()))
                установитьАтрибут(current, step.mid(1), {});
            continue;
        }
        // Reusing the first match is what brings fields together: "Person/Name" and "Person/Phone"
        // end up in one Person.
        pugi::xml_node next = дочерний(current, step);
        if (!next)
            next = current.append_child(toXml(step).c_str());
        current = next;
    }
    return current;
}

// Create mode: a cell's path below the table's element (or the root). The first step below
// it is the row's element, made by the first cell written in the row and shared by the
// row's other cells (in a table whose rows share one parent it is that parent); further
// steps are the row element's children of that name; the last step is made for every cell.
pugi::xml_node Писатель::создать(const QString& исходный) {
    QString путь = безПутиДокументов(исходный);
    // Seven is the length of the prefix removed.
    if (путь.startsWith(QStringLiteral("NotXML_")))
        путь = путь.mid(7);
    // With the base path "T/Rows", the cell path "T/Rows/Row/Num" leaves Row and Num. With an
    // empty base path, "T/Row/Num" loses only T and leaves the same two steps.
    QStringList steps;
    if (!путьБазы.isEmpty() && путь.startsWith(путьБазы + u'/'))
        steps = путь.mid(путьБазы.size() + 1).split(u'/');
    else
        steps = путь.split(u'/').mid(1);
    pugi::xml_node current = база;
    for (qsizetype j = 0; j < steps.size() && current; ++j) {
        const QString& step = steps.at(j);
        if (step.startsWith(u'@')) {
            установитьАтрибут(current, step.mid(1), {});
            return current;
        }
        // This test precedes the row test, so a path of one step appends straight to the base
        // without a row element. Nothing is looked up here: two cells of a row with the same path
        // give two elements.
        if (j == steps.size() - 1)
            return current.append_child(toXml(step).c_str());
        // For the columns "Row/A" and "Row/B" the first cell makes Row and the second joins it. A
        // different first step opens another element, and going back to the earlier name opens a
        // new one again, so columns of one row element should stand together.
        if (j == 0 && !общийРодитель) {
            if (!строкаЕсть || !элементСтроки || fromXml(элементСтроки.name()) != step)
                элементСтроки = current.append_child(toXml(step).c_str());
            current = элементСтроки;
            continue;
        }
        // Deeper steps, and the first step of tables with a shared parent, reuse the first child
        // of that name.
        pugi::xml_node next = дочерний(current, step);
        current = next ? next : current.append_child(toXml(step).c_str());
    }
    return current;
}

}  // namespace

bool ПолеЗапросаБлокируемое(const QString& id) { return ЗаблокированныеПоля.contains(id); }

bool ТаблицаОтКорня(const QString& код, const QString& таблица) {
    return ТаблицыОтКорня.contains(таблица) || ВидыОтКорня.contains(код);
}

bool ПолеЗаявителяВыбрано(const ОписаниеПоддокумента& описание, const QString& id, int выбор) {
    const QString код = описание.КодВида.value(0);
    if (код == u"DeclarantD") {
        // The order matches the declarant menu, as the choice is used as the index.
        static const char* const ветви[4] = {"Declarant/Person/", "Declarant/Organization/", "Declarant/Governance/",
                                             "Declarant/ForeignOrganization/"};
        // With nothing ticked (-1) no field of this kind is written.
        if (выбор < 0 || выбор > 3)
            return false;
        if (id.startsWith(QLatin1String(ветви[выбор])))
            return true;
        // Agent fields go with each choice except the first, the person.
        return выбор > 0 && id.startsWith(QStringLiteral("Declarant/Agent/"));
    }
    if (код != u"Declarant")
        return true;
    if (описание.ЗаявительСхемы03) {
        static const char* const ветви[4] = {"GKN1:Person", "GKN1:Organization", "GKN1:Governance",
                                             "GKN1:ForeignOrganization"};
        if (выбор < 0 || выбор > 3)
            return false;
        // Only the names of the other branches exclude a field, so fields common to all branches
        // pass.
        for (int k = 0; k < 4; ++k)
            if (k != выбор && id.contains(QLatin1String(ветви[k])))
                return false;
        return true;
    }
    // Choice 0 takes the ids that contain "Person"; any other choice, -1 included, takes the ids
    // without it.
    return (выбор == 0) == id.contains(QStringLiteral("Person"));
}

QString ЗавершитьТекстПоддокумента(const QString& код, QString текст) {
    // Only a declaration whose address equals its own prefix is dropped, such as
    // xmlns:Doc2="Doc2". One with a real address stays.
    for (const char* prefix : {"Doc2", "Doc1", "DocI3", "tns", "Doc4", "Qua1", "Not1", "GKN1"}) {
        const QString p = QString::fromLatin1(prefix);
        текст.remove(QStringLiteral(" xmlns:") + p + QStringLiteral("=\"") + p + u'"');
    }
    // The name is matched without a closing bracket, so that tags with attributes are found as
    // well.
    auto prefix = [&текст](const QString& name, const QString& prefixed) {
        текст.replace(u'<' + name, u'<' + prefixed);
        текст.replace(QStringLiteral("</") + name, QStringLiteral("</") + prefixed);
    };
    if (код == u"Document" && текст.contains(QStringLiteral("Person2:")))
        prefix(QStringLiteral("Document"), QStringLiteral("Person2:Document"));
    // The prefix looked for and the one written differ: an Agent text that contains "Person2:"
    // gets GKN1:Agent.
    if (код == u"Agent" && текст.contains(QStringLiteral("Person2:")))
        prefix(QStringLiteral("Agent"), QStringLiteral("GKN1:Agent"));
    if (код == u"AttorneyDocument" && текст.contains(QStringLiteral("Doc4:")))
        prefix(QStringLiteral("AttorneyDocument"), QStringLiteral("GKN1:AttorneyDocument"));
    return текст;
}

// A new writer is made for each call, so no tree or row state passes from one save to the next.
РезультатЗаписиПоддокумента ЗаписатьПоддокумент(ОписаниеПоддокумента& описание,
                                                const ЗначенияПоддокумента& значения) {
    return Писатель(описание, значения).записать();
}
