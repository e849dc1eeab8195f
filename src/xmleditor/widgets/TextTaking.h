#pragma once

#include <QPointer>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

// The text of the editor's text box (XmlTextBox::текст(): lines ended by "\n", the display blocks
// of a long line joined) taken a slice of blocks at a time, so that the window's events come
// between the slices of a text of many megabytes. The document must stay as it is meanwhile: a
// change of its characters seen during the taking (contentsChange, which the colouring of its
// blocks does not emit) makes the text taken void.
class ВзятиеТекста {
public:
    // `буфер`: a text of the document's length made beforehand, to be written over (made off the
    // window's thread, its memory is ready there: writing into fresh memory costs the window's
    // thread more than the copy itself); without it the taking makes its own.
    explicit ВзятиеТекста(const QTextDocument& document, QString буфер = {});
    // The length of the buffer the document's text needs at the most.
    static qsizetype длинаБуфера(const QTextDocument& document);
    ~ВзятиеТекста();
    ВзятиеТекста(const ВзятиеТекста&) = delete;
    ВзятиеТекста& operator=(const ВзятиеТекста&) = delete;

    // Takes the next blocks for about `ms` milliseconds; true once the last block is taken.
    bool взятьЧасть(qint64 ms);
    // The document changed (or went) since the taking began: the text taken is not its text.
    bool документИзменен() const;
    // The text taken (the whole text once взятьЧасть said so).
    QString текст() &&;

private:
    QPointer<const QTextDocument> m_document;
    QTextBlock m_block;
    QString m_text;
    qsizetype m_length = 0;  // of m_text, written
    int m_characters = 0;
    bool m_changed = false;
    QMetaObject::Connection m_watch;
};
