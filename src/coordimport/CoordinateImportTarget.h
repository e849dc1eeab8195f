#pragma once

#include <QString>

#include <optional>
#include <vector>

class PlanDescriptions;
class PlanDocument;
class Prompter;
class StatusSink;
class TextGrid;
struct ПараметрыВставки;

// One row of the import column table: a point table that coordinates can be imported into and
// the grid columns (1-based, 0 for none) that receive each field of the imported points.
struct ГрафыТаблицыИмпорта {
    QString КлючТаблицы;
    // The text field of the same section that holds the designation of the plot or part whose
    // points the table lists; "" for tables that belong to no plot.
    QString КлючОбозначенияУчастка;
    int ГрафаОбозначения = 0;
    int ГрафаX = 0;
    int ГрафаY = 0;
    int ГрафаКонтура = 0;
    int ГрафаПримечания = 0;
    int ГрафаРадиуса = 0;
    int ГрафаЗнака = 0;
    int ГрафаЦветаТочки = 0;
    int ГрафаТипаЛинии = 0;
    int ГрафаЦветаЛинии = 0;
    bool operator==(const ГрафыТаблицыИмпорта&) const = default;
};

// ГрафыИмпорта: the point tables of a schema generation, in their order: 20 rows from generation
// 6 on, 17 below it (the three boundary-part tables of refined points exist only from 6 on).
std::vector<ГрафыТаблицыИмпорта> ГрафыИмпорта(int версияXML);

// The table has characteristic and refined coordinate columns in the generation.
bool ТаблицаУточняемая(const QString& key, int версияXML);
// The columns a cursor in column `col` preselects: true for the refined ones.
bool УточненныеПоСтолбцу(const QString& key, int версияXML, int col);
// Moves designation, X and Y to the refined columns: designation one column right for the
// four tables with a refined designation of their own, X and Y two columns right.
void СдвинутьКУточненным(ГрафыТаблицыИмпорта& графы);

// The resolved target of an import: the selected tab's section and instance, the table field
// under the cursor, its grid and its row of the column table.
struct ЦельИмпорта {
    int ИндексРаздела = -1;
    int НомерЭкземпляра = 1;
    int НомерЭлемента = -1;
    TextGrid* Сетка = nullptr;
    ГрафыТаблицыИмпорта Графы;
    // ИмпортУточняемыеГрафы: the options dialog offers the choice of columns.
    bool УточняемыеГрафы = false;
};

// Where the engineer stands when an import starts: the selected tab (its tag is the section
// key, its caption the short name with the instance number), and the element number of the
// field under the cursor (the grid under a floating cell editor), -1 when the focus is on a
// control that is no field of the plan.
struct МестоИмпорта {
    QString ТегВкладки;
    QString ЗаголовокВкладки;
    int Элемент = -1;
};

// The refusals, word for word.
inline const QString РазделНеДобавлен = QStringLiteral(
    "Этот раздел не был добавлен. Сначала добавьте раздел кнопкой \"Добавить раздел\" в панели инструментов, после "
    "чего повторите операцию.");
inline const QString ВыберитеТаблицу = QStringLiteral("Сначала выберите таблицу для импорта координат.");
inline const QString ТолькоВТаблицу = QStringLiteral(
    "Импорт можно выполнить только в таблицу, в текстовые и иные поля импорт не производится. Установите курсор в "
    "нужную таблицу.");
inline const QString НетГрафТочек = QStringLiteral(
    "В выбранную Вами таблицу невозможно импортировать координаты точек, т.к. в ней нет соответствующих граф. "
    "Установите курсор в таблицу, где имеются графы: \"Обозначение характерных точек\", \"X\", \"Y\".");
inline const QString ИмпортНеВыполнен = QStringLiteral("Импорт не выполнен.");

// НайтиЦельИмпорта: the target of an import, or nothing after the engineer has been told why
// not (a warning; "Импорт не выполнен." in the status bar for all refusals but the first). For a
// refinable table `options.ИмпортУточненные` is preselected from the grid's current column.
std::optional<ЦельИмпорта> НайтиЦельИмпорта(PlanDocument& plan, PlanDescriptions& descriptions,
                                           const МестоИмпорта& место, ПараметрыВставки& options, Prompter& prompter,
                                           StatusSink& status);
