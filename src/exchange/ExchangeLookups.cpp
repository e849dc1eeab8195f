/*
 * Builds the full path of a plan file from the plan's name and three of its fields, and finds
 * request numbers in the exchange log by such a path. ПоляПутиИзПлана reads the fields, and
 * ПутьФайлаПлана combines them with the name, asking the disk only whether folders exist.
 * НомерЗапросаПлана compares the path byte for byte with the log, so a change in how the path is
 * spelled loses the link to the plan's record.
 */
#include <QDir>
#include <QFileInfo>

#include <cstring>

#include "exchange/ExchangeLookups.h"

#include "app/Globals.h"
#include "exchange/ExchangeLog.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"

namespace {

QString значениеПоля(СредаПлана& среда, const QString& key) {
    const int d = среда.описания().НомерЗакладки(key);
    return d < 0 ? QString() : среда.план().value(d);
}

// The folder part of a path ("" for a bare name); "/" and "\" both separate.
QString папкаЧасти(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash < 0 ? QString() : path.left(slash);
}

// With no separator the index is -1, so mid(0) returns the whole text.
QString имяЧасти(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

}  // namespace

ПоляПутиПлана ПоляПутиИзПлана(СредаПлана& среда) {
    return ПоляПутиПлана{значениеПоля(среда, QStringLiteral("МПВсеФайлыОдинПуть")) == u"1",
                         значениеПоля(среда, QStringLiteral("МППутьПлана")),
                         значениеПоля(среда, QStringLiteral("МППутьФайлМП"))};
}

QString ПутьФайлаПлана(const QString& имяПлана, const ПоляПутиПлана& поля) {
    QString text = имяПлана.trimmed();
    if (text.isEmpty())
        return {};
    QString bad;
    НедопустимыйСимволВИмени(text, bad, false);
    if (!bad.isEmpty())
        return {};
    const QString ext = РасширениеПлана.toLower();
    // A name of up to four characters gets the extension unconditionally. In a longer one only the
    // part after the last dot counts: "site.v2" gets the plan extension added after ".v2". The
    // name is upper-cased for the comparison, so РасширениеПлана has to be in upper case to match.
    if (text.size() <= 4) {
        text += u'.' + ext;
    } else {
        const qsizetype dot = text.lastIndexOf(u'.');
        if (dot < 0 || text.mid(dot + 1).toUpper() != РасширениеПлана)
            text += u'.' + ext;
    }
    QString folder;
    if (поля.одинПуть) {
        const QString own = поля.путьПлана.trimmed();
        if (папкаЧасти(text).isEmpty() && own.isEmpty())
            return {};
        if (!own.isEmpty()) {
            text = имяЧасти(text);
            folder = НормализоватьПутьПапки(own);
        } else {
            folder = папкаЧасти(text);
        }
    } else {
        folder = НормализоватьПутьПапки(поля.путьФайлМП);
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = ПапкаПрограммы() + u'/' + ПапкаПланов;
        if (!QFileInfo(folder).isDir())
            folder = ПапкаПрограммы();
    }
    // A folder still in the name wins over the one worked out above. With a folder of its own in
    // the single-folder case the name was already cut to its last part, so it goes on to the join
    // below.
    if (!папкаЧасти(text).isEmpty())
        return text;
    return folder + u'/' + text;
}

QString НомерЗапросаПлана(const QString& путьПлана, QStringList* список) {
    ЖурналОбмена& журнал = ЖурналОбмена::общий();
    if (!журнал.ЖурналОбменаЗагружен(true) || путьПлана.isEmpty())
        return {};
    const QByteArray path = путьПлана.toUtf8();
    const QByteArray recordName = РасширениеПлана.toLower().toUtf8() + "files";
    for (const pugi::xpath_node& n : журнал.документ()->select_nodes(("//" + recordName).constData())) {
        const pugi::xml_attribute pathAttribute = n.node().attribute("path");
        if (!pathAttribute || path != pathAttribute.value())
            continue;
        QString result;
        // The first "send" (depth first) whose parent is a plan record.
        const pugi::xml_node send = n.node().find_node([&recordName](const pugi::xml_node& x) {
            return x.type() == pugi::node_element && std::strcmp(x.name(), "send") == 0 &&
                   recordName == x.parent().name();
        });
        // The first record with this path decides: without a "send" in it the search ends, and
        // later records are not tried.
        if (!send)
            return {};
        for (const pugi::xml_node& zip : send.children()) {
            if (std::strcmp(zip.name(), "zip") != 0 || std::strcmp(zip.attribute("statuscode").value(), "0042") != 0)
                continue;
            const QString num = QString::fromUtf8(zip.attribute("num").value());
            if (num.isEmpty())
                continue;
            if (!список)
                return num;
            // Numbers are appended in document order and the list is not cleared first. For
            // packages numbered 7, none and 5 the list gains 7 and 5 and the result is 5; without
            // a list the result is 7.
            список->append(num);
            result = num;
        }
        return result;
    }
    return {};
}
