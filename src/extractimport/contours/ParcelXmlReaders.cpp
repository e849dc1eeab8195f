/*
 * Reads one parcel's geometry from pugixml elements in two passes that share one
 * ЧтениеГеометрииXML. The point pass collects the rings from the paths that lead to the parcel,
 * normalises and numbers them, and writes them to a points table. The boundary pass matches border
 * elements against those stored points, puts the parts into ring order and writes them to a
 * boundary table, with the contour numbers going to a separate list on request. It therefore has
 * to run after the point pass, for the same parcel and on the same state object.
 */
#include "extractimport/contours/ParcelXmlReaders.h"

#include "app/NumberText.h"
#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/run/ImportPlanTables.h"
#include "geometry/InsertOptions.h"
#include "geometry/PointNumbering.h"
#include "geometry/PointTableWriter.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "xml/NodeHelpers.h"
#include "xml/XmlNodes.h"

namespace {

QString последнийШаг(const QString& путь) {
    const qsizetype cut = путь.lastIndexOf(u'/');
    return cut < 0 ? путь : путь.mid(cut + 1);
}

// Visits direct children only and compares local names. On a null node first_child() is null as
// well, so f is not called and callers need no test of their own.
template <typename F>
void детиПоИмени(const pugi::xml_node& n, const char16_t* имя, F f) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c) == QStringView(имя))
            f(c);
}

// The boundary and contour tables are filled through their last row: it is the one to write next,
// and a fresh row is added after each record.
int последняяСтрокаУчастка(const TextGrid& grid) { return grid.rows() - 1; }
void добавитьСтрокуУчастка(TextGrid& grid) { grid.setRows(grid.rows() + 1); }
// A column at 0 or below, or beyond the grid's width, is passed over silently, so a narrower table
// just goes without those cells.
void уточнить(TextGrid& grid, int r, int c, const QString& text) {
    if (c > 0 && c < grid.cols())
        grid.setText(r, c, text);
}
// The trailing empty row removed, the rows numbered again.
void закончить(TextGrid& grid, int элемент, PlanDescriptions& описания) {
    // The table is kept at two rows or more: 5 rows become 4, but 2 rows stay 2.
    grid.setRows(std::max(2, grid.rows() - 1));
    ПронумероватьСтроки(grid, элемент, 2, описания);
}

// The reversal flag of the ring that starts at point i (its own entry among the ring starts).
bool развернуто(const ЧтениеГеометрииXML& ч, int i) {
    // The starts must ascend, because the scan stops at the first one beyond i. With starts 0, 5,
    // 9 and i = 5 the result is k = 1, so flag 1 is read. No start at or before i, or no flag for
    // it, counts as not reversed.
    int k = -1;
    for (size_t j = 0; j < ч.НачалаКонтуров.size() && ч.НачалаКонтуров[j] <= i; ++j)
        k = static_cast<int>(j);
    return k >= 0 && static_cast<size_t>(k) < ч.КонтурОбработан.size() &&
           ч.КонтурОбработан[static_cast<size_t>(k)].value_or(false);
}

}  // namespace

ПутьУчастка ПутьВедетКУчастку(const pugi::xml_node& участок, const QString& путь) {
    ПутьУчастка итог;
    if (путь.isEmpty() || !участок)
        return итог;
    QString q = путь;
    // Steps are cut from the end for as long as the lookup from the parcel succeeds. What remains
    // is the longest prefix that finds nothing, or a single step. The "Contours" test follows the
    // cut, so it sees the shortened prefixes and not the full path.
    while (НайтиУзелXML(участок, q, 0)) {
        const qsizetype cut = q.lastIndexOf(u'/');
        if (cut < 0)
            break;
        q = q.left(cut);
        if (последнийШаг(q) == u"Contours")
            итог.контуры = q;
    }
    // The path belongs to this parcel when the last step of the remaining prefix names the
    // parcel's parent element.
    итог.ведет = nodeName(участок.parent()) == последнийШаг(q);
    // A "Contours" level noted on the way means nothing for a path that does not lead here.
    if (!итог.ведет)
        итог.контуры.clear();
    return итог;
}

