#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

#include "extractimport/contours/ContourPoints.h"

#include "app/NumberText.h"
#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/contours/ContourIslands.h"
#include "extractimport/contours/GeometryColumns.h"
#include "extractimport/run/ImportRun.h"
#include "geometry/ContourNormalisation.h"
#include "geometry/ContourOrder.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanDocumentTables.h"
#include "geometry/PointNumbering.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

namespace {

// The first of the attributes present.
bool атрибут(const pugi::xml_node& e, std::initializer_list<const char*> имена, QString& значение) {
    for (const char* и : имена)
        if (hasAttribute(e, и)) {
            значение = attributeText(e, и);
            return true;
        }
    return false;
}

int целое(const QString& текст) {
    bool ok = false;
    const int n = текст.trimmed().toInt(&ok);
    return ok ? n : 0;
}

double число(const QString& текст) { return ЧислоСЗапятой(текст); }

// Designation by the rows of the older table (prefix in the form of the number); the second
// generation stops before "Ord_Nmb". `изПорядка` tells whether it is the point's ordinal alone
// ("Su_Nmb", "SuNmb", "Ord_Nmb", "OrdNmb": the order the ring is walked in, as the registry's
// schemas say of each, «порядок обхода», counted from 1 in every ring, not a number of the point's
// own); then `своего` names the attribute of the point's own number in that layout.
QString обозначение(const pugi::xml_node& ord, const pugi::xml_node& unit, bool второе, bool& изПорядка,
                    QString& своего) {
    struct Строка {
        const char* номер;
        bool наЕдинице;
        const char* префикс;
    };
    static constexpr Строка строки[] = {
        {"Num_Geopoint", false, "Point_Pref"}, {"NumGeopoint", false, "PointPref"}, {"Su_Nmb", true, "Point_Pref"},
        {"SuNmb", true, "PointPref"},          {"Ord_Nmb", false, "Point_Pref"},    {"OrdNmb", false, "PointPref"},
    };
    const int строк = второе ? 4 : 6;
    for (int i = 0; i < строк; ++i) {
        const pugi::xml_node& где = строки[i].наЕдинице ? unit : ord;
        if (!hasAttribute(где, строки[i].номер))
            continue;
        изПорядка = i >= 2;
        if (изПорядка)
            своего = QLatin1String(строки[i % 2].номер);
        return attributeText(ord, строки[i].префикс) + attributeText(где, строки[i].номер);
    }
    изПорядка = false;
    return {};
}

int номерТочки(const pugi::xml_node& ord, const pugi::xml_node& unit) {
    QString т;
    if (атрибут(unit, {"Su_Nmb", "SuNmb"}, т) || атрибут(ord, {"Ord_Nmb", "OrdNmb"}, т))
        return целое(т);
    return 0;
}

// The closing of a ring that holds points first..end of the list.
void закрыть(МассивТочек& точки, size_t first, РаскладкаКонтура раскладка) {
    if (точки.size() <= first)
        return;
    const ТочкаЧертежа& f = точки[first];
    ТочкаЧертежа& last = точки.back();
    if (раскладка != РаскладкаКонтура::Второе && ОднаТочка(last, f) && last.Обозначение != f.Обозначение)
        last.Обозначение = f.Обозначение;
    if (ОднаТочка(last, f) && last.Обозначение == f.Обозначение) {
        // The closing record stands for the first point: where the two differ (an accuracy
        // given on the first only), the first record's texts hold, also when the ring is later
        // made to start elsewhere and the closing record takes the first's place.
        last.Закрепление = f.Закрепление;
        last.ПогрешностьТекст = f.ПогрешностьТекст;
        last.Погрешность = f.Погрешность;
        return;
    }
    ТочкаЧертежа копия;
    копия.X = f.X;
    копия.Y = f.Y;
    копия.Обозначение = f.Обозначение;
    копия.КлючКонтура = f.КлючКонтура;
    копия.НомерКольца = f.НомерКольца;
    копия.НомерКонтураИмпорта = f.НомерКонтураИмпорта;
    копия.Закрепление = f.Закрепление;
    копия.ПогрешностьТекст = f.ПогрешностьТекст;
    точки.push_back(std::move(копия));
}

void читатьАтрибуты(const pugi::xml_node& контур, const QString& ключ, int номерКонтура, РаскладкаКонтура раскладка,
                    МассивТочек& точки, std::vector<bool>& изПорядка, QString& атрибутНомера) {
    const bool второе = раскладка == РаскладкаКонтура::Второе;
    // Texts that repeat from point to point (the accuracy, the fixing) are held once: the point
    // table keeps every cell's text, a copy per row would cost a string each.
    QString последняяПогрешность, последнееЗакрепление;
    const auto общий = [](QString& последний, const QString& текст) -> const QString& {
        if (текст != последний)
            последний = текст;
        return последний;
    };
    int w = 0;
    for (pugi::xml_node ring = контур.first_child(); ring; ring = ring.next_sibling(), ++w) {
        if (!ЭлементИз(ring, {u"Spatial_Element", u"SpatialElement"}))
            continue;
        const size_t first = точки.size();
        for (pugi::xml_node unit = ring.first_child(); unit; unit = unit.next_sibling()) {
            for (pugi::xml_node ord = unit.first_child(); ord; ord = ord.next_sibling()) {
                if (!ЭлементИз(ord, {u"Ordinate"}))
                    continue;
                ТочкаЧертежа p;
                p.X = число(attributeText(ord, "X"));
                p.Y = число(attributeText(ord, "Y"));
                bool порядок = false;
                p.Обозначение = обозначение(ord, unit, второе, порядок, атрибутНомера);
                изПорядка.push_back(порядок);
                p.КлючКонтура = ключ;
                p.ПорядковыйНомер = номерТочки(ord, unit);
                p.НомерКольца = w;
                p.НомерКонтураИмпорта = номерКонтура;
                QString т;
                if (!второе && атрибут(ord, {"GeopointZacrep", "Geopoint_Zacrep"}, т))
                    p.Закрепление = общий(последнееЗакрепление, т);
                if (атрибут(ord, {"DeltaGeopoint", "Delta_Geopoint"}, т))
                    p.ПогрешностьТекст = общий(последняяПогрешность, второе ? QString(т).replace(u',', u'.') : т);
                точки.push_back(std::move(p));
            }
        }
        if (точки.size() > first) {
            закрыть(точки, first, раскладка);
            изПорядка.resize(точки.size(), изПорядка[first]);
        }
    }
}

// The designations that are only ordinals ("ord_nmb", "OrdNmb"; the rings and contours of an
// extract count them each from 1): a point at a place the object already names takes that name,
// as "Один номер для всех совпадающих точек" gives it; an ordinal that already names another
// place is dropped, the point left to the numbering, and so is every later ordinal at that place
// (in this contour or a later one of the object), whatever it is. The other designations, and
// the places of all, are kept in `места`, the places whose ordinal was dropped among its
// `снятые`. Returns the number of places of the contour whose designation was dropped.
int снятьПовторы(МассивТочек& точки, const std::vector<bool>& изПорядка, МестаОбозначений& места) {
    // The name each place has, the first the object gave it (asked only of ordinal-only points:
    // without them the object's names are not gone through for every contour).
    const bool ordinals = std::find(изПорядка.begin(), изПорядка.end(), true) != изПорядка.end();
    QHash<std::pair<double, double>, QString> имена;
    for (auto it = места.имена.constBegin(); ordinals && it != места.имена.constEnd(); ++it)
        if (const auto found = имена.constFind(*it); found == имена.constEnd() || it.key() < *found)
            имена.insert(*it, it.key());
    QSet<std::pair<double, double>> снятые;
    for (size_t i = 0; i < точки.size(); ++i) {
        ТочкаЧертежа& p = точки[i];
        const std::pair<double, double> место{ОкруглитьКЧетному(p.X, 2), ОкруглитьКЧетному(p.Y, 2)};
        const bool порядок = i < изПорядка.size() && изПорядка[i];
        if (порядок) {
            if (const auto named = имена.constFind(место); named != имена.constEnd()) {
                p.Обозначение = *named;
                continue;
            }
            if (места.снятые.contains(место)) {
                p.Обозначение.clear();
                снятые.insert(место);
                continue;
            }
        }
        const QString обозначение = p.Обозначение.trimmed();
        if (обозначение.isEmpty())
            continue;
        const auto found = места.имена.constFind(обозначение);
        if (found == места.имена.constEnd()) {
            места.имена.insert(обозначение, место);
            имена.insert(место, обозначение);
        } else if (*found != место && порядок) {
            p.Обозначение.clear();
            снятые.insert(место);
            места.снятые.insert(место);
        }
    }
    return static_cast<int>(снятые.size());
}

// The text of the first child element named exactly so (names as written).
QString текстДочернего(const pugi::xml_node& e, const char* имя) {
    const pugi::xml_node c = e.child(имя);
    return c ? nodeText(c) : QString();
}

// Each child of "spatials_elements" is a ring of its own (the outer boundary, then each hole),
// closed and numbered by itself: a hole joined to the boundary before it would take a stray
// vertex inside it. The rings count on from the position of their "spatials_elements".
// `изПорядка` gets, for each point, whether its designation is only its ordinal ("ord_nmb").
void читатьСтрочные(const pugi::xml_node& контур, const QString& ключ, int номерКонтура, МассивТочек& точки,
                    std::vector<bool>& изПорядка) {
    int i = 0;
    int кольцо = 0;
    for (pugi::xml_node ring = контур.first_child(); ring; ring = ring.next_sibling(), ++i) {
        if (ring.type() != pugi::node_element || localName(ring) != u"spatials_elements")
            continue;
        кольцо = std::max(кольцо, i);
        for (pugi::xml_node el = ring.first_child(); el; el = el.next_sibling()) {
            if (el.type() != pugi::node_element)
                continue;
            const size_t first = точки.size();
            const pugi::xml_node список = el.first_child();
            for (pugi::xml_node ord = список.first_child(); ord; ord = ord.next_sibling()) {
                if (ord.type() != pugi::node_element || localName(ord) != u"ordinate")
                    continue;
                ТочкаЧертежа p;
                p.X = число(текстДочернего(ord, "x"));
                p.Y = число(текстДочернего(ord, "y"));
                const bool свое = ord.child("num_geopoint");
                p.Обозначение = свое ? текстДочернего(ord, "num_geopoint") : текстДочернего(ord, "ord_nmb");
                изПорядка.push_back(!свое);
                p.ПорядковыйНомер = целое(текстДочернего(ord, "ord_nmb"));
                p.Закрепление = текстДочернего(ord, "geopoint_zacrep");
                p.ПогрешностьТекст = текстДочернего(ord, "delta_geopoint").replace(u',', u'.');
                p.КлючКонтура = ключ;
                p.НомерКольца = кольцо;
                p.НомерКонтураИмпорта = номерКонтура;
                точки.push_back(std::move(p));
            }
            if (точки.size() > first) {
                закрыть(точки, first, РаскладкаКонтура::Строчная);
                // (A closing record added is the first point's own.)
                изПорядка.resize(точки.size(), изПорядка[first]);
                ++кольцо;
            }
        }
    }
}

pugi::xml_node первыйBorders(const pugi::xml_node& контур) {
    for (pugi::xml_node c = контур.first_child(); c; c = c.next_sibling())
        if (ЭлементИз(c, {u"Borders"}))
            return c;
    return {};
}

ЦельТочекИмпорта цельЧасти(ГеометрияИмпорта& г) {
    ЦельТочекИмпорта ц;
    ц.уточняемые = г.ИмпортУточняемыеГрафы;
    ц.уточненные = г.run().Параметры.ИмпортУточненные;
    ц.версия = г.среда().ВерсияXML();
    return ц;
}

// The part's points straight into its points table, the sides into its boundary table.
void вТаблицыЧасти(ГеометрияИмпорта& г, const pugi::xml_node& контур, const QString& ключ, int экземпляр,
                   bool строчная) {
    const bool образуемые = г.раздел() == u"ОбразуемыеУчастки";
    const QString таблица = образуемые ? QStringLiteral("ОУТочкиЧастиЗемУч") : QStringLiteral("УУГраницыЧасти");
    г.ИмпортКонтурНайден = false;
    КонвейерТочек(г, г.ТочкиКонтураИмпорта, г.НачалаКонтураИмпорта, г.КонтурОбработанЭлемента);
    int элемент = НетЭлемента;
    if (TextGrid* grid = ТаблицаЭкземпляра(г.среда(), экземпляр, таблица, &элемент)) {
        const ЦельТочекИмпорта ц = цельЧасти(г);
        ГрафыЗаписиТочек графы =
            ГрафыТочекЧасти(ц, г.раскладка == РаскладкаКонтура::Второе && !строчная, г.среда().описания(), таблица);
        графы.СТекущейСтроки = г.run().Параметры.ИмпортСТекущейСтроки;
        графы.ПустаяСтрока = г.run().Параметры.ИмпортПустаяСтрока;
        // Coordinates with the decimal point and two decimals, also in the columns the table
        // gives no number format (the existing coordinates of a generation-4 part).
        for (ТочкаЧертежа& p : г.ТочкиКонтураИмпорта) {
            p.XТекст = ФиксированныйОтНуля(p.X, 2);
            p.YТекст = ФиксированныйОтНуля(p.Y, 2);
        }
        графы.ТекстКоординат = true;
        ТочкиВТаблицу(*grid, г.ТочкиКонтураИмпорта, г.НачалаКонтураИмпорта, графы);
        НормализоватьЧислаТаблицы(г.среда().план(), г.среда().описания(), элемент);
    }
    if (строчная)
        return;
    const pugi::xml_node borders = первыйBorders(контур);
    г.ЧастиГраницыЭлемента.clear();
    if (borders)
        ИмпортЧастейГраницыЭлемента(г, borders, г.ИмпортСчетчик, г.ТочкиКонтураИмпорта, ключ);
    ++г.ИмпортСчетчик;
    if (г.ЧастиГраницыЭлемента.empty())
        return;
    УпорядочитьЧастиГраницыЭлемента(г);
    ЗаписатьГраницыЧасти(г, экземпляр);
}

// The contour onto the object's points; its sides onto ИмпортЗаписи. Every contour goes after the
// ones before it, also those of a unified land use imported onto tabs of their own: its entries
// each start an object of their own (the offset and the sides emptied), and the contours of the
// parcel itself ("Contours") all belong to it.
void вОбщийСписок(ГеометрияИмпорта& г, const pugi::xml_node& контур, const QString& ключ, bool строчная) {
    ImportRun& run = г.run();
    МассивТочек& все = г.набор.ТочкиЧертежа;
    const int n = static_cast<int>(г.ТочкиКонтураИмпорта.size());
    if (n > 0) {
        if (run.ИмпортЧислоТочек == 0)
            все.clear();
        все.resize(static_cast<size_t>(run.ИмпортЧислоТочек));
        // Moved, not copied: the contour's list is read anew for the next contour.
        все.insert(все.end(), std::make_move_iterator(г.ТочкиКонтураИмпорта.begin()),
                   std::make_move_iterator(г.ТочкиКонтураИмпорта.end()));
        г.ТочкиКонтураИмпорта.clear();
        run.ИмпортЧислоТочек += n;
    }
    if (строчная || run.ИмпортВГрафическийРаздел)
        return;
    const pugi::xml_node borders = первыйBorders(контур);
    if (borders)
        ИмпортЧастейГраницыОбщий(г, borders, г.ИмпортСчетчик, ключ);
    ++г.ИмпортСчетчик;
}

}  // namespace

