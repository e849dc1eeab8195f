/*
 * Imports the block boundary, the zones and the territorial bounds of an extract into a section
 * that can hold them. The objects are first collected from the scanned document, in either the
 * lower-case or the 2015 schema, then offered in a dialog, and the chosen ones are read contour by
 * contour into the shared point set of the geometry run. All the points are written to the
 * section's table in one pass at the end. The collected nodes point into documents held by the
 * same collection, so it has to stay alive until reading is over.
 */
#include <algorithm>
#include <cstring>

#include "extractimport/contours/BoundaryZones.h"

#include "extractimport/contours/ContourPoints.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/run/ImportSections.h"
#include "extractimport/contours/ContourKey.h"
#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "platform/StatusSink.h"
#include "xml/XmlNodes.h"

namespace {

// The four kinds of boundary records of the lower-case schemas, then the zones: the container,
// the record and the record's element that holds its number.
struct ВидЗаписи {
    const char* контейнер;
    const char* запись;
    const char* объект;
};
constexpr ВидЗаписи видыГраниц[] = {
    {"subject_boundaries", "subject_boundary_record", "b_object_subject_boundary"},
    {"municipal_boundaries", "municipal_boundary_record", "b_object_municipal_boundary"},
    {"inhabited_locality_boundaries", "inhabited_locality_boundary_record", "b_object_inhabited_locality_boundary"},
    {"coastline_boundaries", "coastline_record", "b_object_coastline"},
};
// Kept apart from the four kinds above because its records go into a list of their own and its
// presence sets a flag of its own.
constexpr ВидЗаписи видЗон{"zones_and_territories_boundaries", "zones_and_territories_record",
                           "b_object_zones_and_territories"};

// The elements named so (as written) at or under `узел`, not looking inside a match.
void собрать(const pugi::xml_node& узел, const char* имя, std::vector<pugi::xml_node>& найденные) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        // Only elements that do not match are entered, so matches come out in document order and a
        // record nested in a record of the same name is not listed.
        if (std::strcmp(c.name(), имя) == 0)
            найденные.push_back(c);
        else
            собрать(c, имя, найденные);
    }
}

// The documents of the scanned document-level elements named so (as written).
std::vector<pugi::xml_node> прочитатьУзлы(const ИсточникИзвлечения& источник, const QString& имя,
                                          ГраницыЗоныИзвлечения& объекты) {
    std::vector<pugi::xml_node> узлы;
    for (const ЭлементДокумента& э : источник.скан().документные) {
        if (э.имя != имя)
            continue;
        XmlDocument документ = источник.прочитать(э.диапазон);
        const pugi::xml_node корень = документ.documentElement();
        if (!корень)
            continue;
        // The returned nodes are handles into this document, so it is handed to объекты; left as a
        // local, it would be destroyed and the handles would dangle.
        объекты.документы.push_back(std::move(документ));
        узлы.push_back(корень);
    }
    return узлы;
}

// Follows the first child of each name in turn. Once a step is missing the node stays null for the
// remaining steps and the result is an empty string, which callers treat as "no number".
QString текстПути(pugi::xml_node n, std::initializer_list<const char*> шаги) {
    for (const char* шаг : шаги)
        n = n ? n.child(шаг) : pugi::xml_node{};
    return n ? nodeText(n) : QString();
}

void записиВида(const ИсточникИзвлечения& источник, const ВидЗаписи& вид, ГраницыЗоныИзвлечения& объекты,
                std::vector<ГраницаИлиЗона>& список, bool& есть) {
    for (const pugi::xml_node& контейнер : прочитатьУзлы(источник, QString::fromLatin1(вид.контейнер), объекты)) {
        // Set by the container alone, so the flag is true even when the container holds no
        // records.
        есть = true;
        std::vector<pugi::xml_node> записи;
        собрать(контейнер, вид.запись, записи);
        for (const pugi::xml_node& з : записи)
            список.push_back({з, текстПути(з, {вид.объект, "b_object", "reg_numb_border"})});
    }
}

void дочерниеЭлементы(const std::vector<pugi::xml_node>& контейнеры, const char* имя,
                      std::vector<ГраницаИлиЗона>& список) {
    // Unlike собрать, this takes only direct children of the container. An element without
    // AccountNumber is still listed, with an empty number.
    for (const pugi::xml_node& контейнер : контейнеры)
        for (pugi::xml_node c = контейнер.child(имя); c; c = c.next_sibling(имя))
            список.push_back({c, текстПути(c, {"AccountNumber"})});
}

