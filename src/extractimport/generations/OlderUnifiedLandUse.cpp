/*
 * Copies the entries of a parcel's "SubParcels" into tab instances, one entry at a time. The outer
 * function picks the entries by the choice mode and pairs each with its one-based number; the
 * inner one asks the window for an instance and fills it with attributes, parts and the first
 * contour. Both work through the flags and fields of the shared run and geometry objects, so the
 * order of resets matters: the object is started before its parcel number is set. A refusal in a
 * text section travels back as false and ends the loop.
 */
#include <utility>
#include <vector>

#include "extractimport/generations/OlderUnifiedLandUse.h"

#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/contours/ContourPoints.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/ParcelGeometry.h"
#include "extractimport/scan/ParcelNodeTests.h"
#include "extractimport/generations/PartRows.h"
#include "extractimport/generations/SecondGenerationAttributes.h"
#include "geometry/PlanTables.h"
#include "plan/PlanDescriptions.h"
#include "xml/XmlNodes.h"

namespace {

std::vector<pugi::xml_node> детиЭлементы(const pugi::xml_node& n) {
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            r.push_back(c);
    return r;
}

// These four keys are the ones whose instances also get the entry's parts; for other keys that
// step is skipped.
bool этоРазделЧастей(const QString& ключ) {
    return ключ == u"ИзмененныеУчастки" || ключ == u"ОбразуемыеУчастки" || ключ == u"УточняемыеУчастки" ||
           ключ == u"ОбразуемыеЧасти";
}

// One entry into an instance of its own; false when none could be added to a text section.
bool импортЗаписи(СведенияВторого& с, const pugi::xml_node& участок, const pugi::xml_node& запись, int n,
                  bool обаИмени, int строкаРаздела, int& экземпляр) {
    ГеометрияИмпорта& г = с.г;
    ImportRun& run = г.run();
    ОкноИмпорта& окно = run.окно();
    const QString была = окно.подписьВкладки();
    // An instance counts as added only if the call succeeds and the tab caption has changed. A
    // drawing section goes on without a new one, while a text section must stop here, or the entry
    // would be written over the instance already filled.
    const bool добавлен = окно.ДобавитьРаздел() && окно.подписьВкладки() != была;
    if (!добавлен && !run.ИмпортВГрафическийРаздел)
        return false;
    // Read from the caption after the addition, so that the parts, points and boundaries below go
    // to the new instance.
    экземпляр = ЭкземплярВкладки(окно.подписьВкладки());
    г.ИмпортНачат = false;

    const QString cn = attributeText(участок, "CadastralNumber");
    г.начатьОбъект();
    г.ИмпортНомерУчастка = cn;
    const QString обозначение = КлючЧасти(г, запись, n);
    const QString ключ = окно.ключВкладки();
    if (!run.ИмпортВГрафическийРаздел)
        ИмпортСведенийУчасткаНовый(с, участок, обозначение, запись);
    if (этоРазделЧастей(ключ))
        ИмпортЧастейУчастка(г.среда(), ключ, экземпляр, запись, обозначение);
    for (pugi::xml_node c = запись.first_child(); c; c = c.next_sibling()) {
        // With every entry imported (mode 0) both spellings of the geometry element are accepted;
        // with chosen entries only "Entity_Spatial" is.
        if (обаИмени ? !ЭлементИз(c, {u"Entity_Spatial", u"EntitySpatial"}) : !ЭлементИз(c, {u"Entity_Spatial"}))
            continue;
        // The contour is started as an object of its own, so the parcel number is set again and
        // the point count returns to zero before its points are read.
        г.начатьОбъект();
        г.ИмпортНомерУчастка = cn;
        run.ИмпортЧислоТочек = 0;
        ИмпортТочекКонтура(г, c, QString(), экземпляр);
        ЗаполнитьГраницы(г, строкаРаздела, экземпляр);
        // Only the first geometry child is used. An entry with none keeps the attributes and parts
        // written above and still counts as imported.
        break;
    }
    г.ИмпортНачат = true;
    return true;
}

}  // namespace

// `экземпляр` is written only when an entry is imported, so with mode 2, no entries or a cancelled
// choice it keeps the caller's value.
bool ИмпортЕЗПУчастка(СведенияВторого& с, const pugi::xml_node& участок, int строкаРаздела, int& экземпляр) {
    ГеометрияИмпорта& г = с.г;
    ImportRun& run = г.run();
    г.начатьОбъект();
    const QString cn = attributeText(участок, "CadastralNumber");
    // The entry designations read the unified land use's own rules.
    const bool былЕЗП = run.ИмпортЕЗП;
    run.ИмпортЕЗП = true;
    // Each return after the flag is raised goes through this lambda; a plain return would leave
    // ИмпортЕЗП raised for whatever the run does next.
    const auto вернуть = [&](bool итог) {
        run.ИмпортЕЗП = былЕЗП;
        return итог;
    };
    for (pugi::xml_node списокЗаписей = участок.first_child(); списокЗаписей;
         списокЗаписей = списокЗаписей.next_sibling()) {
        if (!ЭлементИз(списокЗаписей, {u"SubParcels"}) || run.ИмпортРежимВыбора == 2)
            continue;
        const std::vector<pugi::xml_node> записи = детиЭлементы(списокЗаписей);
        // The number travels with the node because the entry's designation is built from both.
        std::vector<std::pair<pugi::xml_node, int>> выбранные;
        if (run.ИмпортРежимВыбора == 1) {
            std::vector<pugi::xml_node> предложены;
            г.ИмпортНомерУчастка = cn;
            run.ИмпортОбозначение.clear();
            for (const pugi::xml_node& e : записи) {
                // A drawing section offers only entries that pass the coordinate test, so numbers
                // count the offered entries and not all children: if the first of three fails the
                // test, the second is offered as number 1.
                if (run.ИмпортВГрафическийРаздел && !ЕстьКоординаты(e))
                    continue;
                предложены.push_back(e);
                run.ИмпортОбозначение += QStringLiteral("/*/") + ПодписьЧасти(г, e, static_cast<int>(предложены.size()));
            }
            if (предложены.empty())
                continue;
            // Cleared before the dialog so that a confirmation left from an earlier one cannot
            // pass for an answer to this one.
            run.ДиалогПодтвержден = false;
            run.ИмпортКадастровыйНомер = cn;
            run.ИмпортВыборЧастей = true;
            run.окно().ПоказатьВыбор(run);
            if (!run.ДиалогПодтвержден)
                return вернуть(true);
            // The field that carried the labels into the dialog now carries the answer, a list of
            // zero-based positions. A position that is not a number or lies outside the offered
            // list is skipped; "0" picks the first offered entry and gives it number 1.
            for (const QString& позиция : ЭлементыСписка(run.ИмпортОбозначение)) {
                bool ok = false;
                const int p = позиция.toInt(&ok);
                if (ok && p >= 0 && p < static_cast<int>(предложены.size()))
                    выбранные.emplace_back(предложены[static_cast<size_t>(p)], p + 1);
            }
        } else {
            for (size_t i = 0; i < записи.size(); ++i)
                выбранные.emplace_back(записи[i], static_cast<int>(i) + 1);
        }
        for (const auto& [запись, n] : выбранные)
            if (!импортЗаписи(с, участок, запись, n, run.ИмпортРежимВыбора == 0, строкаРаздела, экземпляр))
                return вернуть(false);
        г.ИмпортКонтурЧасти = false;
    }
    return вернуть(true);
}
