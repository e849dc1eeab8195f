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

// The set read once per run (and cache folder); an unreadable set gives a model or validator
// that is not loaded.
const SchemaModel& shippedSchemaModel(const ShippedSchema& schema);
SchemaValidator& shippedSchemaValidator(const ShippedSchema& schema);

// Why the set cannot be read, as the user reads it: the cache folder that took none of its
// files and why (no rights, a file in its place), or the schema's own reading error; "" when
// the model and the validator are loaded. Nothing checked by an unloaded schema means anything,
// so this is said first and alone.
QString shippedSchemaFailure(const ShippedSchema& schema);