ЧтениеКонтура ТочкиКонтура(const pugi::xml_node& контур, const QString& ключ, int номерКонтура,
                           РаскладкаКонтура раскладка, МассивТочек& точки, МестаОбозначений* места) {
    ЧтениеКонтура итог;
    точки.clear();
    std::vector<bool> изПорядка;
    if (раскладка == РаскладкаКонтура::Строчная)
        читатьСтрочные(контур, ключ, номерКонтура, точки, изПорядка);
    else
        читатьАтрибуты(контур, ключ, номерКонтура, раскладка, точки, изПорядка, итог.атрибутНомера);
    std::vector<int> откуда;
    итог.кольцаПереставлены = ВнешниеКольцаПервыми(точки, &итог.номераКолец, &откуда);
    if (итог.кольцаПереставлены && !изПорядка.empty()) {
        std::vector<bool> переставленные;
        for (const int i : откуда)
            переставленные.push_back(изПорядка[static_cast<size_t>(i)]);
        изПорядка = std::move(переставленные);
    }
    МестаОбозначений свои;
    итог.снятоОбозначений = снятьПовторы(точки, изПорядка, места ? *места : свои);
    return итог;
}

МассивТочек ТочкиКонтура(const pugi::xml_node& контур, const QString& ключ, int номерКонтура,
                         РаскладкаКонтура раскладка) {
    МассивТочек точки;
    ТочкиКонтура(контур, ключ, номерКонтура, раскладка, точки);
    return точки;
}

