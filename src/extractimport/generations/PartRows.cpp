/*
 * Writes the parts of a parcel into the parts table of its section: number, area, error and
 * characteristic, one row per area. Three entry points serve different extract layouts but follow
 * the same course: find the table, append area rows, add the characteristic, then normalise the
 * numbers of the whole table. The helpers work on the last row, so an area must be written before
 * its characteristic, and the row index has to be read again after anything that may append. A
 * lookup table ties each section to its parts table and number field; characteristics depend on
 * the plan's XML version.
 */
#include <algorithm>
#include <set>

#include "extractimport/generations/PartRows.h"

#include "app/NumberText.h"
#include "extractimport/generations/AreaTexts.h"
#include "extractimport/generations/EncumbranceTexts.h"
#include "xml/NodeHelpers.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "xml/XmlNodes.h"

namespace {

const QString знакПогрешностиЧасти = QStringLiteral("±");

// The element number is kept beside the grid because the final normalisation addresses the table
// by number. A null grid means the plan has no such table, and the importers then return without
// writing.
struct ТаблицаЧастей {
    int элемент = НетЭлемента;
    TextGrid* grid = nullptr;
};

ТаблицаЧастей таблица(СредаПлана& среда, const QString& раздел, int экземпляр) {
    const int d = среда.описания().НомерЗакладки(ТаблицаЧастейРаздела(раздел));
    if (d < 0)
        return {};
    const int n = НомерЭлемента(экземпляр, d);
    return {n, среда.план().grid(n)};
}

int последняяСтрока(const TextGrid& grid) { return grid.rows() - 1; }

// A row is appended when the last one holds anything.
void строкаЧастиДляЗаписи(TextGrid& grid) {
    if (!СтрокаПустая(&grid, последняяСтрока(grid)))
        grid.setRows(grid.rows() + 1);
}

// The characteristic goes into a new row when the last row's characteristic cell is taken and
// the row holds data.
void строкаДляХарактеристики(TextGrid& grid, int графа) {
    if (!grid.text(последняяСтрока(grid), графа).isEmpty() && !СтрокаПустая(&grid, последняяСтрока(grid)))
        grid.setRows(grid.rows() + 1);
}

// The area text into columns 2 and 3 of the last row: the parts before and after the first
// "±" without the blanks around them, or without one the number read and written back (column
// 3 left alone).
void записатьПлощадь(TextGrid& grid, const QString& текст) {
    // "120 ± 4" puts "120" into column 2 and "4" into column 3. The sign is a single QChar, so i +
    // 1 is the first position after it.
    const int r = последняяСтрока(grid);
    const qsizetype i = текст.indexOf(знакПогрешностиЧасти);
    if (i >= 0) {
        grid.setText(r, 2, текст.left(i).trimmed());
        grid.setText(r, 3, текст.mid(i + 1).trimmed());
    } else {
        grid.setText(r, 2, ТекстЧисла(ЧислоСЗапятой(текст)));
    }
}

template <class F>
void дочерниеЧасти(const pugi::xml_node& узел, F&& f) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            f(c, localName(c));
}

// Skips comments and text, which pugixml also returns as children; gives a null node when no
// element is left.
pugi::xml_node первыйЭлемент(const pugi::xml_node& узел) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return c;
    return {};
}

const НаборСправочников* справочники(СредаПлана& среда) { return среда.описания().справочники(); }