bool ЭтоРодительУзла(const pugi::xml_node& родитель, const pugi::xml_node& узел) {
    // Both null tests matter: two null pugixml nodes compare equal, so a parentless node and a
    // null parent would otherwise match.
    return узел && родитель && узел.parent() == родитель;
}

void ПрочитатьТочкиXML(ЧтениеГеометрииXML& ч, const pugi::xml_node& геометрия, const QString& путь,
                       bool черезКонтуры) {
    // The ring index j restarts at 0 with each call, so a ring is told apart only by j together
    // with the contour number. The first index without a node ends the reading.
    for (int j = 0;; ++j) {
        const pugi::xml_node кольцо = НайтиУзелXML(геометрия, путь, j);
        if (!кольцо)
            break;
        const size_t первая = ч.ТочкиЧертежа.size();
        // Points are the grandchildren of the ring element: each child is a wrapper whose element
        // children carry the coordinates as attributes.
        for (pugi::xml_node u = кольцо.first_child(); u; u = u.next_sibling()) {
            for (pugi::xml_node o = u.first_child(); o; o = o.next_sibling()) {
                if (o.type() != pugi::node_element)
                    continue;
                ТочкаЧертежа p;
                p.X = ЧислоТекста(attributeText(o, "X"));
                p.Y = ЧислоТекста(attributeText(o, "Y"));
                p.Погрешность = ЧислоТекста(attributeText(o, "Delta_Geopoint"));
                p.Закрепление = attributeText(o, "Geopoint_Zacrep");
                p.Обозначение = attributeText(o, "Point_Pref");
                // The designation is the prefix followed by Num_Geopoint, with Ord_Nmb used only
                // when that attribute is absent. Prefix "н" with Num_Geopoint "7" gives "н7". An
                // attribute that is present but empty still counts as present.
                if (hasAttribute(o, "Num_Geopoint"))
                    p.Обозначение += attributeText(o, "Num_Geopoint");
                else if (hasAttribute(o, "Ord_Nmb"))
                    p.Обозначение += attributeText(o, "Ord_Nmb");
                p.ПорядковыйНомер = static_cast<int>(ЧислоТекста(attributeText(o, "Ord_Nmb")));
                p.НомерКольца = j;
                p.НомерКонтураИмпорта = черезКонтуры ? ч.НомерКонтураЧтения : 0;
                ч.ТочкиЧертежа.push_back(std::move(p));
                ++ч.ЧислоПрочитанныхТочек;
            }
        }
        if (ч.ТочкиЧертежа.size() > первая) {
            // The first point is copied out before push_back, which may reallocate the vector. A
            // ring without points gets no closing copy, a ring of one point does, and the copy is
            // included in the count of points read.
            const ТочкаЧертежа f = ч.ТочкиЧертежа[первая];
            ТочкаЧертежа копия;
            копия.X = f.X;
            копия.Y = f.Y;
            копия.Погрешность = f.Погрешность;
            копия.Закрепление = f.Закрепление;
            копия.Обозначение = f.Обозначение;
            копия.НомерКольца = f.НомерКольца;
            копия.НомерКонтураИмпорта = f.НомерКонтураИмпорта;
            копия.ПорядковыйНомер = f.ПорядковыйНомер;
            ч.ТочкиЧертежа.push_back(копия);
            ++ч.ЧислоПрочитанныхТочек;
        }
    }
}

