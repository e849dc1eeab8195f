#pragma once

#include "extractimport/run/ExtractImporter.h"

// ИмпортВыпискиГКН: the parcels of an older-generation plan of territory (mode 0, "Region_Cadastr"
// with eDocument "07"), extract (1, "Region_Cadastr_Vidimus_KV" "04") or passport (2,
// "Region_Cadastr_Vidimus_KP" "03") into the section of the selected tab, on the run frame of
// the extract importers: the attributes by the description set's older paths (text sections),
// the parts of a formed part, the geometry; a lone unified land use chosen for separate tabs
// brings its entries into instances of their own. The coordinate-systems table is cut back to
// eleven columns at the end of a run that got that far.
class ИмпортВыпискиСтарого final : public ExtractImporter {
public:
    void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) override;
};

ИмпортВыпискиСтарого& импортерВыписокСтарого();

// ИмпортКадастровойСтоимости: the parcels of a cadastral valuation file (root "Ground_Rating")
// into a text section: their attributes and, in "ОбразуемыеЧасти", their parts. No coordinate
// options and no geometry; drawing sections and the sections outside the import table are
// refused.
class ИмпортСтоимости final : public ExtractImporter {
public:
    void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) override;
};

ИмпортСтоимости& импортерСтоимости();
