#pragma once

#include <QString>

#include <functional>

#include "platform/Service.h"

// The six XML output parameters of the plan and the commands that stand between the plan
// and its electronic document.

// The parameters the plan's XML export reads when it names and dates the file, from the
// settings fields of the section "Содержание" (ПрочитатьПараметрыXML).
struct ПараметрыXML {
    bool XMLУникальноеИмя = false;      // "МПГУИД": form a unique file name
    QString XMLПрефиксИмени;            // "МПXMLПрефикс": prefix of the file name
    QString XMLДатаФормирования;        // "МПXMLДата": date of forming ("ДД.ММ.ГГГГ")
    QString XMLКодПолучателя;           // "МПXMLПолучатель": receiver's office code
    QString XMLКодОтправителя;          // "МПXMLОтправитель": sender's code
    bool XMLДатаВИмени = false;         // "МПXMLДатаУказ": the date goes into the file name

    bool operator==(const ПараметрыXML&) const = default;
};

// The value of a field of the first instance by its description index; the field's
// presence is decided by the current field table.
using ЗначениеПоля = std::function<QString(int d)>;

// The parameters read from the fields of the current field table (instance 1): a check box
// gives true unless its value is "0" or empty; a text field its text without blanks at both
// ends. A field that the current set lacks gives false or "". The receiver's text, when not
// empty, becomes the code the classifier "dRegions" finds for it, unless that is "" or "-".
ПараметрыXML ПрочитатьПараметрыXML(const ЗначениеПоля& значение);

// --- The XML text editor -------------------------------------------------------------------

// The public variables an opener sets on a new XML text editor window, in their order.
struct ОкноРедактораXML {
    QString txt;           // the text shown
    QString sd;            // the folder of the file it saves to
    QString sfl;           // the file's name
    bool sLog = false;     // text mode: a plain text such as an error protocol
    bool sAct = false;     // passed on; nothing reads it
    bool sEncode = false;  // the text is saved as UTF-8 (else Windows-1251)
};

// What the commands need of the XML text editor. The main window's command and the snippet
// menu share one editor window: a second request replaces the document of the window already
// open (asking first whether to save its changes); ОткрытьРедакторXML makes a new window
// each time.
class РедакторXML {
public:
    virtual ~РедакторXML() = default;
    // The shared window with the file's text, shown modeless.
    virtual void ОткрытьФайл(const QString& путь) = 0;
    // The shared window, shown, in which the user chooses the file to open.
    virtual void Открыть() = 0;
    // The shared window, shown, with an empty document.
    virtual void Создать() = 0;
    // A new window with the given text, modal (returning when it is closed) or modeless.
    virtual void ОткрытьНовоеОкно(const ОкноРедактораXML& окно, bool модально) = 0;
};

// The XML text editor the program has installed (Service<РедакторXML>); nullptr while there
// is none, and the commands that open it say in one line that it is not available yet.
inline РедакторXML* редакторXML() { return Service<РедакторXML>::installed(); }

// ОткрытьРедакторXML: a new editor window on the text, modal when `режим` is 1, modeless when
// 0; false (nothing shown) while no editor is installed, so that the caller can show the text
// its own way.
bool ОткрытьРедакторXML(const QString& текст, const QString& папка, const QString& имяФайла, bool протокол,
                        bool utf8, int режим, bool флаг = false);

// ОткрытьПоследнийXML: opens the XML text editor on the last electronic document produced
// (settings "User"\"LastFileXML"), on a file the user chooses, or empty, as the user answers;
// reports "Редактор XML открыт." unless nothing was opened.
void ОткрытьПоследнийXML(РедакторXML& редактор);

// The last electronic document produced, as the XML export remembers it.
QString ПоследнийФайлXML();
void ЗапомнитьПоследнийФайлXML(const QString& путь);

// --- Export routing ------------------------------------------------------------------------

// The two exports the toolbar's XML commands lead to.
class ВыгрузкиXML {
public:
    virtual ~ВыгрузкиXML() = default;
    // экспортXML: the plan's electronic document.
    virtual void экспортXML() = 0;
    // The land plot scheme on the cadastral plan of territory ("SchemaParcels").
    virtual void экспортСхемыКПТ() = 0;
};

// экспортXMLvibor: kind 0 runs the plan's export, any other value the scheme's.
void экспортXMLvibor(qint16 вид, ВыгрузкиXML& выгрузки);
