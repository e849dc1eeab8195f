/*
 * Walks the children of one parcel in document order, gathers their contours under keys, and hands
 * the gathered points to the section's tables once the walk is over. The parts share state through
 * г and its run: the gathered points, the current parcel number and the flag for contours of
 * parts. The order of the children matters, because the key of the parcel's own contour depends on
 * whether points were gathered before it. Part rows take a shorter route: ИмпортЧастейУчастка
 * writes them during the walk. A cancelled choice of parts ends the walk before
 * ЗаписатьТочкиОбъекта is reached.
 */
#include <vector>

#include "extractimport/generations/ParcelGeometry.h"

#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/contours/ContourKey.h"
#include "extractimport/contours/ContourPoints.h"
#include "extractimport/contours/GeometryColumns.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/run/ImportSections.h"
#include "extractimport/scan/ParcelNodeTests.h"
#include "extractimport/generations/PartRows.h"
#include "geometry/InsertOptions.h"
#include "geometry/PointTableWriter.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/StatusSink.h"
#include "xml/XmlNodes.h"

namespace {

// Looks at direct children only; the null node returned when there is none makes the caller skip
// that contour.
pugi::xml_node первыйКонтурУчастка(const pugi::xml_node& n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (ЭлементИз(c, {u"Entity_Spatial", u"EntitySpatial", u"entity_spatial"}))
            return c;
    return {};
}

// Works through one SubParcels element and must not outlive the call that made it, since it refers
// to the caller's node. In шаги, `выбор` tells a part picked in the dialog from one taken because
// all are imported.
struct Части {
    ГеометрияИмпорта& г;
    const pugi::xml_node& участок;
    int экземпляр;
    bool одинУчасток;
    bool текстовый;

    void шаги(const pugi::xml_node& P, const QString& K, bool выбор, bool однаЧасть) {
        ImportRun& run = г.run();
        const QString раздел = г.раздел();
        const QString поле = ПолеНомераЧастиРаздела(раздел);
        // The field holds one part number, so the first chosen part fills it and the run's flag
        // keeps later ones from overwriting it. The flag is raised even when the descriptions lack
        // the field.
        if (выбор && !run.ИмпортНомерЧастиЗаписан && !поле.isEmpty()) {
            const int d = г.среда().описания().НомерЗакладки(поле);
            if (d >= 0)
                г.среда().план().setValue(НомерЭлемента(экземпляр, d), K);
            run.ИмпортНомерЧастиЗаписан = true;
        }
        // The row is written before a contour is looked for, so a part without coordinates still
        // gets its area and characteristic. The check matters because ТаблицаЧастейРаздела would
        // otherwise fall back to "ОбразЧастиБ" for a section that keeps no parts.
        if (!поле.isEmpty())
            ИмпортЧастейУчастка(г.среда(), раздел, экземпляр, P, K);
        pugi::xml_node контур;
        for (pugi::xml_node c = P.first_child(); c && !контур; c = c.next_sibling())
            if (ЭлементИз(c, {u"Entity_Spatial", u"EntitySpatial"}))
                контур = c;
        г.ИмпортКлючКонтура = K;
        if (!контур)
            return;
        // The flag is worked out anew for each part here and cleared by ИмпортГеометрииУчастка
        // after the list, so that contours following the parts do not inherit it.
        if (раздел == u"ОбразуемыеУчастки" || раздел == u"УточняемыеУчастки") {
            // Whether the parcel is a unified land use: the run's flag, except for all the parts
            // of a second-generation parcel, where the parcel's own "Name" tells it (one of
            // several chosen parcels may be one while the run's flag is clear).
            const bool езп = !выбор && г.раскладка == РаскладкаКонтура::Второе ? ЭтоЕЗП(участок) : run.ИмпортЕЗП;
            г.ИмпортКонтурЧасти = !езп || г.ИмпортСхема2015;
        }
        // The comparison below acts as an exclusive or. A text section with another layout gives
        // true != false, so no key; with the second layout it gives true != true, so K stays. A
        // drawing section gives the reverse.
        QString ключ = K;
        // No key where the part stands alone: in a text section of the older schemas, in a
        // drawing section of the second generation.
        if (!г.ИмпортКонтурЧасти && ((одинУчасток && однаЧасть) || (!одинУчасток && run.ИмпортНаРазныеВкладки)))
            ключ = текстовый != (г.раскладка == РаскладкаКонтура::Второе) ? QString() : K;
        ИмпортТочекКонтура(г, контур, ключ, экземпляр);
    }

