/*
 * Holds the state of the object being imported and takes its points from memory to the grid. An
 * importer empties the state at the start of an object, the contour readers fill it, and
 * ЗаписатьТочкиОбъекта then runs the point pipeline, picks the columns and writes the table.
 * Number formatting follows each write, or is gathered and done once per table when the run puts
 * it off. In that case the run must call нормализоватьОтложенные at the end, or those tables stay
 * unformatted.
 */
#include <algorithm>

#include "extractimport/contours/GeometryRun.h"

#include "geometry/InsertOptions.h"
#include "geometry/PointTableWriter.h"
#include "extractimport/contours/ContourPoints.h"
#include "extractimport/contours/GeometryColumns.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/run/ImportSections.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"

СредаПлана& ГеометрияИмпорта::среда() { return m_run.окно().среда(); }

QString ГеометрияИмпорта::раздел() { return m_run.окно().ключВкладки(); }

// Clears only what belongs to one object. The layout and target flags set by the importer,
// ИмпортНачат and the list of postponed tables outlive it.
void ГеометрияИмпорта::начатьОбъект() {
    // Emptied with their room kept: the next object's points fill the same memory.
    набор.ТочкиЧертежа.clear();
    набор.ЛинииЧертежа.clear();
    набор.НачалаКонтуров.clear();
    набор.КонтурОбработан.clear();
    ТочкиКонтураИмпорта.clear();
    ИмпортЗаписи.clear();
    ЧастиГраницыЭлемента.clear();
    ИмпортНайденныеУчастки.clear();
    КлючиКолецЭлемента.clear();
    ОбозначенияОбъекта.clear();
    НомераКолец.clear();
    ИмпортСчетчик = 0;
    ИмпортКонтурЧасти = false;
    ИмпортНомерУчастка.clear();
    ИмпортКлючКонтура.clear();
    // This counter is kept by the run, so it has to be reset here along with the emptied sides.
    m_run.ИмпортЧислоЗаписей = 0;
}

void ГеометрияИмпорта::нормализовать(int элемент) {
    if (!нормализацияОтложена) {
        НормализоватьЧислаТаблицы(среда().план(), среда().описания(), элемент);
        return;
    }
    // Many objects may fill the same table; its number is kept once, in the order of first
    // request.
    if (std::find(m_отложенные.begin(), m_отложенные.end(), элемент) == m_отложенные.end())
        m_отложенные.push_back(элемент);
}

void ГеометрияИмпорта::нормализоватьОтложенные() {
    for (int элемент : m_отложенные)
        НормализоватьЧислаТаблицы(среда().план(), среда().описания(), элемент);
    // Emptied so that a second call does not format the same tables again. The postponing flag
    // itself is left as it was.
    m_отложенные.clear();
}

// On either early return `элемент` is not touched, so the caller should give it a starting value,
// as ЗаписатьТочкиОбъекта does with НетЭлемента.
TextGrid* ТаблицаЭкземпляра(СредаПлана& среда, int экземпляр, const QString& key, int* элемент) {
    if (key.isEmpty())
        return nullptr;
    const int d = среда.описания().НомерЗакладки(key);
    if (d < 0)
        return nullptr;
    const int n = НомерЭлемента(экземпляр, d);
    if (элемент)
        *элемент = n;
    return среда.план().grid(n);
}

bool ЭлементИз(const pugi::xml_node& n, std::initializer_list<const char16_t*> имена) {
    // Text, comments and the null node of a failed pugixml lookup are turned away here, so callers
    // may pass a lookup's result directly.
    if (n.type() != pugi::node_element)
        return false;
    const QString имя = localName(n);
    for (const char16_t* и : имена)
        if (имя == QStringView(и))
            return true;
    return false;
}

// `строкаРаздела` must be a valid row of the section tables, as it is used directly as an index.
void ЗаписатьТочкиОбъекта(ГеометрияИмпорта& г, int строкаРаздела, int экземпляр, ВыборГрафТочек выбор) {
    ImportRun& run = г.run();
    const РазделИмпорта& р = ТаблицыРазделовИмпорта[static_cast<size_t>(строкаРаздела)];
    const QString таблица = QString::fromUtf16(р.таблицаТочек);
    МассивТочек& точки = г.набор.ТочкиЧертежа;
    int элемент = НетЭлемента;
    TextGrid* grid = ТаблицаЭкземпляра(г.среда(), экземпляр, таблица, &элемент);
    // The earlier redraw state is remembered and put back at the end, so a caller that had already
    // switched drawing off does not find it on again.
    const bool redraw = grid ? grid->redraw() : true;
    if (grid)
        grid->setRedraw(false);
    г.ИмпортКонтурНайден = false;
    // Runs even when the generation has no such table: the object's points in memory still get
    // their final order and numbering.
    КонвейерТочек(г, точки, г.набор.НачалаКонтуров, г.набор.КонтурОбработан);
    // Outside this case the points keep the styles they already carry.
    if (run.ИмпортВГрафическийРаздел && run.ИмпортДиалогПоказан) {
        const СтилиТочекПоУмолчанию& с = run.стили();
        for (ТочкаЧертежа& p : точки) {
            p.ТипТочки = с.ЗнакТочкиПоУмолчанию;
            p.ЦветТочки = с.ЦветТочкиПоУмолчанию;
            p.ТипЛинии = с.СтильЛинииПоУмолчанию;
            p.ЦветЛинии = с.ЦветЛинииПоУмолчанию;
        }
    }
    if (grid) {
        ЦельТочекИмпорта ц;
        ц.графический = run.ИмпортВГрафическийРаздел;
        ц.уточняемые = г.ИмпортУточняемыеГрафы;
        ц.вИзмененные = г.ИмпортВИзмененные;
        ц.уточненные = г.run().Параметры.ИмпортУточненные;
        ц.версия = г.среда().ВерсияXML();
        ц.D = р.графаОбозначения;
        ц.X = р.графаX;
        ц.Y = р.графаY;
        ц.допТекст = р.графаДопТекста;
        ГрафыЗаписиТочек графы = выбор(ц);
        // Must follow the choice of columns, because it overwrites two of them.
        ГрафыТочностиПоКлючам(графы, ц, г.среда().описания(), таблица);
        // Set after the choice, since the text-section case tables return both options switched
        // off.
        графы.СТекущейСтроки = г.run().Параметры.ИмпортСТекущейСтроки;
        графы.ПустаяСтрока = г.run().Параметры.ИмпортПустаяСтрока;
        ТочкиВТаблицу(*grid, точки, г.набор.НачалаКонтуров, графы);
        // Done once the points are in the grid and while redraw is still off.
        г.нормализовать(элемент);
        grid->setRedraw(redraw);
    }
    г.ИмпортНачат = true;
}
