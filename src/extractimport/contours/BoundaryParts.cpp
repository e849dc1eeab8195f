/*
 * Turns the border elements of an extract into sides tied to points already read, puts the sides
 * into the order of those points and writes them into the boundary tables. Two paths share the
 * reader and the reordering: one for a single contour, held in ЧастиГраницыЭлемента, and one for a
 * whole object, held in ИмпортЗаписи. Points have to be read before sides, because a side is
 * accepted only when both its ends are found among them. The reordering must follow the point
 * pipeline, whose designations, ring starts and reversals it uses, and must precede the writing.
 */
#include <algorithm>
#include <map>
#include <tuple>

#include "extractimport/contours/BoundaryParts.h"

#include "extractimport/contours/ContourPoints.h"
#include "extractimport/contours/GeometryColumns.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/run/ImportSections.h"
#include "geometry/InsertOptions.h"
#include "geometry/PointTableWriter.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

namespace {

// A number written in an attribute; nothing when missing or not a whole number.
std::optional<int> номерАтрибута(const pugi::xml_node& e, const char* имя) {
    if (!hasAttribute(e, имя))
        return std::nullopt;
    // toInt returns 0 on failure, so the flag is what tells a written "0" from text such as "12a"
    // or an empty value.
    bool ok = false;
    const int n = attributeText(e, имя).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString текстПервогоДочернего(const pugi::xml_node& e) { return nodeText(e.first_child()); }

void данныеСтороны(const pugi::xml_node& border, ЧастьГраницы& ч) {
    // The details are looked for only inside the first child of the border. Their order does not
    // matter, names not listed here are ignored, and a detail that is absent leaves its field as
    // it was.
    const pugi::xml_node данные = border.first_child();
    for (pugi::xml_node c = данные.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const QString имя = localName(c);
        if (имя == u"Neighbours") {
            QStringList тексты;
            for (pugi::xml_node n = c.first_child(); n; n = n.next_sibling())
                тексты << nodeText(n);
            // Joined by a bare comma: neighbours "А" and "Б" give "А,Б".
            ч.Смежные = тексты.join(u',');
        } else if (имя == u"Length") {
            ч.Длина = текстПервогоДочернего(c);
        } else if (имя == u"Definition") {
            ч.Описание = текстПервогоДочернего(c);
        } else if (имя == u"Direction_Angle" || имя == u"DirectionAngle") {
            for (pugi::xml_node d = c.first_child(); d; d = d.next_sibling()) {
                if (localName(d) == u"Degree")
                    ч.Градусы = nodeText(d);
                else if (localName(d) == u"Minute")
                    ч.Минуты = nodeText(d);
            }
        }
    }
}

// The last row of a grid; rows are added below it.
int последняя(const TextGrid& grid) { return grid.rows() - 1; }
// Moves последняя on to a fresh row, which is how the writers below advance.
void добавитьСтроку(TextGrid& grid) { grid.setRows(grid.rows() + 1); }

// Fills the last row and adds none; the caller appends a row afterwards, so that the next side
// does not overwrite this one.
void записатьСторону(TextGrid& grid, const ЧастьГраницы& ч, int версия) {
    const int r = последняя(grid);
    grid.setText(r, 1, ч.Точка1);
    grid.setText(r, 2, ч.Точка2);
    grid.setText(r, 3, ч.Длина);
    grid.setText(r, 4, ч.Описание);
    grid.setText(r, 5, ч.Смежные);
    if (версия < 4) {
        grid.setText(r, 6, ч.Градусы);
        grid.setText(r, 7, ч.Минуты);
    }
}

void началоЗаписи(TextGrid& grid) {
    // A last row whose column 1 is empty is reused; otherwise a row is added, so that sides
    // already in the table are kept.
    if (!grid.text(последняя(grid), 1).isEmpty())
        добавитьСтроку(grid);
}

void конецЗаписи(ГеометрияИмпорта& г, TextGrid& grid, int элемент) {
    // Each written row is followed by a new blank one, so one row too many remains and is dropped
    // here. Three sides written from row 1 of a two-row grid leave five rows, cut to four. The
    // lower bound of two keeps an unfilled table at its two rows.
    grid.setRows(std::max(2, grid.rows() - 1));
    г.нормализовать(элемент);
}

// Whether the ring holding point i was reversed by the normalisation.
bool кольцоРазвернуто(const МассивНачал& начала, const МассивОбработки& обработка, int i) {
    // Finds the last ring start not after i. The loop stops at the first greater start, so начала
    // must ascend: with starts 0, 5, 9 the point 6 belongs to ring entry 1. A point before the
    // first start, or a ring without an entry, counts as not reversed.
    int k = -1;
    for (size_t j = 0; j < начала.size() && начала[j] <= i; ++j)
        k = static_cast<int>(j);
    return k >= 0 && static_cast<size_t>(k) < обработка.size() && обработка[static_cast<size_t>(k)].value_or(false);
}

// The sides name their ends by the designations the points had when the sides were read;
// the numbering of the points pipeline may since have given the points new ones ("Нумеровать
// все", the prefix "н", the number of a coinciding point). Each end takes the designation of
// the point it was read from, found by contour, ring and ordinal; the first point of that
// identity counts (a ring's closing point repeats its first).
void обозначенияКонцов(МассивЧастей& части, const МассивТочек& точки) {
    std::map<std::tuple<int, int, int>, const ТочкаЧертежа*> поМесту;
    // try_emplace leaves an existing entry alone, which is what makes the first point of an
    // identity win. The map stores pointers into точки, so the array must not change while it is
    // in use.
    for (const ТочкаЧертежа& p : точки)
        поМесту.try_emplace({p.НомерКонтураИмпорта, p.НомерКольца, p.ПорядковыйНомер}, &p);
    auto найти = [&](int контур, int кольцо, int порядковый) -> const ТочкаЧертежа* {
        const auto it = поМесту.find({контур, кольцо, порядковый});
        return it == поМесту.end() ? nullptr : it->second;
    };
    // An end with a negative ordinal, or whose point is no longer found, keeps the designation it
    // already has.
    for (ЧастьГраницы& ч : части) {
        if (ч.Порядковый1 >= 0)
            if (const ТочкаЧертежа* p = найти(ч.НомерКонтура, ч.НомерКольца, ч.Порядковый1))
                ч.Точка1 = p->Обозначение;
        if (ч.Порядковый2 >= 0)
            if (const ТочкаЧертежа* p = найти(ч.НомерКонтура, ч.НомерКольца, ч.Порядковый2))
                ч.Точка2 = p->Обозначение;
    }
}

// Works on a copy, so the source array is untouched while it is still being walked. Designations
// and ordinals are swapped together, so that each ordinal still belongs to the point named beside
// it.
ЧастьГраницы развернутая(ЧастьГраницы ч) {
    std::swap(ч.Точка1, ч.Точка2);
    std::swap(ч.Порядковый1, ч.Порядковый2);
    return ч;
}

}  // namespace

std::optional<ЧастьГраницы> ЧастьИзЭлемента(const pugi::xml_node& border, const МассивТочек& точки,
                                            const QString& ключ, int номерКонтура,
                                            const std::map<int, int>& номераКолец) {
    const std::optional<int> p1 = номерАтрибута(border, "Point1");
    const std::optional<int> p2 = номерАтрибута(border, "Point2");
    std::optional<int> кольцо = номерАтрибута(border, "Spatial");
    // Spatial counts rings from 1, while the map and the points count from 0. With Spatial = 3 and
    // a map entry 2 to 0, кольцо becomes 1 and matches points whose НомерКольца is 0. A ring
    // without an entry keeps its number.
    if (кольцо)
        if (const auto moved = номераКолец.find(*кольцо - 1); moved != номераКолец.end())
            кольцо = moved->second + 1;
    ЧастьГраницы ч;
    bool первый = false;
    bool второй = false;
    for (const ТочкаЧертежа& p : точки) {
        if (первый && второй)
            break;
        // Without a Spatial number no point can match, so the side is dropped. The key is compared
        // too, because other contours may use the same ring numbers and ordinals.
        if (p.КлючКонтура != ключ || !кольцо || *кольцо != p.НомерКольца + 1)
            continue;
        // The first matching point is taken for each end. The two tests are independent, so one
        // point may serve as both ends when Point1 equals Point2.
        if (!первый && p1 && *p1 == p.ПорядковыйНомер) {
            первый = true;
            ч.Точка1 = p.Обозначение;
            ч.НомерКольца = p.НомерКольца;
        }
        if (!второй && p2 && *p2 == p.ПорядковыйНомер) {
            второй = true;
            ч.Точка2 = p.Обозначение;
            ч.НомерКольца = p.НомерКольца;
        }
    }
    if (!первый || !второй)
        return std::nullopt;
    // The ordinals are kept beside the designations so that обозначенияКонцов can find the same
    // points again after they have been renamed.
    ч.Порядковый1 = *p1;
    ч.Порядковый2 = *p2;
    ч.НомерКонтура = номерКонтура;
    данныеСтороны(border, ч);
    return ч;
}

void ИмпортЧастейГраницыЭлемента(ГеометрияИмпорта& г, const pugi::xml_node& borders, int номерКонтура,
                                 const МассивТочек& точки, const QString& ключ) {
    // Sides are appended to those already gathered, and a border with an end that was not found is
    // left out without a message.
    for (pugi::xml_node b = borders.first_child(); b; b = b.next_sibling())
        if (b.type() == pugi::node_element)
            if (std::optional<ЧастьГраницы> ч = ЧастьИзЭлемента(b, точки, ключ, номерКонтура, г.НомераКолец))
                г.ЧастиГраницыЭлемента.push_back(*ч);
}

void ИмпортЧастейГраницыОбщий(ГеометрияИмпорта& г, const pugi::xml_node& borders, int номерКонтура,
                              const QString& ключ) {
    ImportRun& run = г.run();
    // Writing goes on at the stored count, with a negative count taken as 0. With a count of 4 and
    // three sides found, positions 4 to 6 are filled and the count becomes 7.
    size_t k = static_cast<size_t>(std::max(run.ИмпортЧислоЗаписей, 0));
    for (pugi::xml_node b = borders.first_child(); b; b = b.next_sibling()) {
        if (b.type() != pugi::node_element)
            continue;
        if (std::optional<ЧастьГраницы> ч =
                ЧастьИзЭлемента(b, г.набор.ТочкиЧертежа, ключ, номерКонтура, г.НомераКолец)) {
            // The array grows only when the position lies beyond it; entries already there are
            // overwritten in place, so its size may exceed the count.
            if (г.ИмпортЗаписи.size() < k + 1)
                г.ИмпортЗаписи.resize(k + 1);
            г.ИмпортЗаписи[k++] = *ч;
        }
    }
    run.ИмпортЧислоЗаписей = static_cast<int>(k);
}

QStringList УпорядочитьЧасти(МассивЧастей& части, const МассивТочек& точки, const МассивНачал& начала,
                             const МассивОбработки& обработка, bool элемент, bool& найден) {
    QStringList ключи;
    // Must come first: the search below matches sides to points by designation, so sides still
    // carrying old names would not be found.
    обозначенияКонцов(части, точки);
    МассивЧастей выход(части.size());
    // r and e are the ring and contour expected next, counted from 1, while the points and sides
    // store them from 0.
    int r = 1;
    int e = 1;
    size_t n = 0;
    // A single space differs from an empty key as well, so the first point processed also records
    // its key when that key is empty.
    QString прежнийКлюч = QStringLiteral(" ");
    bool обработана = false;
    const int последняяЧасть = static_cast<int>(части.size()) - 1;
    for (int i = 0; i < static_cast<int>(точки.size()); ++i) {
        const ТочкаЧертежа& p = точки[static_cast<size_t>(i)];
        const int pe = p.НомерКонтураИмпорта + 1;
        const int pr = p.НомерКольца + 1;
        // A new contour starts again at ring 1. After a contour of two rings r stands at 3, and
        // without the reset the first point of the next contour would be skipped.
        if (!элемент && pe > e)
            r = 1;
        // In the one-contour variant a point passes only if it opens the expected ring or changes
        // the contour. In the object variant all points of the current contour pass, so when the
        // first point of a ring starts no side, the following ones are tried.
        if (элемент ? !(pr == r || pe != e) : !(pr == r || pe == e))
            continue;
        if (p.КлючКонтура != прежнийКлюч || pe != e) {
            ключи << p.КлючКонтура;
            r = pr;
            e = pe;
        }
        // Each ring has its own direction.
        const bool обратный = кольцоРазвернуто(начала, обработка, i);
        найден = обратный;
        auto свое = [&](const ЧастьГраницы& q) { return q.НомерКольца + 1 == r && q.НомерКонтура + 1 == e; };
        int g = -1;
        for (int j = 0; j <= последняяЧасть; ++j) {
            const ЧастьГраницы& q = части[static_cast<size_t>(j)];
            // In a reversed ring the side that now leaves the point is the one that used to arrive
            // at it, hence the comparison with its second end.
            if (свое(q) && (обратный ? q.Точка2 : q.Точка1) == p.Обозначение) {
                g = j;
                break;
            }
        }
        if (g >= 0) {
            for (int шаг = 0; шаг <= последняяЧасть; ++шаг) {
                // Walks the whole array once in a circle from g and skips sides of other rings.
                // With six sides, own ones at 2, 3, 4 and g = 3, the order is 3, 4, 2 forwards and
                // 3, 2, 4 backwards. Adding the size before the remainder keeps the index from
                // going negative.
                const int j = обратный ? (g - шаг + последняяЧасть + 1) % (последняяЧасть + 1)
                                       : (g + шаг) % (последняяЧасть + 1);
                const ЧастьГраницы& q = части[static_cast<size_t>(j)];
                if (!свое(q) || n >= выход.size())
                    continue;
                выход[n] = обратный ? развернутая(q) : q;
                выход[n].НомерКольца = r - 1;
                выход[n].НомерКонтура = e - 1;
                ++n;
            }
            ++r;
        } else if (элемент) {
            // The one-contour variant moves on even when the ring has no matching side; otherwise
            // later rings would never be the expected one.
            ++r;
        }
        прежнийКлюч = p.КлючКонтура;
        обработана = true;
    }
    // When no point was processed, the object variant keeps the sides as they were, while the
    // one-contour variant still takes the new array.
    if (обработана || элемент)
        части = std::move(выход);
    return ключи;
}

void УпорядочитьЧастиГраницы(ГеометрияИмпорта& г) {
    // Without points there is nothing to order by, so both the sides and the stored keys stay
    // unchanged.
    if (г.набор.ТочкиЧертежа.empty())
        return;
    г.ИмпортНайденныеУчастки = УпорядочитьЧасти(г.ИмпортЗаписи, г.набор.ТочкиЧертежа, г.набор.НачалаКонтуров,
                                                г.набор.КонтурОбработан, false, г.ИмпортКонтурНайден);
}

void УпорядочитьЧастиГраницыЭлемента(ГеометрияИмпорта& г) {
    г.КлючиКолецЭлемента = УпорядочитьЧасти(г.ЧастиГраницыЭлемента, г.ТочкиКонтураИмпорта, г.НачалаКонтураИмпорта,
                                           г.КонтурОбработанЭлемента, true, г.ИмпортКонтурНайден);
}

void ЗаписатьГраницыЧасти(ГеометрияИмпорта& г, int экземпляр) {
    const QString таблица = г.раздел() == u"ОбразуемыеУчастки" ? QStringLiteral("ОУГраницыЧастиЗемУч")
                                                                : QStringLiteral("УУГраницыЧастиЗемУч");
    int элемент = НетЭлемента;
    TextGrid* grid = ТаблицаЭкземпляра(г.среда(), экземпляр, таблица, &элемент);
    if (!grid)
        return;
    const int версия = г.среда().ВерсияXML();
    int последнийКонтур = -1;
    началоЗаписи(*grid);
    for (const ЧастьГраницы& ч : г.ЧастиГраницыЭлемента) {
        // A heading is written only when the contour number rises, so sides of one contour share
        // one heading. It is the first key each time, since these sides belong to one element.
        if (ч.НомерКонтура > последнийКонтур) {
            последнийКонтур = ч.НомерКонтура;
            if (!г.КлючиКолецЭлемента.isEmpty()) {
                grid->setText(последняя(*grid), 1, г.КлючиКолецЭлемента.front());
                добавитьСтроку(*grid);
            }
        }
        записатьСторону(*grid, ч, версия);
        добавитьСтроку(*grid);
    }
    конецЗаписи(г, *grid, элемент);
}

void ЗаписатьГраницы(ГеометрияИмпорта& г, TextGrid& grid, int элемент, bool кольца) {
    const int версия = г.среда().ВерсияXML();
    int последнийКонтур = -1;
    int последнееКольцо = -1;
    int n = -1;
    началоЗаписи(grid);
    for (const ЧастьГраницы& ч : г.ИмпортЗаписи) {
        if (ч.НомерКонтура > последнийКонтур) {
            ++n;
            последнийКонтур = ч.НомерКонтура;
            последнееКольцо = ч.НомерКольца;
            // value gives an empty string when there are fewer headings than contours, so n may
            // pass the end of the list.
            const QString заголовок = г.ИмпортНайденныеУчастки.value(n);
            // началоЗаписи has left a blank last row, so two rows mean that nothing has been
            // written yet. An empty heading is skipped only then; lower down it stays as a blank
            // row between contours.
            if (!г.ИмпортНайденныеУчастки.isEmpty() && !(grid.rows() == 2 && заголовок.isEmpty())) {
                grid.setText(последняя(grid), 1, заголовок);
                добавитьСтроку(grid);
            }
        } else if (кольца && ч.НомерКольца != последнееКольцо) {
            // Each further ring keeps its contour's heading and, on request, is set off from
            // the ring before it by an empty row.
            последнееКольцо = ч.НомерКольца;
            if (г.run().Параметры.ИмпортПустаяСтрока)
                добавитьСтроку(grid);
        }
        записатьСторону(grid, ч, версия);
        добавитьСтроку(grid);
    }
    конецЗаписи(г, grid, элемент);
}

QString ТаблицаГраницРаздела(int строкаРаздела) {
    static const char16_t* const таблицы[] = {u"", u"ОУГраницыЗемУч", u"ИУГраницыЧастиЗемУч", u"УУГраницы",
                                              u"ОбразЧастиГраницыЧастиЗемУч"};
    // Row 0 has an empty name, and a row outside 0 to 4 gives an empty string as well.
    return строкаРаздела >= 0 && строкаРаздела < 5 ? QString::fromUtf16(таблицы[строкаРаздела]) : QString();
}

void ЗаполнитьГраницы(ГеометрияИмпорта& г, int строкаРаздела, int экземпляр) {
    if (г.набор.ТочкиЧертежа.empty() || строкаРаздела < 0 ||
        строкаРаздела >= static_cast<int>(ТаблицыРазделовИмпорта.size()))
        return;
    ImportRun& run = г.run();
    // The points go first, because the reordering of the sides needs the designations and ring
    // reversals that the pipeline leaves in г.набор.
    ЗаписатьТочкиОбъекта(г, строкаРаздела, экземпляр, &ГрафыТочекОбъекта);
    if (run.ИмпортВГрафическийРаздел)
        run.ДиалогПодтвержден = false;
    // A graphical section receives points only, so its sides are neither ordered nor written.
    if (run.ИмпортВГрафическийРаздел || г.ИмпортЗаписи.empty())
        return;
    УпорядочитьЧастиГраницы(г);
    int элементГраниц = НетЭлемента;
    TextGrid* границы = ТаблицаЭкземпляра(г.среда(), экземпляр, ТаблицаГраницРаздела(строкаРаздела), &элементГраниц);
    if (!границы)
        return;
    ЗаписатьГраницы(г, *границы, элементГраниц, false);
}
