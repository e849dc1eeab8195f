/*
 * Fills the text fields of a parcel, or of one entry of it, from a 2015-generation extract. The
 * main function walks the description fields, looks for the node that each field's import path
 * names, and packs what it found into one record. That record goes to the first group of rules
 * here and, if they decline the key, to the second group. The shared data supplies the root name
 * and the list of coordinate systems, and takes back the system found and the number of the
 * unified land use. A field whose node is not found is left as it was.
 */
#include "extractimport/generations/ParcelAttributes2015.h"

#include "extractimport/generations/AreaTexts.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "xml/NodeHelpers.h"
#include "geometry/PlanTables.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The element number of a key in the instance; -1 when the set has no such key.
int поле(СредаПлана& среда, const QString& ключ, int экземпляр) {
    const int d = среда.описания().НомерЗакладки(ключ);
    return d < 0 ? -1 : НомерЭлемента(экземпляр, d);
}

void записать(СредаПлана& среда, int элемент, const QString& текст) {
    if (элемент >= 0)
        среда.план().setValue(элемент, текст);
}

// A row to write into: the last one when it is empty, else a new one.
int строкаДляЗаписи(TextGrid& grid) {
    if (!СтрокаПустая(&grid, grid.rows() - 1))
        grid.setRows(grid.rows() + 1);
    return grid.rows() - 1;
}

// A column the table does not have is passed over without a write, so the rules need not check the
// table's width.
void задатьЯчейку(TextGrid& grid, int r, int c, const QString& текст) {
    if (c < grid.cols())
        grid.setText(r, c, текст);
}

// Direct element children of a node, in document order.
template <class F>
void детям(const pugi::xml_node& n, F f) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            f(c);
}

// --- First group ----------------------------------------------------------------------

// The extracts keep each natural object's kind and forest data in a "NaturalObject" of the
// list; each such object is read in turn, as are kind and forest data standing in the list
// itself.
void лесОбъекта(СредаПлана& среда, const pugi::xml_node& объект, int экземпляр) {
    // Each object has its own flag, so forest data is accepted only after a matching "Kind" among
    // the children of the same object. A kind inside a nested object does not open the data of the
    // outer one, and data standing before its kind is not read.
    bool лесной = false;
    детям(объект, [&](const pugi::xml_node& c) {
        const QString имя = localName(c);
        if (имя == u"NaturalObject") {
            лесОбъекта(среда, c, экземпляр);
        } else if (имя == u"Kind") {
            if (nodeText(c) == u"233001000000") {
                лесной = true;
                записать(среда, поле(среда, QStringLiteral("ОУЛесВид"), экземпляр), nodeText(c));
            }
        } else if (лесной && имя == u"ForestUse") {
            записать(среда, поле(среда, QStringLiteral("ОУЛесЦель"), экземпляр), nodeText(c));
        } else if (лесной && имя == u"ProtectiveForest") {
            записать(среда, поле(среда, QStringLiteral("ОУЛесКатегория"), экземпляр), nodeText(c));
        }
    });
}

void лес(ПолеСведений2015& п) { лесОбъекта(п.с.г.среда(), п.узел, п.экземпляр); }

void номераЗданий(ПолеСведений2015& п) {
    QStringList номера;
    детям(п.узел, [&](const pugi::xml_node& c) { номера << nodeText(c); });
    записать(п.с.г.среда(), п.элемент, номера.join(u','));
}

// Adds a row for each neighbour: its cadastral number in column 2, and the texts of its children
// joined by "; " in column 3.
void смежные(ПолеСведений2015& п) {
    СредаПлана& среда = п.с.г.среда();
    TextGrid* grid = среда.план().grid(п.элемент);
    if (!grid)
        return;
    детям(п.узел, [&](const pugi::xml_node& N) {
        const int r = строкаДляЗаписи(*grid);
        if (hasAttribute(N, "CadastralNumber"))
            задатьЯчейку(*grid, r, 2, attributeText(N, "CadastralNumber"));
        QStringList тексты;
        детям(N, [&](const pugi::xml_node& c) { тексты << nodeText(c); });
        задатьЯчейку(*grid, r, 3, тексты.join(QStringLiteral("; ")).trimmed());
    });
    // Rows are numbered after the last one is added, so that the new rows get their numbers too.
    среда.ПронумероватьСтроки(*grid, п.элемент);
}

// The two element names need different readers. A node of another name gives an empty text.
QString текстПлощади(const pugi::xml_node& n, bool безПогрешности) {
    const QString имя = localName(n);
    if (имя == u"Areas")
        return ПлощадьСЕдиницей(n, true, безПогрешности);
    if (имя == u"Area")
        return ПлощадьСЕдиницей2015(n, true, безПогрешности);
    return {};
}

// The contours path: the search path with its last step replaced by "Contours".
QString путьКонтуров(const QString& путь) {
    const qsizetype i = путь.lastIndexOf(u'/');
    return (i >= 0 ? путь.left(i + 1) : QString()) + QStringLiteral("Contours");
}

