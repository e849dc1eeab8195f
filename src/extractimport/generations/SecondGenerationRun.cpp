/*
 * Carries parcels from a document into the selected tab's section, leaving the generation's own
 * steps to virtual methods. выполнить prepares the frame, asks which parcels to take and sends the
 * answer to один or несколько; both read a parcel's document, then bring in attributes, parts and
 * geometry in that order. Whatever the choice was, the run then removes the working code column,
 * calls послеУчастков and closes the frame.
 */
#include <utility>

#include "extractimport/generations/SecondGenerationRun.h"

#include "extractimport/run/Choosers.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/ParcelGeometry.h"
#include "extractimport/scan/ParcelNodeTests.h"
#include "platform/StatusSink.h"

// Members are built in declaration order: с and рамка are given г, so г must stay declared before
// them.
ПрогонУчастковВторого::ПрогонУчастковВторого(ImportRun& r, ИсточникИзвлечения& и, int m, ВопросыРамки вопросы,
                                             bool withGeometry)
    : run(r), источник(и), режим(m), геометрия(withGeometry), г(r), с(г), рамка(г, std::move(вопросы)) {
    с.ИмпортИмяКорня = и.скан().корень;
}

XmlDocument ПрогонУчастковВторого::узел(int k) { return источник.участокИндекса(k, &с.ИмпортПотомок); }

void ПрогонУчастковВторого::один(int k) {
    // участок is a handle into this document, which therefore has to live until the end of the
    // method.
    const XmlDocument документ = узел(k);
    const pugi::xml_node участок = документ.documentElement();
    const int n = рамка.экземпляр();
    // Set before the attributes and geometry are read and cleared at the end, so it holds for this
    // parcel only.
    run.ИмпортЕЗП = ЭтоЕЗП(участок);
    run.ИмпортЧислоТочек = 0;
    statusSink().showStatus(QStringLiteral("Импорт участка..."));
    if (текстовый())
        ИмпортСведенийУчасткаНовый(с, участок);
    if (run.ИмпортЕЗП)
        рамка.отметитьЕЗП();
    части(n, участок);
    if (геометрия)
        ИмпортГеометрииУчастка(г, участок, рамка.строка(), n, true);
    if (г.ИмпортНачат)
        рамка.пришло();
    // The entries come after the parcel itself, because they open further instances and move the
    // current tab.
    if (геометрия && run.ИмпортЕЗП && run.ИмпортНаРазныеВкладки)
        записиЕЗП(участок, n);
    run.ИмпортЕЗП = false;
}

void ПрогонУчастковВторого::несколько() {
    рамка.пройтиОбъекты(run.ИмпортСтрокаВыбора, [&](int k, bool многие) {
        run.ИмпортЧислоТочек = 0;
        const XmlDocument документ = узел(k);
        const pugi::xml_node участок = документ.documentElement();
        const int n = рамка.экземпляр();
        if (текстовый())
            СведенияОдногоИзНескольких(с, участок, run.ИмпортНаРазныеВкладки,
                                       [&] { return узел(run.ИмпортОсновнойУчасток); });
        части(n, участок);
        if (геометрия)
            ИмпортГеометрииУчастка(г, участок, рамка.строка(), n, !многие);
    });
}

void ПрогонУчастковВторого::выполнить() {
    if (!принят())
        return;
    if (!рамка.подготовить())
        return;
    run.ИмпортОбозначение.clear();
    run.ИмпортРезультатВыбора = ВыборУчастков(run, источник.скан(), false);
    run.ИмпортЧислоТочек = 0;
    с.ИмпортПотомок = false;
    switch (run.ИмпортРезультатВыбора) {
    // An empty selection gives value(0) an empty string instead of reading past the list.
    case 0: один(ИндексЭлемента(ЭлементыСписка(run.ИмпортСтрокаВыбора).value(0))); break;
    case 1: несколько(); break;
    // Any other outcome imports no parcel, yet the steps after the switch still run.
    default: break;
    }
    // The working code column goes, the table's own columns stay.
    УбратьГрафуКодовСистем(с);
    послеУчастков();
    рамка.завершить();
}
