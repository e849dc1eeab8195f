#include "xmleditor/widgets/XmlHighlighter.h"

namespace {

// What a line starts inside of, kept as the block state.
enum State { Text = 0, InTag = 1, InDoubleValue = 2, InSingleValue = 3, InComment = 4, InCData = 5 };

bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 128)  // the names of the registry's documents are ASCII: no Unicode tables for them
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
               u == u':' || u == u'-' || u == u'.';
    return c.isLetterOrNumber();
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

void XmlHighlighter::highlightBlock(const QString& text) {
    int state = qMax(previousBlockState(), 0);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        switch (state) {
        case InComment:
        case InCData: {
            // Up to the closing mark, or to the end of the line when it is on a later one.
            const bool comment = state == InComment;
            const qsizetype end = text.indexOf(comment ? QStringLiteral("-->") : QStringLiteral("]]>"), i);
            const qsizetype stop = end < 0 ? n : end + 3;
            setFormat(int(i), int(stop - i), comment ? m_comment : m_cdata);
            i = stop;
            if (end >= 0)
                state = Text;
            break;
        }
        case InDoubleValue:
        case InSingleValue: {
            const QChar quote = state == InDoubleValue ? u'"' : u'\'';
            const qsizetype end = text.indexOf(quote, i);
            const qsizetype stop = end < 0 ? n : end + 1;
            setFormat(int(i), int(stop - i), m_value);
            i = stop;
            if (end >= 0)
                state = InTag;
            break;
        }
        case InTag: {
            const QChar c = text.at(i);
            if (c == u'>' || c == u'/' || c == u'?' || c == u'=') {
                setFormat(int(i), 1, m_markup);
                if (c == u'>')
                    state = Text;
                ++i;
            } else if (c == u'"' || c == u'\'') {
                // The whole quoted value in one run when it closes on this line.
                const qsizetype end = text.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? n : end + 1;
                setFormat(int(i), int(stop - i), m_value);
                if (end < 0)
                    state = c == u'"' ? InDoubleValue : InSingleValue;
                i = stop;
            } else if (isNameChar(c)) {
                const qsizetype start = i;
                while (i < n && isNameChar(text.at(i)))
                    ++i;
                setFormat(int(start), int(i - start), m_attribute);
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
            const QStringView rest = QStringView(text).mid(open);
            if (rest.startsWith(u"<!--")) {
                setFormat(int(open), 4, m_comment);
                i = open + 4;
                state = InComment;
            } else if (rest.startsWith(u"<![CDATA[")) {
                setFormat(int(open), 9, m_cdata);
                i = open + 9;
                state = InCData;
            } else {
                qsizetype j = open + 1;
                while (j < n && (text.at(j) == u'/' || text.at(j) == u'?' || text.at(j) == u'!'))
                    ++j;
                setFormat(int(open), int(j - open), m_markup);
                const qsizetype nameStart = j;
                while (j < n && isNameChar(text.at(j)))
                    ++j;
                setFormat(int(nameStart), int(j - nameStart), m_name);
                i = j;
                state = InTag;
            }
            break;
        }
        }
    }
    setCurrentBlockState(state);
}