// The characteristic column of a parts table and its hidden XML column, by their keys (0 for
// a column the table lacks).
struct ГрафыХарактеристики {
    // 0 can stand for "no such column" because these columns are used only when greater than 0.
    int текст = 0;
    int xml = 0;
};
ГрафыХарактеристики графыХарактеристики(СредаПлана& среда, const QString& раздел) {
    const QString ключТаблицы = ТаблицаЧастейРаздела(раздел);
    QString ключХарактеристики, ключXML;
    if (ключТаблицы == u"ОУСведенияОЧастях") {
        ключХарактеристики = QStringLiteral("ОУХарЧасти");
        ключXML = QStringLiteral("ОУXML");
    } else if (ключТаблицы == u"ИУСведенияОЧастях") {
        ключХарактеристики = QStringLiteral("ИУХарактеристикаЧас");
        ключXML = QStringLiteral("ИУXML");
    } else if (ключТаблицы == u"УУЧасти") {
        ключХарактеристики = QStringLiteral("УУДХарактеристикаЧас");
        ключXML = QStringLiteral("УУXML");
    } else {
        // Takes in "ОбразЧастиБ", which is also the table ТаблицаЧастейРаздела returns for a
        // section it does not know.
        ключХарактеристики = QStringLiteral("ОбразЧастиБХ");
        ключXML = QStringLiteral("ОбразЧастиБХXML");
    }
    PlanDescriptions& описания = среда.описания();
    // A negative answer for an unknown column is raised to 0, the value callers test for.
    return {std::max(0, описания.НомерГрафы(ключТаблицы, ключХарактеристики)),
            std::max(0, описания.НомерГрафы(ключТаблицы, ключXML))};
}

// The characteristic of the part just written into the last row (a new row when that row's
// characteristic is taken): in a plan of generation 4 into columns 4 and 6; from generation 5
// on into the table's characteristic and XML columns found by their keys.
void записатьХарактеристику(СредаПлана& среда, const QString& раздел, TextGrid& grid, const QString& текст,
                            const QString& xml) {
    // Plans below generation 4 get no characteristic at all.
    const int версия = среда.ВерсияXML();
    if (версия < 4)
        return;
    const ГрафыХарактеристики графы =
        версия == 4 ? ГрафыХарактеристики{4, 6} : графыХарактеристики(среда, раздел);
    if (графы.текст <= 0)
        return;
    // May append a row, so the last row is looked up again for the writes below. Nothing is
    // appended between those two writes, which keeps the text and its XML in one row.
    строкаДляХарактеристики(grid, графы.текст);
    grid.setText(последняяСтрока(grid), графы.текст, текст);
    if (графы.xml > 0)
        grid.setText(последняяСтрока(grid), графы.xml, xml);
}

}  // namespace

namespace {

// The sections that keep parts: their parts table and part-number field.
struct РазделЧастей {
    const char16_t* раздел;
    const char16_t* таблица;
    const char16_t* поле;
};
// A section that is to keep parts needs its line here: without one its table falls back to
// "ОбразЧастиБ" and its number field is empty, which makes the geometry import skip its part rows.
constexpr РазделЧастей разделыЧастей[] = {
    {u"ОбразуемыеУчастки", u"ОУСведенияОЧастях", u"ОУНомерЧастиЗемУч"},
    {u"ИзмененныеУчастки", u"ИУСведенияОЧастях", u"ИУНомерЧастиЗемУч"},
    {u"УточняемыеУчастки", u"УУЧасти", u"УУНомерЧастГр"},
    {u"ОбразуемыеЧасти", u"ОбразЧастиБ", u"ОбразЧастиОЧ"},
};

const РазделЧастей* разделЧастей(const QString& раздел) {
    for (const РазделЧастей& р : разделыЧастей)
        if (раздел == QStringView(р.раздел))
            return &р;
    return nullptr;
}

}  // namespace

// Unlike ПолеНомераЧастиРаздела, this does not reveal an unknown section, since it returns a
// default table. Callers that need to know test the field name.
QString ТаблицаЧастейРаздела(const QString& раздел) {
    const РазделЧастей* р = разделЧастей(раздел);
    return QString::fromUtf16(р ? р->таблица : u"ОбразЧастиБ");
}

QString ПолеНомераЧастиРаздела(const QString& раздел) {
    const РазделЧастей* р = разделЧастей(раздел);
    return р ? QString::fromUtf16(р->поле) : QString();
}

