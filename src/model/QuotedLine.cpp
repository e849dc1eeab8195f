#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "model/QuotedLine.h"

QStringList РазобратьСтрокиВКавычках(const QString& text) {
    QStringList items;     // items closed by their quote
    QString current;       // the item being read
    bool inside = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const bool nextIsQuote = i + 1 < n && text.at(i + 1) == u'"';
        if (c == u'"' && inside && nextIsQuote) {
            current += u'"';
            ++i;
        } else if (c == u'"') {
            if (inside) {
                items.append(current);
                current.clear();
            }
            inside = !inside;
        } else if (inside) {
            current += c;
        }
    }
    // An item left open at the end of the line counts when anything was read into it.
    if (!current.isEmpty())
        items.append(current);
    else if (items.size() == 1 && items.first().isEmpty())
        items.append(QString());
    return items;
}

namespace {

// The first double quote at or after `p`, or `end`; eight characters at a time where the
// processor has the instructions for it.
const QChar* nextQuoteIn(const QChar* p, const QChar* end) {
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi16('"');
    while (end - p >= 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chars, quote));
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
        p += 8;
    }
#endif
    while (p != end && *p != u'"')
        ++p;
    return p;
}

}  // namespace

void ЭлементыСтроки::разобрать(QStringView text) {
#ifdef __SSE2__
    if (разобратьПоМаске(text))
        return;
#endif
    разобратьПоКавычкам(text);
}

#ifdef __SSE2__
// Most lines of a plan are short and hold no doubled quote: the quotes of the whole line are
// found at once, sixteen characters at a time, and the items lie between them. False (and
// the line is left to the quote-by-quote splitting) for a longer line or a doubled quote.
bool ЭлементыСтроки::разобратьПоМаске(QStringView text) {
    constexpr qsizetype longest = 256;
    const qsizetype n = text.size();
    if (n > longest)
        return false;
    m_items.clear();
    m_used = 0;
    m_open = false;
    const char16_t* const data = text.utf16();
    quint64 quotes[longest / 64] = {};
    const __m128i quote = _mm_set1_epi16('"');
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), quote);
        const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 8)), quote);
        const auto mask = static_cast<quint64>(static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high))));
        quotes[i / 64] |= mask << (i % 64);
    }
    for (; i < n; ++i)
        if (data[i] == u'"')
            quotes[i / 64] |= quint64(1) << (i % 64);
    bool inside = false;
    qsizetype start = 0;
    for (qsizetype w = 0; w * 64 < n; ++w) {
        for (quint64 mask = quotes[w]; mask != 0; mask &= mask - 1) {
            const qsizetype q = w * 64 + __builtin_ctzll(mask);
            if (!inside) {
                start = q + 1;
                inside = true;
                continue;
            }
            if (q + 1 < n && data[q + 1] == u'"')
                return false;
            m_items.push_back(QStringView(data + start, q - start));
            inside = false;
        }
    }
    m_open = inside;
    // An item left open at the end of the line counts when anything was read into it.
    if (inside && start < n)
        m_items.push_back(QStringView(data + start, n - start));
    else if (m_items.size() == 1 && m_items.front().isEmpty())
        m_items.push_back(QStringView());
    return true;
}
#endif

void ЭлементыСтроки::разобратьПоКавычкам(QStringView text) {
    m_items.clear();
    m_used = 0;
    m_open = false;
    const QChar* const data = text.data();
    const QChar* const end = data + text.size();
    const auto nextQuote = [end](const QChar* p) { return nextQuoteIn(p, end); };
    const QChar* p = nextQuote(data);  // characters outside quotes are passed over
    while (p != end) {
        const QChar* const start = p + 1;  // first character of the item
        QString* unquoted = nullptr;       // its buffer once a doubled quote was met in it
        const QChar* from = start;         // the part not yet copied into that buffer
        p = nextQuote(start);
        // A doubled quote stands for one and the item goes on.
        while (p != end && p + 1 != end && p[1] == u'"') {
            if (!unquoted) {
                if (m_used == m_buffers.size())
                    m_buffers.emplace_back();
                unquoted = &m_buffers[m_used++];
                unquoted->clear();
            }
            unquoted->append(from, p + 1 - from);
            from = p + 2;
            p = nextQuote(from);
        }
        if (unquoted)
            unquoted->append(from, p - from);
        const QStringView item = unquoted ? QStringView(*unquoted) : QStringView(start, p - start);
        if (p == end) {
            // An item left open at the end of the line counts when anything was read into it.
            m_open = true;
            if (!item.isEmpty())
                m_items.push_back(item);
            else if (m_items.size() == 1 && m_items.front().isEmpty())
                m_items.push_back(QStringView());
            return;
        }
        m_items.push_back(item);
        p = nextQuote(p + 1);
    }
    if (m_items.size() == 1 && m_items.front().isEmpty())
        m_items.push_back(QStringView());
}

QString ЭлементыСтроки::текст(qsizetype i) const {
    const QStringView item = (*this)[i];
    return item.isEmpty() ? QString() : item.toString();
}

QStringList ЭлементыСтроки::список() const {
    QStringList items;
    items.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        items.append(текст(i));
    return items;
}
