/*
 * Reads OpenDocument packages through ZipArchive and builds new ones through ZipWriter. A reader
 * exists only once open has checked the media type and found content.xml, so its other methods
 * rely on the archive being there. The writer collects parts in memory; bytes assembles the whole
 * package and write passes it to TextFile, so a failed assembly never touches the target file.
 */
#include <QFileInfo>

#include "platform/OdfPackage.h"

#include "platform/TextFile.h"

namespace {

// The final dot matters: what follows it is the kind, such as "text" or "spreadsheet-template",
// which isSpreadsheet compares and mediaTypeFor appends.
const QString kOdfPrefix = QStringLiteral("application/vnd.oasis.opendocument.");

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

OdfPackage::OdfPackage(std::unique_ptr<ZipArchive> archive, QString mimeType)
    : m_archive(std::move(archive)), m_mimeType(std::move(mimeType)) {}

std::unique_ptr<OdfPackage> OdfPackage::open(const QString& path, QString* error) {
    QString zipError;
    std::unique_ptr<ZipArchive> archive = ZipArchive::open(path, &zipError);
    const QString notOdf =
        QStringLiteral("Файл \"%1\" не является документом OpenDocument.").arg(QFileInfo(path).fileName());
    // A file that exists but does not open as an archive gets the general not-OpenDocument
    // message; ZipArchive's own text goes out only when no regular file is there.
    if (!archive) {
        if (error)
            *error = QFileInfo(path).isFile() ? notOdf : zipError;
        return nullptr;
    }
    const std::optional<QByteArray> type = archive->read(QStringLiteral("mimetype"), 256);
    // Trimming lets a type that ends in a newline pass. A missing part becomes an empty string,
    // which fails the prefix test below.
    const QString mimeType = type ? QString::fromUtf8(type->trimmed()) : QString();
    if (!mimeType.startsWith(kOdfPrefix) || !archive->contains(QStringLiteral("content.xml"))) {
        if (error)
            *error = notOdf;
        return nullptr;
    }
    return std::unique_ptr<OdfPackage>(new OdfPackage(std::move(archive), mimeType));
}

// Comparing only the beginning makes spreadsheet templates count as spreadsheets too.
bool OdfPackage::isSpreadsheet() const { return m_mimeType.startsWith(kOdfPrefix + QStringLiteral("spreadsheet")); }

std::optional<QByteArray> OdfPackage::part(const QString& name, QString* error, qint64 limit) const {
    return m_archive->read(name, limit, error);
}

void OdfPackageWriter::addPart(const QString& name, const QByteArray& data, const QString& mediaType) {
    m_parts.append({name, data, mediaType});
}

QByteArray OdfPackageWriter::manifest() const {
    QString text = QStringLiteral(
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                       "manifest:version=\"1.3\">\n"
                       " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
                       "manifest:media-type=\"%1\"/>\n")
                       .arg(xmlEscaped(m_mimeType));
    // The two-argument arg fills both places in one pass, so a "%2" inside a part's name is kept
    // as text.
    for (const Part& part : m_parts)
        text += QStringLiteral(" <manifest:file-entry manifest:full-path=\"%1\" manifest:media-type=\"%2\"/>\n")
                    .arg(xmlEscaped(part.name), xmlEscaped(part.mediaType));
    text += QStringLiteral("</manifest:manifest>\n");
    return text.toUtf8();
}

std::optional<QByteArray> OdfPackageWriter::bytes(QString* error) const {
    ZipWriter zip;
    zip.add(QStringLiteral("mimetype"), m_mimeType.toUtf8(), true);
    for (const Part& part : m_parts)
        zip.add(part.name, part.data);
    zip.add(QStringLiteral("META-INF/manifest.xml"), manifest());
    return zip.bytes(error);
}

bool OdfPackageWriter::write(const QString& path, QString* error) const {
    const std::optional<QByteArray> data = bytes(error);
    return data && TextFile::writeBytes(path, *data, error);
}

QString OdfPackageWriter::mediaTypeFor(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QStringLiteral("odt"))
        return kOdfPrefix + QStringLiteral("text");
    if (e == QStringLiteral("ott"))
        return kOdfPrefix + QStringLiteral("text-template");
    if (e == QStringLiteral("ods"))
        return kOdfPrefix + QStringLiteral("spreadsheet");
    if (e == QStringLiteral("ots"))
        return kOdfPrefix + QStringLiteral("spreadsheet-template");
    return {};
}