// Looks at direct children only and accepts the three spellings of the name. The null node
// returned when there is none is passed over by the reader in ИмпортГраницИЗон.
pugi::xml_node первыйКонтур(const pugi::xml_node& узел) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
        if (ЭлементИз(c, {u"Entity_Spatial", u"EntitySpatial", u"entity_spatial"}))
            return c;
    return {};
}

// The contour of a 2015 bound: its first "Boundaries/Boundary/Entity_Spatial", else its first
// "Boundaries/Boundary/EntitySpatial".
pugi::xml_node контурГраницы2015(const pugi::xml_node& граница) {
    // The spelling is the outer loop, so an Entity_Spatial in the third Boundary is preferred to
    // an EntitySpatial in the first.
    for (const char* имя : {"Entity_Spatial", "EntitySpatial"})
        for (pugi::xml_node bs = граница.child("Boundaries"); bs; bs = bs.next_sibling("Boundaries"))
            for (pugi::xml_node b = bs.child("Boundary"); b; b = b.next_sibling("Boundary"))
                if (const pugi::xml_node es = b.child(имя))
                    return es;
    return {};
}

// The contours of a lower-case record: each child of its first "b_contours_location/contours",
// under the record's key with the contour's "(number_pp)". The record is one object: its
// contours number their points together, a place they share named once.
void контурыЗаписи(ГеометрияИмпорта& г, const pugi::xml_node& запись, const QString& ключ, int экземпляр) {
    const pugi::xml_node контуры = запись.child("b_contours_location").child("contours");
    // Cleared once for the record and not for each contour; clearing inside the loop would let a
    // place shared by two contours be named twice.
    г.ОбозначенияОбъекта.имена.clear();
    for (pugi::xml_node c = контуры.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const QString ключКонтура = КлючКонтураУчастка(ключ, c, true);
        for (pugi::xml_node es = c.first_child(); es; es = es.next_sibling())
            if (ЭлементИз(es, {u"entity_spatial"})) {
                ИмпортТочекКонтураВыписка(г, es, ключКонтура, экземпляр);
                // Only the first entity_spatial of a contour is read.
                break;
            }
    }
}

void метка(QString& список, const QString& номер, const QString& замена, int счетчик) {
    // Each entry opens with the separator, the first one included. A record without a number is
    // named by its place counted from 1: counter 0 with "Граница " gives "Граница 1".
    список += QStringLiteral("/*/") + (номер.isEmpty() ? замена + QString::number(счетчик + 1) : номер);
}

// The entries of a choice list that name a place in a list of `n`.
std::vector<int> позиции(const QString& список, size_t n) {
    // Keeps the order of the choice list and drops entries whose index is negative or not below n,
    // so the callers can index their lists directly.
    std::vector<int> k;
    for (const QString& e : ЭлементыСписка(список)) {
        const int i = ИндексЭлемента(e);
        if (i >= 0 && static_cast<size_t>(i) < n)
            k.push_back(i);
    }
    return k;
}

}  // namespace

ГраницыЗоныИзвлечения СобратьГраницыЗоны(const ИсточникИзвлечения& источник, bool строчная) {
    ГраницыЗоныИзвлечения о;
    о.строчная = строчная;
    const СканИзвлечения& скан = источник.скан();
    // The schema decides the element names, which are compared exactly as written.
    const std::vector<pugi::xml_node> квартал =
        прочитатьУзлы(источник, строчная ? QStringLiteral("spatial_data") : QStringLiteral("SpatialData"), о);
    // Further block elements are read and kept, but only the first serves as the block boundary.
    if (!квартал.empty())
        о.квартал = квартал.front();
    if (строчная) {
        о.ключКвартала = скан.номерКварталаСтрочный;
        bool естьГраницы = false;
        for (const ВидЗаписи& вид : видыГраниц)
            записиВида(источник, вид, о, о.границы, естьГраницы);
        записиВида(источник, видЗон, о, о.зоны, о.естьЗоны);
        // A container is enough here, even an empty one, so the dialog can still be shown with
        // nothing in its lists.
        о.естьУзлы = о.квартал || естьГраницы || о.естьЗоны;
    } else {
        // The old block number is preferred, and the other one is used only when the old one is
        // empty.
        о.ключКвартала = !скан.номерКварталаСтарый.isEmpty() ? скан.номерКварталаСтарый : скан.номерКвартала;
        const std::vector<pugi::xml_node> границы = прочитатьУзлы(источник, QStringLiteral("Bounds"), о);
        const std::vector<pugi::xml_node> зоны = прочитатьУзлы(источник, QStringLiteral("Zones"), о);
        дочерниеЭлементы(границы, "Bound", о.границы);
        дочерниеЭлементы(зоны, "Zone", о.зоны);
        // In this schema the flag needs at least one zone, whereas in the lower-case schema the
        // container alone sets it.
        о.естьЗоны = !о.зоны.empty();
        о.естьУзлы = о.квартал || !границы.empty() || !зоны.empty();
    }
    return о;
}

