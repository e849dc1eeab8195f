#include <QElapsedTimer>
#include <QTextBlock>

#include <algorithm>
#include <utility>

#include "xmleditor/widgets/TextPasting.h"

#include "xmleditor/DisplayBreaks.h"

namespace {

// The clock is read after this many pieces (a piece is a display block, at most
// загрузка_текста::kБлокСтроки characters, or a short line).
constexpr int kPiecesBetweenLooks = 16;

bool lineEnd(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

}  // namespace

ВставкаТекста::ВставкаТекста(const QTextCursor& cursor, QString текст, int продолжение)
    : m_cursor(cursor), m_text(std::move(текст)), m_continues(продолжение) {}

bool ВставкаТекста::продолжает(const QTextBlock& block) const { return block.blockFormat().boolProperty(m_continues); }

qsizetype ВставкаТекста::конецСтрокиВ(qsizetype from, qsizetype limit) const {
    const QChar* const text = m_text.constData();
    const QChar* const found = std::find_if(text + from, text + limit, lineEnd);
    return found == text + limit ? -1 : found - text;
}

ВставкаТекста::Край ВставкаТекста::следующийКусок(qsizetype& end) {
    using загрузка_текста::kБлокСтроки;
    using загрузка_текста::kДлиннаяСтрока;
    const qsizetype size = m_text.size();
    // At a line's start: the line is long when no line end stands within kДлиннаяСтрока
    // characters of it and the text goes on past them; a short line is one piece.
    if (!m_longLine) {
        const qsizetype limit = std::min(size, m_at + kДлиннаяСтрока + 1);
        const qsizetype separator = конецСтрокиВ(m_at, limit);
        if (separator >= 0 || size - m_at <= kДлиннаяСтрока) {
            end = separator >= 0 ? separator : size;
            return закончитьСтроку(end);
        }
        m_longLine = true;
    }
    // Within a long line: its last display block when the line ends within kБлокСтроки
    // characters, else a display block cut where the reader cuts one.
    const qsizetype limit = std::min(size, m_at + kБлокСтроки + 1);
    const qsizetype separator = конецСтрокиВ(m_at, limit);
    if (separator >= 0 || size - m_at <= kБлокСтроки) {
        m_longLine = false;
        end = separator >= 0 ? separator : size;
        return закончитьСтроку(end);
    }
    end = загрузка_текста::конецБлока(m_text, m_at, limit);
    m_at = end;
    return Край::ПродолжениеСтроки;
}

ВставкаТекста::Край ВставкаТекста::закончитьСтроку(qsizetype end) {
    const qsizetype size = m_text.size();
    if (end == size) {
        m_at = size;
        return Край::КонецТекста;
    }
    m_at = end + (m_text[end] == u'\r' && end + 1 < size && m_text[end + 1] == u'\n' ? 2 : 1);
    return Край::КонецСтроки;
}

void ВставкаТекста::вставить(QString& run) {
    if (!run.isEmpty())
        m_cursor.insertText(run);
    run.resize(0);
}

bool ВставкаТекста::вставитьЧасть(qint64 ms) {
    QElapsedTimer clock;
    clock.start();
    if (m_started) {
        m_cursor.joinPreviousEditBlock();
    } else {
        m_cursor.beginEditBlock();
        m_cursor.removeSelectedText();
        m_inContinuation = продолжает(m_cursor.block());
        m_started = true;
    }
    // The pieces go in as few insertions as there are changes between a line's block and a
    // display block: a block made by a line break within an insertion takes the format of the
    // block the cursor stood in; a block of the other kind is made on its own, its format the
    // cursor's block's but for the mark of a display block.
    const qint64 budget = qint64(double(ms) / (1.0 + m_afterwork));
    QString run;
    bool done = false;
    for (int n = 1; !done; ++n) {
        const qsizetype from = m_at;
        qsizetype end = 0;
        const Край edge = следующийКусок(end);
        run += QStringView(m_text).sliced(from, end - from);
        if (edge == Край::КонецТекста) {
            done = true;
        } else {
            const bool continues = edge == Край::ПродолжениеСтроки;
            if (continues == m_inContinuation) {
                run += u'\n';
            } else {
                вставить(run);
                QTextBlockFormat format = m_cursor.blockFormat();
                if (continues)
                    format.setProperty(m_continues, true);
                else
                    format.clearProperty(m_continues);
                m_cursor.insertBlock(format);
                m_inContinuation = continues;
            }
            m_continuations = m_continuations || continues;
        }
        if (n % kPiecesBetweenLooks == 0) {
            вставить(run);
            if (clock.elapsed() >= budget)
                break;
        }
    }
    вставить(run);
    const qint64 inserting = std::max<qint64>(1, clock.elapsed());
    m_cursor.endEditBlock();
    m_afterwork = double(std::max<qint64>(0, clock.elapsed() - inserting)) / double(inserting);
    return done;
}
