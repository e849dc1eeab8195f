/*
 * Places the entries of a second-generation unified land use into section instances of their own.
 * ИмпортЕЗПНовый walks the "SubParcels" of the parcel and hands each to части, which takes all its
 * entries or those ticked in the dialog and passes them to запись. That method adds the instance
 * first and only then fills in attributes, parts and contour, because these go to the tab that is
 * current. The shared ИмпортНачат flag is reset per entry, so the caller's loop collects it over
 * the whole walk.
 */
#include <vector>

#include "extractimport/generations/SecondGenerationLandUse.h"

#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/contours/ContourPoints.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/scan/ParcelNodeTests.h"
#include "extractimport/generations/PartRows.h"
#include "extractimport/generations/SecondGenerationAttributes.h"
#include "geometry/PlanTables.h"
#include "xml/XmlNodes.h"

namespace {

// Returns a null node when nothing matches; it tests as false, which the callers use to choose
// their fallback.
pugi::xml_node первыйРебенок(const pugi::xml_node& n, const char16_t* имя) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (ЭлементИз(c, {имя}))
            return c;
    return {};
}

bool текстовыйРазделЧастей(const QString& ключ) {
    return ключ == u"ИзмененныеУчастки" || ключ == u"ОбразуемыеУчастки" || ключ == u"УточняемыеУчастки" ||
           ключ == u"ОбразуемыеЧасти";
}

// The state of one ИмпортЕЗПНовый call. экземпляр refers to the caller's variable, so the last
// instance added is visible there, and отказано tells a refused instance from the other reasons
// for which части returns false.
struct ПрогонЗаписей {
    СведенияВторого& с;
    ГеометрияИмпорта& г;
    ImportRun& run;
    const pugi::xml_node участок;
    const QString номер;
    int строка;
    int& экземпляр;
    bool отказано = false;

    // One entry into an instance of its own. False when none could be added.
    bool запись(const pugi::xml_node& E, int n) {
        ОкноИмпорта& окно = run.окно();
        const QString была = окно.подписьВкладки();
        const QString ключБыл = окно.ключВкладки();
        // Adding counts as failed also when the call reports success but neither the tab's label
        // nor its key has changed; going on would write the entry over the instance already open.
        if (!окно.ДобавитьРаздел() || (окно.подписьВкладки() == была && окно.ключВкладки() == ключБыл)) {
            отказано = true;
            return false;
        }
        экземпляр = ЭкземплярВкладки(окно.подписьВкладки());
        г.ИмпортНачат = false;
        // One designation serves both the attributes and the parts row, so the two agree within an
        // instance.
        const QString d = ОбозначениеЗаписиЕЗП(E, номер, n);
        if (!run.ИмпортВГрафическийРаздел)
            ИмпортСведенийУчасткаНовый(с, участок, d, E);
        const QString ключ = окно.ключВкладки();
        if (текстовыйРазделЧастей(ключ))
            ИмпортЧастейУчасткаНовый(г.среда(), ключ, экземпляр, E, d, с.ИмпортИмяКорня);
        // The entry's own contour: only "Entity_Spatial" is this generation's.
        if (const pugi::xml_node es = первыйРебенок(E, u"Entity_Spatial")) {
            г.начатьОбъект();
            // The counters start again for the entry's contour, otherwise they would carry on from
            // the previous entry.
            run.ИмпортЧислоТочек = 0;
            run.ИмпортЧислоЗаписей = 0;
            ИмпортТочекКонтура(г, es, QString(), экземпляр);
            ЗаполнитьГраницы(г, строка, экземпляр);
        }
        // The instance holds the entry whether or not it had a contour.
        г.ИмпортНачат = true;
        return true;
    }

