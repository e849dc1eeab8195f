/*
 * Gathers the files that a plan's attachment fields, tables and statement XML name, and writes
 * each new reference as a row of the caller's grid. The run starts by copying the rows already
 * present into two text lists, one per destination; the field pass and then the statement pass add
 * to them. Both passes end in the same helper, which tests the list, writes the row and extends
 * the list, so grid and lists stay in step. The lists must be filled from the grid before either
 * pass, or references already in the table would be written again.
 */
#include <pugixml.hpp>

#include <QSet>

#include <algorithm>
#include <array>
#include <span>

#include "exchange/PackageFileList.h"

#include "app/TextHelpers.h"
#include "exchange/StatementNamespaces.h"
#include "model/DescriptionTables.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

// A const at namespace scope would be local to this source file; the extern declarations in the
// included header are what make these two words visible to other sources.
const QString СловоПлана = QStringLiteral("межевому плану");
const QString СловоЗаявления = QStringLiteral("заявлению");

namespace {

const QString ПереводСтроки = QStringLiteral("\r\n");
// The marker is treated in two ways: field values lose it altogether, while the statement's text
// gets a real line break in its place.
const QString Enter = QStringLiteral("<ENTER>");

// One source of values: a field (a table when a column is named) and how its values name files.
struct Источник {
    const char* поле;
    const char* графа;  // nullptr: the field's own value
    СодержимоеЗначения содержимое;
};

constexpr auto Ф = СодержимоеЗначения::Файл;
constexpr auto X = СодержимоеЗначения::XML;

// Generation 4.
constexpr std::array<Источник, 21> ИсточникиВерсии4{{
    {"СДПриложения", "СДДокументXML", X},
    {"ИДДокументы", "ИДДДокументXML", X},
    {"УУДоступ", "УУДоступЗемУчДокXML", X},
    {"ИРФайлы", "ИРФайлыПуть", Ф},
    {"ОУАдресДокументXML", nullptr, X},
    {"ОУКатегорияЗемельДокументXML", nullptr, X},
    {"ОУВидИспользованияДокументXML", nullptr, X},
    {"ОУСведенияОЧастях", "ОУXML", X},
    {"ИУСведенияОЧастях", "ИУXML", X},
    {"ДУДоступ", "ДУДоступЗемУчДокXML", X},
    {"УУЧасти", "УУXML", X},
    {"УУСмежные", "УУЕПравообладательXML", X},
    {"ОбразЧастиСведенияОбОгрНев", nullptr, X},
    {"ГППриложФайлы", "ГППриложФайлыПуть", Ф},
    {"РУПриложФайлы", "РУПриложФайлыПуть", Ф},
    {"ЧУПриложФайлы", "ЧУПриложФайлыПуть", Ф},
    {"АбрисАПриложФайлы", "ААПриложФайлыПуть", Ф},
    {"АбрисБПриложФайлы", "АБПриложФайлыПуть", Ф},
    {"АбрисВПриложФайлы", "АВПриложФайлыПуть", Ф},
    {"АбрисГПриложФайлы", "АГПриложФайлыПуть", Ф},
    {"АктПриложФайлы", "АктПриложФайлыПуть", Ф},
}};

// Generations 5 and 6; generation 8 without the address document (row 8).
constexpr std::array<Источник, 19> ИсточникиВерсии5{{
    {"СДПриложения", "СДДокументXML", Ф},
    {"ИДДокументы", "ИДДДокументXML", X},
    {"ОУСведенияОЧастях", "ОУXML", X},
    {"ИУСведенияОЧастях", "ИУXML", X},
    {"УУЧасти", "УУXML", X},
    {"УУДоступ", "УУДоступЗемУчДокXML", X},
    {"ДУДоступ", "ДУДоступЗемУчДокXML", X},
    {"ОУАдресДокументXML", nullptr, X},
    {"ОУКатегорияЗемельДокументXML", nullptr, X},
    {"ОУВидИспользованияДокументXML", nullptr, X},
    {"ОбразЧастиСведенияОбОгрНев", nullptr, X},
    {"ГППриложФайлыНев", nullptr, Ф},
    {"РУПриложФайлыНев", nullptr, Ф},
    {"ЧУПриложФайлыНев", nullptr, Ф},
    {"АбрисАПриложФайлыНев", nullptr, Ф},
    {"АбрисБПриложФайлыНев", nullptr, Ф},
    {"АбрисВПриложФайлыНев", nullptr, Ф},
    {"АбрисГПриложФайлыНев", nullptr, Ф},
    {"АктПриложФайлыНев", nullptr, Ф},
}};

// The statement's files: the element as written (prefix included) and the attribute whose
// text names the file; no attribute: the element's text.
struct ПравилоЗаявления {
    // Compared with the whole qualified name, letter case included, because pugixml does not
    // resolve namespaces: "Doc4:AppliedFile" matches that prefix only, and plain "AppliedFile"
    // does not match it.
    const char* элемент;
    const char* атрибут;
};
constexpr std::array<ПравилоЗаявления, 4> ПравилаЗаявления{{
    {"AppliedFile", "name"},
    {"Image", "Name"},
    {"ReqОбраз", nullptr},
    {"Doc4:AppliedFile", "Name"},
}};

// The line breaks on both sides make this a test of a whole entry: "a.pdf" is not found in a list
// that holds only "scan_a.pdf".
bool вСписке(const QString& list, const QString& reference) {
    return list.toLower().contains(ПереводСтроки + reference.toLower() + ПереводСтроки);
}

// The elements named as written, in document order.
template <typename Visit>
void обойти(const pugi::xml_node& node, const QStringList& names, Visit&& visit) {
    // Keeps references to the caller's names and visitor, so it must not outlive this call. The
    // traversal visits the descendants of the node, not the node itself.
    struct Walker : pugi::xml_tree_walker {
        const QStringList& names;
        Visit& visit;
        Walker(const QStringList& n, Visit& v) : names(n), visit(v) {}
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && names.contains(QString::fromUtf8(n.name())))
                visit(n);
            // Returning false would stop the whole traversal at this node, so true is returned
            // whether or not the element matched.
            return true;
        }
    } walker(names, visit);
    // The cast is needed because pugixml declares traverse as non-const; this walker changes
    // nothing in the tree.
    const_cast<pugi::xml_node&>(node).traverse(walker);
}

