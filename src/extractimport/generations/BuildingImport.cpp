/*
 * Runs the import of building contours from an extract into a drawing section. A run object ties
 * together the import state, the geometry and the frame: the frame prepares the run, the user's
 * choice selects one or several scanned entries, and each entry is read, turned into points and
 * then into boundaries. The frame is closed at the end whatever the choice was, provided that
 * preparation succeeded.
 */
#include "extractimport/generations/BuildingImport.h"

#include "extractimport/contours/BoundaryParts.h"
#include "extractimport/run/Choosers.h"
#include "extractimport/contours/ContourPoints.h"
#include "extractimport/generations/ExtractRunFrame.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "platform/StatusSink.h"

namespace {

// Starts from the parcel import's set and replaces only the refusal text, the graphics-only flag
// and the status caption; the rest is shared with parcels. The %1 is not filled in here.
ВопросыРамки вопросыОКС() {
    ВопросыРамки в = ВопросыИмпортаУчастков();
    в.неПредусмотрен = QStringLiteral(
        "В данный раздел \"%1\" не предусмотрен импорт сведений из XML. Импорт данного файла предусмотрен только в "
        "графический раздел.");
    в.толькоГрафические = true;
    в.статусОбъекта = QStringLiteral("Импорт ОКС");
    return в;
}

struct ПрогонОКС {
    ImportRun& run;
    ИсточникИзвлечения& источник;
    ГеометрияИмпорта г;
    РамкаИмпорта рамка;

    // Members are initialised in the order of their declaration, and рамка is built on г, so г has
    // to stay declared before it. The run and the source are held by reference and must outlive
    // this object.
    ПрогонОКС(ImportRun& r, ИсточникИзвлечения& и) : run(r), источник(и), г(r), рамка(г, вопросыОКС()) {
        г.ИмпортСхема2015 = true;
        г.раскладка = РаскладкаКонтура::Старая;
    }

    // The contour of entry k: its own element, keyed by its object's number.
    void контур(int k) {
        const std::vector<ЭлементОКС>& элементы = источник.скан().элементыОКС;
        // An index outside the scanned list is ignored, which also covers a choice that yields no
        // usable entry.
        if (k < 0 || k >= static_cast<int>(элементы.size()))
            return;
        const ЭлементОКС& э = элементы[static_cast<size_t>(k)];
        // The node es is only a handle into документ, so the document has to live until the points
        // are read.
        const XmlDocument документ = источник.прочитать(э.элемент);
        const pugi::xml_node es = документ.documentElement();
        if (!es)
            return;
        // Per-object state and the point count are reset before reading, so nothing carries over
        // from the previous entry when several are imported in a row.
        г.начатьОбъект();
        run.ИмпортЧислоТочек = 0;
        г.ИмпортКонтурЧасти = false;
        ИмпортТочекКонтура(г, es, э.номер, рамка.экземпляр());
        ЗаполнитьГраницы(г, рамка.строка(), рамка.экземпляр());
        // The object is reported to the frame only if the geometry import has actually started.
        if (г.ИмпортНачат)
            рамка.пришло();
    }

    void выполнить() {
        // When preparation fails the run ends here, without завершить.
        if (!рамка.подготовить())
            return;
        run.ИмпортЕЗП = false;
        run.ИмпортРезультатВыбора = ВыборОКС(run, источник.скан());
        run.ИмпортЧислоТочек = 0;
        switch (run.ИмпортРезультатВыбора) {
        case 0:
            statusSink().showStatus(QStringLiteral("Импорт ОКС..."));
            // value(0) of an empty selection gives a default element instead of failing.
            контур(ИндексЭлемента(ЭлементыСписка(run.ИмпортСтрокаВыбора).value(0)));
            break;
        case 1: рамка.пройтиОбъекты(run.ИмпортСтрокаВыбора, [&](int k, bool) { контур(k); }); break;
        // With any other result nothing is imported, but the frame is still closed below.
        default: break;
        }
        рамка.завершить();
    }
};

}  // namespace

// The mode is ignored. The run object is a temporary that lives for this one statement.
void ИмпортОКСВыписки::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int) {
    ПрогонОКС(run, источник).выполнить();
}

ИмпортОКСВыписки& импортерОКС() {
    static ИмпортОКСВыписки импортер;
    return импортер;
}
