#pragma once

#include <QHash>
#include <QString>

#include <pugixml.hpp>

#include <unordered_map>
#include <vector>

#include "extractimport/run/ExtractImporter.h"
#include "extractimport/run/ZoneChoice.h"
#include "geometry/DrawingPoint.h"

struct СтилиТочекПоУмолчанию;

class ImportRun;

// The Ukrainian land cadastre exchange file ("UkrainianCadastralExchangeFile"): its points are
// listed once ("PointInfo"), its lines once as lists of point identifiers ("Polyline"), and
// the boundaries of its territorial zones and parcels as lists of line identifiers. The chosen
// objects' boundaries are followed to their points, each point taken once under the key of
// the first object it was met on.

// What the import reads of the file, found in one walk: the first "PointInfo" and "Polyline",
// every "TerritorialZoneInfo" and "CadastralZoneInfo" (names as written, anywhere).
struct ФайлУкраины {
    pugi::xml_node точки;
    pugi::xml_node линии;
    std::vector<pugi::xml_node> территориальныеЗоны;
    std::vector<pugi::xml_node> кадастровыеЗоны;
};
ФайлУкраины РазобратьФайлУкраины(const pugi::xml_node& корень);

// The label of territorial zone n (from 1): its "TerritorialZoneNumber", else
// "Территориальная зона n"; of cadastral zone n: " KOATUU CadastralZoneNumber" as the file
// gives them (the leading blank kept), else "Кадастровая зона n".
QString ПодписьТерриториальнойЗоны(const pugi::xml_node& зона, int n);
QString ПодписьКадастровойЗоны(const pugi::xml_node& зона, int n);

// A number of the file: "," read as ".", blanks skipped, the leading number, else 0.
double ЧислоУкраины(const QString& текст);

// ТочкиУкраина: one record per child of "PointInfo": the designation from "UIDP", X and Y, the
// four default styles.
МассивТочек ТочкиУкраины(const ФайлУкраины& файл, const СтилиТочекПоУмолчанию& стили);

// The points on the boundaries of the chosen objects, gathered object by object. The file's
// points are found by UIDP, its lines by ULID and the gathered points by position through
// hash indexes that give the first match, as a walk from the start would.
class СборТочекУкраины {
public:
    СборТочекУкраины(const ФайлУкраины& файл, МассивТочек точкиФайла);

    // ИмпортГраницУкраина: the outer boundaries of "Externals" under `ключ`, inner boundary b
    // under `ключ`(b).
    void ИмпортГраницУкраина(const pugi::xml_node& объект, const QString& ключ);
    // ИмпортЛинийУкраина: the points of the first line whose ULID is `идентификатор`, those
    // after that ULID, each position once.
    void ИмпортЛинийУкраина(const QString& идентификатор, const QString& ключ);

    const МассивТочек& точкиФайла() const { return m_filePoints; }
    МассивТочек& собранные() { return m_gathered; }

private:
    struct Место {
        double x, y;
        bool operator==(const Место&) const = default;
    };
    struct ХешМеста {
        size_t operator()(const Место& m) const;
    };

    МассивТочек m_filePoints;
    МассивТочек m_gathered;
    QHash<QString, int> m_byUidp;                  // UIDP -> first point
    QHash<QString, pugi::xml_node> m_byUlid;       // ULID -> first line that carries it
    std::unordered_map<Место, int, ХешМеста> m_taken;  // position -> gathered point
};

// ВыборЗонУкраина: the territorial zones' labels into `выбор`, one record per parcel of every
// cadastral zone's quarters into `участки`, "Параметры импорта сведений" shown; 1 when it was
// confirmed with a zone or a parcel left, else 2.
int ВыборЗонУкраина(ImportRun& run, ВыборЗон& выбор, СписокУчастковУкраины& участки, const ФайлУкраины& файл);

// ИмпортУкраина: the chosen objects' points into the points table of the selected tab's
// section (mode 0 tells a refused tab why; other modes refuse silently). Refused, declined or
// with no point gathered the run is not done and the table stays as it was; Отмена in the
// coordinate options ends it cancelled. A filled table is asked about before the options
// (Да clears it, once the options are confirmed; Нет adds rows; Отмена a new instance).
void ИмпортУкраина(ImportRun& run, const pugi::xml_node& корень, int режим);

// The importer of the import command for this kind.
class ИмпортерУкраины final : public ExtractImporter {
public:
    void импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) override;
};
