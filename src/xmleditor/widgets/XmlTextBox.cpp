#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVariant>

#include <limits>
#include <memory>
#include <utility>

#include "xmleditor/widgets/XmlTextBox.h"

#include "platform/Clipboard.h"
#include "platform/widgets/SystemClipboard.h"
#include "xmleditor/DisplayBreaks.h"
#include "xmleditor/widgets/TextPasting.h"
#include "xmleditor/widgets/WorkOffTheWindow.h"
#include "xmleditor/widgets/XmlHighlighter.h"

bool XmlTextBox::continues(const QTextBlock& block) { return block.blockFormat().boolProperty(kContinues); }

XmlTextBox::XmlTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void XmlTextBox::documentReplaced() {
    m_continuations = false;
    if (const QVariant filled = document()->property(kFilledWithContinuations); filled.isValid()) {
        m_continuations = filled.toBool();
        return;
    }
    for (QTextBlock b = document()->begin(); b.isValid() && !m_continuations; b = b.next())
        m_continuations = continues(b);
}

QString XmlTextBox::текст() const {
    if (!m_continuations) {
        QString text = document()->toRawText();
        text.replace(QChar::ParagraphSeparator, u'\n');
        return text;
    }
    return текстМежду(0, document()->characterCount() - 1);
}

QString XmlTextBox::текстМежду(int from, int to) const {
    QString text;
    if (to <= from)
        return text;
    text.reserve(to - from);
    const QTextDocument* doc = document();
    // A block's separator stands just before it: a block starting at `to` brings its line break.
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        const int start = b.position();
        if (start > from && !continues(b))
            text += u'\n';
        const int first = std::max(from, start) - start;
        const int last = std::min(to, start + b.length() - 1) - start;
        if (last > first)
            text += QStringView(b.text()).sliced(first, last - first);
    }
    return text;
}

qsizetype XmlTextBox::позицияВТексте(int position) const {
    if (!m_continuations)
        return position;
    // Each display block that continues a line has a separator before it that is no character
    // of the text.
    qsizetype joined = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && b.position() <= position; b = b.next())
        if (continues(b))
            ++joined;
    return position - joined;
}

int XmlTextBox::позицияВДокументе(qsizetype position) const {
    if (!m_continuations)
        return int(position);
    qsizetype joined = 0;
    QTextBlock b = document()->begin();
    while (b.isValid()) {
        const QTextBlock next = b.next();
        if (!next.isValid())
            break;
        // The text position where the next block starts.
        const qsizetype nextStart = next.position() - joined - (continues(next) ? 1 : 0);
        if (position < nextStart || (position == nextStart && continues(next)))
            break;
        if (continues(next))
            ++joined;
        b = next;
    }
    return int(position + joined);
}

int XmlTextBox::номерСтроки(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (!m_continuations)
        return block.blockNumber() + 1;
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (!continues(b))
            ++line;
        if (b == block)
            break;
    }
    return std::max(line, 1);
}

int XmlTextBox::позицияСтроки(int line, int column) const {
    int number = 0;
    QTextBlock b = document()->begin();
    for (; b.isValid(); b = b.next())
        if (!continues(b) && ++number == line)
            break;
    if (!b.isValid() || line < 1)
        return -1;
    // Along the line's display blocks, up to the column or the line's end.
    int rest = std::max(column, 1) - 1;
    for (;;) {
        const int length = b.length() - 1;
        const QTextBlock next = b.next();
        if (rest <= length && (rest < length || !next.isValid() || !continues(next)))
            return b.position() + rest;
        if (!next.isValid() || !continues(next))
            return b.position() + length;
        rest -= length;
        b = next;
    }
}

void XmlTextBox::paintEvent(QPaintEvent* event) {
    раскраситьВидимые();
    QPlainTextEdit::paintEvent(event);
}

void XmlTextBox::раскраситьВидимые() {
    XmlHighlighter* highlighter = XmlHighlighter::из(document());
    if (!highlighter || !highlighter->поТребованию())
        return;
    // The blocks from the first shown down the viewport's height: a block not laid out yet is
    // taken for one line (laying it out here would lay it out twice, plain and coloured); the
    // colours of all of them in one change of the document, laid out when they are painted.
    const qreal line = fontMetrics().lineSpacing();
    const qreal height = viewport()->height();
    QTextBlock block = firstVisibleBlock();
    QTextCursor cursor(document());
    bool started = false;
    for (qreal y = 0; block.isValid() && y <= height; block = block.next()) {
        if (!block.isVisible())
            continue;
        const QTextLayout* layout = block.layout();
        if (!XmlHighlighter::раскрашен(block)) {
            if (!started) {
                started = true;
                m_раскрашивает = true;
                cursor.beginEditBlock();
            }
            highlighter->раскрасить(block);
        }
        y += layout && layout->lineCount() > 0 ? layout->boundingRect().height() : line;
    }
    if (started) {
        cursor.endEditBlock();
        m_раскрашивает = false;
    }
}

