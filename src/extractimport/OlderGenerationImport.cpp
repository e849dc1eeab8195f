/*
 * Imports chosen parcels from an XML extract into the plan, or just their valuation data. Both
 * importers at the end build a ПрогонСтарого for one call; its flag стоимость switches geometry
 * off and adds refusals for some sections. The constructor collects the declared coordinate
 * systems from the scan. Then выполнить() prepares the frame, lets the user choose and goes on to
 * один() or несколько(), which read a parcel's XML by index and pass it to the attribute, part and
 * geometry readers. These steps share their state through run, г and с.
 */
#include "extractimport/OlderGenerationImport.h"

#include "extractimport/Choosers.h"
#include "extractimport/ExtractRunFrame.h"
#include "extractimport/ExtractScan.h"
#include "extractimport/GeometryRun.h"
#include "extractimport/ImportRun.h"
#include "extractimport/ImportSections.h"
#include "extractimport/OlderUnifiedLandUse.h"
#include "extractimport/ParcelGeometry.h"
#include "extractimport/ParcelNodeTests.h"
#include "extractimport/PartRows.h"
#include "extractimport/SecondGenerationAttributes.h"
#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "xml/XmlNodes.h"

#include <algorithm>
#include <vector>

namespace {

// The space between "стоимости" and "земельных" of the valuation messages is a no-break space.
const QString неПредусмотренСтоимость = QStringLiteral(
    "В данный раздел \"%1\" не предусмотрен импорт сведений о расчетах кадастровой стоимости\u00A0земельных "
    "участков. Выберите другой раздел и повторите операцию.");
const QString графическийСтоимость = QStringLiteral(
    "Импорт сведения о расчетах кадастровой стоимости\u00A0земельных участков не предусмотрен в графические разделы.");

ВопросыРамки вопросыСтарого(int режим, bool стоимость) {
    ВопросыРамки в = ВопросыИмпортаУчастков();
    static const char* const хвосты[] = {"государственного кадастра недвижимости", "кадастрового плана территории",
                                         "кадастрового паспорта"};
    // The mode picks the ending of the sentence and is clamped to the array, so -1 reads entry 0
    // and 5 reads entry 2. The "%1" stays in the text for the section's caption.
    в.неПредусмотрен = стоимость ? неПредусмотренСтоимость
                                 : QStringLiteral("В данный раздел \"%1\" не предусмотрен импорт сведений ") +
                                       QString::fromUtf8(хвосты[std::clamp(режим, 0, 2)]) +
                                       QStringLiteral(". Выберите графический раздел и повторите операцию.");
    в.измененныеУточняются = false;
    // Without geometry there are no coordinates to insert, so a valuation run does not ask for
    // insertion options.
    в.параметрыВставки = !стоимость;
    return в;
}

// The order of the fields matters: с and рамка are constructed from г, and г from run, and C++
// initialises members in the order they are declared.
struct ПрогонСтарого {
    ImportRun& run;
    ИсточникИзвлечения& источник;
    int режим;
    bool стоимость;
    ГеометрияИмпорта г;
    СведенияВторого с;
    РамкаИмпорта рамка;
    // Owns the parsed XML behind the nodes in с.системы.узлы. Dropping a document from here would
    // leave its node dangling.
    std::vector<XmlDocument> системы;

    ПрогонСтарого(ImportRun& r, ИсточникИзвлечения& и, int m, bool valuation)
        : run(r), источник(и), режим(m), стоимость(valuation), г(r), с(г), рамка(г, вопросыСтарого(m, valuation)) {
        с.старое = true;
        const СканИзвлечения& скан = и.скан();
        с.ИмпортИмяКорня = скан.корень;
        объявленияСистем();
    }

