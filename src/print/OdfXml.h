#pragma once

#include <QByteArray>

#include <pugixml.hpp>

#include <cstring>

#include "xml/XmlDocument.h"

// The XML parts of an OpenDocument package as the printing code reads and rewrites them: the
// text of paragraphs is kept to the blank (whitespace-only text stays), written back raw.
namespace odf_xml {

inline bool isName(const pugi::xml_node& n, const char* name) { return std::strcmp(n.name(), name) == 0; }

inline bool load(pugi::xml_document& doc, const QByteArray& bytes) {
    // A part nested deeper than outside XML may nest is not read: the walks over it recurse.
    return doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                           pugi::parse_default | pugi::parse_ws_pcdata) &&
           ВложенностьДопустима(doc);
}

inline QByteArray save(const pugi::xml_document& doc) {
    struct Writer : pugi::xml_writer {
        QByteArray data;
        void write(const void* d, size_t size) override {
            data.append(static_cast<const char*>(d), static_cast<qsizetype>(size));
        }
    } writer;
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.data;
}

}  // namespace odf_xml
