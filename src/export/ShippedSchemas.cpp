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
#include "platform/FailureText.h"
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

// Why the folder cannot be made: the nearest folder above it that exists said as ОтказПапки
// says it (missing, no folder, not writable).
QString whyNoFolder(const QString& folder) {
    QString path = QDir::cleanPath(folder);
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash <= 0)
            break;
        path.truncate(slash);
    }
    // A file where a folder should stand, or a folder that takes no new one.
    const QFileInfo info(path);
    if (info.exists() && !info.isDir())
        return QStringLiteral("\"%1\" не является папкой").arg(QDir::toNativeSeparators(path));
    return ОтказПапки(path + QStringLiteral("/x"));
}

// The set written out into its cache folder: the main file's path, or
// "" with `failure` saying which folder took no file and why.
struct WrittenSet {
    QString file;
    QString failure;
};

WrittenSet writeOut(const ShippedSchema& schema, const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    const auto failed = [&](const QString& cause) {
        return WrittenSet{{}, СПодробностями(QStringLiteral("Схема электронного документа %1 не загружена: ее файлы не "
                                                            "удалось записать в папку \"%2\"")
                                                 .arg(schema.mainFile, shown),
                                             cause)};
    };
    if (!QDir().mkpath(folder))
        return failed(whyNoFolder(folder));
    QDirIterator it(QStringLiteral(":/export/schemas/") + schema.set, QDir::Files);
    while (it.hasNext()) {
        const QString resource = it.next();
        QFile in(resource);
        if (!in.open(QIODevice::ReadOnly))
            return failed(in.errorString());
        const QByteArray bytes = in.readAll();
        const QString target = folder + u'/' + QFileInfo(resource).fileName();
        if (sameContent(target, bytes))
            continue;
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            const QString cause = ОтказПапки(target);
            return failed(cause.isEmpty() ? out.errorString() : cause);
        }
    }
    const QString main = folder + u'/' + schema.mainFile;
    if (!QFileInfo::exists(main))
        return failed(QStringLiteral("файла %1 нет среди файлов схемы").arg(schema.mainFile));
    return {main, {}};
}

// Written out at each call (a file already there with the same bytes is left as it is), so that a
// folder put right serves without a restart.
WrittenSet writtenSet(const ShippedSchema& schema) { return writeOut(schema, cacheFolder(schema.set)); }

}  // namespace

QString shippedSchemaFile(const ShippedSchema& schema) { return writtenSet(schema).file; }

// The model and the validator of a set are kept by its cache folder, once read from its files;
// a set not written out gives one that is not loaded.
const SchemaModel& shippedSchemaModel(const ShippedSchema& schema) {
    static QHash<QString, std::shared_ptr<SchemaModel>> models;
    static const SchemaModel unloaded;
    const QString folder = cacheFolder(schema.set);
    if (const auto it = models.constFind(folder); it != models.constEnd())
        return **it;
    const QString file = shippedSchemaFile(schema);
    if (file.isEmpty())
        return unloaded;
    auto model = std::make_shared<SchemaModel>();
    model->load(file);
    models.insert(folder, model);
    return *model;
}

SchemaValidator& shippedSchemaValidator(const ShippedSchema& schema) {
    static QHash<QString, std::shared_ptr<SchemaValidator>> validators;
    const QString folder = cacheFolder(schema.set);
    if (const auto it = validators.constFind(folder); it != validators.constEnd())
        return **it;
    const QString file = shippedSchemaFile(schema);
    if (file.isEmpty()) {
        // No folder is named by the empty key: it holds the one validator of no schema.
        auto& unloaded = validators[QString()];
        if (!unloaded)
            unloaded = std::make_shared<SchemaValidator>();
        return *unloaded;
    }
    auto validator = std::make_shared<SchemaValidator>();
    validator->loadSchema(file);
    validators.insert(folder, validator);
    return *validator;
}

QString shippedSchemaFailure(const ShippedSchema& schema) {
    if (const WrittenSet written = writtenSet(schema); written.file.isEmpty())
        return written.failure;
    const QString head = QStringLiteral("Схема электронного документа %1 не загружена").arg(schema.mainFile);
    if (const SchemaModel& model = shippedSchemaModel(schema); !model.isLoaded())
        return СПодробностями(head, model.error());
    if (const SchemaValidator& validator = shippedSchemaValidator(schema); !validator.isLoaded())
        return СПодробностями(head, validator.errors().join(QStringLiteral("; ")));
    return {};
}
