#pragma once

#include "extractimport/run/ExtractImporter.h"

// ИмпортВыпискиГКННовый: the parcels of a second-generation plan of territory (mode 0), extract
// (1) or passport (2), roots "Region_Cadastr..." with their Version on the root, into the
// section of the selected tab on the run frame of the extract importers: the attributes by the
// description set's second-generation paths, the parts of a formed part, the geometry, and for a
// unified land use imported alone with separate tabs its entries (ИмпортЕЗПНовый); for a
// plan of territory into a drawing section with rasters, then the block boundary, bounds and
// zones. The status line of several parcels carries the chosen index itself.
class ИмпортВыпискиВторого final : public ExtractImporter {
public:
    void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) override;
};

ИмпортВыпискиВторого& импортерВыписокВторого();