// Joins the text and CDATA of all descendants in document order: <a>x<b>y</b></a> gives "xy".
QString текстЭлемента(const pugi::xml_node& node) {
    struct Walker : pugi::xml_tree_walker {
        QString text;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                text += QString::fromUtf8(n.value());
            return true;
        }
    } walker;
    const_cast<pugi::xml_node&>(node).traverse(walker);
    return walker.text;
}

// Deeper than this, a text is taken as one that does not parse.
constexpr int кГлубина = 256;

// Every prefix of an element or attribute name is declared around it (a namespace-aware
// reading refuses the text otherwise).
bool префиксыОбъявлены(const pugi::xml_node& element, QSet<QString> declared, int depth = 0) {
    // Bounds the recursion and so the stack used by deeply nested text. The root is at depth 0, so
    // an element at depth 256 still passes and one at 257 fails the whole text.
    if (depth > кГлубина)
        return false;
    // Declarations are collected in a pass of their own, because an element's name and its earlier
    // attributes may use a prefix that is declared later in the same tag.
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const QString name = QString::fromUtf8(a.name());
        if (name.startsWith(QStringLiteral("xmlns:")))
            declared.insert(name.mid(6));
    }
    // A name without a colon needs no declaration, and "xml" and "xmlns" are reserved by the
    // namespace standard, so these pass without being in the set.
    const auto known = [&declared](const QString& name) {
        const qsizetype colon = name.indexOf(u':');
        if (colon < 0)
            return true;
        const QString prefix = name.left(colon);
        return prefix == u"xml" || prefix == u"xmlns" || declared.contains(prefix);
    };
    if (!known(QString::fromUtf8(element.name())))
        return false;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        if (!known(QString::fromUtf8(a.name())))
            return false;
    // The set is handed down by value, so a prefix declared in one child is not known in its
    // siblings.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && !префиксыОбъявлены(child, declared, depth + 1))
            return false;
    return true;
}

