#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "platform/ZipArchive.h"

// An Office Open XML package as Word and Excel write it: the parts by name, those with a content
// type of their own named in "[Content_Types].xml", the first of them the document itself.
struct ЧастьПакета {
    QString имя;
    QString тип;
    QByteArray байты;
};
inline QByteArray пакетOffice(const std::vector<ЧастьПакета>& части) {
    QString types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
                    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
                    "Extension=\"xml\" ContentType=\"application/xml\"/>";
    for (const ЧастьПакета& часть : части)
        if (!часть.тип.isEmpty())
            types += QString("<Override PartName=\"/%1\" ContentType=\"%2\"/>").arg(часть.имя, часть.тип);
    ZipWriter zip;
    zip.add("[Content_Types].xml", (types + "</Types>").toUtf8());
    zip.add("_rels/.rels",
            QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"%1\"/></Relationships>")
                .arg(части.front().имя)
                .toUtf8());
    for (const ЧастьПакета& часть : части)
        zip.add(часть.имя, часть.байты);
    QString error;
    const std::optional<QByteArray> bytes = zip.bytes(&error);
    EXPECT_TRUE(bytes) << error.toStdString();
    return bytes.value_or(QByteArray());
}

