/*
 * Holds the descriptions of the plan's sections in one table built on first use and answers
 * questions about them by section number. The readers go through one bounds-checked lookup, so a
 * number outside the table yields an empty text or false instead of a bad access. Only the
 * repeatable flag can be changed afterwards, and the new value is what later readers see. A key is
 * turned into a number by a search from the first row.
 */
#include <array>

#include "model/SectionTable.h"

namespace {

// The rows below are filled by position, and the four flags are all bool: swapping two of them
// still compiles but changes the section's behaviour.
struct Section {
    QString key;
    QString title;
    QString tab;
    bool inNewPlan;
    bool repeatable;
    bool raster;
    bool drawing;
};

// A row's position is its section number, so the order must match НомерРазделаПлана. A row too
// many does not compile, but a row too few would leave a last entry with an empty key, which a
// search for an empty key would then find.
std::array<Section, ЧислоРазделов>& sections() {
    static std::array<Section, ЧислоРазделов> table = {{
        {"ТитульныйЛист", "Общие сведения о кадастровых работах", "Титульный", true, false, false, false},
        {"Содержание", "Содержание", "Содержание", true, false, false, false},
        {"ИсходныеДанные", "Исходные данные", "Исходные", true, false, false, false},
        {"ИзмеренияРасчеты", "Сведения о выполненных измерениях и расчетах", "Измерения", false, false, false, false},
        {"ОбразуемыеУчастки", "Сведения об образуемых земельных участках и их частях", "Образуемые", false, true, true, false},
        {"ИзмененныеУчастки", "Сведения об измененных земельных участках и их частях", "Измененные", false, true, true, false},
        {"ДоступКУчасткам",
         "Сведения об обеспечении доступа (прохода или проезда от земель общего пользования, земельных участков "
         "общего пользования, территории общего пользования)",
         "Доступ", false, false, false, false},
        {"УточняемыеУчастки", "Сведения об уточняемых земельных участках и их частях", "Уточняемые", false, true, true, false},
        // Repeatable until the generation switch first runs (below generation 6 only).
        {"ОбразуемыеЧасти", "Сведения об образуемых частях земельного участка", "Части", false, true, true, false},
        {"ЗаключениеИнженера", "Заключение кадастрового инженера", "Заключение", false, false, false, false},
        {"ГеодезическиеПостроения", "Схема геодезических построений", "Построения", false, true, true, true},
        {"РасположениеУчастков", "Схема расположения земельных участков", "Расположение", false, true, true, true},
        {"ЧертежУчастков", "Чертеж земельных участков и их частей", "Чертеж", true, true, true, true},
        {"АбрисыТочек", "Абрисы узловых точек границ земельных участков", "Абрисы", false, true, true, true},
        {"АктСогласования", "Акт согласования местоположения границы земельного участка", "Акт", false, true, false, false},
        {"Извещение",
         "Извещение о проведении собрания о согласовании местоположения границ земельных участков", "Извещение",
         false, true, false, false},
        {"АктСдачи", "Акт о сдаче межевых знаков на наблюдение за сохранностью", "Знак", false, true, false, false},
        {"СхемаМежЗн", "Схема расположения межевых знаков", "Схема", false, true, true, true},
        {"СхемаКПТ", "Схема расположения земельных участков на кадастровом плане территории", "СхемаКПТ", false,
         false, true, true},
        {"XML", "XML выгрузка", "XML", false, false, false, false},
    }};
    return table;
}

// The pointer stays valid until the program ends, because the array never moves or grows.
const Section* section(int s) {
    return s >= 0 && s < ЧислоРазделов ? &sections()[static_cast<size_t>(s)] : nullptr;
}

// The text readers return references, so the fallback must outlive the call; a temporary string
// would leave them dangling.
const QString& emptyText() {
    static const QString text;
    return text;
}

}  // namespace

const QString& РазделКлюч(int s) { return section(s) ? section(s)->key : emptyText(); }
const QString& ЗаголовокРаздела(int s) { return section(s) ? section(s)->title : emptyText(); }
const QString& РазделЯрлык(int s) { return section(s) ? section(s)->tab : emptyText(); }
bool РазделВНовомПлане(int s) { return section(s) && section(s)->inNewPlan; }
bool РазделПовторяемый(int s) { return section(s) && section(s)->repeatable; }
bool РазделСРастром(int s) { return section(s) && section(s)->raster; }
bool РазделЧертеж(int s) { return section(s) && section(s)->drawing; }

// A number outside the table is ignored without notice.
void УстановитьПовторяемостьРаздела(int s, bool repeatable) {
    if (s >= 0 && s < ЧислоРазделов)
        sections()[static_cast<size_t>(s)].repeatable = repeatable;
}

// "xml" gives 19, for example.
int НомерРаздела(const QString& key) {
    for (int s = 0; s < ЧислоРазделов; ++s)
        if (sections()[static_cast<size_t>(s)].key.compare(key, Qt::CaseInsensitive) == 0)
            return s;
    return -1;
}
