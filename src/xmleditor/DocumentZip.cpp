/*
 * Packs a saved document, and its signature if present, into an archive beside it. The user's
 * consent to replace an existing archive comes first, then the files are gathered, and the archive
 * is written last, so a file that cannot be added leaves an existing archive as it was.
 */
#include <QFile>
#include <QFileInfo>

#include "xmleditor/DocumentZip.h"

#include "platform/Prompter.h"
#include "platform/ZipArchive.h"

namespace {

// The document and its signature are small files the program wrote; larger ones are refused.
constexpr qint64 kLimit = qint64(1) << 30;

bool addFile(ZipWriter& zip, const QString& path, QString* error) {
    QFile file(path);
    // The size is tested before readAll, which loads the whole file into memory.
    if (QFileInfo(path).size() > kLimit || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Файл \"%1\" не прочитан.").arg(QFileInfo(path).fileName());
        return false;
    }
    if (const QString fault = ZipWriter::fileNameFault(path, QFileInfo(path).fileName()); !fault.isEmpty()) {
        *error = fault;
        return false;
    }
    zip.add(QFileInfo(path).fileName(), file.readAll());
    return true;
}

}  // namespace

QString УпаковатьДокумент(const QString& путьДокумента, QString* error) {
    QString fault;
    const QFileInfo document(путьДокумента);
    if (!document.isFile()) {
        if (error)
            *error = QStringLiteral("Файл \"%1\" не найден. Сохраните документ.").arg(путьДокумента);
        return {};
    }
    // Only the last extension is dropped: "plan.v2.xml" gives "plan.v2.zip".
    const QString zipPath = document.absolutePath() + u'/' + document.completeBaseName() + QStringLiteral(".zip");
    if (QFileInfo::exists(zipPath) &&
        prompter().message(QStringLiteral("Файл \"%1\" уже существует. Заменить?").arg(zipPath),
                           MessageButtons::YesNo, MessageIcon::Question, {}, Answer::No) != Answer::Yes) {
        // An empty error with an empty path is how the caller tells a refusal from a failure.
        if (error)
            error->clear();
        return {};
    }
    ZipWriter zip;
    bool ok = addFile(zip, document.absoluteFilePath(), &fault);
    const QString signature = document.absoluteFilePath() + QStringLiteral(".sig");
    // A missing signature is no error, but one that exists and cannot be added stops the packing.
    if (ok && QFileInfo(signature).isFile())
        ok = addFile(zip, signature, &fault);
    if (ok && !zip.write(zipPath, &fault))
        ok = false;
    if (!ok) {
        if (error)
            *error = fault;
        return {};
    }
    return zipPath;
}
