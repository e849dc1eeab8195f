/*
 * Imports the chosen parcels of a 2015-generation document into the current section. A run object
 * ties the source, the geometry state, the attribute data and the frame together; it prepares the
 * frame, asks for the choice, then takes the path for one parcel or for several. For each parcel
 * attributes come before parts, geometry and neighbours, since the attribute step marks the import
 * as begun. Drawing sections finish with the document's boundaries and zones, and the frame is
 * closed at the end.
 */
#include "extractimport/generations/Parcel2015Import.h"

#include "extractimport/run/Choosers.h"
#include "extractimport/generations/ExtractRunFrame.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/ParcelAttributes2015.h"
#include "extractimport/generations/ParcelGeometry.h"
#include "extractimport/generations/ParcelNeighbours.h"
#include "extractimport/scan/ParcelNodeTests.h"
#include "extractimport/generations/PartRows.h"
#include "extractimport/generations/UnifiedLandUse2015.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "platform/StatusSink.h"
#include "xml/XmlNodes.h"

namespace {

// The order of the members is the order of their construction, and it matters: с is built on г,
// езп on с, and рамка on г. г also keeps a pointer to езп inside this same object, so the run must
// stay where it was built; a copy would point into the old one.
struct Прогон2015 {
    ImportRun& run;
    ИсточникИзвлечения& источник;
    ГеометрияИмпорта г;
    СведенияВыписки2015 с;
    ИмпортЕЗП2015Выписки езп;
    РамкаИмпорта рамка;
    // Owns the tree that с.системы points into. A pugixml node is only a handle, so this document
    // has to live as long as the attribute data uses it.
    XmlDocument системы;

    Прогон2015(ImportRun& r, ИсточникИзвлечения& и)
        : run(r), источник(и), г(r), с(г), езп(с), рамка(г, ВопросыИмпортаУчастков()) {
        г.ИмпортСхема2015 = true;
        // The entries of a unified land use go to this run's own importer.
        г.составЕЗП = &езп;
        г.раскладка = РаскладкаКонтура::Старая;
        с.корень = и.скан().корень;
        for (const ЭлементДокумента& э : и.скан().документные)
            if (localName(э.имя) == u"CoordSystems") {
                системы = и.прочитать(э.диапазон);
                с.системы = системы.documentElement();
                // The first "CoordSystems" is enough. If the document has none, с.системы stays
                // null and the rules for coordinate systems leave their fields alone.
                break;
            }
    }

    СредаПлана& среда() { return г.среда(); }
    bool текстовый() const { return !рамка.графический(); }

    // A parcel imported as a part of the parts being formed. A changed parcel is not a part of
    // itself: its parts table gets its parts ("SubParcels") and the entries of a unified land
    // use only.
    void частиПрежние(int n, const pugi::xml_node& участок) {
        const QString& ключ = рамка.ключ();
        if (ключ == u"ОбразуемыеЧасти")
            ИмпортЧастейУчастка(среда(), ключ, n, участок, attributeText(участок, "CadastralNumber"));
    }

    // One parcel. False when the run stops (an instance for an entry refused).
    bool один(int k) {
        const XmlDocument документ = источник.участокИндекса(k);
        const pugi::xml_node участок = документ.documentElement();
        int n = рамка.экземпляр();
        // Set before the attributes, because the rule for "УУВходящийВЕЗП" reads this flag to
        // decide whether to remember the parcel's number.
        run.ИмпортЕЗП = ЭтоЕЗП(участок);
        run.ИмпортЧислоТочек = 0;
        statusSink().showStatus(QStringLiteral("Импорт участка..."));
        if (текстовый())
            ИмпортСведенийУчастка2015(с, участок);
        if (run.ИмпортЕЗП)
            рамка.отметитьЕЗП();
        частиПрежние(n, участок);
        // A parcel going into "ОбразуемыеЧасти" passes through both part steps, a changed parcel
        // through this one only. With separate tabs it is skipped.
        if (рамка.ключ() == u"ОбразуемыеЧасти" || рамка.ключ() == u"ИзмененныеУчастки")
            if (!run.ИмпортНаРазныеВкладки)
                ИмпортЧастейУчастка2015(среда(), рамка.ключ(), n, участок, QString());
        // The flag is lowered for the geometry step, which therefore handles the parcel as an
        // ordinary one, and is worked out again from the node afterwards.
        run.ИмпортЕЗП = false;
        ИмпортГеометрииУчастка(г, участок, рамка.строка(), n, true);
        run.ИмпортЕЗП = ЭтоЕЗП(участок);
        if (текстовый())
            ИмпортСмежных(среда(), рамка.ключ(), n);
        if (г.ИмпортНачат)
            рамка.пришло();
        bool дальше = true;
        if (run.ИмпортЕЗП && run.ИмпортНаРазныеВкладки) {
            // The entries follow the parcel's own data, and the frame then renews its instance
            // whether or not the import was refused, before the begun flag is asked again.
            дальше = езп.ИмпортЕЗП2015(г, участок, рамка.строка(), n);
            рамка.обновитьЭкземпляр();
            if (г.ИмпортНачат)
                рамка.пришло();
        }
        run.ИмпортЕЗП = false;
        return дальше;
    }

