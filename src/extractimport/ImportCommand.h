#pragma once

#include <QString>

#include <array>
#include <optional>

#include "platform/Service.h"

#include "extractimport/run/ExtractImporter.h"
#include "extractimport/scan/ExtractRecognition.h"
#include "extractimport/run/ImportRun.h"

// The importers by kind; a kind without one answers that its import is not available yet.
class ИмпортерыИзвлечений {
public:
    ExtractImporter* найти(ВидИзвлечения вид) const { return m_importers[static_cast<size_t>(вид)]; }
    // Not owned.
    void установить(ВидИзвлечения вид, ExtractImporter* importer) { m_importers[static_cast<size_t>(вид)] = importer; }

private:
    std::array<ExtractImporter*, ЧислоВидовИзвлечения> m_importers{};
};
// The program's importers, Service<ИмпортерыИзвлечений>: the built-in ones unless another table
// is installed (a test's).
template <>
ИмпортерыИзвлечений& Service<ИмпортерыИзвлечений>::fallback();
inline const ИмпортерыИзвлечений& импортерыИзвлечений() { return Service<ИмпортерыИзвлечений>::get(); }

// The XML file an import asks for in the import folder (the folder and the XML or all-files
// filter as last chosen, User\iImpExt1): its path, or nothing when the dialog is cancelled,
// the name is empty or the file is not there ("Импорт не выполнен." in the status line, a
// missing file also in a warning). `диалогОтменен` is set when the dialog itself was cancelled.
std::optional<QString> ВыбратьФайлИмпортаXML(bool* диалогОтменен = nullptr);

// ИмпортXML: the command of the "ImpXML" item. Asks for the file in the import folder (the
// XML or all-files filter as last chosen, User\iImpExt1), scans it, recognises it and hands
// it to the importer of its kind. A run that ends refused or empty leaves the plan as it was
// (whatever the importer changed is put back); a run that brought something in marks the
// plan changed, records the extract among the source documents and renumbers the tables.
// The status bar gives the outcome; problems with the file are told in a warning box.
ИтогИмпорта ИмпортXML(ImportRun& run, const ИмпортерыИзвлечений& импортеры = импортерыИзвлечений());
