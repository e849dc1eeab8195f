/*
 * Turns the entries under a parcel's "CompositionEZ" into contours and, on separate tabs, filled
 * instances. ИмпортЕЗП2015 empties the gathered state in г and passes the node to составЕЗП, which
 * offers the entries through ИмпортОбозначение and reads the chosen positions back from the same
 * string. On separate tabs each entry runs a fixed cycle: gather points, add a section, fill its
 * fields, write its boundaries, empty the set. On one tab the set keeps growing from entry to
 * entry. The fields are driven by a table, so the same code serves several sections.
 */
#include "extractimport/generations/UnifiedLandUse2015.h"

#include "extractimport/generations/AreaTexts.h"
#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/contours/ContourPoints.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/ParcelAttributes2015.h"
#include "extractimport/scan/ParcelNodeTests.h"
#include "extractimport/generations/PartRows.h"
#include "geometry/PlanTables.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

namespace {

// ПоляВходящегоУчастка: section, field, kind (0 block, 1 number, 2 area, 3 neighbours, 4
// coordinate system).
struct ПолеВходящего {
    const char16_t* раздел;
    const char16_t* поле;
    // Selects the branch of the switch in ИмпортВходящегоУчастка; a kind without a case there
    // writes nothing.
    int вид;
};
// The table is scanned whole and rows of other sections are passed over, so a section may have
// several rows, and they are written in the order they stand here.
constexpr ПолеВходящего ПоляВходящегоУчастка[] = {
    {u"ОбразуемыеЧасти", u"ОЧЧастиСК", 4},        {u"УточняемыеУчастки", u"УУЧастиСК", 4},
    {u"ИзмененныеУчастки", u"ИУЧастиСК", 4},      {u"ОбразуемыеУчастки", u"ОУСистемаКоординат", 4},
    {u"ОбразуемыеУчастки", u"ОУСведСмеж", 3},     {u"ОбразуемыеУчастки", u"ОУНомКадКвар", 0},
    {u"ОбразуемыеУчастки", u"ОУНомерЗемУч", 1},   {u"ОбразуемыеУчастки", u"ОУПлощадьЗемУч", 2},
    {u"ИзмененныеУчастки", u"ИУНомерКвартала", 0}, {u"ИзмененныеУчастки", u"ИУНомерЗемУч", 1},
    {u"УточняемыеУчастки", u"УУНомерКвартала", 0}, {u"УточняемыеУчастки", u"УУНомерЗемУч", 1},
    {u"УточняемыеУчастки", u"УУПлощадьЗемУч", 2}, {u"УточняемыеУчастки", u"УУСмежные", 3},
    {u"ОбразуемыеЧасти", u"ОбразЧастиКН", 1},     {u"ОбразуемыеЧасти", u"ОбразЧастиПлощадь", 2},
};

// The fallback takes the caller's count: the place among the offered entries when the dialog list
// is built, the running number among the chosen ones when the contour key is made.
QString подписьЗаписи(const pugi::xml_node& запись, int номер) {
    const QString n = attributeText(запись, "CadastralNumber");
    return n.isEmpty() ? QStringLiteral("ЗУ") + QString::number(номер) : n;
}

// Document order decides, not the order of the names. Without a match the null node returned tests
// false, which the callers use as their "absent" check.
pugi::xml_node первыйРебенок(const pugi::xml_node& n, std::initializer_list<const char16_t*> имена) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (ЭлементИз(c, имена))
            return c;
    return {};
}

}  // namespace

std::vector<СоседиЗаписи> СоседиВходящегоУчастка(const pugi::xml_node& запись) {
    std::vector<СоседиЗаписи> записи;
    for (pugi::xml_node es = запись.first_child(); es; es = es.next_sibling()) {
        if (!ЭлементИз(es, {u"EntitySpatial"}))
            continue;
        for (pugi::xml_node borders = es.first_child(); borders; borders = borders.next_sibling()) {
            if (!ЭлементИз(borders, {u"Borders"}))
                continue;
            for (pugi::xml_node border = borders.first_child(); border; border = border.next_sibling()) {
                if (border.type() != pugi::node_element)
                    continue;
                QString список;
                bool найден = false;
                // найден ends both this loop and the one inside it, so a border contributes the
                // numbers of one "Neighbours" at most.
                for (pugi::xml_node edge = border.first_child(); edge && !найден; edge = edge.next_sibling()) {
                    if (!ЭлементИз(edge, {u"Edge"}))
                        continue;
                    for (pugi::xml_node nb = edge.first_child(); nb && !найден; nb = nb.next_sibling()) {
                        // A "Neighbours" without children does not count as found, and the search
                        // goes on to the next one.
                        if (!ЭлементИз(nb, {u"Neighbours"}) || !nb.first_child())
                            continue;
                        найден = true;
                        // Each child is put in with a comma before it: children A and B give
                        // ",A,B", and the leading comma is cut off below.
                        for (pugi::xml_node c = nb.first_child(); c; c = c.next_sibling())
                            список += u',' + nodeText(c);
                    }
                }
                список = список.trimmed();
                if (список.startsWith(u','))
                    список.remove(0, 1);
                // A "Neighbours" whose only child has no text gives "," and then an empty list, so
                // the border leaves no record.
                if (список.isEmpty())
                    continue;
                const QString p1 = attributeText(border, "Point1");
                const QString p2 = attributeText(border, "Point2");
                // Point1 "3" with Point2 "4" gives "3-4"; without Point1 the side is Point2 alone.
                const QString стороны = p1.isEmpty() ? p2 : p1 + u'-' + p2;
                // Lists are compared as text, so the same numbers in another order make a separate
                // record. A linear search over a vector keeps the order of first meeting. A list
                // met on "1-2" and then on "2-3" ends with the sides "1-2,2-3".
                auto it = std::find_if(записи.begin(), записи.end(),
                                       [&](const СоседиЗаписи& з) { return з.соседи == список; });
                if (it == записи.end())
                    записи.push_back({список, стороны});
                else if (it->стороны != стороны)
                    it->стороны = it->стороны.isEmpty() ? стороны : it->стороны + u',' + стороны;
            }
        }
    }
    return записи;
}

