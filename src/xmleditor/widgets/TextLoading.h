#pragma once

#include <QString>
#include <QTextDocument>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "xmleditor/DisplayBreaks.h"
#include "xmleditor/widgets/WorkOffTheWindow.h"

class QObject;
class QThread;

// How the XML editor opens a large file without stopping its window: the reading and the filling
// of the text box's document on a thread of their own, the document handed to the window's thread
// finished and laid out there.
namespace загрузка_текста {

// The work on a thread of its own while the window goes on: выполнитьВФоне (WorkOffTheWindow.h).

// Where the display blocks of long lines start: разрывыПоказа (xmleditor/DisplayBreaks.h).

// The text box's document of `текст`, filled on the calling thread, whichever it is: its long
// lines in display blocks that continue them (XmlTextBox), each block with the state the
// highlighter's scan ends it in, the highlighter attached (it colours on demand, the blocks shown)
// and no undo history. It has no layout yet, so nothing is measured or laid out while it is
// filled (разметить gives it one on the window's thread). `связь`, when given, hears the share
// filled, and its stop ends the filling: nullptr then, nothing left behind.
std::unique_ptr<QTextDocument> наполнить(const QString& текст, Связь* связь = nullptr);

// On the window's thread: a document filled (наполнить) made ready for a text box like
// `образец`: its font, text options and plain-text layout; owned by `владелец`. The highlighter
// colours nothing of it then.
QTextDocument* разметить(std::unique_ptr<QTextDocument> документ, const QTextDocument& образец, QObject* владелец);

// Both at once, on the window's thread.
QTextDocument* заполнить(const QString& текст, const QTextDocument& образец, QObject* владелец);

// A document filled on a thread of its own, handed to the window's thread finished: shared by the
// two threads. The filling's thread gives it (отдать), moved to the window's thread; the window
// takes it (взять), or no longer wants it (отказаться: the opening was cancelled), and a document
// given after that is deleted on the filling's thread.
class ПередачаДокумента {
public:
    explicit ПередачаДокумента(QThread* окно) : m_окно(окно) {}
    void отдать(std::unique_ptr<QTextDocument> документ);
    std::unique_ptr<QTextDocument> взять();
    void отказаться();

private:
    std::mutex m_mutex;
    QThread* m_окно;
    bool m_отказ = false;
    std::unique_ptr<QTextDocument> m_документ;
};

}  // namespace загрузка_текста
