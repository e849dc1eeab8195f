#pragma once

#include "geometry/PlanDocumentTables.h"

class SectionEditorEngine;

// The plan's tables as the point routines read them, with the editor's tab strip in its
// present order and the field look-up of the editor's description records.
ТаблицыДокумента ТаблицыРедактора(SectionEditorEngine& engine);