    // One "SubParcels". False when the operation ends here: the dialog declined or confirmed
    // empty, or an instance refused.
    bool части(const pugi::xml_node& sub) {
        // Only element children count as entries, so comments and text between them do not shift
        // the numbering.
        std::vector<pugi::xml_node> записи;
        for (pugi::xml_node c = sub.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                записи.push_back(c);
        // Mode 0 takes the entries without asking and numbers them from 1; the first refusal stops
        // the loop, leaving the instances already filled.
        if (run.ИмпортРежимВыбора == 0) {
            for (size_t i = 0; i < записи.size(); ++i)
                if (!запись(записи[i], static_cast<int>(i) + 1))
                    return false;
            return true;
        }
        // Chosen in the dialog.
        run.ИмпортОбозначение.clear();
        std::vector<pugi::xml_node> listed;
        for (const pugi::xml_node& E : записи) {
            // A drawing section does not offer entries without coordinates. Numbers then follow
            // listed, not записи: of A, B, C with B lacking coordinates, C is labelled 2 and found
            // at listed[1].
            if (run.ИмпортВГрафическийРаздел && !ЕстьКоординаты(E))
                continue;
            listed.push_back(E);
            run.ИмпортОбозначение +=
                QStringLiteral("/*/") + ПодписьЗаписиЕЗП(E, номер, static_cast<int>(listed.size()));
        }
        // Having nothing to offer is not a refusal, so the walk continues with the next
        // "SubParcels".
        if (listed.empty())
            return true;
        // Cleared before the dialog so that closing it without confirming reads as declined.
        // ИмпортОбозначение carries the offered labels in and the selection out.
        run.ДиалогПодтвержден = false;
        run.ИмпортКадастровыйНомер = номер;
        run.ИмпортВыборЧастей = true;
        run.окно().ПоказатьВыбор(run);
        if (!run.ДиалогПодтвержден || run.ИмпортОбозначение.isEmpty())
            return false;
        const QStringList выбраны = ЭлементыСписка(run.ИмпортОбозначение);
        if (выбраны.isEmpty())
            return false;
        for (const QString& p : выбраны) {
            bool ok = false;
            // The selection holds zero-based positions in listed: "1" gives listed[1] with entry
            // number 2, matching its label. Text that is no number or lies outside the list is
            // skipped.
            const int j = p.toInt(&ok);
            if (!ok || j < 0 || j >= static_cast<int>(listed.size()))
                continue;
            if (!запись(listed[static_cast<size_t>(j)], j + 1))
                return false;
        }
        return true;
    }
};

}  // namespace

// With номер "A", a Number_Record of "3" gives "A/3", and an empty one at n = 2 gives "A/чзу2".
// Once an Object_Entry exists, Number_Record is not consulted.
QString ОбозначениеЗаписиЕЗП(const pugi::xml_node& запись, const QString& номер, int n) {
    const QString безНомера = номер + QStringLiteral("/чзу") + QString::number(n);
    if (const pugi::xml_node oe = первыйРебенок(запись, u"Object_Entry")) {
        const QString кн = attributeText(oe, "CadastralNumber");
        return кн.isEmpty() ? безНомера : кн;
    }
    const QString запись_ = attributeText(запись, "Number_Record");
    return запись_.isEmpty() ? безНомера : номер + u'/' + запись_;
}

// Differs from the designation in one case: an Object_Entry with an empty number shows the bare
// parcel number, so номер "A" and k = 1 give "1 (A)" without "/чзу".
QString ПодписьЗаписиЕЗП(const pugi::xml_node& запись, const QString& номер, int k) {
    QString X;
    if (const pugi::xml_node oe = первыйРебенок(запись, u"Object_Entry")) {
        X = attributeText(oe, "CadastralNumber");
        if (X.isEmpty())
            X = номер;
    } else {
        const QString nr = attributeText(запись, "Number_Record");
        X = nr.isEmpty() ? номер + QStringLiteral("/чзу") + QString::number(k) : номер + u'/' + nr;
    }
    return QString::number(k) + QStringLiteral(" (") + X + u')';
}

bool ИмпортЕЗПНовый(СведенияВторого& с, const pugi::xml_node& участок, int строкаРаздела, int& экземпляр) {
    ГеометрияИмпорта& г = с.г;
    ImportRun& run = г.run();
    г.начатьОбъект();
    run.ИмпортЧислоЗаписей = 0;
    // Mode 2 brings in no entries and counts as success; экземпляр and ИмпортНачат are not written
    // here.
    if (run.ИмпортРежимВыбора == 2)
        return true;
    ПрогонЗаписей прогон{с, г, run, участок, attributeText(участок, "CadastralNumber"), строкаРаздела, экземпляр};
    bool пришло = false;
    for (pugi::xml_node c = участок.first_child(); c; c = c.next_sibling()) {
        if (!ЭлементИз(c, {u"SubParcels"}))
            continue;
        const bool дальше = прогон.части(c);
        г.ИмпортКонтурЧасти = false;
        // Accumulated over the "SubParcels" because запись clears the flag for each new entry.
        пришло = пришло || г.ИмпортНачат;
        if (!дальше)
            break;
    }
    г.ИмпортНачат = пришло;
    // Only a refused instance yields false; a declined dialog ends the walk but still returns
    // true.
    return !прогон.отказано;
}
