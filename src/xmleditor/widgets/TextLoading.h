#pragma once

#include <QString>

#include <functional>
#include <vector>

class QObject;
class QTextDocument;

// How the XML editor opens a large file without stopping its window: the reading on a thread of
// its own, the text laid out a slice at a time with the window's events between the slices.
namespace загрузка_текста {

// What the window is told while the work goes on, and asks of it.
struct Ход {
    std::function<void(int процент)> процент;  // the share laid out; -1 while the file is read
    std::function<bool()> отменено;             // the user pressed «Отмена» (or closed the window)
};

// Runs `работа` on a thread of its own while the window's events go on. True when it is done;
// false as soon as the user cancelled: the thread is then let go, owning what it uses.
bool выполнитьВФоне(const std::function<void()>& работа, const Ход& ход);

// Where the display blocks of long lines start: a line longer than kДлиннаяСтрока characters is
// shown in blocks of at most kБлокСтроки, each ending after a ">" where one stands in its second
// half (never between the two halves of a surrogate pair). Positions in `текст`, ascending.
inline constexpr qsizetype kДлиннаяСтрока = 2000;
// (A block shown is laid out and drawn whole, however little of it the window's width shows: a
// quarter of a thousand characters keeps a screen of them quick.)
inline constexpr qsizetype kБлокСтроки = 250;
std::vector<qsizetype> разрывыПоказа(QStringView текст);

// A document for the text box like `образец` (its layout, font and text options), holding
// `текст`, coloured as XML, its long lines in display blocks that continue them (XmlTextBox): filled a slice at a time, each short, with the window's events
// between them (or all at once when `ход` is null); nullptr, nothing left behind, when the user
// cancelled. Owned by `владелец`.
QTextDocument* заполнить(const QString& текст, const QTextDocument& образец, QObject* владелец, const Ход* ход);

}  // namespace загрузка_текста
