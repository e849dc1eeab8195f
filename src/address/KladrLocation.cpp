/*
 * Chooses the classifier file from an ordered list of places and tells its kind by its first
 * bytes. ПутьКБазеКладр walks the list made by МестаБазыКладр, which takes in the system data
 * folders, and returns the first place where a file exists. ПричинаНеоткрытияКладр then combines
 * the existence test with the two signature tests to give a message for the user.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "address/KladrLocation.h"

#include "platform/Paths.h"

namespace {

const QString вПапкеФИАС = QStringLiteral("Тессера ФИАС/kladr.mdb");
const QString вСистемнойПапке = QStringLiteral("tessera/kladr/kladr.mdb");

bool естьФайл(const QString& путь) { return !путь.isEmpty() && QFileInfo(путь).isFile(); }

}  // namespace

QStringList СистемныеПапкиДанных() {
    // As the desktop's rules say: the folders of XDG_DATA_DIRS in order, and when it is unset
    // or empty, /usr/local/share and /usr/share.
    QString список = qEnvironmentVariable("XDG_DATA_DIRS");
    if (список.trimmed().isEmpty()) список = QStringLiteral("/usr/local/share:/usr/share");
    QStringList папки;
    // Relative entries are dropped, and of repeated folders the first keeps its place in the
    // order.
    for (const QString& папка : список.split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(папка.trimmed()) && !папки.contains(папка.trimmed())) папки << папка.trimmed();
    return папки;
}

QStringList МестаБазыКладр(const QString& путьИзПоля) {
    QStringList места;
    if (!путьИзПоля.trimmed().isEmpty()) места << путьИзПоля.trimmed();
    места << Paths::join(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), вПапкеФИАС)
          << Paths::join(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), вПапкеФИАС);
    for (const QString& папка : СистемныеПапкиДанных()) места << Paths::join(папка, вСистемнойПапке);
    // This entry is added without a condition, so the list is never empty and ПутьКБазеКладр can
    // take its last element.
    места << Paths::inDataRoot(QStringLiteral("kladr.mdb"));
    return места;
}

bool ЭтоБазаAccess(const QString& путь) {
    // A Jet or ACE database begins with 00 01 00 00 and the engine's name.
    QFile файл(путь);
    if (!файл.open(QIODevice::ReadOnly)) return false;
    // The 19 bytes are 4 of signature and 15 of engine name. The length given with the signature
    // keeps its zero bytes, which would otherwise end the literal.
    const QByteArray начало = файл.read(19);
    return начало.size() == 19 && начало.startsWith(QByteArray("\0\1\0\0", 4)) &&
           (начало.mid(4) == "Standard Jet DB" || начало.mid(4) == "Standard ACE DB");
}

QString ПричинаНеоткрытияКладр(const QString& путь) {
    if (!QFileInfo(путь).isFile()) return QStringLiteral("Файл \"%1\" не найден.").arg(путь);
    if (ЭтоБазаSQLite(путь) || ЭтоБазаAccess(путь)) return {};
    return QStringLiteral("Файл \"%1\" пуст или не является базой данных Access.").arg(путь);
}

QString ПутьКБазеКладр(const QString& путьИзПоля) {
    const QStringList места = МестаБазыКладр(путьИзПоля);
    // The loop stops before the last place, which is returned untested when no earlier one holds a
    // file.
    for (int i = 0; i + 1 < места.size(); ++i)
        if (естьФайл(места[i])) return места[i];
    return места.last();
}

bool ЭтоБазаSQLite(const QString& путь) {
    QFile файл(путь);
    if (!файл.open(QIODevice::ReadOnly)) return false;
    // The length 16 takes in the zero byte that ends the SQLite header; a shorter file reads fewer
    // bytes and does not match.
    return файл.read(16) == QByteArray("SQLite format 3\0", 16);
}
