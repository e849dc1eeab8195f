#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <pugixml.hpp>

#include <sstream>

#include "planfile/SystemRecentDocuments.h"

#include "platform/TextFile.h"

namespace НедавниеДокументы {

namespace {

const char* const bookmarkNs = "http://www.freedesktop.org/standards/desktop-bookmarks";
const char* const mimeNs = "http://www.freedesktop.org/standards/shared-mime-info";
const char* const applicationName = "tessera";
const char* const planMimeType = "application/x-vmr";

std::string utf8(const QString& s) { return s.toStdString(); }

pugi::xml_node child(pugi::xml_node parent, const char* name) {
    pugi::xml_node node = parent.child(name);
    return node ? node : parent.append_child(name);
}

}  // namespace

QString ФайлЗакладок() {
    QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/recently-used.xbel");
}

bool ДобавитьВНедавниеДокументы(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString file = ФайлЗакладок();
    pugi::xml_document doc;
    if (QFileInfo::exists(file)) {
        const auto bytes = TextFile::readBytes(file);
        if (!bytes || !doc.load_buffer(bytes->constData(), static_cast<size_t>(bytes->size()),
                                       pugi::parse_default | pugi::parse_declaration) ||
            std::string(doc.document_element().name()) != "xbel")
            return false;
    } else {
        pugi::xml_node decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        pugi::xml_node root = doc.append_child("xbel");
        root.append_attribute("version") = "1.0";
        root.append_attribute("xmlns:bookmark") = bookmarkNs;
        root.append_attribute("xmlns:mime") = mimeNs;
    }
    pugi::xml_node root = doc.document_element();
    const std::string href = utf8(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded));
    const std::string now = utf8(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));

    pugi::xml_node bookmark = root.find_child_by_attribute("bookmark", "href", href.c_str());
    if (!bookmark) {
        bookmark = root.append_child("bookmark");
        bookmark.append_attribute("href") = href.c_str();
        bookmark.append_attribute("added") = now.c_str();
        bookmark.append_attribute("modified") = now.c_str();
        bookmark.append_attribute("visited") = now.c_str();
    }
    for (const char* name : {"modified", "visited"}) {
        pugi::xml_attribute a = bookmark.attribute(name);
        (a ? a : bookmark.append_attribute(name)) = now.c_str();
    }
    pugi::xml_node metadata = child(child(bookmark, "info"), "metadata");
    if (!metadata.attribute("owner"))
        metadata.append_attribute("owner") = "http://freedesktop.org";
    pugi::xml_node mime = child(metadata, "mime:mime-type");
    if (!mime.attribute("type"))
        mime.append_attribute("type") = planMimeType;
    pugi::xml_node applications = child(metadata, "bookmark:applications");
    pugi::xml_node application =
        applications.find_child_by_attribute("bookmark:application", "name", applicationName);
    if (!application) {
        application = applications.append_child("bookmark:application");
        application.append_attribute("name") = applicationName;
        application.append_attribute("exec") = "'tessera %f'";
        application.append_attribute("modified") = now.c_str();
        application.append_attribute("count") = 0;
    }
    (application.attribute("modified") ? application.attribute("modified")
                                       : application.append_attribute("modified")) = now.c_str();
    pugi::xml_attribute count = application.attribute("count");
    (count ? count : application.append_attribute("count")) = count.as_int() + 1;

    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string text = out.str();
    QDir().mkpath(QFileInfo(file).absolutePath());
    return TextFile::writeBytes(file, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace НедавниеДокументы
