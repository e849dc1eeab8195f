#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "geometry/PointSet.h"

class ImportRun;
class ИмпортерСоставаЕЗП;
class СредаПлана;
class TextGrid;
struct ГрафыЗаписиТочек;
struct ЦельТочекИмпорта;

// One side of a contour read from an extract: its two end points, its length, its direction
// angle and what lies beside it, with the ring and the contour it was read with.
struct ЧастьГраницы {
    QString Точка1;
    QString Точка2;
    QString Смежные;
    QString Длина;
    QString Описание;
    QString Градусы;
    QString Минуты;
    int НомерКольца = 0;
    int НомерКонтура = 0;
    // The ordinals ("Point1", "Point2") of the two end points within their ring, -1 when the
    // side was not read from an extract: the points pipeline may renumber the points after the
    // side was read, and the ends are found again by ring and ordinal.
    int Порядковый1 = -1;
    int Порядковый2 = -1;

    // Equal by what a table shows of the side, its ring and contour.
    bool operator==(const ЧастьГраницы& o) const {
        return Точка1 == o.Точка1 && Точка2 == o.Точка2 && Смежные == o.Смежные && Длина == o.Длина &&
               Описание == o.Описание && Градусы == o.Градусы && Минуты == o.Минуты && НомерКольца == o.НомерКольца &&
               НомерКонтура == o.НомерКонтура;
    }
};
using МассивЧастей = std::vector<ЧастьГраницы>;

// МестаОбозначений: the names an object's points give their places (at whole centimetres). A
// point an extract gives only its ordinal ("ord_nmb", "OrdNmb") takes the name the object already
// gives its place; where its ordinal would name a second place of the object it is set aside,
// and so is every later ordinal at that place: the numbering gives all the points there one
// number (КонвейерТочек).
struct МестаОбозначений {
    // Each designation with the place it names.
    QHash<QString, std::pair<double, double>> имена;
    // The places whose ordinal was set aside.
    QSet<std::pair<double, double>> снятые;
    void clear() {
        имена.clear();
        снятые.clear();
    }
};

// How the points of a contour stand in the extract.
enum class РаскладкаКонтура {
    Старая,       // older and 2015 schemas: attributes of "Ordinate"
    Второе,       // second generation: attributes, its own designation and closing rules
    Строчная,     // lower-case extract schemas: child elements of "ordinate"
};

// The geometry side of an import run: the points and sides gathered for the object being
// imported and the flags its importer sets. The importer owns it for the run and hands it,
// with the run, to the contour readers and the table writers.
class ГеометрияИмпорта {
public:
    explicit ГеометрияИмпорта(ImportRun& run) : m_run(run) {}
    ImportRun& run() { return m_run; }
    СредаПлана& среда();
    // The section key of the selected tab (its Tag).
    QString раздел();

    // --- Points and sides -------------------------------------------------------------
    // ТочкиЧертежа, НачалаКонтуров, КонтурОбработан of the object.
    НаборТочек набор;
    // The contour last read, rings one after another, each closed.
    МассивТочек ТочкиКонтураИмпорта;
    // Starts and reversal flags of the contour last written straight into a part's tables.
    МассивНачал НачалаКонтураИмпорта;
    МассивОбработки КонтурОбработанЭлемента;
    МассивЧастей ИмпортЗаписи;
    МассивЧастей ЧастиГраницыЭлемента;
    // The contour keys in point order (one per contour) after the sides were reordered.
    QStringList ИмпортНайденныеУчастки;
    QStringList КлючиКолецЭлемента;
    // The designations the object's points carry so far, with their places, and the places whose
    // ordinal was set aside (ContourPoints.h).
    МестаОбозначений ОбозначенияОбъекта;
    // The rings of the contour last read that were put in another order than the file's: each
    // old ring number with its new one, for the ring ("Spatial") its sides name.
    std::map<int, int> НомераКолец;

    // --- The object being read ------------------------------------------------------------
    int ИмпортСчетчик = 0;
    bool ИмпортКонтурЧасти = false;
    bool ИмпортКонтурНайден = false;
    QString ИмпортНомерУчастка;
    QString ИмпортКлючКонтура;

    // --- Set by the importer of a generation --------------------------------------------------
    РаскладкаКонтура раскладка = РаскладкаКонтура::Старая;
    bool ИмпортСхема2015 = false;
    bool ИмпортСхемаСтрочная = false;
    // The target points table has existing and refined coordinate columns.
    bool ИмпортУточняемыеГрафы = false;
    // The target is "ИзмененныеУчастки" (2015 and extract importers).
    bool ИмпортВИзмененные = false;
    // Raised once something was written into the current instance.
    bool ИмпортНачат = false;
    // The importer of a unified land use's entries ("CompositionEZ") of this run (not owned);
    // none in the generations that have no such importer.
    ИмпортерСоставаЕЗП* составЕЗП = nullptr;

    // Empties the points and sides of the object (start of a parcel).
    void начатьОбъект();

    // The numbers of a table the writers filled, in the table's formats: at once, or, while
    // normalisation is put off (a run of many objects into the same tables), once for each
    // table when the run calls нормализоватьОтложенные.
    bool нормализацияОтложена = false;
    void нормализовать(int элемент);
    void нормализоватьОтложенные();

private:
    ImportRun& m_run;
    std::vector<int> m_отложенные;
};

// The node is an element whose local name is one of `имена` (exactly).
bool ЭлементИз(const pugi::xml_node& n, std::initializer_list<const char16_t*> имена);

// Runs the point pipeline over the object's points and writes them into the points table of
// row `строкаРаздела` of the import section tables in the instance, with the columns `графы`
// gives for the target; in a drawing section the points first take the default styles when
// the styles dialog was shown in this run. Raises ИмпортНачат.
using ВыборГрафТочек = ГрафыЗаписиТочек (*)(const ЦельТочекИмпорта&);
void ЗаписатьТочкиОбъекта(ГеометрияИмпорта& г, int строкаРаздела, int экземпляр, ВыборГрафТочек графы);

// The grid of table `key` in a section instance and its element number; nullptr when the
// current generation has no such table.
TextGrid* ТаблицаЭкземпляра(СредаПлана& среда, int экземпляр, const QString& key, int* элемент = nullptr);
