/*
 * Runs one import of plot geometry from an extract. The frame prepares the target, the chooser
 * returns a mode and the selected items, and each selected object is read in at the frame's
 * current row and instance. Mode 0 reads a single object, mode 1 lets the frame walk the
 * selection, and any other result reads no plot. Whatever the choice, the frame is closed at the
 * end once its preparation has succeeded.
 */
#include "extractimport/generations/SchemaExtractImport.h"

#include "extractimport/run/Choosers.h"
#include "extractimport/generations/ExtractRunFrame.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/ParcelGeometry.h"
#include "platform/StatusSink.h"

namespace {

ВопросыРамки вопросыСтрочной() {
    ВопросыРамки в = ВопросыИмпортаУчастков();
    // The source data have no points table.
    в.перваяСтрока = 1;
    в.толькоТаблицаТочек = true;
    return в;
}

struct ПрогонСтрочной {
    ImportRun& run;
    ИсточникИзвлечения& источник;
    // Must stay declared before рамка, whose constructor takes it: members are initialised in
    // declaration order.
    ГеометрияИмпорта г;
    РамкаИмпорта рамка;

    ПрогонСтрочной(ImportRun& r, ИсточникИзвлечения& и) : run(r), источник(и), г(r), рамка(г, вопросыСтрочной()) {
        г.ИмпортСхемаСтрочная = true;
        г.раскладка = РаскладкаКонтура::Строчная;
    }

    // Index k: "land_record" k, then "forming_parcel" k - (number of "land_record").
    XmlDocument узел(int k) const {
        return источник.объектИндекса(источник.скан().земельные, источник.скан().образуемые, k);
    }

    void участок(int k, bool один) {
        run.ИмпортЕЗП = false;
        run.ИмпортЧислоТочек = 0;
        // Held in a local while its root element is read, since a pugixml node does not own its
        // tree.
        const XmlDocument документ = узел(k);
        ИмпортГеометрииУчастка(г, документ.documentElement(), рамка.строка(), рамка.экземпляр(), один);
        if (г.ИмпортНачат)
            рамка.пришло();
    }

    void выполнить() {
        if (!рамка.подготовить())
            return;
        run.ИмпортОбозначение.clear();
        run.ИмпортРезультатВыбора = ВыборУчастков(run, источник.скан(), true);
        run.ИмпортЧислоТочек = 0;
        switch (run.ИмпортРезультатВыбора) {
        case 0:
            statusSink().showStatus(QStringLiteral("Импорт участка..."));
            участок(ИндексЭлемента(ЭлементыСписка(run.ИмпортСтрокаВыбора).value(0)), true);
            break;
        case 1:
            // An object the frame does not count as one of many is read with один = true, as in
            // mode 0.
            рамка.пройтиОбъекты(run.ИмпортСтрокаВыбора, [&](int k, bool многие) { участок(k, !многие); });
            break;
        default: break;
        }
        if (рамка.графический())
            рамка.границыИЗоны(источник);
        рамка.завершить();
    }
};

}  // namespace

void ИмпортВыпискиСтрочной::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int) {
    ПрогонСтрочной(run, источник).выполнить();
}

ИмпортВыпискиСтрочной& импортерВыписокСтрочных() {
    static ИмпортВыпискиСтрочной импортер;
    return импортер;
}
