#include "export/ExportFile.h"

#include "model/XmlOutput.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString safePart(const QString& text) {
    QString part = text.trimmed();
    for (const QChar c : Paths::forbiddenCharacters())
        part.remove(c);
    part.remove(QChar(0));
    return part.trimmed();
}

}  // namespace

QString xmlFileName(const ПараметрыXML& parameters, const QString& guid, const QDate& today) {
    QStringList parts;
    const QString prefix = safePart(parameters.XMLПрефиксИмени);
    parts << (prefix.isEmpty() ? QStringLiteral("GKUZU") : prefix);
    for (const QString& code : {parameters.XMLКодПолучателя, parameters.XMLКодОтправителя})
        if (!safePart(code).isEmpty())
            parts << safePart(code);
    if (parameters.XMLДатаВИмени) {
        QDate date = QDate::fromString(parameters.XMLДатаФормирования.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!date.isValid())
            date = today;
        parts << date.toString(QStringLiteral("yyyyMMdd"));
    }
    if (parameters.XMLУникальноеИмя && !guid.isEmpty())
        parts << guid;
    return parts.join(u'_') + QStringLiteral(".xml");
}

QString xmlFolder(const QString& folderSetting) {
    const QString folder = folderSetting.trimmed();
    if (folder.isEmpty() || Paths::isWindowsPath(folder) || QFileInfo(folder).isRelative())
        return Paths::inDataRoot(ИменаПапок::Экспорт);
    return QDir::cleanPath(folder);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Не удалось создать папку %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