namespace {

// What reading the contour changed, said once when the import ends.
// `номерТочки` is the attribute of a point's own number the layout has, when the contour does not
// say which it used.
void сказатьОЧтении(ГеометрияИмпорта& г, const ЧтениеКонтура& чтение, const QString& ключ, QStringView номерТочки) {
    г.НомераКолец = чтение.номераКолец;
    const QString имя = !ключ.isEmpty() ? ключ : г.ИмпортНомерУчастка;
    const QString контур = имя.isEmpty() ? QStringLiteral("В контуре") : QStringLiteral("В контуре \"%1\"").arg(имя);
    QStringList& замечания = г.run().Замечания;
    if (чтение.кольцаПереставлены)
        замечания << контур + QStringLiteral(" внешняя граница стоит в файле после внутренней: при импорте она "
                                             "записана первой.");
    // ("Нумеровать все" gives every point a number of its own anyway.)
    if (чтение.снятоОбозначений > 0 && г.run().Параметры.ИмпортНумерация != 2)
        замечания << контур +
                         QStringLiteral(" точки без обозначения (\"%1\") названы по порядковым номерам, "
                                        "которые повторяются в разных местах: %2 (мест: %3).")
                             .arg(чтение.атрибутНомера.isEmpty() ? номерТочки.toString() : чтение.атрибутНомера,
                                  г.run().Параметры.ИмпортНумерация == 0 ? QStringLiteral("обозначение оставлено пустым")
                                                                         : QStringLiteral("точкам даны свои номера"))
                             .arg(чтение.снятоОбозначений);
}

}  // namespace

