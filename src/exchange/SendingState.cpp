#include <QFileInfo>

#include <cstring>

#include "exchange/SendingState.h"
#include "exchange/LogNodes.h"

#include "app/Globals.h"
#include "exchange/ExchangeLog.h"
#include "exchange/PackageRecords.h"

namespace {

// The status text of a numbered package.
QString текстСостояния(const pugi::xml_node& zip) {
    QString text = значениеАтрибута(zip, "textst");
    if (!text.isEmpty())
        return text.left(1).toLower() + text.mid(1);
    const QString status = значениеАтрибута(zip, "status");
    if (status == u"Y")
        text = QStringLiteral("успешно.");
    else if (status == u"N")
        text = QStringLiteral("неудача.");
    else if (status == u"W")
        text = QStringLiteral("обрабатывается.");
    else
        text = status;
    return text.isEmpty() ? QStringLiteral("неизвестно. Попробуйте обновить сведения.") : text;
}

}  // namespace

СостояниеОтправки СостояниеОтправкиПлана(const QString& путьПлана) {
    СостояниеОтправки state;
    ЖурналОбмена& log = ЖурналОбмена::общий();
    // No log yet, in memory or on disk: nothing was sent, and nothing needs to be written for it
    // (the panel is read at every activation of the main window).
    if (!log.загружен() && !QFileInfo::exists(ПутьЖурналаОбмена()))
        return state;
    if (!log.ЖурналОбменаЗагруженV(true).toBool())
        return state;
    const QByteArray path = путьПлана.toUtf8();
    pugi::xml_node record;
    for (const pugi::xml_node& child : log.документ()->document_element().children()) {
        const pugi::xml_attribute attribute = child.attribute("path");
        if (child.type() == pugi::node_element && attribute && !путьПлана.isEmpty() && path == attribute.value()) {
            record = child;
            break;
        }
    }
    if (!record)
        return state;

    int files = 0, sends = 0, plans = 0;
    for (const pugi::xml_node& child : record.children()) {
        files += ЭтоУзел(child, "file");
        sends += ЭтоУзел(child, "send");
        plans += ЭтоУзел(child, "plan");
    }
    if (files > 0 && (sends > 0 || plans > 0)) {
        for (pugi::xml_node child = record.last_child(); child;) {
            const pugi::xml_node previous = child.previous_sibling();
            if (ЭтоУзел(child, "file"))
                record.remove_child(child);
            child = previous;
        }
        files = 0;
    }
    for (const pugi::xml_node& child : record.children()) {
        if (ЭтоУзел(child, "file") && child.text().get()[0] != '\0')
            state.естьПакет = true;
        if ((ЭтоУзел(child, "send") || ЭтоУзел(child, "plan")) && child.first_child())
            state.естьПакет = true;
    }
    if (files == 1) {
        // A package formed despite a warning: the status says not to send it, and names the
        // mark by its first clause (what is wrong with the document; the choice and the
        // schema's remarks stay in the exchange window's comment).
        const pugi::xml_node file = record.child("file");
        const ОтметкаПакета отметка =
            ОтметкаПакетаЖурнала(file, QString::fromUtf8(file.text().get()), путьПлана);
        QString mark = отметка.выбор;
        // The clause ends after the document's name (which may hold any of its ends) in quotes.
        const qsizetype opening = mark.indexOf(u'"');
        const qsizetype closing = opening < 0 ? -1 : mark.indexOf(u'"', opening + 1);
        for (const QString& end : {QStringLiteral(";"), QStringLiteral(" ("), QStringLiteral(". ")})
            if (const qsizetype at = mark.indexOf(end, closing + 1); at > 0)
                mark.truncate(at);
        // The document's name (a long word the panel could not wrap) is left to the window.
        if (closing > opening && opening >= 0)
            mark.remove(opening, closing + 1 - opening);
        mark = mark.simplified();
        while (mark.endsWith(u'.'))
            mark.chop(1);
        // An archive the send refuses says so first, by what is wrong with it.
        if (отметка.отказ())
            state.текст = QStringLiteral("не отправлено. Отправить нельзя: ") + отметка.архив.причина();
        else if (!mark.isEmpty())
            state.текст = QStringLiteral("не отправлено. Отправлять не следует: ") + mark.left(1).toLower() + mark.mid(1) + u'.';
        // An archive whose document names other files than it holds (as an earlier build made
        // some): the registry would refuse it.
        else if (!отметка.архив.несоответствия.isEmpty())
            state.текст = QStringLiteral("не отправлено. Отправлять не следует: ") + АрхивНеСовпадаетСДокументом;
        return state;
    }

    if (sends > 0) {
        // The first "send" of the record: its packages, newest first.
        const pugi::xml_node send = std::strcmp(record.name(), (РасширениеПлана.toLower() + "files").toUtf8().constData()) == 0
                                        ? record.child("send")
                                        : pugi::xml_node();
        QString status;
        bool decided = false;
        for (const pugi::xml_node& zip : send.children()) {
            if (zip.type() != pugi::node_element || значениеАтрибута(zip, "num").isEmpty())
                continue;
            ++state.отправлено;
            if (значениеАтрибута(zip, "new") == u"1")
                ++state.обновлено;
            if (!decided) {
                status = текстСостояния(zip);
                decided = true;
            }
        }
        if (decided)
            state.текст = status;
    }
    if (plans > 0)
        state.текст = (state.текст + QStringLiteral(" Есть задания на отправку.")).trimmed();
    return state;
}
