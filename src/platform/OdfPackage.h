#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "platform/ZipArchive.h"

// An OpenDocument file (text, spreadsheet and their templates) as a package of parts:
// "mimetype", "content.xml", "styles.xml", "META-INF/manifest.xml", pictures. Parts are read
// into memory under a size limit; nothing is ever extracted to disk.
class OdfPackage {
public:
    // The most a part may hold; a larger part is refused, not read.
    static constexpr qint64 ПределЧасти = 64 * 1024 * 1024;

    // Opens an OpenDocument file; nothing, with a Russian message naming the file, when it is
    // missing, no ZIP file, or carries no OpenDocument media type.
    static std::unique_ptr<OdfPackage> open(const QString& path, QString* error = nullptr);

    // The media type of the "mimetype" part ("application/vnd.oasis.opendocument.text").
    const QString& mimeType() const { return m_mimeType; }
    bool isSpreadsheet() const;
    bool contains(const QString& part) const { return m_archive->contains(part); }
    // A part's bytes, at most `limit` of them.
    std::optional<QByteArray> part(const QString& name, QString* error = nullptr,
                                   qint64 limit = ПределЧасти) const;
    const ZipArchive& archive() const { return *m_archive; }

private:
    OdfPackage(std::unique_ptr<ZipArchive> archive, QString mimeType);

    std::unique_ptr<ZipArchive> m_archive;
    QString m_mimeType;
};

// Writes an OpenDocument package: "mimetype" first and stored uncompressed, then the parts in
// the order given and the manifest that lists them. The file is written atomically.
class OdfPackageWriter {
public:
    explicit OdfPackageWriter(QString mimeType) : m_mimeType(std::move(mimeType)) {}

    // Adds a part; `mediaType` is what the manifest says of it ("text/xml", "image/png").
    void addPart(const QString& name, const QByteArray& data, const QString& mediaType = QStringLiteral("text/xml"));

    std::optional<QByteArray> bytes(QString* error = nullptr) const;
    bool write(const QString& path, QString* error = nullptr) const;

    // The media types of the kinds the program writes.
    static QString mediaTypeFor(const QString& extension);

private:
    QByteArray manifest() const;

    struct Part {
        QString name;
        QByteArray data;
        QString mediaType;
    };
    QString m_mimeType;
    QList<Part> m_parts;
};
