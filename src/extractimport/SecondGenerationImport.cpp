/*
 * Imports the parcels of a cadastral extract, passport or plan of territory into the current plan
 * section. One run object holds the state of an import: its constructor gathers the declared
 * coordinate systems, then выполнить lets the frame prepare the section, asks which parcels to
 * take and reads one or several of them. For each parcel the text data comes first, then the
 * parts, then the geometry, all working on the same ImportRun. The frame is closed last.
 */
#include "extractimport/SecondGenerationImport.h"

#include "extractimport/Choosers.h"
#include "extractimport/ExtractRunFrame.h"
#include "extractimport/ExtractScan.h"
#include "extractimport/GeometryRun.h"
#include "extractimport/ImportRun.h"
#include "extractimport/ParcelGeometry.h"
#include "extractimport/ParcelNodeTests.h"
#include "extractimport/PartRows.h"
#include "extractimport/SecondGenerationAttributes.h"
#include "extractimport/SecondGenerationLandUse.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "platform/StatusSink.h"
#include "xml/XmlNodes.h"

namespace {

// Starts from the common parcel questions and changes three of them. The mode picks the ending of
// the refusal text; the clamp keeps the index inside the three endings, so mode 5 would take the
// last one and mode -1 the first.
ВопросыРамки вопросыВторого(int режим) {
    ВопросыРамки в = ВопросыИмпортаУчастков();
    static const char* const хвосты[] = {"государственного кадастра недвижимости", "кадастрового плана территории",
                                         "кадастрового паспорта"};
    в.неПредусмотрен = QStringLiteral("В данный раздел \"%1\" не предусмотрен импорт сведений ") +
                       QString::fromUtf8(хвосты[std::clamp(режим, 0, 2)]) +
                       QStringLiteral(". Выберите графический раздел и повторите операцию.");
    в.измененныеУточняются = false;
    в.сдвигНомера = 0;
    return в;
}

struct ПрогонВторого {
    ImportRun& run;
    ИсточникИзвлечения& источник;
    int режим;
    // The order of these members matters: с and рамка are both built from г, and members are
    // constructed in the order of their declaration.
    ГеометрияИмпорта г;
    СведенияВторого с;
    РамкаИмпорта рамка;
    // Owns the parsed Coord_System documents. с.системы.узлы holds only node handles into them, so
    // the documents have to live as long as the run.
    std::vector<XmlDocument> системы;

    ПрогонВторого(ImportRun& r, ИсточникИзвлечения& и, int m)
        : run(r), источник(и), режим(m), г(r), с(г), рамка(г, вопросыВторого(m)) {
        г.раскладка = РаскладкаКонтура::Второе;
        const СканИзвлечения& скан = и.скан();
        с.ИмпортИмяКорня = скан.корень;
        // The declared systems: the list of an extract or passport, the block's system of a
        // plan of territory.
        const bool план = скан.корень == u"Region_Cadastr";
        for (const ЭлементДокумента& э : скан.документные) {
            if (localName(э.имя) != u"Coord_System")
                continue;
            const QString родитель = localName(э.родитель).toString();
            // A Coord_System under another parent is passed over. For a plan the loop ends at the
            // first match, so узлы gets at most one node; otherwise the whole list is gathered.
            if ((план && родитель != u"Cadastral_Block") || (!план && родитель != u"Coord_Systems"))
                continue;
            системы.push_back(и.прочитать(э.диапазон));
            с.системы.узлы.push_back(системы.back().documentElement());
            if (план)
                break;
        }
        if (!с.системы.узлы.empty())
            с.системы.вид = план ? ОбъявленияСистем::Вид::Квартал : ОбъявленияСистем::Вид::Список;
    }

    СредаПлана& среда() { return г.среда(); }
    bool текстовый() const { return !рамка.графический(); }
    int участков() const { return static_cast<int>(источник.скан().участки.size()); }

    XmlDocument узел(int k) { return источник.участокИндекса(k, &с.ИмпортПотомок); }

    void части(int n, const pugi::xml_node& участок) {
        if (рамка.ключ() == u"ОбразуемыеЧасти")
            ИмпортЧастейУчасткаНовый(среда(), рамка.ключ(), n, участок, attributeText(участок, "CadastralNumber"),
                                     с.ИмпортИмяКорня);
    }

    void один(int k) {
        const XmlDocument документ = узел(k);
        const pugi::xml_node участок = документ.documentElement();
        const int n = рамка.экземпляр();
        // Set before the text and geometry steps and cleared at the end of the method, so that the
        // flag speaks of this parcel only.
        run.ИмпортЕЗП = ЭтоЕЗП(участок);
        run.ИмпортЧислоТочек = 0;
        statusSink().showStatus(QStringLiteral("Импорт участка..."));
        if (текстовый())
            ИмпортСведенийУчасткаНовый(с, участок);
        if (run.ИмпортЕЗП)
            рамка.отметитьЕЗП();
        части(n, участок);
        ИмпортГеометрииУчастка(г, участок, рамка.строка(), n, true);
        if (г.ИмпортНачат)
            рамка.пришло();
        if (run.ИмпортЕЗП && run.ИмпортНаРазныеВкладки) {
            // n is const, so the call gets a variable of its own. It is not read back; the frame
            // renews its instance through обновитьЭкземпляр.
            int экземпляр = n;
            ИмпортЕЗПНовый(с, участок, рамка.строка(), экземпляр);
            рамка.обновитьЭкземпляр();
            if (г.ИмпортНачат)
                рамка.пришло();
        }
        run.ИмпортЕЗП = false;
    }

    void несколько() {
        рамка.пройтиОбъекты(run.ИмпортСтрокаВыбора, [&](int k, bool многие) {
            run.ИмпортЧислоТочек = 0;
            const XmlDocument документ = узел(k);
            const pugi::xml_node участок = документ.documentElement();
            const int n = рамка.экземпляр();
            // The main parcel is passed as a callback, so its document is read only if the callee
            // asks for it.
            if (текстовый())
                СведенияОдногоИзНескольких(с, участок, run.ИмпортНаРазныеВкладки,
                                           [&] { return узел(run.ИмпортОсновнойУчасток); });
            части(n, участок);
            ИмпортГеометрииУчастка(г, участок, рамка.строка(), n, !многие);
        });
    }

    void выполнить() {
        if (!рамка.подготовить())
            return;
        run.ИмпортОбозначение.clear();
        run.ИмпортРезультатВыбора = ВыборУчастков(run, источник.скан(), false);
        run.ИмпортЧислоТочек = 0;
        с.ИмпортПотомок = false;
        // Results other than 0 and 1 import no parcel, yet the steps after the switch still run,
        // so a frame that was prepared is also closed.
        switch (run.ИмпортРезультатВыбора) {
        // value(0) gives an empty entry for an empty choice list, where an index would reach
        // outside it.
        case 0: один(ИндексЭлемента(ЭлементыСписка(run.ИмпортСтрокаВыбора).value(0))); break;
        case 1: несколько(); break;
        default: break;
        }
        УбратьГрафуКодовСистем(с);
        if (режим == 0)
            рамка.границыИЗоны(источник);
        рамка.завершить();
    }
};

}  // namespace

void ИмпортВыпискиВторого::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) {
    // The run object is a temporary: what it gathers ends with the call, and only what went into
    // run and the plan remains.
    ПрогонВторого(run, источник, режим).выполнить();
}

ИмпортВыпискиВторого& импортерВыписокВторого() {
    static ИмпортВыпискиВторого импортер;
    return импортер;
}