// Expects the instance to exist already, and works on the section г reports at the time of the
// call. ключ is the entry's label and serves as its number and as the source of its block.
void ИмпортЕЗП2015Выписки::ИмпортВходящегоУчастка(ГеометрияИмпорта& г, int экземпляр, const QString& ключ,
                                                  const pugi::xml_node& запись) {
    СредаПлана& среда = г.среда();
    const QString раздел = г.раздел();
    for (const ПолеВходящего& п : ПоляВходящегоУчастка) {
        if (раздел != QStringView(п.раздел))
            continue;
        // A negative number means there is no such field to address, so the row is skipped before
        // an element number is made from it.
        const int d = среда.описания().НомерЗакладки(QString::fromUtf16(п.поле));
        if (d < 0)
            continue;
        const int элемент = НомерЭлемента(экземпляр, d);
        PlanDocument& план = среда.план();
        switch (п.вид) {
        // A key that yields no block leaves the field as it was, unlike the area below, which is
        // written even when empty.
        case 0: {
            const QString квартал = НомерКварталаИзНомера(ключ);
            if (!квартал.isEmpty())
                план.setValue(элемент, квартал);
            break;
        }
        case 1: план.setValue(элемент, ключ); break;
        // Both spellings of the node are accepted, but each has its own reader; the local name
        // found picks between them.
        case 2: {
            QString текст;
            if (const pugi::xml_node a = первыйРебенок(запись, {u"Areas", u"Area"}))
                текст = localName(a) == u"Areas" ? ПлощадьСЕдиницей(a, true, false) : ПлощадьСЕдиницей2015(a, true, false);
            план.setValue(элемент, текст);
            break;
        }
        // Rows are added after those already there. Only an empty last row is reused, so a fresh
        // grid does not keep a blank line above the first record.
        case 3: {
            TextGrid* grid = план.grid(элемент);
            if (!grid)
                break;
            for (const СоседиЗаписи& з : СоседиВходящегоУчастка(запись)) {
                if (!СтрокаПустая(grid, grid->rows() - 1))
                    grid->setRows(grid->rows() + 1);
                const int r = grid->rows() - 1;
                // The column checks let a narrower grid take whichever of the two values it has
                // room for.
                if (grid->cols() > 2)
                    grid->setText(r, 2, з.соседи);
                if (grid->cols() > 1)
                    grid->setText(r, 1, з.стороны);
            }
            // Numbering comes after the loop because the rows added above carry no number yet.
            среда.ПронумероватьСтроки(*grid, элемент);
            break;
        }
        case 4: план.setValue(элемент, m_с.ИмпортСистемаКоординат); break;
        default: break;
        }
    }
}