    // Several parcels.
    void несколько() {
        // With one shared instance for three parcels, the attributes are written once, the
        // geometry is imported three times and the neighbours are worked out once at the end. With
        // separate tabs the attributes and neighbours are done for each parcel.
        bool основнойЗаписан = false;
        рамка.пройтиОбъекты(run.ИмпортСтрокаВыбора, [&](int k, bool многие) {
            run.ИмпортЧислоТочек = 0;
            const XmlDocument документ = источник.участокИндекса(k);
            const pugi::xml_node участок = документ.documentElement();
            // Asked inside the callback for each parcel, not once before the walk, so the current
            // instance of the frame is used.
            const int n = рамка.экземпляр();
            if (текстовый()) {
                if (run.ИмпортНаРазныеВкладки) {
                    ИмпортСведенийУчастка2015(с, участок);
                } else if (!основнойЗаписан) {
                    // The main parcel's attributes once: again for every parcel they would
                    // only repeat its rows.
                    const XmlDocument основной = источник.участокИндекса(run.ИмпортОсновнойУчасток);
                    ИмпортСведенийУчастка2015(с, основной.documentElement());
                    основнойЗаписан = true;
                }
            }
            частиПрежние(n, участок);
            ИмпортГеометрииУчастка(г, участок, рамка.строка(), n, !многие);
            if (текстовый() && run.ИмпортНаРазныеВкладки)
                ИмпортСмежных(среда(), рамка.ключ(), n);
        });
        // In a shared instance the neighbours wait until the geometry of the last parcel is in.
        if (текстовый() && !run.ИмпортНаРазныеВкладки)
            ИмпортСмежных(среда(), рамка.ключ(), рамка.экземпляр());
    }

    void выполнить() {
        // If the frame cannot be prepared the run ends here, before the choice, and without the
        // closing call.
        if (!рамка.подготовить())
            return;
        run.ИмпортОбозначение.clear();
        run.ИмпортРезультатВыбора = ВыборУчастков(run, источник.скан(), false);
        run.ИмпортЧислоТочек = 0;
        // 0 is a single parcel and 1 several. Other results import no parcel but still reach the
        // steps after the switch.
        switch (run.ИмпортРезультатВыбора) {
        case 0:
            // Only the first item of the choice is used. A refused entry closes the frame at once,
            // without the boundaries and zones.
            if (!один(ИндексЭлемента(ЭлементыСписка(run.ИмпортСтрокаВыбора).value(0)))) {
                рамка.завершить();
                return;
            }
            break;
        case 1: несколько(); break;
        default: break;
        }
        if (рамка.графический())
            рамка.границыИЗоны(источник);
        рамка.завершить();
    }
};

}  // namespace

void ИмпортВыписки2015::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int) {
    // A fresh run object for each call, so geometry and attribute state from an earlier import
    // does not carry over. The mode plays no part in this importer.
    Прогон2015 прогон(run, источник);
    прогон.выполнить();
}

ИмпортВыписки2015& импортерВыписок2015() {
    // Built on the first call; later calls return the same object. It can be shared because the
    // class has no data members of its own.
    static ИмпортВыписки2015 импортер;
    return импортер;
}