void ИмпортТочекКонтура(ГеометрияИмпорта& г, const pugi::xml_node& контур, const QString& ключ, int экземпляр) {
    const РаскладкаКонтура р =
        г.раскладка == РаскладкаКонтура::Строчная ? РаскладкаКонтура::Старая : г.раскладка;
    // A part is an object of its own: its designations name places of its own.
    if (г.ИмпортКонтурЧасти)
        г.ОбозначенияОбъекта.clear();
    сказатьОЧтении(г, ТочкиКонтура(контур, ключ, г.ИмпортСчетчик, р, г.ТочкиКонтураИмпорта, &г.ОбозначенияОбъекта),
                   ключ, u"NumGeopoint");
    if (г.ИмпортКонтурЧасти)
        вТаблицыЧасти(г, контур, ключ, экземпляр, false);
    else
        вОбщийСписок(г, контур, ключ, false);
}

void ИмпортТочекКонтураВыписка(ГеометрияИмпорта& г, const pugi::xml_node& контур, const QString& ключ,
                               int экземпляр) {
    // A part is an object of its own: its designations name places of its own.
    if (г.ИмпортКонтурЧасти)
        г.ОбозначенияОбъекта.clear();
    сказатьОЧтении(г, ТочкиКонтура(контур, ключ, г.ИмпортСчетчик, РаскладкаКонтура::Строчная,
                                        г.ТочкиКонтураИмпорта, &г.ОбозначенияОбъекта),
                   ключ, u"num_geopoint");
    if (г.ИмпортКонтурЧасти)
        вТаблицыЧасти(г, контур, ключ, экземпляр, true);
    else
        вОбщийСписок(г, контур, ключ, true);
}

