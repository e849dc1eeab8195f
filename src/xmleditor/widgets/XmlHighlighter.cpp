/*
 * One scanner splits a line of XML into runs and returns the state the next line starts from, both
 * for colouring and for passes that need the state alone. Qt calls highlightBlock for a block,
 * whose user state carries the scanner's state onward, with a flag bit added once it is coloured
 * on demand. In that mode раскрасить names one block as wanted and has Qt highlight it. The
 * highlighter is a child of its document, which is how из finds it.
 */
#include <QTextDocument>

#include "xmleditor/widgets/XmlHighlighter.h"

namespace {

// What a line starts inside of, kept as the block state.
enum State { Text = 0, InTag = 1, InDoubleValue = 2, InSingleValue = 3, InComment = 4, InCData = 5 };

// What a run of the text is.
enum Part { Markup, Name, Attribute, Value, Comment, CData };

bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 128)  // the names of the registry's documents are ASCII: no Unicode tables for them
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
               u == u':' || u == u'-' || u == u'.';
    return c.isLetterOrNumber();
}

// Goes over a line that starts in `state`, telling `part` each run (start, length, Part): the
// state the line ends in.
template <typename Parts>
int scan(QStringView text, int state, Parts&& part) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Each pass moves i forward, so the loop ends. An empty line returns its state unchanged, so a
    // blank line inside a comment stays in the comment.
    while (i < n) {
        switch (state) {
        case InComment:
        case InCData: {
            // Up to the closing mark, or to the end of the line when it is on a later one.
            const bool comment = state == InComment;
            const qsizetype end = text.indexOf(comment ? u"-->" : u"]]>", i);
            const qsizetype stop = end < 0 ? n : end + 3;
            part(i, stop - i, comment ? Comment : CData);
            i = stop;
            if (end >= 0)
                state = Text;
            break;
        }
        case InDoubleValue:
        case InSingleValue: {
            const QChar quote = state == InDoubleValue ? u'"' : u'\'';
            // Only the quote that opened the value closes it, and the scan then returns to the
            // tag, not to the text.
            const qsizetype end = text.indexOf(quote, i);
            const qsizetype stop = end < 0 ? n : end + 1;
            part(i, stop - i, Value);
            i = stop;
            if (end >= 0)
                state = InTag;
            break;
        }
        case InTag: {
            const QChar c = text[i];
            if (c == u'>' || c == u'/' || c == u'?' || c == u'=') {
                part(i, 1, Markup);
                if (c == u'>')
                    state = Text;
                ++i;
            } else if (c == u'"' || c == u'\'') {
                // The whole quoted value in one run when it closes on this line.
                const qsizetype end = text.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? n : end + 1;
                part(i, stop - i, Value);
                if (end < 0)
                    state = c == u'"' ? InDoubleValue : InSingleValue;
                i = stop;
            } else if (isNameChar(c)) {
                const qsizetype start = i;
                while (i < n && isNameChar(text[i]))
                    ++i;
                part(start, i - start, Attribute);
            } else {
                ++i;
            }
            break;
        }
        default: {
            const qsizetype open = text.indexOf(u'<', i);
            if (open < 0) {
                i = n;
                break;
            }
            const QStringView rest = text.sliced(open);
            // Comments and CDATA are tested first, since the general branch below would take their
            // "<!" as the start of a tag.
            if (rest.startsWith(u"<!--")) {
                part(open, 4, Comment);
                i = open + 4;
                state = InComment;
            } else if (rest.startsWith(u"<![CDATA[")) {
                part(open, 9, CData);
                i = open + 9;
                state = InCData;
            } else {
                qsizetype j = open + 1;
                while (j < n && (text[j] == u'/' || text[j] == u'?' || text[j] == u'!'))
                    ++j;
                part(open, j - open, Markup);
                const qsizetype nameStart = j;
                while (j < n && isNameChar(text[j]))
                    ++j;
                // For <a b="c"> the runs are "<", name a, attribute b, "=", value "c" with its
                // quotes, ">". The name is empty when "<" ends the line; a name on the next line
                // is then coloured as an attribute.
                part(nameStart, j - nameStart, Name);
                i = j;
                state = InTag;
            }
            break;
        }
        }
    }
    return state;
}

}  // namespace

XmlHighlighter::XmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    m_markup.setForeground(QColor(0, 0, 160));
    m_name.setForeground(QColor(128, 0, 0));
    m_attribute.setForeground(QColor(200, 0, 0));
    m_value.setForeground(QColor(0, 0, 255));
    m_comment.setForeground(QColor(0, 128, 0));
    m_cdata.setForeground(QColor(128, 128, 128));
}

int XmlHighlighter::состояниеПосле(QStringView text, int state) {
    // The state must come without the coloured flag: scan matches no case for a flagged value and
    // would treat it as text.
    return scan(text, state, [](qsizetype, qsizetype, Part) {});
}

XmlHighlighter* XmlHighlighter::из(const QTextDocument* document) {
    return document ? document->findChild<XmlHighlighter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void XmlHighlighter::раскрасить(const QTextBlock& block) {
    if (!m_поТребованию || !block.isValid() || раскрашен(block))
        return;
    m_просимый = block;
    // The flag changes the block's state, so Qt goes on to the next block, which recomputes its
    // own state.
    rehighlightBlock(block);
    m_просимый = QTextBlock();
}

void XmlHighlighter::highlightBlock(const QString& text) {
    const int previous = previousBlockState();
    // A negative state means no earlier state, so scanning starts as text. Otherwise the flag is
    // removed: 0x104 becomes 4, inside a comment.
    const int state = previous < 0 ? Text : previous & ~kРаскрашен;
    // On demand: a block not asked for and never coloured keeps its state alone.
    if (m_поТребованию && !(currentBlockState() >= 0 && (currentBlockState() & kРаскрашен)) &&
        currentBlock() != m_просимый) {
        setCurrentBlockState(состояниеПосле(text, state));
        return;
    }
    // The order must match Part, whose values index this array.
    const QTextCharFormat* formats[] = {&m_markup, &m_name, &m_attribute, &m_value, &m_comment, &m_cdata};
    const int end = scan(text, state, [&](qsizetype start, qsizetype count, Part what) {
        if (count > 0)
            setFormat(int(start), int(count), *formats[what]);
    });
    setCurrentBlockState(m_поТребованию ? состояниеБлока(end, true) : end);
}