// The two lists serve both ways: they are filled with the labels of all the objects before the
// dialog and read afterwards as the choice. Returns 1 when the dialog was confirmed with something
// chosen, otherwise 2.
int ВыборГраницЗон(ImportRun& run, ВыборЗон& выбор, const ГраницыЗоныИзвлечения& объекты) {
    run.ИмпортВыбранОдин = false;
    выбор.ИмпортВыбранныеГраницы.clear();
    выбор.ИмпортВыбранныеЗоны.clear();
    выбор.ИмпортГраницыКвартала = false;
    statusSink().showStatus(QStringLiteral("Подождите..."));
    int счетчик = 0;
    for (const ГраницаИлиЗона& г : объекты.границы)
        метка(выбор.ИмпортВыбранныеГраницы, г.номер, QStringLiteral("Граница "), счетчик++);
    for (const ГраницаИлиЗона& з : объекты.зоны)
        метка(выбор.ИмпортВыбранныеЗоны, з.номер, QStringLiteral("Зона "), счетчик++);
    // Cleared just before the dialog, so that only a confirmation made in it can count.
    выбор.ДиалогПодтвержден = false;
    run.окно().диалогиЗон().ПоказатьГраницыЗоны(выбор, run.окно().числоВкладок());
    const bool что = !выбор.ИмпортВыбранныеГраницы.isEmpty() || !выбор.ИмпортВыбранныеЗоны.isEmpty() ||
                     выбор.ИмпортГраницыКвартала;
    return выбор.ДиалогПодтвержден && что ? 1 : 2;
}

bool ГрафРазделПуст(СредаПлана& среда, const QString& ключРаздела, int экземпляр) {
    PlanDescriptions& d = среда.описания();
    PlanDocument& plan = среда.план();
    const int s = d.номерРаздела(ключРаздела);
    // A key that names no section is reported as empty, so the caller adds no instance on its
    // account.
    if (s < 0)
        return true;
    // The elements of a section run from its start up to the start of the next section, and each
    // is then addressed within the given instance. The first element with content settles the
    // answer.
    for (int i = d.НачалоРаздела(s); i < d.НачалоРаздела(s + 1); ++i) {
        const int n = НомерЭлемента(экземпляр, i);
        const QString kind = d.ЗаклВид(i);
        if (kind == u"Таблица") {
            if (!ТаблицаПустая(plan.grid(n), 0))
                return false;
        } else if (kind == u"ТаблицаН" || kind == u"Надпись" || kind == u"Разделитель" || kind == u"Дата" ||
                   ВидГалочка(kind)) {
            // These kinds do not count as content, so a section with nothing but a date or a tick
            // in it is still taken as empty.
            continue;
        } else if (kind == u"Расчет") {
            if (!plan.ТекстыРасчета(n).isEmpty())
                return false;
        } else if (!plan.value(n).isEmpty()) {
            return false;
        }
    }
    return true;
}

// Chooses the columns for the points of bounds and zones; a graphical section uses the same
// columns as ordinary objects.
ГрафыЗаписиТочек ГрафыТочекГраниц(const ЦельТочекИмпорта& ц) {
    if (ц.графический)
        return ГрафыТочекОбъекта(ц);
    ГрафыЗаписиТочек г;
    г.СТекущейСтроки = false;
    г.ПустаяСтрока = false;
    // The shift needs both flags: with D = 1, X = 2 and Y = 3 it gives columns 2, 4 and 5.
    // Закрепление depends on the first flag alone.
    const bool уточненные = ц.уточняемые && ц.уточненные;
    г.Обозначение = ц.D + (уточненные ? 1 : 0);
    г.X = ц.X + (уточненные ? 2 : 0);
    г.Y = ц.Y + (уточненные ? 2 : 0);
    г.Закрепление = ц.уточняемые ? 8 : 5;
    г.ПогрешностьТекст = ц.допТекст;
    return г;
}

void ЗаписатьТочкиГраниц(ГеометрияИмпорта& г, int экземпляр) {
    const std::optional<int> строка = СтрокаРазделаИмпорта(г.раздел());
    // A section without a row in the import tables, or an empty point set, leaves the plan
    // untouched.
    if (!строка || г.набор.ТочкиЧертежа.empty())
        return;
    ЗаписатьТочкиОбъекта(г, *строка, экземпляр, &ГрафыТочекГраниц);
}

