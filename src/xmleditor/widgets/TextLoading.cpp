#include <QPlainTextDocumentLayout>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "xmleditor/widgets/TextLoading.h"

#include "xmleditor/widgets/XmlHighlighter.h"
#include "xmleditor/widgets/XmlTextBox.h"

namespace загрузка_текста {

namespace {

// The characters of a slice of the filling, between which the share filled is told and a stop
// heard (about a millisecond's work).
constexpr qsizetype kSlice = 1 << 16;

}  // namespace

void ПередачаДокумента::отдать(std::unique_ptr<QTextDocument> документ) {
    const std::lock_guard lock(m_mutex);
    // Not wanted any more: deleted here, on the thread it belongs to.
    if (m_отказ || !документ)
        return;
    документ->moveToThread(m_окно);
    m_документ = std::move(документ);
}

std::unique_ptr<QTextDocument> ПередачаДокумента::взять() {
    const std::lock_guard lock(m_mutex);
    return std::move(m_документ);
}

void ПередачаДокумента::отказаться() {
    std::unique_ptr<QTextDocument> given;
    {
        const std::lock_guard lock(m_mutex);
        m_отказ = true;
        given = std::move(m_документ);
    }
    // A document given already belongs to this thread: deleted here.
}

namespace {

bool onlyLineFeeds(QStringView text) {
    return !text.contains(u'\r') && !text.contains(QChar(0x2029)) && !text.contains(QChar(0xFDD0)) &&
           !text.contains(QChar(0xFDD1));
}

// Where a block of the text box ends and the next starts: at a display break, or at a character
// the text box starts a new block for (as QTextCursor::insertText does: a line feed, a CR with
// the LF after it, U+2029, a frame's mark), which the blocks do not hold.
struct Edge {
    qsizetype end;   // where the block ends
    qsizetype next;  // where the next starts
    bool continues;  // the next is a display block of the same line
};

// The edges of the blocks of a text, one after another.
class Edges {
public:
    Edges(QStringView text, const std::vector<qsizetype>& breaks)
        : m_text(text), m_breaks(breaks), m_plain(onlyLineFeeds(text)) {}

    // The next edge before `limit`; none, the position at `limit`, when there is none.
    std::optional<Edge> next(qsizetype limit) {
        const bool cut = m_nextBreak < m_breaks.size() && m_breaks[m_nextBreak] < limit;
        const qsizetype to = cut ? m_breaks[m_nextBreak] : limit;
        if (const qsizetype separator = separatorIn(m_at, to); separator >= 0) {
            const bool crlf = m_text[separator] == u'\r' && separator + 1 < m_text.size() && m_text[separator + 1] == u'\n';
            m_at = separator + (crlf ? 2 : 1);
            return Edge{separator, m_at, false};
        }
        m_at = to;
        if (!cut)
            return std::nullopt;
        ++m_nextBreak;
        return Edge{to, to, true};
    }
    qsizetype at() const { return m_at; }

private:
    qsizetype separatorIn(qsizetype from, qsizetype to) const {
        if (m_plain) {
            const qsizetype at = m_text.sliced(from, to - from).indexOf(u'\n');
            return at < 0 ? -1 : from + at;
        }
        for (qsizetype i = from; i < to; ++i) {
            const char16_t c = m_text[i].unicode();
            if (c == u'\n' || c == u'\r' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1)
                return i;
        }
        return -1;
    }