// A text parsed as XML; false when it does not parse, has no element or uses a prefix it does
// not declare.
bool разобрать(pugi::xml_document& doc, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // load_buffer parses a copy of its own, so the document stays valid after the local bytes are
    // gone.
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    return result && doc.document_element() && префиксыОбъявлены(doc.document_element(), {});
}

void добавитьСсылку(QString reference, СпискиФайловПакета& lists, TextGrid& grid, bool statement,
                    const QString& programFolder) {
    // The folder is put in front before the list is searched, so a bare name and its full path
    // count as one file. With program folder "C:/P", "a.jpg" becomes "C:/P/Растры/a.jpg".
    if (ПапкаСсылки(reference).isEmpty())
        reference = programFolder + QStringLiteral("/Растры/") + reference;
    QString& list = statement ? lists.заявление : lists.план;
    if (вСписке(list, reference))
        return;
    // Row 0 is not used for references: an empty grid first gets that row, and the append below
    // then makes row 1.
    if (grid.rows() < 1)
        grid.setRows(1);
    if (grid.cols() < 2)
        grid.setCols(2);
    // With three rows, a blank row 2 is reused; if it is filled, the grid grows to four rows and
    // row 3 is written.
    if (!СтрокаПустая(&grid, grid.rows() - 1) || grid.rows() == 1)
        grid.setRows(grid.rows() + 1);
    const int row = grid.rows() - 1;
    grid.setText(row, 1, reference);
    if (grid.cols() > 2)
        grid.setText(row, 2, statement ? СловоЗаявления : СловоПлана);
    // Recorded as soon as it is written, so a later value of the same run that names this file is
    // skipped. Each destination has its own list, so one file may stand once under each.
    list += ПереводСтроки + reference + ПереводСтроки;
}

// The value test of the field pass: without its line-break markers and cleaned, something is
// left; the value handed on is the one without the markers.
std::optional<QString> значениеИсточника(const QString& raw) {
    QString value = raw;
    value.remove(Enter);
    // The cleaned text serves only for the test; the value returned keeps its own spacing.
    if (ОчиститьТекстЯчейки(QString(value), true).isEmpty())
        return std::nullopt;
    return value;
}

// The first row the files of a value may be written into: the last row when blank, else the
// one appended after it.
int перваяНоваяСтрока(const TextGrid& grid) {
    // Must be asked before the value is written. With three rows the answer is 2 if the last
    // reference is blank, else 3; an empty grid gives 1.
    const int rows = grid.rows();
    return rows > 1 && grid.text(rows - 1, 1).trimmed().isEmpty() ? rows - 1 : std::max(rows, 1);
}

// The references written from row `first` on, each the first time, go to `поляСсылок` with the
// field `d` that named them.
void отметитьИсточник(const ПланДляСпискаФайлов& p, const TextGrid& grid, int first, int d) {
    // Without a map the loop does not run at all. The contains test lets the first field that
    // named a reference keep it.
    for (int r = first; p.поляСсылок && r < grid.rows(); ++r)
        if (const QString written = grid.text(r, 1); !written.isEmpty() && !p.поляСсылок->contains(written))
            p.поляСсылок->insert(written, d);
}

