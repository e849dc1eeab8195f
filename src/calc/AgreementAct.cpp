/*
 * Fills the agreement act from the neighbour tables of the formed and refined plots, section by
 * section and instance by instance. A neighbour row's owners come from the XML stored in its
 * column 4 where the XML version allows it, and otherwise from the plain text in column 3. Rows
 * are appended through one helper that also copies the point and the cadastral number, and the
 * table is renumbered at the end.
 */
#include <cstring>

#include "calc/AgreementAct.h"

#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// The first element named `name` whose parent is named `parent`, at or below the node.
pugi::xml_node ПервыйПодРодителем(const pugi::xml_node& node, const char* name, const char* parent) {
    // Depth first in document order: a child is tested before its own descendants, and the first
    // match ends the search. Names must match exactly, case included; an empty node means none was
    // found.
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        if (std::strcmp(n.name(), name) == 0 && std::strcmp(node.name(), parent) == 0)
            return n;
        if (pugi::xml_node found = ПервыйПодРодителем(n, name, parent))
            return found;
    }
    return {};
}

// The act's column numbers for the number, the owner and the documents, which move with the XML
// version.
struct СтолбцыАкта {
    int номер;
    int владелец;
    int документы;
};

}  // namespace

std::optional<XmlDocument> ЗагрузитьXMLПоддокумента(const QString& stored) {
    // The document type is looked for in the raw text, whatever its case, so such XML never
    // reaches the parser.
    if (stored.isEmpty() || stored == u"-" || stored.contains(QStringLiteral("<!DOCTYPE"), Qt::CaseInsensitive))
        return std::nullopt;
    XmlDocument document;
    // The replacement works on a copy, because replace() changes the string it is called on.
    if (!document.loadText(QString(stored).replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n"))) ||
        !document.documentElement())
        return std::nullopt;
    return document;
}

ИтогРасчета СтрокиАктаСогласования(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    TextGrid* act = прогон.план().grid(c.элемент);
    // A refusal to clear the table, or a missing table, still ends with the common end, unlike the
    // commands that return Прервать.
    if (!СпроситьОчиститьТаблицу(прогон.среда(), act, c.элемент, c.надпись) || !act)
        return ИтогРасчета::ОбщийКонец;
    const СтолбцыАкта columns = c.версияXML >= 6 ? СтолбцыАкта{4, 5, 7} : СтолбцыАкта{2, 3, 4};
    PlanDocument& plan = прогон.план();
    // Returns the row so that the caller can add the owner and documents to it.
    const auto addRow = [&](const QString& point, const QString& number) {
        const int row = СтрокаДляЗаписи(*act);
        act->setText(row, 1, point);
        act->setText(row, columns.номер, number);
        return row;
    };
    const std::pair<int, QString> sections[] = {{РазделОбразуемыеУчастки, QStringLiteral("ОУСведСмеж")},
                                                {РазделУточняемыеУчастки, QStringLiteral("УУСмежные")}};
    for (const auto& [s, key] : sections)
        for (int j : plan.existingInstances(s)) {
            const TextGrid* neighbours = прогон.таблицаЭкземпляра(key, j);
            if (!neighbours)
                continue;
            for (int r = 1; r < neighbours->rows(); ++r) {
                if (СтрокаПустая(neighbours, r))
                    continue;
                const QString point = neighbours->text(r, 1);
                const QString number = neighbours->text(r, 2);
                // Stays false when the version takes no owners from XML, when the XML does not
                // load, or when it names no owner; the row then goes in once with the owner text
                // of column 3.
                bool added = false;
                // From version 5 on both sections read the XML, in version 4 only the refined
                // plots.
                if (c.версияXML >= 5 || (c.версияXML == 4 && s == РазделУточняемыеУчастки))
                    if (const std::optional<XmlDocument> owners = ЗагрузитьXMLПоддокумента(neighbours->text(r, 4)))
                        for (const pugi::xpath_node& found : selectNodes(owners->dom(), QStringLiteral("//OwnerNeighbour"))) {
                            const pugi::xml_node owner = found.node();
                            const int row = addRow(point, number);
                            // The parent name matters: an element called NameOwner deeper in the
                            // owner's XML is passed over unless its parent is OwnerNeighbour. An
                            // owner without a name still gets its row.
                            if (const pugi::xml_node name = ПервыйПодРодителем(owner, "NameOwner", "OwnerNeighbour"))
                                act->setText(row, columns.владелец, nodeText(name));
                            if (const pugi::xml_node text = ПервыйПодРодителем(owner, "XMLText", "Documents"))
                                act->setText(row, columns.документы, nodeText(text));
                            added = true;
                        }
                if (!added) {
                    const int row = addRow(point, number);
                    act->setText(row, columns.владелец, neighbours->text(r, 3));
                }
                plan.УстановитьПланИзменен(true);
            }
        }
    // The flag belongs to the whole plan, not to this run, so the numbering may follow even when
    // no row was added.
    if (plan.ПланИзменен())
        прогон.пронумеровать(c.элемент);
    return ИтогРасчета::ОбщийКонец;
}
