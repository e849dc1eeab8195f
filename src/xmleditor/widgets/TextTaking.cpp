#include <QElapsedTimer>
#include <QObject>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#include "xmleditor/widgets/TextTaking.h"

#include "xmleditor/widgets/XmlTextBox.h"

namespace {

// The clock is read after this many blocks (a block of the text box is a line, or a display
// block of at most a thousand characters).
constexpr int kBlocksBetweenLooks = 256;

}  // namespace

ВзятиеТекста::ВзятиеТекста(const QTextDocument& document)
    : m_document(&document), m_block(document.begin()), m_characters(document.characterCount()) {
    // The characters and the block separators; the final separator is none of the text's.
    m_text.reserve(std::max(0, m_characters - 1));
    m_watch = QObject::connect(&document, &QTextDocument::contentsChange, &document, [this] { m_changed = true; },
                     Qt::DirectConnection);
}

ВзятиеТекста::~ВзятиеТекста() { QObject::disconnect(m_watch); }

bool ВзятиеТекста::взятьЧасть(qint64 ms) {
    if (документИзменен())
        return true;
    QElapsedTimer clock;
    clock.start();
    const QTextBlock first = m_document->begin();
    for (int n = 1; m_block.isValid(); ++n) {
        // A block's separator stands before it: a line break, unless it continues the line.
        if (m_block != first && !XmlTextBox::continues(m_block))
            m_text += u'\n';
        m_text += m_block.text();
        m_block = m_block.next();
        if (n % kBlocksBetweenLooks == 0 && clock.elapsed() >= ms)
            break;
    }
    return !m_block.isValid();
}

bool ВзятиеТекста::документИзменен() const {
    return m_changed || !m_document || m_document->characterCount() != m_characters;
}

QString ВзятиеТекста::текст() && { return std::move(m_text); }