// Works in two ways. Without a designation the area is the parcel's own, followed by those of its
// contours; with one it is the area of the given entry, without contours.
void площадь(ПолеСведений2015& п, const pugi::xml_node& запись) {
    QString A;
    QStringList контуры;
    bool естьТекст = false;
    if (п.обозначение.isEmpty()) {
        A = текстПлощади(п.узел, п.ключ == u"УУПлощадьКадастрЗемУ");
        естьТекст = true;
        // The two keys switch the last argument at different places: "УУПлощадьКадастрЗемУ" for
        // the parcel's area, "УУПлощадьЗемУч" for the areas of the contours.
        const bool простыеКонтуры = п.ключ == u"УУПлощадьЗемУч";
        const pugi::xml_node список = НайтиУзелПоИмени(п.участок, путьКонтуров(п.путь), 0);
        детям(список, [&](const pugi::xml_node& K) {
            if (localName(K) != u"Contour")
                return;
            // Each area gets its contour's number in brackets in front, as in "(2) ". The number's
            // attribute depends on the element: "Number_PP" goes with "Areas", "NumberRecord" with
            // "Area".
            детям(K, [&](const pugi::xml_node& M) {
                const QString имя = localName(M);
                if (имя == u"Areas")
                    контуры << u'(' + attributeText(K, "Number_PP") + QStringLiteral(") ") +
                                   ПлощадьСЕдиницей(M, true, простыеКонтуры);
                else if (имя == u"Area")
                    контуры << u'(' + attributeText(K, "NumberRecord") + QStringLiteral(") ") +
                                   ПлощадьСЕдиницей2015(M, true, простыеКонтуры);
            });
        });
    } else if (запись) {
        // The first "Areas" or "Area" child settles the entry's area. If there is none, the field
        // is written empty.
        for (pugi::xml_node c = запись.first_child(); c; c = c.next_sibling()) {
            const QString имя = c.type() == pugi::node_element ? localName(c) : QString();
            if (имя == u"Areas" || имя == u"Area") {
                A = текстПлощади(c, false);
                break;
            }
        }
        естьТекст = true;
    }
    // Reached with a designation but no entry node: the field is cleared, so the area of the whole
    // parcel does not stand in for the entry's.
    if (!естьТекст) {
        записать(п.с.г.среда(), п.элемент, QString());
        return;
    }
    QString значение = A;
    // With two contours the value is the area and " в т.ч.:", then a line for each contour, then
    // an empty line. Without contours it is the area alone.
    if (!контуры.isEmpty())
        значение += QStringLiteral(" в т.ч.:") + CRLF + контуры.join(CRLF) + CRLF + CRLF;
    записать(п.с.г.среда(), п.элемент, значение);
}

// Finds the parcel's coordinate system by matching the "EntSys" of a geometry element with the
// "CsId" of a listed system, then writes that system's name. Without a match the field is left as
// it was.
void системаУчастка(ПолеСведений2015& п) {
    const pugi::xml_node S = п.с.системы;
    if (!S)
        return;
    std::vector<pugi::xml_node> пространственные;
    // The order of these names is the order of preference: the parcel's own geometry is tried
    // before that of its contours and entries.
    for (const char16_t* имя : {u"EntitySpatial", u"Contours", u"SubParcels", u"CompositionEZ"}) {
        детям(п.участок, [&](const pugi::xml_node& c) {
            if (localName(c) != QStringView(имя))
                return;
            if (QStringView(имя) == u"EntitySpatial") {
                пространственные.push_back(c);
                return;
            }
            // Only the first child of a container is looked into. An empty container gives a null
            // node, which fails this test as well.
            const pugi::xml_node первый = c.first_child();
            if (первый.type() != pugi::node_element)
                return;
            детям(первый, [&](const pugi::xml_node& e) {
                if (ЭлементИз(e, {u"EntitySpatial", u"Entity_Spatial"}))
                    пространственные.push_back(e);
            });
        });
    }
    for (const pugi::xml_node& e : пространственные) {
        if (!hasAttribute(e, "EntSys"))
            continue;
        const QString код = attributeText(e, "EntSys");
        for (pugi::xml_node c = S.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !hasAttribute(c, "CsId") || attributeText(c, "CsId") != код)
                continue;
            const QString имя = attributeText(c, "Name");
            записать(п.с.г.среда(), п.элемент, имя);
            // The name is also kept in the shared data, so it can be used after this field is
            // done.
            п.с.ИмпортСистемаКоординат = имя;
            // The first geometry element that matches a listed system decides; later ones are not
            // compared.
            return;
        }
    }
}