// True covers the quiet endings too: no entry to offer, or the dialog declined. False comes only
// from a text section that could not be added, and contours handled before it stay in place.
bool ИмпортЕЗП2015Выписки::составЕЗП(ГеометрияИмпорта& г, const pugi::xml_node& участок, const pugi::xml_node& состав,
                                     const QString& номер, int& экземпляр, int строкаРаздела) {
    ImportRun& run = г.run();
    run.ИмпортОбозначение.clear();
    run.ИмпортЧислоТочек = 0;
    std::vector<pugi::xml_node> listed;
    int позиция = 0;
    for (pugi::xml_node c = состав.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        // For a drawing section an entry without coordinates is not offered at all. It is left out
        // of listed as well, which keeps labels and nodes in step.
        if (run.ИмпортВГрафическийРаздел && !ЕстьКоординаты(c))
            continue;
        // The dialog returns positions in the list of labels, so listed must grow together with
        // ИмпортОбозначение; a label without its node would shift every later choice.
        listed.push_back(c);
        run.ИмпортОбозначение += QStringLiteral("/*/") + подписьЗаписи(c, ++позиция);
    }
    if (run.ИмпортОбозначение.isEmpty())
        return true;
    // Cleared before the dialog because acceptance only sets it; a value left from an earlier
    // dialog would otherwise read as consent.
    run.ДиалогПодтвержден = false;
    run.ИмпортКадастровыйНомер = номер;
    // Puts the choice model into parts mode, where it reads and rewrites ИмпортОбозначение. Both
    // flags are dropped right after the dialog so that a later choice does not inherit them.
    run.ИмпортВыборЧастей = true;
    run.ИмпортВыборСоставаЕЗП = true;
    run.окно().ПоказатьВыбор(run);
    run.ИмпортВыборЧастей = false;
    run.ИмпортВыборСоставаЕЗП = false;
    if (!run.ДиалогПодтвержден)
        return true;
    const QStringList выбраны = ЭлементыСписка(run.ИмпортОбозначение);
    const bool текстовый = !run.ИмпортВГрафическийРаздел;
    int k = 0;
    for (const QString& p : выбраны) {
        // With a tab for each entry the point count starts anew; on one tab it runs on through all
        // entries.
        if (run.ИмпортНаРазныеВкладки)
            run.ИмпортЧислоТочек = 0;
        bool ok = false;
        const int j = p.toInt(&ok);
        if (!ok || j < 0 || j >= static_cast<int>(listed.size()))
            continue;
        const pugi::xml_node запись = listed[static_cast<size_t>(j)];
        г.ИмпортКлючКонтура = подписьЗаписи(запись, k + 1);
        const pugi::xml_node es = первыйРебенок(запись, {u"EntitySpatial"});
        // An entry without geometry adds no contour and no tab, yet it still uses up a running
        // number.
        if (!es) {
            ++k;
            continue;
        }
        // On separate text tabs the points go in without a key; the entry's label still reaches
        // the fields below through ИмпортКлючКонтура.
        const QString ключ = run.ИмпортНаРазныеВкладки && текстовый ? QString() : г.ИмпортКлючКонтура;
        ИмпортТочекКонтура(г, es, ключ, экземпляр);
        if (run.ИмпортНаРазныеВкладки) {
            ОкноИмпорта& окно = run.окно();
            const QString была = окно.подписьВкладки();
            // An unchanged caption counts as a refusal too, since the selected tab is then still
            // the previous one.
            if (!окно.ДобавитьРаздел() || окно.подписьВкладки() == была) {
                // A text section stops with what came in; a drawing section keeps the entry
                // in the instance it shows.
                if (текстовый)
                    return false;
            }
            // The instance is taken from the tab now selected, and through the reference it
            // becomes the caller's as well.
            экземпляр = ЭкземплярВкладки(окно.подписьВкладки());
            const QString раздел = г.раздел();
            if (текстовый) {
                ИмпортВходящегоУчастка(г, экземпляр, г.ИмпортКлючКонтура, запись);
                if (раздел != u"ОбразуемыеУчастки" && раздел != u"УточняемыеУчастки")
                    ИмпортЧастейУчастка2015(г.среда(), раздел, экземпляр, участок, г.ИмпортКлючКонтура);
                if (раздел == u"УточняемыеУчастки") {
                    const int d = г.среда().описания().НомерЗакладки(QStringLiteral("УУВходящийВЕЗП"));
                    if (d >= 0)
                        г.среда().план().setValue(НомерЭлемента(экземпляр, d), m_с.ИмпортКадастровыйНомерЕЗП);
                }
            }
            // The boundaries must be written before the set is emptied, and the set emptied before
            // the next entry, or that entry's instance would receive these points too.
            ЗаполнитьГраницы(г, строкаРаздела, экземпляр);
            г.набор = НаборТочек{};
            г.ИмпортСчетчик = 0;
            г.ИмпортЗаписи.clear();
            run.ИмпортЧислоЗаписей = 0;
        }
        ++k;
    }
    return true;
}

void ИмпортЕЗП2015Выписки::ИмпортСоставаЕЗП(ГеометрияИмпорта& г, const pugi::xml_node& участок,
                                            const pugi::xml_node& состав, const QString& номер, int экземпляр,
                                            int строкаРаздела) {
    // экземпляр is a copy here, so the caller does not learn of added instances, and the refusal
    // result is dropped.
    составЕЗП(г, участок, состав, номер, экземпляр, строкаРаздела);
}

// The gathered state is emptied even when the parcel has no "CompositionEZ"; the result is then
// true with nothing gathered.
bool ИмпортЕЗП2015Выписки::ИмпортЕЗП2015(ГеометрияИмпорта& г, const pugi::xml_node& участок, int строкаРаздела,
                                         int& экземпляр) {
    г.ИмпортСчетчик = 0;
    г.набор = НаборТочек{};
    г.ИмпортЗаписи.clear();
    г.run().ИмпортЧислоЗаписей = 0;
    const QString номер = attributeText(участок, "CadastralNumber");
    if (const pugi::xml_node состав = первыйРебенок(участок, {u"CompositionEZ"}))
        return составЕЗП(г, участок, состав, номер, экземпляр, строкаРаздела);
    return true;
}
