#include <QElapsedTimer>
#include <QObject>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#include "xmleditor/widgets/TextTaking.h"

#include "xmleditor/widgets/XmlTextBox.h"

namespace {

// The clock is read after this many blocks (a block of the text box is a line, or a display
// block of a long line, at most загрузка_текста::kБлокСтроки characters).
constexpr int kBlocksBetweenLooks = 256;

}  // namespace

ВзятиеТекста::ВзятиеТекста(const QTextDocument& document, QString буфер)
    : m_document(&document), m_block(document.begin()), m_text(std::move(буфер)), m_characters(document.characterCount()) {
    // The characters and the block separators, each at most one character of the text; the final
    // separator is none of the text's.
    if (m_text.size() < длинаБуфера(document))
        m_text.resize(длинаБуфера(document));
    m_watch = QObject::connect(&document, &QTextDocument::contentsChange, &document, [this] { m_changed = true; },
                               Qt::DirectConnection);
}

qsizetype ВзятиеТекста::длинаБуфера(const QTextDocument& document) { return std::max(0, document.characterCount() - 1); }

ВзятиеТекста::~ВзятиеТекста() { QObject::disconnect(m_watch); }

bool ВзятиеТекста::взятьЧасть(qint64 ms) {
    if (документИзменен())
        return true;
    QElapsedTimer clock;
    clock.start();
    const QTextBlock first = m_document->begin();
    QChar* const out = m_text.data();
    const qsizetype room = m_text.size();
    for (int n = 1; m_block.isValid(); ++n) {
        const QString text = m_block.text();
        // A block's separator stands before it: a line break, unless it continues the line.
        const bool lineBreak = m_block != first && !XmlTextBox::continues(m_block);
        if (m_length + lineBreak + text.size() > room) {  // not the document measured
            m_changed = true;
            return true;
        }
        if (lineBreak)
            out[m_length++] = u'\n';
        std::copy(text.cbegin(), text.cend(), out + m_length);
        m_length += text.size();
        m_block = m_block.next();
        if (n % kBlocksBetweenLooks == 0 && clock.elapsed() >= ms)
            break;
    }
    return !m_block.isValid();
}

bool ВзятиеТекста::документИзменен() const {
    return m_changed || !m_document || m_document->characterCount() != m_characters;
}

QString ВзятиеТекста::текст() && {
    m_text.truncate(m_length);
    return std::move(m_text);
}