namespace {

// The points without a designation at a place the object set aside its ordinal at, but the first
// of each place, are held out of the numbering (a mark the numbering leaves as it is); each with
// the point whose number it is to take. None unless the numbering gives numbers to points without
// one alone, each its own: "Один номер для всех совпадающих точек" names coincident points itself.
std::vector<std::pair<size_t, size_t>> отложитьСнятые(МассивТочек& точки, const QSet<std::pair<double, double>>& снятые,
                                                      const ПараметрыВставки& п) {
    std::vector<std::pair<size_t, size_t>> отложенные;
    if (снятые.isEmpty() || п.ИмпортНумерация != 1 || п.ИмпортОдинНомер)
        return отложенные;
    QHash<std::pair<double, double>, size_t> первые;
    for (size_t i = 0; i < точки.size(); ++i) {
        ТочкаЧертежа& p = точки[i];
        if (!БезОбозначения(p.Обозначение))
            continue;
        // (The places were taken before X and Y were exchanged.)
        const double x = п.ИмпортПоменятьXY ? p.Y : p.X, y = п.ИмпортПоменятьXY ? p.X : p.Y;
        const std::pair<double, double> место{ОкруглитьКЧетному(x, 2), ОкруглитьКЧетному(y, 2)};
        if (!снятые.contains(место))
            continue;
        if (const auto first = первые.constFind(место); first != первые.constEnd()) {
            p.Обозначение = QStringLiteral("\uFFFC");
            отложенные.emplace_back(i, *first);
        } else {
            первые.insert(место, i);
        }
    }
    return отложенные;
}

}  // namespace