void проходПолей(const ПланДляСпискаФайлов& p, СпискиФайловПакета& lists, TextGrid& target) {
    std::span<const Источник> sources;
    // Any generation other than 4 takes the second table; the caller does not start this pass
    // below 4.
    if (p.версияXML == 4)
        sources = ИсточникиВерсии4;
    else
        sources = ИсточникиВерсии5;
    for (const Источник& source : sources) {
        const QString fieldKey = QString::fromUtf8(source.поле);
        if (p.версияXML == 8 && fieldKey == u"ОУАдресДокументXML")
            continue;
        const int d = p.описания.НомерЗакладки(fieldKey);
        if (d < 0)
            continue;
        const int s = p.описания.номерРаздела(p.описания.ЗаклРаздел(d));
        if (s < 0 || s > 20)
            continue;
        // Only this section has an export switch; -1 turns the check below off for fields of the
        // other sections.
        const int exportFlag = s == p.описания.номерРаздела(QStringLiteral("УточняемыеУчастки"))
                                   ? p.описания.НомерЗакладки(QStringLiteral("УУВыгрузитьУчасток"))
                                   : -1;
        for (const int instance : p.план.instancesToBuild(s)) {
            // The number is checked before it is used to compute an index, and an instance that
            // does not exist is passed over.
            if (instance < 1 || instance > 300 || !p.план.ЭкземплярыРазделов(s, instance))
                continue;
            // Each instance has its own block of a thousand indexes: description 45 is read at 45
            // for instance 1 and at 2045 for instance 3.
            const int base = (instance - 1) * 1000;
            // Anything but exactly "1", an empty value included, leaves out this instance's files.
            if (exportFlag >= 0 && p.план.value(base + exportFlag) != u"1")
                continue;
            const int f = base + d;
            const auto handOn = [&](const QString& raw) {
                const std::optional<QString> value = значениеИсточника(raw);
                if (!value)
                    return;
                // Taken before the call, since one value may add no row, one or several, and the
                // marking afterwards covers the rows from here to the end.
                const int first = перваяНоваяСтрока(target);
                СписокПрилагаемыхФайлов(source.содержимое, *value, lists, target, false, p.папкаПрограммы);
                отметитьИсточник(p, target, first, d);
            };
            if (!source.графа) {
                handOn(p.план.value(f));
                continue;
            }
            const TextGrid* grid = p.план.grid(f);
            if (!grid || ТаблицаПустая(grid, 0))
                continue;
            // Column 0 is refused together with a column that is not found or lies outside this
            // table.
            const int c = p.описания.НомерГрафы(fieldKey, QString::fromUtf8(source.графа));
            if (c <= 0 || c >= grid->cols())
                continue;
            for (int r = 1; r < grid->rows(); ++r)
                handOn(grid->text(r, c));
        }
    }
}

void проходЗаявления(const ПланДляСпискаФайлов& p, СпискиФайловПакета& lists, TextGrid& target) {
    const int d = p.описания.НомерЗакладки(QStringLiteral("XMLЗаявлениеXML"));
    if (d < 0)
        return;
    // The same flag decides how the existing rows were listed; both must agree, or duplicates
    // would be looked for in the wrong list.
    const bool statement = АрхивЗипВЗип(p.архивЗипВЗип, p.версияXML);
    QString text = p.план.value(d);
    if (ОчиститьТекстЯчейки(QString(text), true).isEmpty())
        return;
    // Done before parsing, because a prefix without a declaration makes the parse helper refuse
    // the whole text.
    if (!text.contains(QStringLiteral("Requests_GZK_Realty")))
        ДобавитьПространстваИменЗаявления(text, РежимПространствЗаявления);
    // Left in place, the marker would read as an opening tag without an end and the text would not
    // parse.
    text.replace(Enter, ПереводСтроки);
    pugi::xml_document doc;
    if (!разобрать(doc, text))
        return;
    const QString root = QString::fromUtf8(doc.document_element().name());
    if (root != u"Requests_GZK_Realty" && root != u"StatementGKN")
        return;
    // The document is walked once per rule, so new rows are ordered by rule first and by position
    // in the document second.
    for (const ПравилоЗаявления& rule : ПравилаЗаявления) {
        обойти(doc, {QString::fromUtf8(rule.элемент)}, [&](const pugi::xml_node& node) {
            QString value;
            if (rule.атрибут) {
                const pugi::xml_attribute attribute = node.attribute(rule.атрибут);
                if (!attribute)
                    return;
                value = QString::fromUtf8(attribute.value());
            } else {
                value = текстЭлемента(node);
            }
            if (value.isEmpty())
                return;
            const int first = перваяНоваяСтрока(target);
            // Passed as a file reference although it comes from XML, because the value is already
            // the name itself and not a sub-document.
            СписокПрилагаемыхФайлов(СодержимоеЗначения::Файл, value, lists, target, statement, p.папкаПрограммы);
            отметитьИсточник(p, target, first, d);
        });
    }
}

}  // namespace

