#pragma once

class ImportRun;
class ИсточникИзвлечения;

// The importer of one kind of document. It works in the selected tab through the run's
// window, reads the objects it chose through the source, and reports through the run's
// flags: ИмпортДобавитьДокумент when something came in, ИмпортНеВыполнен when it refused
// or nothing came in, ИмпортОтменен when the user's Отмена ended it.
class ExtractImporter {
public:
    virtual ~ExtractImporter() = default;
    virtual void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) = 0;
};