void КонвейерТочек(ГеометрияИмпорта& г, МассивТочек& точки, МассивНачал& начала, МассивОбработки& обработка) {
    ПараметрыВставки& п = г.run().Параметры;
    г.run().Замечания << ОстроваОтдельно(точки, г.ИмпортНомерУчастка);
    if (п.ИмпортПоменятьXY)
        ПоменятьXY(точки);
    начала = СовпадающиеТочки(точки);
    if (!точки.empty())
        обработка = НормализоватьКонтуры(точки, начала, п);
    СредаПлана& среда = г.среда();
    std::vector<ТаблицыДокумента::Вкладка> вкладки{{г.раздел(), г.run().окно().подписьВкладки()}};
    PlanDescriptions& описания = среда.описания();
    const ТаблицыДокумента таблицы(среда.план(), среда.ВерсияXML(), std::move(вкладки),
                                   [&описания](const QString& key) { return описания.НомерЗакладки(key); });
    const std::vector<std::pair<size_t, size_t>> отложенные = отложитьСнятые(точки, г.ОбозначенияОбъекта.снятые, п);
    ПронумероватьТочки(точки, начала, п, таблицы, г.раздел());
    for (const auto& [i, first] : отложенные)
        точки[i].Обозначение = точки[first].Обозначение;
}