    // The declared coordinate systems as the scan found them: the list of an extract or
    // passport ("Coord_Systems"), the block's system of a plan of territory; else the first
    // system anywhere, written whole into a row of its own.
    void объявленияСистем() {
        const СканИзвлечения& скан = источник.скан();
        const bool план = скан.корень == u"Region_Cadastr";
        const bool список = скан.корень == u"Region_Cadastr_Vidimus_KV" || скан.корень == u"Region_Cadastr_Vidimus_KP";
        // Kept as a fallback: the first "Coord_System" anywhere, used when none stands in the
        // place expected for this root.
        const ЭлементДокумента* первый = nullptr;
        for (const ЭлементДокумента& э : скан.документные) {
            // Local names are compared, so a namespace prefix in the file makes no difference.
            if (localName(э.имя) != u"Coord_System")
                continue;
            if (!первый)
                первый = &э;
            const QString родитель = localName(э.родитель).toString();
            const bool свой = (список && родитель == u"Coord_Systems") ||
                              (план && родитель == u"Cadastral_Block" && localName(э.предок) == u"Cadastral_Blocks");
            if (!свой)
                continue;
            системы.push_back(источник.прочитать(э.диапазон));
            с.системы.узлы.push_back(системы.back().documentElement());
            // A plan of territory uses one system, the first that fits; an extract or passport
            // goes on collecting its list.
            if (план)
                break;
        }
        // вид tells the later steps how to treat the nodes: one system, a list, or the fallback,
        // which has its own kind because its single node was not found in the expected place.
        if (!с.системы.узлы.empty()) {
            с.системы.вид = план ? ОбъявленияСистем::Вид::Один : ОбъявленияСистем::Вид::Список;
        } else if (первый) {
            системы.push_back(источник.прочитать(первый->диапазон));
            с.системы.узлы.push_back(системы.back().documentElement());
            с.системы.вид = ОбъявленияСистем::Вид::Квартал;
        }
    }

    СредаПлана& среда() { return г.среда(); }
    bool текстовый() const { return !рамка.графический(); }
    int участков() const { return static_cast<int>(источник.скан().участки.size()); }

    // Passes the address of с.ИмпортПотомок, so reading a parcel can also change that flag. Read
    // the parcel before calling code that depends on it.
    XmlDocument узел(int k) { return источник.участокИндекса(k, &с.ИмпортПотомок); }

    void части(int n, const pugi::xml_node& участок) {
        // Parts go into the table of this one section; elsewhere the call does nothing, so both
        // callers make it unconditionally.
        if (рамка.ключ() == u"ОбразуемыеЧасти")
            ИмпортЧастейУчастка(среда(), рамка.ключ(), n, участок, attributeText(участок, "CadastralNumber"));
    }

    // One parcel alone; false when the run must stop.
    bool один(int k) {
        // документ owns the tree that участок points into and has to live through the whole
        // method.
        const XmlDocument документ = узел(k);
        const pugi::xml_node участок = документ.documentElement();
        int n = рамка.экземпляр();
        // Set before the attribute and geometry steps, which share run, and cleared again at the
        // end so that it does not leak past this parcel.
        run.ИмпортЕЗП = ЭтоЕЗП(участок);
        run.ИмпортЧислоТочек = 0;
        statusSink().showStatus(QStringLiteral("Импорт участка..."));
        if (текстовый())
            ИмпортСведенийУчасткаНовый(с, участок);
        if (run.ИмпортЕЗП)
            рамка.отметитьЕЗП();
        части(n, участок);
        if (!стоимость)
            ИмпортГеометрииУчастка(г, участок, рамка.строка(), n, true);
        // The frame is told that something came in once the geometry state says the import has
        // begun.
        if (г.ИмпортНачат)
            рамка.пришло();
        bool дальше = true;
        // A unified land use gets this extra step when its parts go to different tabs. In other
        // cases дальше stays true.
        if (!стоимость && run.ИмпортЕЗП && run.ИмпортНаРазныеВкладки)
            дальше = ИмпортЕЗПУчастка(с, участок, рамка.строка(), n);
        run.ИмпортЕЗП = false;
        return дальше;
    }

