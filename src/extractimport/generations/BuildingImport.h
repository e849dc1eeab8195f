#pragma once

#include "extractimport/run/ExtractImporter.h"

// ИмпортОКС: the contours of buildings, constructions and unfinished objects of a passport or
// extract of such an object into the points table of the selected drawing section, on the run
// frame of the extract importers. Each entry of the choice is one contour element and brings
// exactly that contour, keyed by its object's cadastral number (empty without one). Nothing
// else is imported; text sections are refused.
class ИмпортОКСВыписки final : public ExtractImporter {
public:
    void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) override;
};

// The program's one.
ИмпортОКСВыписки& импортерОКС();
