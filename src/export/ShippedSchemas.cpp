#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

#include "export/ShippedSchemas.h"

#include "export/SchemaModel.h"
#include "xml/SchemaValidator.h"

namespace {

QString cacheFolder(const QString& set) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/tessera/schemas/") + set;
}

bool sameContent(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

}  // namespace

QString shippedSchemaFile(const ShippedSchema& schema) {
    const QString folder = cacheFolder(schema.set);
    if (!QDir().mkpath(folder))
        return {};
    QDirIterator it(QStringLiteral(":/export/schemas/") + schema.set, QDir::Files);
    while (it.hasNext()) {
        const QString resource = it.next();
        QFile in(resource);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = in.readAll();
        const QString target = folder + u'/' + QFileInfo(resource).fileName();
        if (sameContent(target, bytes))
            continue;
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return {};
    }
    const QString main = folder + u'/' + schema.mainFile;
    return QFileInfo::exists(main) ? main : QString();
}

const SchemaModel& shippedSchemaModel(const ShippedSchema& schema) {
    static QHash<QString, std::shared_ptr<SchemaModel>> models;
    auto& model = models[schema.set];
    if (!model) {
        model = std::make_shared<SchemaModel>();
        model->load(shippedSchemaFile(schema));
    }
    return *model;
}

SchemaValidator& shippedSchemaValidator(const ShippedSchema& schema) {
    static QHash<QString, std::shared_ptr<SchemaValidator>> validators;
    auto& validator = validators[schema.set];
    if (!validator) {
        validator = std::make_shared<SchemaValidator>();
        validator->loadSchema(shippedSchemaFile(schema));
    }
    return *validator;
}
