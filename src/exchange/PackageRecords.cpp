/*
 * Writes a newly formed archive into the log under its plan, and builds the mark that says why a
 * package should not be sent. That mark joins the choices stored in the log with a fresh check of
 * the archive, read from a path or from bytes already in hand.
 */
#include <QFileInfo>

#include <pugixml.hpp>

#include "exchange/PackageRecords.h"

#include "exchange/ExchangeLog.h"
#include "exchange/LogNodes.h"

bool ЗаписатьСформированныйПакет(ЖурналОбмена& журнал, const QString& путьПлана, const QString& архив,
                                 const QString& предупреждение) {
    if (путьПлана.isEmpty())
        return false;
    if (!журнал.ЖурналОбменаЗагружен() || !журнал.документ())
        return false;
    pugi::xml_node root = журнал.документ()->document_element();
    const QByteArray path = путьПлана.toUtf8();
    pugi::xml_node record;
    // Paths are compared byte for byte, case included, and the first record that matches is used;
    // a different spelling of the same path gets a record of its own.
    for (pugi::xml_node node : root.children("vmrfiles"))
        if (path == node.attribute("path").value()) {
            record = node;
            break;
        }
    if (!record) {
        record = root.append_child("vmrfiles");
        record.append_attribute("path").set_value(path.constData());
    }
    pugi::xml_node file = record.child("file");
    // A new "file" goes first, which moves every other child one position on. A list built earlier
    // by ПоказатьФайлы must be built again after this.
    if (!file)
        file = record.prepend_child("file");
    file.text().set(архив.toUtf8().constData());
    // The mark goes with the archive it was made for: a sound archive written over it drops it.
    file.remove_attribute(АтрибутПредупрежденияПакета);
    if (!предупреждение.isEmpty())
        file.append_attribute(АтрибутПредупрежденияПакета).set_value(предупреждение.toUtf8().constData());
    // «Дата изменения:» of the exchange window: the plan file's last change, as a sending notes it.
    if (const QFileInfo plan(путьПлана); plan.isFile()) {
        const QByteArray changed = plan.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toUtf8();
        pugi::xml_attribute date = record.attribute("date_change");
        if (!date)
            date = record.append_attribute("date_change");
        date.set_value(changed.constData());
    }
    // False here means the save failed; the changes above remain in the log in memory.
    return журнал.СохранитьЖурналОбмена();
}

QString ОтметкаПакета::текст() const {
    // Refusals come first, then the stored choice, then the mismatches, one per line. With none of
    // them the text is empty.
    QStringList lines = архив.отказы;
    if (!выбор.isEmpty())
        lines << выбор;
    lines << архив.несоответствия;
    return lines.join(QStringLiteral("\r\n"));
}

namespace {

// The mark of the choices a formed package was made despite; "" for any other element.
QString выборПакета(const pugi::xml_node& element) {
    return ЭтоУзел(element, "file") ? значениеАтрибута(element, АтрибутПредупрежденияПакета) : QString();
}

}  // namespace

ОтметкаПакета ОтметкаПакетаЖурнала(const pugi::xml_node& element, const QString& архив, const QString& путьПлана) {
    // A blank path skips the check and gives a default result, so only the stored choice can
    // speak.
    return {выборПакета(element), архив.trimmed().isEmpty() ? ПроверкаАрхива() : ПроверитьАрхивПакета(архив.trimmed(), путьПлана)};
}

ОтметкаПакета ОтметкаПакетаЖурнала(const pugi::xml_node& element, const QByteArray& байты, const QString& архив,
                                   const QString& путьПлана) {
    return {выборПакета(element), ПроверитьБайтыПакета(байты, архив, путьПлана)};
}
