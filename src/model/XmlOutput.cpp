/*
 * Reads the plan's XML output parameters, remembers the last produced file in the settings, opens
 * the XML editor and routes the two exports. Field values come through a callback that takes a
 * description index, which is looked up from the field's key at each read. The editor is reached
 * in two ways: ОткрытьРедакторXML looks up the installed one itself and returns false when there
 * is none, while ОткрытьПоследнийXML is handed one by its caller and asks the user what to open.
 */
#include <QFileInfo>

#include "model/XmlOutput.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "model/DescriptionTables.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"

namespace {

bool checkBox(const ЗначениеПоля& value, const char16_t* key) {
    // A negative index means that the current field table lacks the key, and the callback must not
    // be asked for it.
    const int d = НомерЗакладки(QString::fromUtf16(key));
    if (d < 0)
        return false;
    const QString v = value(d);
    // The value is not trimmed here, unlike in text(), so a single blank counts as checked.
    return !v.isEmpty() && v != u"0";
}

QString text(const ЗначениеПоля& value, const char16_t* key) {
    const int d = НомерЗакладки(QString::fromUtf16(key));
    return d < 0 ? QString() : ОбрезатьПробелы(value(d));
}

const QString ПрефиксВопроса = QStringLiteral("Нажмите для открытия редактора электронных документов: ");

}  // namespace

ПараметрыXML ПрочитатьПараметрыXML(const ЗначениеПоля& значение) {
    ПараметрыXML p;
    p.XMLУникальноеИмя = checkBox(значение, u"МПГУИД");
    p.XMLПрефиксИмени = text(значение, u"МПXMLПрефикс");
    p.XMLДатаФормирования = text(значение, u"МПXMLДата");
    p.XMLКодПолучателя = text(значение, u"МПXMLПолучатель");
    if (!p.XMLКодПолучателя.isEmpty()) {
        // The user picks an office by its name; the export needs its code.
        const QString code = НайтиВКлассификаторе(p.XMLКодПолучателя, QStringLiteral("dRegions"));
        // When the lookup finds nothing usable the entered text stays, so a code typed in directly
        // is kept.
        if (!code.isEmpty() && code != u"-")
            p.XMLКодПолучателя = code;
    }
    p.XMLКодОтправителя = text(значение, u"МПXMLОтправитель");
    p.XMLДатаВИмени = checkBox(значение, u"МПXMLДатаУказ");
    return p;
}

QString ПоследнийФайлXML() { return SettingsStore::value(QStringLiteral("User"), QStringLiteral("LastFileXML")); }

void ЗапомнитьПоследнийФайлXML(const QString& путь) {
    SettingsStore::setValue(QStringLiteral("User"), QStringLiteral("LastFileXML"), путь);
}

bool ОткрытьРедакторXML(const QString& текст, const QString& папка, const QString& имяФайла, bool протокол,
                        bool utf8, int режим, bool флаг) {
    РедакторXML* editor = редакторXML();
    if (!editor)
        return false;
    ОкноРедактораXML window;
    window.txt = текст;
    window.sd = папка;
    window.sfl = имяФайла;
    window.sLog = протокол;
    window.sAct = флаг;
    window.sEncode = utf8;
    // Any mode other than 1 opens modeless. In mode 1 this call returns only after the window is
    // closed.
    editor->ОткрытьНовоеОкно(window, режим == 1);
    return true;
}

void ОткрытьПоследнийXML(РедакторXML& редактор) {
    const QString last = ПоследнийФайлXML();
    enum class Действие { Последний, Выбрать, Пустой, Ничего } action = Действие::Ничего;
    // The remembered path may be stale, so it is offered only while it still names an existing
    // file.
    if (!last.isEmpty() && QFileInfo(last).isFile()) {
        const Answer a = prompter().message(
            ПрефиксВопроса + QStringLiteral("\r\n") +
                QStringLiteral("\"Да\" - открыть последний сформированный электронный документ, \"Нет\" - выбрать "
                               "файл открываемого документа, \"Отмена\" - открыть пустое окно редактора."),
            MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::No);
        action = a == Answer::Yes ? Действие::Последний : a == Answer::No ? Действие::Выбрать : Действие::Пустой;
    } else {
        const Answer a = prompter().message(
            ПрефиксВопроса + QStringLiteral("\r\n") +
                QStringLiteral("\"Да\" - выбрать файл открываемого документа, \"Нет\" - открыть пустое окно "
                               "редактора, \"Отмена\" - не открывать."),
            MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::No);
        // Without a file to offer, the answers shift by one step: Yes now chooses a file, No gives
        // the empty window, and Cancel, which opens an empty window in the other prompt, opens
        // nothing.
        action = a == Answer::Yes ? Действие::Выбрать : a == Answer::No ? Действие::Пустой : Действие::Ничего;
    }
    switch (action) {
    case Действие::Последний: редактор.ОткрытьФайл(last); break;
    case Действие::Выбрать: редактор.Открыть(); break;
    case Действие::Пустой: редактор.Создать(); break;
    // Returning instead of breaking skips the status message, which would otherwise report an
    // opened editor.
    case Действие::Ничего: return;
    }
    statusSink().showStatus(QStringLiteral("Редактор XML открыт."));
}

void экспортXMLvibor(qint16 вид, ВыгрузкиXML& выгрузки) {
    if (вид == 0)
        выгрузки.экспортXML();
    else
        выгрузки.экспортСхемыКПТ();
}
