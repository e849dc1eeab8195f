#pragma once

#include "extractimport/run/ExtractImporter.h"

// ИмпортВыпискиГКН2015: the parcels of a cadastral extract or plan of territory of the 2015
// generation (every root the recognition names no other importer for) into the section of
// the selected tab: for a text section the attributes, parts, geometry, neighbours and, for
// a unified land use going to separate tabs, its entries; for a drawing section the geometry,
// then the block boundary, zones and boundaries of the document.
class ИмпортВыписки2015 final : public ExtractImporter {
public:
    void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) override;
};

// The program's one.
ИмпортВыписки2015& импортерВыписок2015();