void ПрочитатьЧастиГраницXML(ЧтениеГеометрииXML& ч, const pugi::xml_node& borders, int номерКонтура) {
    // The ends of a part are sought among the points of its own contour.
    МассивТочек своиТочки;
    for (const ТочкаЧертежа& p : ч.ТочкиЧертежа)
        if (p.НомерКонтураИмпорта == номерКонтура)
            своиТочки.push_back(p);
    // Writing continues at the shared count, so successive "Borders" lists of several contours
    // append to one another.
    size_t k = static_cast<size_t>(std::max(ч.ЧислоЧастейГраниц, 0));
    for (pugi::xml_node d = borders.first_child(); d; d = d.next_sibling()) {
        if (d.type() != pugi::node_element)
            continue;
        const std::optional<ЧастьГраницы> часть = ЧастьИзЭлемента(d, своиТочки, QString(), номерКонтура);
        if (!часть)
            continue;
        if (k == 0)
            ч.ИмпортЗаписи.clear();
        if (ч.ИмпортЗаписи.size() < k + 1)
            ч.ИмпортЗаписи.resize(k + 1);
        ч.ИмпортЗаписи[k++] = *часть;
    }
    ч.ЧислоЧастейГраниц = static_cast<int>(k);
}

void УпорядочитьЧастиГраницПоТочкам(ЧтениеГеометрииXML& ч) {
    const МассивЧастей& части = ч.ИмпортЗаписи;
    const int всего = static_cast<int>(части.size());
    МассивЧастей выход(части.size());
    size_t n = 0;
    for (int i = 0; i < static_cast<int>(ч.ТочкиЧертежа.size()); ++i) {
        const ТочкаЧертежа& p = ч.ТочкиЧертежа[static_cast<size_t>(i)];
        // A ring begins wherever the ring number or the contour number differs from the point
        // before; the other points of the ring are skipped.
        if (i > 0) {
            const ТочкаЧертежа& prev = ч.ТочкиЧертежа[static_cast<size_t>(i) - 1];
            if (prev.НомерКольца == p.НомерКольца && prev.НомерКонтураИмпорта == p.НомерКонтураИмпорта)
                continue;
        }
        const bool обратный = развернуто(ч, i);
        ч.ИмпортКонтурРазвернут = обратный;
        // Compares contour numbers still counted from 0. The shift to 1 further down is made on a
        // copy, so this test stays valid for the remaining rings.
        auto свое = [&](const ЧастьГраницы& q) {
            return q.НомерКольца == p.НомерКольца && q.НомерКонтура == p.НомерКонтураИмпорта;
        };
        // The first part is the one leaving the ring's first point. In a reversed ring that is the
        // part which ended there, since its ends are about to be exchanged.
        int начало = -1;
        for (int j = 0; j < всего; ++j) {
            const ЧастьГраницы& q = части[static_cast<size_t>(j)];
            if (свое(q) && (обратный ? q.Точка2 : q.Точка1) == p.Обозначение) {
                начало = j;
                break;
            }
        }
        if (начало < 0)
            continue;
        // Goes once round the whole list from that part, wrapping at either end. For parts A-B,
        // B-C, C-D, D-A and a reversed ring starting at A, начало is 3 and the indices run 3, 2,
        // 1, 0, giving A-D, D-C, C-B, B-A. Adding всего keeps the remainder from going negative.
        for (int шаг = 0; шаг < всего; ++шаг) {
            const int j = обратный ? (начало - шаг + всего) % всего : (начало + шаг) % всего;
            ЧастьГраницы q = части[static_cast<size_t>(j)];
            if (!свое(q) || n >= выход.size())
                continue;
            if (обратный)
                std::swap(q.Точка1, q.Точка2);
            q.НомерКонтура = p.НомерКонтураИмпорта + 1;
            выход[n++] = q;
        }
    }
    // части refers to the very vector replaced here, so the assignment has to wait until all rings
    // are done.
    ч.ИмпортЗаписи = std::move(выход);
}