void XmlTextBox::keyPressEvent(QKeyEvent* event) {
    if (m_continuations && !isReadOnly()) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        QTextCursor cursor = textCursor();
        // A new line where the caret stands: the block after the break is a line of its own,
        // not a display block of the one before.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            QTextBlockFormat format = cursor.blockFormat();
            format.clearProperty(kContinues);
            cursor.insertBlock(format);
            setTextCursor(cursor);
            ensureCursorVisible();
            return;
        }
        // At the edge of a display block, the character beyond it (a display block's start is
        // no character of the text).
        if (event->key() == Qt::Key_Backspace && mods == Qt::NoModifier && !cursor.hasSelection() &&
            cursor.atBlockStart() && continues(cursor.block())) {
            while (cursor.atBlockStart() && continues(cursor.block()))
                cursor.movePosition(QTextCursor::PreviousCharacter);
            cursor.deletePreviousChar();
            setTextCursor(cursor);
            ensureCursorVisible();
            return;
        }
        if (event->key() == Qt::Key_Delete && mods == Qt::NoModifier && !cursor.hasSelection() &&
            cursor.atBlockEnd() && cursor.block().next().isValid() && continues(cursor.block().next())) {
            while (cursor.atBlockEnd() && cursor.block().next().isValid() && continues(cursor.block().next()))
                cursor.movePosition(QTextCursor::NextCharacter);
            cursor.deleteChar();
            setTextCursor(cursor);
            ensureCursorVisible();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

namespace {

// A slice of a long paste takes about this long (the document's own work after it included).
constexpr qint64 kЧастьВставки = 10;
// A text longer than this (about ten milliseconds' work) is pasted a slice at a time even without
// long lines.
constexpr qsizetype kДлиннаяВставка = 1 << 16;

// Whether a pasted text holds a line the reader would cut into display blocks.
bool естьДлиннаяСтрока(QStringView text) {
    qsizetype line = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            line = 0;
        else if (++line > загрузка_текста::kДлиннаяСтрока)
            return true;
    }
    return false;
}

// The clipboard another program holds, taken on a thread of its own while the window's events go
// on (Clipboard::taking).
ClipboardContents взятьВФоне(const ClipboardTaking& taking) {
    // Shared with the taking's thread, which would outlive this call if it were let go.
    const auto taken = std::make_shared<ClipboardContents>();
    загрузка_текста::выполнитьВФоне(
        [take = taking.take, taken](загрузка_текста::Связь& связь) { *taken = take(связь.стоп); }, {});
    return std::move(*taken);
}

}  // namespace

void XmlTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // What the paste replaces, as it stood when the user pasted.
    const QTextCursor where = textCursor();
    // A paste that goes on between the window's events: the box read-only meanwhile, the window
    // told when it begins and ends (its commands wait, the keys typed meanwhile go in after it).
    bool долгая = false;
    const auto начатьДолгую = [&] {
        if (std::exchange(долгая, true))
            return;
        setReadOnly(true);
        emit longPasteStarted();
    };
    const auto закончитьДолгую = [&] {
        setReadOnly(false);
        if (std::exchange(долгая, false))
            emit longPasteFinished();
    };
    QString text;
    // The clipboard another program holds (a copy of megabytes comes over the X server a piece at
    // a time) is taken off the window's thread, the window's events going on meanwhile; the
    // program's own copy is in hand. Taken through the program's clipboard where one is installed
    // (the main window's), else the window system's.
    if (!m_бросок && source == QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)) {
        const SystemClipboard system;
        const Clipboard* program = Service<Clipboard>::installed();
        if (const ClipboardTaking taking = (program ? *program : system).taking(false); !taking.inHand) {
            начатьДолгую();
            ClipboardContents taken = взятьВФоне(taking);
            if (!taken.text || taken.text->isEmpty()) {
                закончитьДолгую();
                emit pasteRefused(taken.failure.isEmpty()
                                      ? QStringLiteral("Вставка не выполнена: в буфере обмена нет текста.")
                                      : taken.failure + QStringLiteral(" Вставка не выполнена."));
                return;
            }
            text = *std::move(taken.text);
        }
    }
    if (!долгая)
        text = source->text();
    if (!m_continuations && text.size() <= kДлиннаяВставка && !естьДлиннаяСтрока(text)) {
        if (!долгая) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        // The text taken goes in as the box puts in a short paste, where the user pasted.
        setReadOnly(false);
        setTextCursor(where);
        QMimeData taken;
        taken.setText(text);
        QPlainTextEdit::insertFromMimeData(&taken);
        закончитьДолгую();
        return;
    }
    // A text with long lines goes in as the reader lays them out on opening (ВставкаТекста), and
    // so does a long text of short lines, line for line as the box would put it in: a slice at a
    // time, a paste that the first slice does not end going on between the window's events, the
    // box read-only meanwhile, one edit all the same.
    ВставкаТекста вставка(where, std::move(text), kContinues);
    const auto slice = [&] {
        const bool done = вставка.вставитьЧасть(m_бросок ? std::numeric_limits<qint64>::max() : kЧастьВставки);
        m_continuations = m_continuations || вставка.естьПродолжения();
        return done;
    };
    if (!slice()) {
        начатьДолгую();
        do
            QCoreApplication::processEvents();
        while (!slice());
    }
    закончитьДолгую();
    setTextCursor(вставка.курсор());
    ensureCursorVisible();
}

void XmlTextBox::dropEvent(QDropEvent* event) {
    const QScopedValueRollback dropping(m_бросок, true);
    QPlainTextEdit::dropEvent(event);
}

QMimeData* XmlTextBox::createMimeDataFromSelection() const {
    if (!m_continuations)
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(текстМежду(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
