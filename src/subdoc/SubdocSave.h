#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;
class SubdocOwner;

// The open sub-document as its save sees it: the description (with its owner), the values
// and what the opener handed over.
struct ОкноПоддокумента {
    ОписаниеПоддокумента& описание;
    ЗначенияПоддокумента& значения;
    QString formname;      // the window's caption: the title of the save protocol
    int qMain = 0;         // whole field: the owner's field of the XML; row: the owner's table field
    int kMain = 0;         // whole field: the owner's display field; row: the owner's grid
    int rowMain = -1;
    QString filtrDoc;
    int версияXML = 0;
    // Shows the protocol text modally; the save waits for it.
    std::function<void(const QString& текст)> показатьПротокол;
    // СохранитьСписки, СохранитьСпискиТаблиц and СохранитьНастройки of the window.
    std::function<void()> сохранитьСписки;
    // The owner's stored text could not be read when the window opened. A save without data
    // for the electronic document keeps it as it is; one with such data replaces it only
    // after ВопросЗаменыПоврежденных (default No), and then clears this mark.
    bool сохраненныйТекстПоврежден = false;
    // The window that opened the editor: the save writes into it even for a kind whose
    // description keeps no reference to its owner (a new register request).
    SubdocOwner* открывший = nullptr;
};

inline const QString ВопросЗаменыПоврежденных = QStringLiteral(
    "Сохраненные ранее сведения электронного документа повреждены и будут заменены. Продолжить?");

struct РезультатСохранения {
    bool сохранено = false;
    // Lines for the status bar besides the outcome (a step that is not available yet).
    QStringList замечания;
};

// СохранитьДокумент: checks the sub-document, builds its text and writes it with the print
// values into the owner (or, in settings mode, stores the settings). Questions go to the
// prompter, the outcome to the status sink, findings to "Протокол ошибок.txt". The close flag
// is cleared when the save stops at a question or message. True only after a complete save.
РезультатСохранения СохранитьДокумент(ОкноПоддокумента& окно, bool& закрыть);

// СохранитьИЗакрыть: saves; true when the window is to close now.
bool СохранитьИЗакрыть(ОкноПоддокумента& окно, bool закрыть);

// СпроситьСохранение: nothing (no answer) when nothing is unsaved; otherwise the answer to
// "Сведения не были сохранены. Сохранить?": 6 Yes (saved), 7 No, 2 Cancel (also when the save
// did not succeed).
std::optional<int> СпроситьСохранение(ОкноПоддокумента& окно);

// The protocol end lines appended after the findings.
QStringList КонецПротокола(int ошибок, int предупреждений);
