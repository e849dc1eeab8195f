#pragma once

class ГеометрияИмпорта;
class ИсточникИзвлечения;

// ИмпортГраницИЗон as the parcel importers call it at the end of a run into a drawing section
// that carries rasters: the block boundary, zones and boundaries of the document offered and
// the chosen ones imported, each into a drawing instance of its own.
enum class ИтогГраницИЗон {
    Импортированы,   // something was chosen and imported
    НеВыбраны,       // nothing to offer, the choice declined or empty
    Недоступен,      // no importer of bounds and zones in the program yet
};

class ИмпортерГраницИЗон {
public:
    virtual ~ИмпортерГраницИЗон() = default;
    virtual ИтогГраницИЗон ИмпортГраницИЗон(ГеометрияИмпорта& г, const ИсточникИзвлечения& источник, int экземпляр) = 0;
};

// The program's one (not owned); until one is installed the call says in one status line
// that the import of bounds and zones is not available yet.
ИмпортерГраницИЗон* импортерГраницИЗон();
void установитьИмпортерГраницИЗон(ИмпортерГраницИЗон* импортер);

// The call: nothing (НеВыбраны) for a section without rasters; otherwise the importer's
// answer, or Недоступен with its status line.
ИтогГраницИЗон ИмпортГраницИЗон(ГеометрияИмпорта& г, const ИсточникИзвлечения& источник, int экземпляр);
inline constexpr const char16_t* ТекстГраницИЗонНедоступен = u"Импорт границ и зон пока недоступен.";