// The coordinate systems of the document into the table of the source data: a row per system
// whose name the table does not hold yet.
void таблицаСистем(СведенияВыписки2015& с, int элемент) {
    СредаПлана& среда = с.г.среда();
    TextGrid* grid = среда.план().grid(элемент);
    if (!grid || !с.системы)
        return;
    детям(с.системы, [&](const pugi::xml_node& c) {
        if (!hasAttribute(c, "Name"))
            return;
        const QString имя = attributeText(c, "Name");
        // The comparison starts at row 1, so row 0 is never taken for a system. Names added in
        // this pass are compared too: a name that occurs twice in the document gets one row, and
        // importing the same document again adds none.
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->text(r, 1) == имя)
                return;
        задатьЯчейку(*grid, строкаДляЗаписи(*grid), 1, имя);
    });
    НормализоватьЧислаТаблицы(среда.план(), среда.описания(), элемент);
}

// The rules of the first group; false when the key is none of theirs.
bool праваПервойГруппы(ПолеСведений2015& п, const pugi::xml_node& запись) {
    const QString& к = п.ключ;
    if (к == u"ОУЛесР")
        лес(п);
    else if (к == u"ОУКадастрНомерЗдания" || к == u"ИУКадастрНомерЗдания" || к == u"УУКадастрНомерЗдания")
        номераЗданий(п);
    else if (к == u"УУВходящийВЕЗП") {
        // Nothing is written to the plan for this key. The parcel's number is only remembered, and
        // only when a unified land use goes to separate tabs, so the caller must set both flags
        // before the attributes are read.
        ImportRun& run = п.с.г.run();
        if (run.ИмпортНаРазныеВкладки && run.ИмпортЕЗП)
            п.с.ИмпортКадастровыйНомерЕЗП = attributeText(п.участок, "CadastralNumber");
    } else if (к == u"ОУСведСмеж" || к == u"УУСмежные")
        смежные(п);
    else if (к == u"ОУПлощадьЗемУч" || к == u"ОбразЧастиПлощадь" || к == u"УУПлощадьЗемУч" ||
             к == u"УУПлощадьКадастрЗемУ")
        площадь(п, запись);
    else if (к == u"ОУСистемаКоординат" || к == u"ИУЧастиСК" || к == u"УУЧастиСК" || к == u"ОЧЧастиСК")
        системаУчастка(п);
    else
        return false;
    return true;
}

}  // namespace

void ИмпортСведенийУчастка2015(СведенияВыписки2015& с, const pugi::xml_node& участок, const QString& обозначение,
                               const pugi::xml_node& запись) {
    ГеометрияИмпорта& г = с.г;
    // Cleared first, so that the system of an earlier parcel is not taken for this one's when no
    // match is found.
    с.ИмпортСистемаКоординат.clear();
    const QString раздел = г.раздел();
    const int экземпляр = ЭкземплярВкладки(г.run().окно().подписьВкладки());
    // Raised before the node is checked, so the import counts as begun even for a null parcel.
    г.ИмпортНачат = true;
    if (!участок)
        return;
    СредаПлана& среда = г.среда();
    PlanDescriptions& описания = среда.описания();
    const QString имяУчастка = localName(участок);
    // The same index is used for the description set and for the table of import names, so the
    // walk stops at the shorter of the two.
    const int всего = std::min(описания.fieldCount(), ЧислоЗакладок());
    for (int d = 0; d < всего; ++d) {
        const QString& имена = ЗаклИменаИмпорта(d);
        if (имена.isEmpty())
            continue;
        const QString разделПоля = описания.ЗаклРаздел(d);
        // Source data fields are filled along with the section being imported. They go into
        // instance 1, while the section's own fields go into the instance of the current tab.
        const bool исходные = разделПоля == u"ИсходныеДанные";
        if (разделПоля != раздел && !исходные)
            continue;
        const QString ключ = описания.ЗаклИмя(d);
        const int элемент = НомерЭлемента(исходные ? 1 : экземпляр, d);
        // The coordinate systems come from the document's own list.
        if (ключ == u"ИДСистемыКоординат") {
            таблицаСистем(с, элемент);
            continue;
        }
        QString путь;
        pugi::xml_node узел;
        // The import name may hold several paths separated by commas, and the first that finds a
        // node wins. For a parcel element "Parcel", "Area,Areas" tries "Parcel/Area" and then
        // "Parcel/Areas".
        for (const QString& вариант : имена.split(u',')) {
            // Paths to coordinate systems start from the document's root name, the others from the
            // name of the parcel element.
            if (вариант.contains(QStringLiteral("Coord_System")) || вариант.contains(QStringLiteral("CoordSystem")))
                путь = с.корень + u'/' + вариант;
            else
                путь = имяУчастка + u'/' + вариант;
            узел = НайтиУзелПоИмени(участок, путь, 0);
            if (узел)
                break;
        }
        if (!узел)
            continue;
        // The record carries the path that matched, since later rules read the attribute name
        // after "@" from it or derive the contours path. The values are given by position, so they
        // must follow the order of the record's fields.
        ПолеСведений2015 п{с, участок, обозначение, ключ, путь, узел, элемент, экземпляр};
        if (!праваПервойГруппы(п, запись))
            ПравилаВторойГруппы2015(п);
    }
}
