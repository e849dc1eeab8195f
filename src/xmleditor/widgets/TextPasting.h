#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

// A text pasted into the editor's text box (XmlTextBox) a slice at a time, so that the window's
// events come between the slices of a paste of many megabytes. Each line of the text after the
// first is a line of its own, whatever block it goes into: a line ends as the box ends one
// anywhere, at CR LF, LF, a CR alone or U+2029. A long line goes in as the reader lays a long line
// out on opening: in display blocks that continue it, cut where the reader cuts
// (загрузка_текста::конецБлока, DisplayBreaks.h). The slices make one edit of the document: one
// undo takes the whole paste back.
class ВставкаТекста {
public:
    // The text replaces the cursor's selection (in the first slice). `продолжение`: the block
    // format's property that marks a display block continuing the line before it
    // (XmlTextBox::kContinues).
    ВставкаТекста(const QTextCursor& cursor, QString текст, int продолжение);

    // Puts in the next lines and display blocks for about `ms` milliseconds (the document's own
    // work after each insertion counted in), a few of them at least; true once the whole text is in.
    bool вставитьЧасть(qint64 ms);
    // Whether a block continues the line before it.
    bool продолжает(const QTextBlock& block) const;
    // A display block that continues a line was made.
    bool естьПродолжения() const { return m_continuations; }
    // Where the text put in so far ends.
    const QTextCursor& курсор() const { return m_cursor; }

private:
    // What ends a piece of the text as it goes in.
    enum class Край { ПродолжениеСтроки, КонецСтроки, КонецТекста };
    // The next piece from m_at: its end, and what follows it; m_at moves past it.
    Край следующийКусок(qsizetype& end);
    // The line put in ends at `end` (a line end or the text's end): m_at past it.
    Край закончитьСтроку(qsizetype end);
    // The first line end of the text in [from, limit), or -1.
    qsizetype конецСтрокиВ(qsizetype from, qsizetype limit) const;
    void вставить(QString& run);

    QTextCursor m_cursor;
    QString m_text;
    qsizetype m_at = 0;
    // The line being put in is long: it goes in display blocks.
    bool m_longLine = false;
    int m_continues;
    // The cursor's block continues a line.
    bool m_inContinuation = false;
    bool m_started = false;
    bool m_continuations = false;
    // The document's work after an insertion (its layout, colours and the window's change mark),
    // as a share of the insertion's own time in the last slice: the next slice's insertions are
    // given the rest of its time.
    double m_afterwork = 1.0;
};