    // False when the choice was cancelled.
    bool импортировать(const pugi::xml_node& subParcels) {
        ImportRun& run = г.run();
        std::vector<pugi::xml_node> элементы;
        // Only elements are kept, so comments or text between the parts do not shift their
        // numbers.
        for (pugi::xml_node c = subParcels.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                элементы.push_back(c);
        // Mode 0 takes every part without asking. Mode 2 does not get this far, because the caller
        // tests for it.
        if (run.ИмпортРежимВыбора == 0) {
            for (size_t i = 0; i < элементы.size(); ++i)
                шаги(элементы[i], КлючЧасти(г, элементы[i], static_cast<int>(i) + 1), false, элементы.size() == 1);
            return true;
        }
        std::vector<pugi::xml_node> предложены;
        run.ИмпортОбозначение.clear();
        for (const pugi::xml_node& e : элементы) {
            // Labels and positions count the offered parts only. If the first of three parts has
            // no coordinates, the second is labelled 1 and answers to position 0.
            if (run.ИмпортВГрафическийРаздел && !ЕстьКоординаты(e))
                continue;
            предложены.push_back(e);
            run.ИмпортОбозначение +=
                QStringLiteral("/*/") + ПодписьЧасти(г, e, static_cast<int>(предложены.size()));
        }
        if (предложены.empty())
            return true;
        // Cleared first, so that a confirmation left by an earlier dialog is not taken for this
        // one.
        run.ДиалогПодтвержден = false;
        run.ИмпортКадастровыйНомер = г.ИмпортНомерУчастка;
        run.ИмпортВыборЧастей = true;
        run.окно().ПоказатьВыбор(run);
        if (!run.ДиалогПодтвержден)
            return false;
        const QStringList выбраны = ЭлементыСписка(run.ИмпортОбозначение);
        for (const QString& позиция : выбраны) {
            bool ok = false;
            const int j = позиция.toInt(&ok);
            // An item that is not a number or points outside the offered list is passed over; the
            // other choices still go in.
            if (!ok || j < 0 || j >= static_cast<int>(предложены.size()))
                continue;
            const pugi::xml_node& P = предложены[static_cast<size_t>(j)];
            // j + 1 is the number the label was built with, so a key that falls back to the part's
            // place matches what the user saw.
            шаги(P, КлючЧасти(г, P, j + 1), true, выбраны.size() == 1);
        }
        return true;
    }
};

// A unified land use always keeps its number as the key. A single parcel needs it once other
// points were gathered, for example from contours standing earlier in the document. Parcels
// sharing one tab need it to stay distinguishable, while on separate tabs the layout rule below
// decides.
QString ключСобственногоКонтура(ГеометрияИмпорта& г, bool одинУчасток) {
    ImportRun& run = г.run();
    const QString& N = г.ИмпортНомерУчастка;
    // A parcel alone keeps no key in a text section of the older schemas and in a drawing
    // section of the second generation.
    const QString безКлюча =
        run.ИмпортВГрафическийРаздел != (г.раскладка == РаскладкаКонтура::Второе) ? N : QString();
    if (run.ИмпортЕЗП)
        return N;
    if (одинУчасток)
        return г.набор.ТочкиЧертежа.empty() ? безКлюча : N;
    if (run.ИмпортНаРазныеВкладки)
        return безКлюча;
    return N;
}

void записатьГраницы(ГеометрияИмпорта& г, int строкаРаздела, int экземпляр) {
    if (г.ИмпортЗаписи.empty())
        return;
    // The ordering works on г, from which the boundaries are then written, so it has to come
    // first.
    УпорядочитьЧастиГраницы(г);
    int элемент = НетЭлемента;
    if (TextGrid* grid = ТаблицаЭкземпляра(г.среда(), экземпляр, ТаблицаГраницРаздела(строкаРаздела), &элемент))
        ЗаписатьГраницы(г, *grid, элемент, true);
}

}  // namespace

// The first number attribute present decides, even when it is empty. With N = 77:01:0001001:5,
// Number_PP = "2" gives 77:01:0001001:5/2; an empty Number_PP with p = 3 gives
// 77:01:0001001:5/чзу3, and NumberRecord is not consulted.
QString КлючЧасти(const ГеометрияИмпорта& г, const pugi::xml_node& часть, int p) {
    ImportRun& run = const_cast<ГеометрияИмпорта&>(г).run();
    const QString& N = г.ИмпортНомерУчастка;
    const QString безНомера = N + QStringLiteral("/чзу") + QString::number(p);
    // Here the entry's own cadastral number replaces the composed key. A part without an
    // Object_Entry falls through to the number attributes.
    if (run.ИмпортЕЗП && !г.ИмпортСхема2015) {
        for (pugi::xml_node c = часть.first_child(); c; c = c.next_sibling())
            if (ЭлементИз(c, {u"Object_Entry"})) {
                const QString номер = attributeText(c, "CadastralNumber");
                return номер.isEmpty() ? безНомера : номер;
            }
    }
    for (const char* атрибут : {"Number_PP", "NumberRecord", "Number_Record"})
        if (hasAttribute(часть, атрибут)) {
            const QString номер = attributeText(часть, атрибут);
            return номер.isEmpty() ? безНомера : N + u'/' + номер;
        }
    return безНомера;
}

QString ПодписьЧасти(const ГеометрияИмпорта& г, const pugi::xml_node& часть, int p) {
    ImportRun& run = const_cast<ГеометрияИмпорта&>(г).run();
    QString ключ = КлючЧасти(г, часть, p);
    if (run.ИмпортЕЗП && !г.ИмпортСхема2015)
        for (pugi::xml_node c = часть.first_child(); c; c = c.next_sibling())
            if (ЭлементИз(c, {u"Object_Entry"})) {
                // КлючЧасти has returned the "/чзу" form in this case; the label shows the bare
                // parcel number instead. The loop stops at the first Object_Entry because that is
                // the one КлючЧасти reads.
                if (attributeText(c, "CadastralNumber").isEmpty())
                    ключ = г.ИмпортНомерУчастка;
                break;
            }
    return QString::number(p) + QStringLiteral(" (") + ключ + u')';
}

bool ИмпортГеометрииУчастка(ГеометрияИмпорта& г, const pugi::xml_node& участок, int строкаРаздела, int экземпляр,
                            bool одинУчасток) {
    ImportRun& run = г.run();
    // False is kept for a cancelled choice, so an unknown section row returns true with nothing
    // touched.
    if (строкаРаздела < 0 || строкаРаздела >= static_cast<int>(ТаблицыРазделовИмпорта.size()))
        return true;
    // The object's points start afresh, and so does the offset they are appended at.
    г.начатьОбъект();
    run.ИмпортЧислоТочек = 0;
    if (г.ИмпортСхемаСтрочная) {
        const pugi::xml_node n = selectSingleNode(участок, QStringLiteral(".//object/common_data/cad_number")).node();
        г.ИмпортНомерУчастка = n ? nodeText(n) : QString();
    } else {
        г.ИмпортНомерУчастка = attributeText(участок, "CadastralNumber");
    }
    const QString& N = г.ИмпортНомерУчастка;
    const bool текстовый = !run.ИмпортВГрафическийРаздел;
    for (pugi::xml_node c = участок.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const QString имя = localName(c);
        if (имя == u"SubParcels") {
            // For a unified land use, parts are read only outside the 2015 schema and when parcels
            // share a tab.
            const bool брать = run.ИмпортРежимВыбора != 2 &&
                               (!run.ИмпортЕЗП || (!г.ИмпортСхема2015 && !run.ИмпортНаРазныеВкладки));
            if (брать && !Части{г, участок, экземпляр, одинУчасток, текстовый}.импортировать(c))
                return false;
            г.ИмпортКонтурЧасти = false;
        } else if (имя == u"Contours" || имя == u"contours_location") {
            г.ИмпортКонтурЧасти = false;
            if (!run.ИмпортКоординатУчастка)
                continue;
            // The lower-case schema has one more level between the list and its contours. An empty
            // list yields a null node, whose type is not node_element, so the test below skips it.
            const pugi::xml_node контейнер = г.ИмпортСхемаСтрочная ? c.first_child() : c;
            if (контейнер.type() != pugi::node_element)
                continue;
            for (pugi::xml_node контур = контейнер.first_child(); контур; контур = контур.next_sibling()) {
                if (контур.type() != pugi::node_element)
                    continue;
                г.ИмпортКлючКонтура = КлючКонтураУчастка(N, контур, г.ИмпортСхемаСтрочная);
                const pugi::xml_node es = первыйКонтурУчастка(контур);
                if (!es)
                    continue;
                if (г.ИмпортСхемаСтрочная)
                    ИмпортТочекКонтураВыписка(г, es, г.ИмпортКлючКонтура, экземпляр);
                else
                    ИмпортТочекКонтура(г, es, г.ИмпортКлючКонтура, экземпляр);
            }
        } else if (имя == u"Entity_Spatial" || имя == u"EntitySpatial") {
            г.ИмпортКонтурЧасти = false;
            if (run.ИмпортКоординатУчастка)
                ИмпортТочекКонтура(г, c, ключСобственногоКонтура(г, одинУчасток), экземпляр);
        } else if (имя == u"CompositionEZ") {
            г.ИмпортКонтурЧасти = false;
            if (run.ИмпортНаРазныеВкладки)
                continue;
            // Without an importer the entries are left out with a message, and the rest of the
            // parcel is still imported.
            if (ИмпортерСоставаЕЗП* импортер = г.составЕЗП)
                импортер->ИмпортСоставаЕЗП(г, участок, c, N, экземпляр, строкаРаздела);
            else
                statusSink().showStatus(QString::fromUtf16(ТекстЕЗПНедоступен));
        }
    }
    if (г.набор.ТочкиЧертежа.empty())
        return true;
    // Second generation, a text section, each parcel on its own tab: the parcel's own contour
    // needs no heading, the contours of a multi-contour parcel keep theirs.
    if (текстовый && г.раскладка == РаскладкаКонтура::Второе && run.ИмпортНаРазныеВкладки)
        for (ТочкаЧертежа& p : г.набор.ТочкиЧертежа)
            if (!p.КлючКонтура.contains(u'('))
                p.КлючКонтура.clear();
    // A parcel alone takes no heading in a fresh table; appended below the rows of another it is
    // headed by its number like any other parcel, so the two stay apart.
    if (текстовый && !N.isEmpty() && !run.Параметры.ИмпортСТекущейСтроки) {
        const QString таблица =
            QString::fromUtf16(ТаблицыРазделовИмпорта[static_cast<size_t>(строкаРаздела)].таблицаТочек);
        // Looked at before this parcel's points are written, so rows found here are earlier
        // content.
        const TextGrid* grid = таблица.isEmpty() ? nullptr : ТаблицаЭкземпляра(г.среда(), экземпляр, таблица);
        if (grid && !ТаблицаПустая(grid, 0))
            for (ТочкаЧертежа& p : г.набор.ТочкиЧертежа)
                if (p.КлючКонтура.isEmpty())
                    p.КлючКонтура = N;
    }
    // The keys must be final by this call, because they travel with the points.
    ЗаписатьТочкиОбъекта(г, строкаРаздела, экземпляр, &ГрафыТочекУчастка);
    if (текстовый)
        записатьГраницы(г, строкаРаздела, экземпляр);
    return true;
}