    QStringView m_text;
    const std::vector<qsizetype>& m_breaks;
    bool m_plain;
    qsizetype m_at = 0;
    size_t m_nextBreak = 0;
};

// The state of the highlighter each block of the text ends in, the blocks cut at `breaks` too;
// empty when `stop` was set.
std::vector<int> blockStates(QStringView text, const std::vector<qsizetype>& breaks, const std::atomic<bool>& stop) {
    std::vector<int> states;
    Edges edges(text, breaks);
    qsizetype from = 0;
    int state = 0;
    while (const std::optional<Edge> edge = edges.next(text.size())) {
        state = XmlHighlighter::состояниеПосле(text.sliced(from, edge->end - from), state);
        states.push_back(state);
        from = edge->next;
        if ((states.size() & 0xFFF) == 0 && stop)
            return {};
    }
    states.push_back(XmlHighlighter::состояниеПосле(text.sliced(from), state));
    return states;
}

}  // namespace

std::unique_ptr<QTextDocument> наполнить(const QString& текст, Связь* связь) {
    // No layout: the document neither measures nor lays out anything while it is filled, on
    // whatever thread (a QTextDocument without one tells no layout and no highlighter of its
    // changes). Made while the document is empty, the highlighter has nothing to colour at once;
    // it colours the blocks shown, when they are shown (the text box asks it). The state each
    // block ends in is found on a thread of its own while the text goes in.
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    auto* highlighter = new XmlHighlighter(document.get());
    highlighter->установитьПоТребованию(true);
    const QStringView text(текст);
    const std::vector<qsizetype> breaks = разрывыПоказа(текст);
    std::atomic<bool> stopStates = false;
    std::vector<int> states;
    std::thread statesThread([&] { states = blockStates(text, breaks, stopStates); });
    const auto joinStates = qScopeGuard([&] {
        if (statesThread.joinable()) {
            stopStates = true;  // the filling was stopped
            statesThread.join();
        }
    });
    QTextBlockFormat continuation;
    continuation.setProperty(XmlTextBox::kContinues, true);
    const QTextBlockFormat line;
    const QSignalBlocker quiet(document.get());
    QTextCursor cursor(document.get());
    Edges edges(text, breaks);
    bool inContinuation = false;  // the cursor's block continues a line
    QString run;
    // The text from where the last slice ended to `end` in as few insertions as there are
    // changes between a line's block and a display block: a block made by a line break within
    // an insertion takes the format of the block the cursor stood in; a block of the other kind
    // is made on its own.
    const auto insert = [&](qsizetype end) {
        cursor.beginEditBlock();
        run.resize(0);
        const auto startBlock = [&](bool continues) {
            cursor.insertText(run);
            run.resize(0);
            cursor.insertBlock(continues ? continuation : line);
            inContinuation = continues;
        };
        qsizetype from = edges.at();
        while (const std::optional<Edge> edge = edges.next(end)) {
            if (edge->continues == inContinuation) {
                // The edge as a line break of the text in one insertion.
                run += text.sliced(from, edge->end - from);
                run += u'\n';
            } else {
                run += text.sliced(from, edge->end - from);
                startBlock(edge->continues);
            }
            from = edge->next;
        }
        run += text.sliced(from, edges.at() - from);
        cursor.insertText(run);
        cursor.endEditBlock();
    };
    // Slices of a fixed size, each ended anywhere but inside a CR LF or a surrogate pair: between
    // them the share filled is told and a stop heard.
    const qsizetype slice = связь ? kSlice : текст.size();
    while (edges.at() < текст.size()) {
        qsizetype end = std::min(текст.size(), edges.at() + slice);
        if (end < текст.size() && (текст[end - 1].isHighSurrogate() || текст[end - 1] == u'\r'))
            ++end;
        insert(end);
        if (!связь)
            continue;
        связь->процент = int(edges.at() * 100 / std::max<qsizetype>(1, текст.size()));
        if (связь->стоп)
            return nullptr;
    }
    statesThread.join();
    // Each block its state (found from its own text should the two ever differ in their blocks).
    QTextBlock block = document->begin();
    if (states.size() == size_t(document->blockCount())) {
        for (const int state : states) {
            block.setUserState(state);
            block = block.next();
        }
    } else {
        for (int state = 0; block.isValid(); block = block.next())
            block.setUserState(state = XmlHighlighter::состояниеПосле(block.text(), state));
    }
    // Each block's QTextLayout made here, empty: an object that holds the block and nothing laid
    // out (no line, no glyph, no font asked for). The text box taking the document walks every
    // block's layout to clear it, and would otherwise make them all on the window's thread (for
    // 20 MB of many lines, 150,000 of them: 30 to 200 ms, most of it memory touched the first time).
    int made = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        b.layout();
        if ((++made & 0xFFF) == 0 && связь && связь->стоп)
            return nullptr;
    }
    document->setProperty(XmlTextBox::kFilledWithContinuations, !breaks.empty());
    document->setUndoRedoEnabled(true);
    return document;
}

QTextDocument* разметить(std::unique_ptr<QTextDocument> документ, const QTextDocument& образец, QObject* владелец) {
    // The document hears nothing of it: its highlighter is not to colour the whole text; the
    // layout marks every block to be laid out when it is shown.
    const QSignalBlocker quiet(документ.get());
    документ->setDefaultFont(образец.defaultFont());
    документ->setDefaultTextOption(образец.defaultTextOption());
    документ->setDocumentLayout(new QPlainTextDocumentLayout(документ.get()));
    документ->setParent(владелец);
    return документ.release();
}

QTextDocument* заполнить(const QString& текст, const QTextDocument& образец, QObject* владелец) {
    return разметить(наполнить(текст), образец, владелец);
}

}  // namespace загрузка_текста
