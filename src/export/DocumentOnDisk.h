#pragma once

#include <QString>

class PlanDocument;

// The plan's electronic document on disk, read back before it is signed or packed: whether the
// plan as it is now would make it, and what the registry's schema says of it.

// Whether the document at `path` is the one the plan of generation `версияXML` makes now: the
// document written again in memory (with the GUID and the program's version the file states,
// for the file's folder, in the encoding the plan's settings name) has the file's bytes. The
// plan may have been saved and opened again since: only what the document holds counts. False
// when the file does not read as a document of the generation.
bool ДокументСовпадаетСПланом(const PlanDocument& plan, int версияXML, const QString& path);

// What the schema of the generation says of the document at `path`, as the export's list says
// it: the number of remarks and the first of them; none for a valid document or a generation
// without a schema.
struct ЗамечанияКДокументу {
    int число = 0;
    QString первое;
};
ЗамечанияКДокументу ПроверитьДокументПоСхеме(int версияXML, const QString& path);