void ИмпортТочекУчасткаXML(ЧтениеГеометрииXML& ч, СредаПлана& среда, const pugi::xml_node& участок,
                           const QString& пути, int элементТочек, int графаX, int графаY, int графаОбозначения,
                           int графаТочности, int графаЗакрепления, ПараметрыВставки& параметры) {
    ч.ТочкиЧертежа.clear();
    ч.ЧислоПрочитанныхТочек = 0;
    // Doubled blanks in the list yield empty paths, which ПутьВедетКУчастку rejects.
    for (const QString& путь : пути.split(u' ')) {
        const ПутьУчастка п = ПутьВедетКУчастку(участок, путь);
        if (!п.ведет)
            continue;
        const pugi::xml_node e = НайтиУзелXML(участок, путь, 0);
        if (!e)
            continue;
        // Contours are numbered from 0 in document order within a path, and this number goes into
        // each of their points.
        ч.НомерКонтураЧтения = 0;
        if (!п.контуры.isEmpty()) {
            const pugi::xml_node контуры = НайтиУзелXML(участок, п.контуры, 0);
            детиПоИмени(контуры, u"Contour", [&](const pugi::xml_node& контур) {
                детиПоИмени(контур, u"Entity_Spatial",
                            [&](const pugi::xml_node& es) { ПрочитатьТочкиXML(ч, es, путь, true); });
                ++ч.НомерКонтураЧтения;
            });
        } else {
            // Without a contour level the search starts from the parent of the first ring found,
            // and the points get contour number 0.
            ПрочитатьТочкиXML(ч, e.parent(), путь, false);
        }
    }
    // With no points read, the table and the earlier ring starts and flags stay as they were.
    if (ч.ТочкиЧертежа.empty())
        return;
    ч.ИмпортКонтурРазвернут = false;
    ПараметрыВставки& о = параметры;
    // Exchanging the axes mirrors a ring and so turns its direction, which is why it comes before
    // the normalisation that decides on reversal.
    if (о.ИмпортПоменятьXY)
        ПоменятьXY(ч.ТочкиЧертежа);
    ч.НачалаКонтуров = СовпадающиеТочки(ч.ТочкиЧертежа);
    ч.КонтурОбработан = НормализоватьКонтуры(ч.ТочкиЧертежа, ч.НачалаКонтуров, о);
    ПронумероватьТочки(ч.ТочкиЧертежа, ч.НачалаКонтуров, о, ТаблицыПланаИмпорта(среда), QString());
    // The table is looked up only after the processing, so the boundary pass finds finished points
    // in ч even when there is no points table.
    TextGrid* grid = среда.план().grid(элементТочек);
    if (!grid)
        return;
    ГрафыЗаписиТочек графы;
    графы.Обозначение = графаОбозначения;
    графы.X = графаX;
    графы.Y = графаY;
    графы.Погрешность = std::max(графаТочности, 0);
    графы.Закрепление = std::max(графаЗакрепления, 0);
    графы.СТекущейСтроки = о.ИмпортСТекущейСтроки;
    графы.ПустаяСтрока = о.ИмпортПустаяСтрока;
    ТочкиВТаблицу(*grid, ч.ТочкиЧертежа, ч.НачалаКонтуров, графы);
    НормализоватьЧислаТаблицы(среда.план(), среда.описания(), элементТочек);
    ПронумероватьСтроки(*grid, элементТочек, 2, среда.описания());
}

