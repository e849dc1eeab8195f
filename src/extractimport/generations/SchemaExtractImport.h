#pragma once

#include "extractimport/run/ExtractImporter.h"

// ИмпортВыпискиЕГРН: the plots of the registry's extracts whose elements are named in lower
// case ("land_record", then "forming_parcel") into the points table of the selected tab, on
// the run frame of the extract importers: geometry only (no attributes, parts, neighbours or
// entries), asked only about the points table in every section, then, for a drawing section,
// the block boundary, zones and boundaries of the document. The source data take no import.
// The shared readers read the lower-case layout for the length of the run.
class ИмпортВыпискиСтрочной final : public ExtractImporter {
public:
    void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) override;
};

// The program's one.
ИмпортВыпискиСтрочной& импортерВыписокСтрочных();
