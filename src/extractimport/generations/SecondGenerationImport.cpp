/*
 * Imports the parcels of a second-generation plan of territory, extract or passport by running one
 * object of a class derived from the shared parcel run. The base class drives the order of the
 * work and calls back into the overrides here for the parts of a parcel, the entries of a unified
 * land use and the closing step. The constructor gathers the declared coordinate systems before
 * the run starts, so the attribute readers find their nodes ready at the first parcel. The
 * importer object keeps no state between calls.
 */
#include "extractimport/generations/SecondGenerationImport.h"

#include "extractimport/generations/ExtractRunFrame.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/PartRows.h"
#include "extractimport/generations/SecondGenerationAttributes.h"
#include "extractimport/generations/SecondGenerationLandUse.h"
#include "extractimport/generations/SecondGenerationRun.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "xml/XmlNodes.h"

namespace {

ВопросыРамки вопросыВторого(int режим) {
    ВопросыРамки в = ВопросыИмпортаУчастков();
    static const char* const хвосты[] = {"государственного кадастра недвижимости", "кадастрового плана территории",
                                         "кадастрового паспорта"};
    // The clamp keeps a mode outside 0 to 2 from indexing past the three endings. The "%1" is not
    // filled in here and stays in the text as a placeholder.
    в.неПредусмотрен = QStringLiteral("В данный раздел \"%1\" не предусмотрен импорт сведений ") +
                       QString::fromUtf8(хвосты[std::clamp(режим, 0, 2)]) +
                       QStringLiteral(". Выберите графический раздел и повторите операцию.");
    в.измененныеУточняются = false;
    в.сдвигНомера = 0;
    return в;
}

class ПрогонВторого final : public ПрогонУчастковВторого {
public:
    ПрогонВторого(ImportRun& r, ИсточникИзвлечения& и, int m) : ПрогонУчастковВторого(r, и, m, вопросыВторого(m), true) {
        // The base part is already constructed here, so its members can be adjusted before
        // выполнить starts reading parcels.
        г.раскладка = РаскладкаКонтура::Второе;
        const СканИзвлечения& скан = и.скан();
        // The declared systems: the list of an extract or passport, the block's system of a
        // plan of territory.
        const bool план = скан.корень == u"Region_Cadastr";
        for (const ЭлементДокумента& э : скан.документные) {
            if (localName(э.имя) != u"Coord_System")
                continue;
            const QString родитель = localName(э.родитель).toString();
            // The same element name under another parent is passed over: a plan takes only the
            // system of its block, an extract or passport only those inside the list.
            if ((план && родитель != u"Cadastral_Block") || (!план && родитель != u"Coord_Systems"))
                continue;
            // The parsed document is kept in системы because the node stored on the next line is
            // only a handle into its tree.
            системы.push_back(и.прочитать(э.диапазон));
            с.системы.узлы.push_back(системы.back().documentElement());
            // A plan has one effective system, so the first match ends the search; a list is read
            // to its end.
            if (план)
                break;
        }
        // When no node was found the kind stays Нет, so a kind other than Нет means узлы is not
        // empty.
        if (!с.системы.узлы.empty())
            с.системы.вид = план ? ОбъявленияСистем::Вид::Квартал : ОбъявленияСистем::Вид::Список;
    }

private:
    void части(int n, const pugi::xml_node& участок) override {
        if (рамка.ключ() == u"ОбразуемыеЧасти")
            ИмпортЧастейУчасткаНовый(среда(), рамка.ключ(), n, участок, attributeText(участок, "CadastralNumber"),
                                     с.ИмпортИмяКорня);
    }

    void записиЕЗП(const pugi::xml_node& участок, int n) override {
        // ИмпортЕЗПНовый moves this number on through its reference to the last instance added,
        // hence a local copy of n.
        int экземпляр = n;
        ИмпортЕЗПНовый(с, участок, рамка.строка(), экземпляр);
        рамка.обновитьЭкземпляр();
        if (г.ИмпортНачат)
            рамка.пришло();
    }

    void послеУчастков() override {
        // Only mode 0 goes on to the boundary and zones; the other modes end with the parcels.
        if (режим == 0)
            рамка.границыИЗоны(источник);
    }
};

}  // namespace

void ИмпортВыпискиВторого::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) {
    ПрогонВторого(run, источник, режим).выполнить();
}

ИмпортВыпискиВторого& импортерВыписокВторого() {
    // Created at the first call and shared by later callers, which is harmless as the class has no
    // fields.
    static ИмпортВыпискиВторого импортер;
    return импортер;
}
