#pragma once

#include <QString>

class SchemaModel;
class SchemaValidator;

// The registry schemas of the documents the program writes, shipped with the program
// unchanged (resources ":/export/schemas/<set>/"). libxml2 reads a schema set from files, so
// the set is copied once into the user's cache folder and read from there.
struct ShippedSchema {
    QString set;       // "MP_v08", "MP_v06", "STD_MP_V04", "SchemaParcels_v01"
    QString mainFile;  // "MP_v08.xsd"
};

inline const ShippedSchema kSchemaMP08{QStringLiteral("MP_v08"), QStringLiteral("MP_v08.xsd")};
inline const ShippedSchema kSchemaMP06{QStringLiteral("MP_v06"), QStringLiteral("MP_v06.xsd")};
inline const ShippedSchema kSchemaSTD_MP04{QStringLiteral("STD_MP_V04"), QStringLiteral("STD_MP.xsd")};
inline const ShippedSchema kSchemaParcels01{QStringLiteral("SchemaParcels_v01"), QStringLiteral("SchemaParcels.xsd")};

// The path of the set's main file on disk; "" when the set could not be written out.
QString shippedSchemaFile(const ShippedSchema& schema);

// The set read once per run; an unreadable set gives a model or validator that is not
// loaded (its errors say why).
const SchemaModel& shippedSchemaModel(const ShippedSchema& schema);
SchemaValidator& shippedSchemaValidator(const ShippedSchema& schema);
