/*
 * Imports parcels from older extracts, and cadastral valuations, through one class that fills in
 * the hooks of ПрогонУчастковВторого. Its constructor marks the run as old and gathers the
 * declared coordinate systems, so they are ready before выполнить starts. The two importers at the
 * end differ in a single flag, which selects the refusal text, hides the coordinate options and
 * turns on the valuation's own refusals.
 */
#include <algorithm>
#include <vector>

#include "extractimport/generations/OlderGenerationImport.h"

#include "extractimport/generations/ExtractRunFrame.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/run/ImportSections.h"
#include "extractimport/generations/OlderUnifiedLandUse.h"
#include "extractimport/generations/PartRows.h"
#include "extractimport/generations/SecondGenerationAttributes.h"
#include "extractimport/generations/SecondGenerationRun.h"
#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "xml/XmlNodes.h"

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
    // The mode picks one of three endings and is clamped to stay inside the array: 7 reads as 2,
    // -1 as 0. A valuation ignores it. The "%1" stays in the text, and the frame puts the tab's
    // caption there.
    в.неПредусмотрен = стоимость ? неПредусмотренСтоимость
                                 : QStringLiteral("В данный раздел \"%1\" не предусмотрен импорт сведений ") +
                                       QString::fromUtf8(хвосты[std::clamp(режим, 0, 2)]) +
                                       QStringLiteral(". Выберите графический раздел и повторите операцию.");
    // The changed parcels tab therefore does not turn on the refined columns here, unlike the
    // default of the shared questions.
    в.измененныеУточняются = false;
    в.параметрыВставки = !стоимость;
    return в;
}

class ПрогонСтарого final : public ПрогонУчастковВторого {
public:
    ПрогонСтарого(ImportRun& r, ИсточникИзвлечения& и, int m, bool valuation)
        : ПрогонУчастковВторого(r, и, m, вопросыСтарого(m, valuation), !valuation), стоимость(valuation) {
        с.старое = true;
        объявленияСистем();
    }

private:
    const bool стоимость;

    // The declared coordinate systems as the scan found them: the list of an extract or
    // passport ("Coord_Systems"), the block's system of a plan of territory; else the first
    // system anywhere, written whole into a row of its own.
    void объявленияСистем() {
        const СканИзвлечения& скан = источник.скан();
        const bool план = скан.корень == u"Region_Cadastr";
        const bool список = скан.корень == u"Region_Cadastr_Vidimus_KV" || скан.корень == u"Region_Cadastr_Vidimus_KP";
        const ЭлементДокумента* первый = nullptr;
        for (const ЭлементДокумента& э : скан.документные) {
            if (localName(э.имя) != u"Coord_System")
                continue;
            // Remembered before the parent is tested, so that a system outside the expected place
            // can still serve as the fallback.
            if (!первый)
                первый = &э;
            const QString родитель = localName(э.родитель).toString();
            // Only local names are compared, so a namespace prefix makes no difference. A plan
            // needs the whole chain Cadastral_Blocks, Cadastral_Block, Coord_System.
            const bool свой = (список && родитель == u"Coord_Systems") ||
                              (план && родитель == u"Cadastral_Block" && localName(э.предок) == u"Cadastral_Blocks");
            if (!свой)
                continue;
            // системы holds the fragments that were read because the nodes stored next are only
            // handles into them; dropping a fragment would leave its node dangling.
            системы.push_back(источник.прочитать(э.диапазон));
            с.системы.узлы.push_back(системы.back().documentElement());
            // A plan takes the system of the first matching block and stops, while a list goes on
            // collecting.
            if (план)
                break;
        }
        // Two systems under "Coord_Systems" of an extract give a list of two nodes. If there are
        // none there but one elsewhere, that one is used alone as Квартал. With no system at all,
        // вид keeps its initial value.
        if (!с.системы.узлы.empty()) {
            с.системы.вид = план ? ОбъявленияСистем::Вид::Один : ОбъявленияСистем::Вид::Список;
        } else if (первый) {
            системы.push_back(источник.прочитать(первый->диапазон));
            с.системы.узлы.push_back(системы.back().documentElement());
            с.системы.вид = ОбъявленияСистем::Вид::Квартал;
        }
    }

    // Parts are written only when the target tab is the one for formed parts; for other tabs this
    // hook does nothing. The parcel's cadastral number is read here and handed over with it.
    void части(int n, const pugi::xml_node& участок) override {
        if (рамка.ключ() == u"ОбразуемыеЧасти")
            ИмпортЧастейУчастка(среда(), рамка.ключ(), n, участок, attributeText(участок, "CadastralNumber"));
    }

    // The entries, each into an instance of its own. A refused instance stops them; the run, which
    // imports this one parcel, ends after it either way.
    void записиЕЗП(const pugi::xml_node& участок, int n) override {
        ИмпортЕЗПУчастка(с, участок, рамка.строка(), n);
    }

    // The valuation's own refusals before the frame: the plan of territory's scheme is not
    // among its sections, a drawing section takes no valuation.
    bool отказСтоимости() {
        ОкноИмпорта& окно = run.окно();
        const QString ключ = окно.ключВкладки();
        if (ключ == u"СхемаКПТ") {
            prompter().message(неПредусмотренСтоимость.arg(окно.подписьВкладки()), MessageButtons::Ok,
                               MessageIcon::Warning);
            // The outcome is set by hand because the frame's preparation, which would otherwise
            // set it, has not run at this point.
            run.ИмпортНеВыполнен = true;
            return true;
        }
        // The drawing test is made only for a key that has a target row. A tab without one passes
        // here and is left to the frame's own check.
        if (СтрокаРазделаИмпорта(ключ) && РазделЧертеж(НомерРаздела(ключ))) {
            prompter().message(графическийСтоимость, MessageButtons::Ok, MessageIcon::None);
            run.ИмпортНеВыполнен = true;
            return true;
        }
        return false;
    }

    bool принят() override {
        if (стоимость && отказСтоимости()) {
            // подготовить would have cleared this flag, but a refusal comes before it, so the flag
            // is lowered here and no earlier value remains.
            run.ИмпортЕЗП = false;
            return false;
        }
        return true;
    }
};

}  // namespace

void ИмпортВыпискиСтарого::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) {
    // The object lives for this one call, so the systems and flags it gathers are built anew for
    // each run.
    ПрогонСтарого(run, источник, режим, false).выполнить();
}

ИмпортВыпискиСтарого& импортерВыписокСтарого() {
    // Created on the first call and kept until the program ends, so a caller may hold on to the
    // reference.
    static ИмпортВыпискиСтарого импортер;
    return импортер;
}

void ИмпортСтоимости::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) {
    // The mode still goes to the base class, although the valuation's refusal text does not depend
    // on it.
    ПрогонСтарого(run, источник, режим, true).выполнить();
}

ИмпортСтоимости& импортерСтоимости() {
    static ИмпортСтоимости импортер;
    return импортер;
}