void ИмпортЧастейГраницУчасткаXML(ЧтениеГеометрииXML& ч, СредаПлана& среда, const pugi::xml_node& участок,
                                  const QString& пути, int элементГраниц, int экземпляр, bool списокКонтуров) {
    ч.ИмпортЗаписи.clear();
    ч.ИмпортНайденныеУчастки.clear();
    ч.ИмпортНомераКонтуров.clear();
    // Becomes true as soon as one path leads to the parcel, whether or not it finds an element.
    // Otherwise the boundary table is left untouched.
    bool найден = false;
    int c = 0;
    for (const QString& путь : пути.split(u' ')) {
        const ПутьУчастка п = ПутьВедетКУчастку(участок, путь);
        if (!п.ведет)
            continue;
        найден = true;
        const pugi::xml_node e = НайтиУзелXML(участок, путь, 0);
        if (!e)
            continue;
        ч.ЧислоЧастейГраниц = 0;
        if (!п.контуры.isEmpty()) {
            const pugi::xml_node контуры = НайтиУзелXML(участок, п.контуры, 0);
            детиПоИмени(контуры, u"Contour", [&](const pugi::xml_node& контур) {
                детиПоИмени(контур, u"Entity_Spatial", [&](const pugi::xml_node& es) {
                    детиПоИмени(es, u"Borders", [&](const pugi::xml_node& b) { ПрочитатьЧастиГраницXML(ч, b, c); });
                });
                const QString номер = attributeText(контур, "Number_PP");
                if (!номер.isEmpty()) {
                    // Both lists are padded together so that their index stays the contour number.
                    // If only the third contour has a Number_PP, "3", the numbers become "", "",
                    // "3" and the label at index 2 is "(3)".
                    while (ч.ИмпортНомераКонтуров.size() <= c) {
                        ч.ИмпортНайденныеУчастки << QString();
                        ч.ИмпортНомераКонтуров << QString();
                    }
                    ч.ИмпортНайденныеУчастки[c] = u'(' + номер + u')';
                    ч.ИмпортНомераКонтуров[c] = номер;
                }
                // Counted for contours without Number_PP too, as the point pass does, so that
                // parts are matched with points of their own contour.
                ++c;
            });
        } else {
            ПрочитатьЧастиГраницXML(ч, e, 0);
        }
    }
    if (!найден)
        return;
    УпорядочитьЧастиГраницПоТочкам(ч);
    PlanDescriptions& описания = среда.описания();
    TextGrid* grid = среда.план().grid(элементГраниц);
    if (grid && !ч.ИмпортЗаписи.empty()) {
        int last = 0;
        // A last row whose first data cell is filled is kept, and the import starts below it.
        if (!grid->text(последняяСтрокаУчастка(*grid), 1).isEmpty())
            добавитьСтрокуУчастка(*grid);
        for (const ЧастьГраницы& r : ч.ИмпортЗаписи) {
            // Contour numbers count from 1 here, so a higher number opens a new contour and its
            // label sits at last - 1. The label takes a row of its own above the parts; value()
            // gives an empty text for a contour beyond the list.
            if (r.НомерКонтура > last) {
                last = r.НомерКонтура;
                if (!ч.ИмпортНайденныеУчастки.isEmpty()) {
                    уточнить(*grid, последняяСтрокаУчастка(*grid), 1, ч.ИмпортНайденныеУчастки.value(last - 1));
                    добавитьСтрокуУчастка(*grid);
                }
            }
            const int row = последняяСтрокаУчастка(*grid);
            const QString тексты[] = {r.Точка1, r.Точка2, r.Длина, r.Описание, r.Смежные, r.Градусы, r.Минуты};
            // Version 4 tables take the first five texts only, without degrees and minutes.
            const int колонок = среда.ВерсияXML() == 4 ? 5 : 7;
            for (int col = 1; col <= колонок; ++col)
                уточнить(*grid, row, col, тексты[col - 1]);
            добавитьСтрокуУчастка(*grid);
        }
        закончить(*grid, элементГраниц, описания);
    }
    if (!списокКонтуров || ч.ИмпортНомераКонтуров.isEmpty())
        return;
    const int d = описания.НомерЗакладки(QStringLiteral("УУТочкиКонтуры"));
    // A negative number means that the section is not described, and then the contour list is
    // skipped.
    TextGrid* список = d < 0 ? nullptr : среда.план().grid(НомерЭлемента(экземпляр, d));
    if (!список)
        return;
    for (const QString& номер : ч.ИмпортНомераКонтуров) {
        уточнить(*список, последняяСтрокаУчастка(*список), 1, номер);
        уточнить(*список, последняяСтрокаУчастка(*список), 2, номер);
        добавитьСтрокуУчастка(*список);
    }
    закончить(*список, НомерЭлемента(экземпляр, d), описания);
}