QString ПапкаСсылки(const QString& reference) {
    // lastIndexOf gives -1 for a separator that is absent, so the maximum is the later of the two,
    // and negative only when neither occurs: "scans\2/a.pdf" gives "scans\2".
    const qsizetype slash = std::max(reference.lastIndexOf(u'/'), reference.lastIndexOf(u'\\'));
    return slash < 0 ? QString() : reference.left(slash);
}

void СписокПрилагаемыхФайлов(СодержимоеЗначения content, const QString& value, СпискиФайловПакета& lists,
                             TextGrid& grid, bool statement, const QString& programFolder) {
    // A plain reference is not tested for blankness here; both passes drop empty values before
    // calling.
    if (content == СодержимоеЗначения::Файл) {
        добавитьСсылку(value, lists, grid, statement, programFolder);
        return;
    }
    pugi::xml_document doc;
    if (!разобрать(doc, value))
        return;
    обойти(doc, {QStringLiteral("AppliedFile"), QStringLiteral("AppliedFilePDF")}, [&](const pugi::xml_node& node) {
        const pugi::xml_attribute name = node.attribute("Name");
        if (!name)
            return;
        const QString reference = QString::fromUtf8(name.value());
        // Blankness is judged on the cleaned text, but the name goes on as written.
        if (!ОчиститьТекстЯчейки(QString(reference), true).isEmpty())
            добавитьСсылку(reference, lists, grid, statement, programFolder);
    });
}

bool АрхивЗипВЗип(const QString& stored, int версияXML) {
    if (версияXML < 4)
        return false;
    const QString text = stored.trimmed();
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    // So "1" and "-1" give true, while "0", an empty setting and other words give false.
    const double number = text.toDouble(&ok);
    return ok && number != 0;
}

void ЗаполнитьСписокФайловПакета(const ПланДляСпискаФайлов& p, TextGrid& grid) {
    СпискиФайловПакета lists;
    const bool statementFlag = АрхивЗипВЗип(p.архивЗипВЗип, p.версияXML);
    for (int r = 1; r < grid.rows(); ++r) {
        const QString reference = grid.text(r, 1);
        const QString cleaned = ОчиститьТекстЯчейки(QString(reference), false);
        // Blank rows and rows holding only a dash name no file and stay out of the lists.
        if (cleaned.isEmpty() || cleaned == u"-")
            continue;
        const QString word = grid.cols() > 2 ? ОчиститьТекстЯчейки(QString(grid.text(r, 2)), false) : QString();
        // With the flag off, even rows marked for the statement go into the plan's list, which is
        // where the statement pass then looks for duplicates. A grid without column 2 gives an
        // empty word.
        const bool forStatement = statementFlag && (word.compare(СловоЗаявления, Qt::CaseInsensitive) == 0 ||
                                                    НайтиВКлассификаторе(word, QStringLiteral("dZIPFile")) == u"2");
        (forStatement ? lists.заявление : lists.план) += ПереводСтроки + reference + ПереводСтроки;
    }
    if (p.версияXML >= 4)
        проходПолей(p, lists, grid);
    // Runs for every generation; below 4 the flag is false, so the statement's files go under the
    // plan.
    проходЗаявления(p, lists, grid);
}