// The instance is passed by reference: when a new one is added for the import, the caller gets its
// number back. The result tells apart three cases: nothing to import, a declined choice and a
// finished import.
ИтогГраницЗон ИмпортГраницИЗон(ГеометрияИмпорта& г, const ИсточникИзвлечения& источник, int& экземпляр) {
    ImportRun& run = г.run();
    const QString ключ = г.раздел();
    if (!РазделСРастром(НомерРаздела(ключ)))
        return ИтогГраницЗон::НетОбъектов;
    const bool строчная = г.ИмпортСхемаСтрочная;
    const ГраницыЗоныИзвлечения объекты = СобратьГраницыЗоны(источник, строчная);
    if (!объекты.естьУзлы)
        return ИтогГраницЗон::НетОбъектов;
    ВыборЗон выбор;
    выбор.ИмпортЕстьГраницаКвартала = static_cast<bool>(объекты.квартал);
    run.ИмпортРезультатВыбора = ВыборГраницЗон(run, выбор, объекты);
    // Leaves before a section is added or the gathered points are cleared, so declining keeps both
    // as they were.
    if (run.ИмпортРезультатВыбора != 1)
        return ИтогГраницЗон::Отказ;

    // Objects already in the section go to a new instance of it; a section of one instance
    // takes them where it is, without asking for one it cannot have.
    if (!ГрафРазделПуст(г.среда(), ключ, экземпляр) && РазделПовторяемый(НомерРаздела(ключ))) {
        run.окно().ДобавитьРаздел();
        // The number of the added instance is read from the label of the current tab, with 1 as
        // the lowest value.
        экземпляр = std::max(1, ЭкземплярВкладки(run.окно().подписьВкладки()));
    }
    // The point set is shared with the parcel import. Points left from a parcel would otherwise be
    // written again together with the bounds.
    г.набор.ТочкиЧертежа.clear();
    // (The places whose ordinal an object set aside are kept for the numbering of all the points
    // read here: points there without a designation take one number.)
    г.ОбозначенияОбъекта.clear();
    г.ИмпортСчетчик = 0;
    г.ИмпортКонтурЧасти = false;
    run.ИмпортЧислоТочек = 0;
    // The 2015 contours are read by the second-generation reader.
    const РаскладкаКонтура прежняя = г.раскладка;
    // The layout belongs to the shared geometry run, so the earlier value is restored after
    // reading. There is no return between the two places; one added there would leave the changed
    // layout behind.
    if (!строчная)
        г.раскладка = РаскладкаКонтура::Второе;
    auto читать = [&](const pugi::xml_node& контур, const QString& ключКонтура) {
        if (!контур)
            return;
        // The block, and each zone or bound of the 2015 schemas (read by its one contour), is an
        // object of its own.
        г.ОбозначенияОбъекта.имена.clear();
        if (строчная)
            ИмпортТочекКонтураВыписка(г, контур, ключКонтура, экземпляр);
        else
            ИмпортТочекКонтура(г, контур, ключКонтура, экземпляр);
    };

    if (выбор.ИмпортГраницыКвартала && объекты.квартал) {
        statusSink().showStatus(QStringLiteral("Импорт границы кадастрового квартала..."));
        читать(первыйКонтур(объекты.квартал), объекты.ключКвартала);
    }
    if (!выбор.ИмпортВыбранныеЗоны.isEmpty() && объекты.естьЗоны) {
        for (const int k : позиции(выбор.ИмпортВыбранныеЗоны, объекты.зоны.size())) {
            statusSink().showStatus(QStringLiteral("Импорт зон ") + QString::number(k + 1));
            const ГраницаИлиЗона& з = объекты.зоны[static_cast<size_t>(k)];
            // A zone without a number still needs a key for its contours, so it is named by its
            // place: index 0 gives "Зона 1".
            if (строчная)
                контурыЗаписи(г, з.узел, з.номер.isEmpty() ? QStringLiteral("Зона ") + QString::number(k + 1) : з.номер,
                              экземпляр);
            else
                читать(первыйКонтур(з.узел), з.номер);
        }
    }
    if (!выбор.ИмпортВыбранныеГраницы.isEmpty()) {
        for (const int k : позиции(выбор.ИмпортВыбранныеГраницы, объекты.границы.size())) {
            statusSink().showStatus(QStringLiteral("Импорт границ субъектов ") + QString::number(k + 1));
            const ГраницаИлиЗона& гр = объекты.границы[static_cast<size_t>(k)];
            if (строчная)
                контурыЗаписи(г, гр.узел, гр.номер, экземпляр);
            else
                читать(контурГраницы2015(гр.узел), гр.номер);
        }
    }
    г.раскладка = прежняя;
    // Written once for all the chosen objects, after the last of them has been read.
    ЗаписатьТочкиГраниц(г, экземпляр);
    return ИтогГраницЗон::Импортировано;
}
