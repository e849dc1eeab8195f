#pragma once

#include <QString>

class PlanDocument;
class PlanDescriptions;

// Creates the fields of section instances in the plan, as the section build does: every
// text, list and date field with its starting value (empty texts, today's date), every
// check box ticked or not by its kind, every table with a caption row and one data row,
// one grid column per column record of its table whose width is not "-1" (caption and
// width from the record) and the row numbers. The plan is not marked changed.
//
// `gridWidth` is the width of the page's grids in twips, from which the column widths are
// computed (0 leaves them to the page layout).

// Fields of instance j of section s.
void СоздатьПоляЭкземпляра(PlanDocument& plan, PlanDescriptions& descriptions, int s, int j, double gridWidth);

// The one-section build after an instance was added: the fields of instance
// ЧислоЭкземпляров(s). While the option "МПШиринаГраф" is ticked, a new instance above the
// first takes its column shares from the nearest existing instance below it.
void СоздатьПоляНовогоЭкземпляра(PlanDocument& plan, PlanDescriptions& descriptions, int s, double gridWidth);

// The full build: the fields of every instance of every section that the editor builds
// (PlanDocument::instancesToBuild).
void СоздатьПоляПлана(PlanDocument& plan, PlanDescriptions& descriptions, double gridWidth);

// Field kinds by family.
bool ВидТекстовый(const QString& kind);  // the text kinds and "ТекстН"
bool ВидТаблица(const QString& kind);    // "Таблица", "ТаблицаН"
bool ВидГалочка(const QString& kind);    // "ГалочкаДа", "ГалочкаНет"

// Today's date as fields keep it: ДД.ММ.ГГГГ.
QString СегодняшняяДата();