    void несколько() {
        рамка.пройтиОбъекты(run.ИмпортСтрокаВыбора, [&](int k, bool многие) {
            // Reset for each object, so the points of one parcel are not counted with those of the
            // parcel before.
            run.ИмпортЧислоТочек = 0;
            const XmlDocument документ = узел(k);
            const pugi::xml_node участок = документ.documentElement();
            const int n = рамка.экземпляр();
            // The main parcel is passed as a function, so its XML need not be parsed unless the
            // callee asks for it.
            if (текстовый())
                СведенияОдногоИзНескольких(с, участок, run.ИмпортНаРазныеВкладки,
                                           [&] { return узел(run.ИмпортОсновнойУчасток); });
            части(n, участок);
            // The last argument is true for a parcel imported alone, as in один(), and false when
            // the frame reports several.
            if (!стоимость)
                ИмпортГеометрииУчастка(г, участок, рамка.строка(), n, !многие);
        });
    }

    // The valuation's own refusals before the frame: the plan of territory's scheme is not
    // among its sections, a drawing section takes no valuation.
    bool отказСтоимости() {
        ОкноИмпорта& окно = run.окно();
        const QString ключ = окно.ключВкладки();
        if (ключ == u"СхемаКПТ") {
            prompter().message(неПредусмотренСтоимость.arg(окно.подписьВкладки()), MessageButtons::Ok,
                               MessageIcon::Warning);
            run.ИмпортНеВыполнен = true;
            return true;
        }
        // The section number is asked for after the key is known to be an import section, so the
        // order of the two conditions matters.
        if (СтрокаРазделаИмпорта(ключ) && РазделЧертеж(НомерРаздела(ключ))) {
            prompter().message(графическийСтоимость, MessageButtons::Ok, MessageIcon::None);
            // Marks the run as not done. выполнить() then returns before the frame is prepared,
            // and the refusal is not taken for an import that brought something in.
            run.ИмпортНеВыполнен = true;
            return true;
        }
        return false;
    }

    void выполнить() {
        // The valuation's refusals come before подготовить(), so the user gets the specific
        // message and no questions from the frame.
        if (стоимость && отказСтоимости()) {
            run.ИмпортЕЗП = false;
            return;
        }
        if (!рамка.подготовить())
            return;
        run.ИмпортОбозначение.clear();
        // The result 0 means one parcel and 1 several. Other values import nothing but still pass
        // through the clean-up at the end, since the frame was prepared.
        run.ИмпортРезультатВыбора = ВыборУчастков(run, источник.скан(), false);
        run.ИмпортЧислоТочек = 0;
        с.ИмпортПотомок = false;
        switch (run.ИмпортРезультатВыбора) {
        // The chosen row is a list of entries; for one parcel its first entry gives the index.
        case 0: один(ИндексЭлемента(ЭлементыСписка(run.ИмпортСтрокаВыбора).value(0))); break;
        case 1: несколько(); break;
        default: break;
        }
        // The working code column goes, the table's own columns stay.
        УбратьГрафуКодовСистем(с);
        рамка.завершить();
    }
};

}  // namespace

// The run object is a temporary that lives until выполнить() returns, so choices and coordinate
// systems of one import are not carried into the next.
void ИмпортВыпискиСтарого::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) {
    ПрогонСтарого(run, источник, режим, false).выполнить();
}

ИмпортВыпискиСтарого& импортерВыписокСтарого() {
    static ИмпортВыпискиСтарого импортер;
    return импортер;
}

// Takes the same path as the extract import; the last argument leaves out the geometry and the
// land use step.
void ИмпортСтоимости::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) {
    ПрогонСтарого(run, источник, режим, true).выполнить();
}

ИмпортСтоимости& импортерСтоимости() {
    static ИмпортСтоимости импортер;
    return импортер;
}
