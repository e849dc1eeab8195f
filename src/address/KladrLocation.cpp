#include "address/KladrLocation.h"

#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QString вПапкеФИАС = QStringLiteral("Тессера ФИАС/kladr.mdb");

bool естьФайл(const QString& путь) { return !путь.isEmpty() && QFileInfo(путь).isFile(); }

}  // namespace

QStringList МестаБазыКладр(const QString& путьИзПоля) {
    QStringList места;
    if (!путьИзПоля.trimmed().isEmpty()) места << путьИзПоля.trimmed();
    места << Paths::join(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), вПапкеФИАС)
          << Paths::join(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), вПапкеФИАС)
          << Paths::inDataRoot(QStringLiteral("kladr.mdb"));
    return места;
}

QString ПутьКБазеКладр(const QString& путьИзПоля) {
    const QStringList места = МестаБазыКладр(путьИзПоля);
    for (int i = 0; i + 1 < места.size(); ++i)
        if (естьФайл(места[i])) return места[i];
    return места.last();
}

bool ЭтоБазаSQLite(const QString& путь) {
    QFile файл(путь);
    if (!файл.open(QIODevice::ReadOnly)) return false;
    return файл.read(16) == QByteArray("SQLite format 3\0", 16);
}