// Areas are written as they are met, while the encumbrance is only remembered, since it may stand
// before or after the area. A part with key K and area "120 ± 4" fills one row with K, "120" and
// "4"; its characteristic joins that row if the cell there is still blank. The next part finds the
// row taken and starts a new one.
void ИмпортЧастейУчастка(СредаПлана& среда, const QString& раздел, int экземпляр, const pugi::xml_node& узел,
                         const QString& обозначение) {
    const ТаблицаЧастей t = таблица(среда, раздел, экземпляр);
    if (!t.grid)
        return;
    TextGrid& grid = *t.grid;
    pugi::xml_node обременение;
    дочерниеЧасти(узел, [&](const pugi::xml_node& c, const QString& имя) {
        if (имя == u"Areas" || имя == u"Area") {
            const QString текст =
                имя == u"Areas" ? ПлощадьСЕдиницей(c, false, false) : ПлощадьСЕдиницей2015(c, false, false);
            // Must come before the area is written, because записатьПлощадь puts its text into
            // whatever row is last.
            строкаЧастиДляЗаписи(grid);
            записатьПлощадь(grid, текст);
            grid.setText(последняяСтрока(grid), 1, обозначение);
        } else if (имя == u"Encumbrance") {
            // A later encumbrance element replaces an earlier one, so the part ends up with a
            // single characteristic. From the plural element its first child element is taken.
            обременение = c;
        } else if (имя == u"Encumbrances") {
            обременение = первыйЭлемент(c);
        }
    });
    if (среда.ВерсияXML() >= 4 && !ТаблицаПустая(&grid, 0)) {
        // For "ИзмененныеУчастки" the default text is used even when the part has an encumbrance
        // of its own.
        const bool поУмолчанию = !обременение || раздел == u"ИзмененныеУчастки";
        записатьХарактеристику(среда, раздел, grid,
                               поУмолчанию ? ОбременениеПоУмолчанию : ОписаниеОбременения(обременение, справочники(среда)),
                               поУмолчанию ? ОбременениеПоУмолчаниюXML : ОбременениеXML(обременение));
    }
    // Comes last so that it covers the rows just added.
    НормализоватьЧислаТаблицы(среда.план(), среда.описания(), t.элемент);
}

void ИмпортЧастейУчасткаНовый(СредаПлана& среда, const QString& раздел, int экземпляр, const pugi::xml_node& узел,
                              const QString& обозначение, const QString& имяКорня) {
    const ТаблицаЧастей t = таблица(среда, раздел, экземпляр);
    if (!t.grid)
        return;
    TextGrid& grid = *t.grid;
    дочерниеЧасти(узел, [&](const pugi::xml_node& c, const QString& имя) {
        if (имя != u"Area")
            return;
        const QString текст = ЕдиницаПлощадиТекст(c, false, false, справочники(среда));
        строкаЧастиДляЗаписи(grid);
        const int r = последняяСтрока(grid);
        const qsizetype i = текст.indexOf(знакПогрешностиЧасти);
        if (i >= 0)
            grid.setText(r, 2, текст.left(i).trimmed());
        grid.setText(r, 3, (i >= 0 ? текст.mid(i + 1) : текст).trimmed());
        grid.setText(r, 1, обозначение);
    });
    if (среда.ВерсияXML() >= 4) {
        const pugi::xml_node обременение =
            НайтиУзелПоИмени(узел, имяКорня + QStringLiteral("/Package/Parcels/Parcel/SubParcels/SubParcel/Encumbrance"), 0);
        if (!обременение) {
            // With no encumbrance the default goes in only when the table holds something, so an
            // empty table does not gain a row made of a default alone.
            if (!ТаблицаПустая(&grid, 0))
                записатьХарактеристику(среда, раздел, grid, ОбременениеПоУмолчанию, ОбременениеПоУмолчаниюXML);
        } else {
            const QString название = nodeText(НайтиУзелПоИмени(
                обременение,
                имяКорня + QStringLiteral("/Package/Cadastral_Blocks/Cadastral_Block/Parcels/Parcel/SubParcels/"
                                          "SubParcel/Encumbrance/Name"),
                0));
            // The persons in whose favour stay in the extract, which later readers of the run
            // still see; only the stored copy leaves them out outside a plan of territory.
            pugi::xml_document копия;
            // The copy belongs to a local document, so it has to be serialised before this block
            // ends.
            pugi::xml_node элемент = копия.append_copy(обременение);
            if (имяКорня != u"Region_Cadastr") {
                for (pugi::xml_node c = элемент.first_child(); c;) {
                    // The next sibling is fetched before the removal, because a removed node can
                    // no longer lead to it.
                    const pugi::xml_node следующий = c.next_sibling();
                    if (c.type() == pugi::node_element && localName(c) == u"Owner_Restriction_InFavorem")
                        элемент.remove_child(c);
                    c = следующий;
                }
            }
            // An encumbrance without a name still gets a visible text, so the cell is not left
            // blank while the XML column is filled.
            записатьХарактеристику(среда, раздел, grid,
                                   название.isEmpty() ? QStringLiteral("Добавлены сведения") : название,
                                   serializeXml(элемент));
        }
    }
    НормализоватьЧислаТаблицы(среда.план(), среда.описания(), t.элемент);
}

