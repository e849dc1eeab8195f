#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <pugixml.hpp>

#include <optional>
#include <sstream>
#include <string_view>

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

namespace {

// The list as it is, or a new empty one when there is no file; nothing when the file cannot be
// read as a list (it is then left as it is).
bool load(const QString& file, pugi::xml_document& doc) {
    if (QFileInfo::exists(file)) {
        const auto bytes = TextFile::readBytes(file);
        return bytes &&
               doc.load_buffer(bytes->constData(), static_cast<size_t>(bytes->size()),
                               pugi::parse_default | pugi::parse_declaration) &&
               std::string(doc.document_element().name()) == "xbel";
    }
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("xbel");
    root.append_attribute("version") = "1.0";
    root.append_attribute("xmlns:bookmark") = bookmarkNs;
    root.append_attribute("xmlns:mime") = mimeNs;
    return true;
}

std::string hrefOf(const QFileInfo& info) {
    return utf8(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded));
}

QDateTime timeOf(const char* text) { return QDateTime::fromString(QString::fromUtf8(text), Qt::ISODateWithMs); }

// Whether `bookmark` is the latest entry of the list, entered for this program with the plan's
// type and visited within `freshness` of now: a renewal would change its times alone.
bool latestAndFresh(pugi::xml_node root, pugi::xml_node bookmark, std::chrono::seconds freshness) {
    const pugi::xml_node metadata = bookmark.child("info").child("metadata");
    if (!metadata.child("mime:mime-type").attribute("type") ||
        !metadata.child("bookmark:applications")
             .find_child_by_attribute("bookmark:application", "name", applicationName)
             .attribute("count")
             .as_int())
        return false;
    const char* const visitedText = bookmark.attribute("visited").as_string();
    const QDateTime visited = timeOf(visitedText);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!visited.isValid() || visited > now || visited.secsTo(now) >= freshness.count())
        return false;
    // Times in UTC ("Z", as the list's format has them) compare as text; another entry's time
    // that is later as text, or written another way, is compared as a time.
    const std::string_view ours(visitedText);
    const bool oursInUtc = ours.ends_with('Z');
    for (pugi::xml_node other = root.child("bookmark"); other; other = other.next_sibling("bookmark")) {
        if (other == bookmark)
            continue;
        const std::string_view theirs(other.attribute("visited").as_string());
        if (oursInUtc && theirs.ends_with('Z') && theirs <= ours)
            continue;
        // A time that cannot be read may be later.
        const QDateTime time = timeOf(theirs.data());
        if (!time.isValid() || time > visited)
            return false;
    }
    return true;
}

// Enters the file, or renews its entry, and writes the list.
bool renew(pugi::xml_document& doc, pugi::xml_node bookmark, const std::string& href, const QString& file) {
    pugi::xml_node root = doc.document_element();
    const std::string now = utf8(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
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

// The list's entry of an existing file, renewed unless `freshness` leaves it as it is.
bool enter(const QString& path, std::optional<std::chrono::seconds> freshness) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString file = ФайлЗакладок();
    pugi::xml_document doc;
    if (!load(file, doc))
        return false;
    const std::string href = hrefOf(info);
    const pugi::xml_node bookmark = doc.document_element().find_child_by_attribute("bookmark", "href", href.c_str());
    if (freshness && bookmark && latestAndFresh(doc.document_element(), bookmark, *freshness))
        return true;
    return renew(doc, bookmark, href, file);
}

}  // namespace

bool ДобавитьВНедавниеДокументы(const QString& path) { return enter(path, std::nullopt); }

bool ОтметитьВНедавнихДокументах(const QString& path, std::chrono::seconds свежесть) { return enter(path, свежесть); }

}  // namespace НедавниеДокументы