// Reads the entries of "CompositionEZ" instead of the parts of a parcel, one row per area. With an
// empty `фильтр` every entry is taken; otherwise only those whose number equals it.
void ИмпортЧастейУчастка2015(СредаПлана& среда, const QString& раздел, int экземпляр, const pugi::xml_node& участок,
                             const QString& фильтр) {
    const ТаблицаЧастей t = таблица(среда, раздел, экземпляр);
    if (!t.grid)
        return;
    TextGrid& grid = *t.grid;
    std::set<int> записанные;
    дочерниеЧасти(участок, [&](const pugi::xml_node& состав, const QString& имя) {
        if (имя != u"CompositionEZ")
            return;
        дочерниеЧасти(состав, [&](const pugi::xml_node& запись, const QString&) {
            // Presence is kept apart from the value: an entry without the attribute never passes a
            // filter, and without a filter its area is written while column 1 is left alone.
            const bool естьНомер = hasAttribute(запись, "CadastralNumber");
            const QString номер = attributeText(запись, "CadastralNumber");
            if (!фильтр.isEmpty() && (!естьНомер || номер != фильтр))
                return;
            дочерниеЧасти(запись, [&](const pugi::xml_node& площадь, const QString& n) {
                if (n != u"Area")
                    return;
                const QString текст = ПлощадьСЕдиницей2015(площадь, false, false);
                строкаЧастиДляЗаписи(grid);
                записатьПлощадь(grid, текст);
                if (естьНомер)
                    grid.setText(последняяСтрока(grid), 1, номер);
                // Recorded after the row was chosen, so the index is that of the row written. Rows
                // are only appended during the walk, so stored indices stay valid. Two areas added
                // to a table whose last row is a blank row 1 give {1, 2}.
                записанные.insert(последняяСтрока(grid));
            });
        });
    });
    if (среда.ВерсияXML() >= 4 && !ТаблицаПустая(&grid, 0)) {
        const ГрафыХарактеристики графы = графыХарактеристики(среда, раздел);
        const int графа = графы.текст;
        const int графаXML = графы.xml;
        auto записать = [&](int r) {
            // The columns are tested separately because the first branch below may run for a table
            // that lacks one of them.
            if (графа > 0)
                grid.setText(r, графа, ОбременениеПоУмолчанию);
            if (графаXML > 0)
                grid.setText(r, графаXML, ОбременениеПоУмолчаниюXML);
        };
        // Here each new row gets the default characteristic. In the other case a single one is
        // written, into the last row or into a new one when its cell is taken.
        if (раздел == u"ИзмененныеУчастки" && фильтр.isEmpty()) {
            // Only the rows this import wrote: the characteristics the engineer typed stay.
            for (int r : записанные)
                записать(r);
        } else if (графа > 0) {
            строкаДляХарактеристики(grid, графа);
            // The index is taken after the call above, which may have appended a row.
            записать(последняяСтрока(grid));
        }
    }
    НормализоватьЧислаТаблицы(среда.план(), среда.описания(), t.элемент);
}
