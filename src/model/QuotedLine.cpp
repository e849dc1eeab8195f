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

void ЭлементыСтроки::разобрать(QStringView text) {
    m_items.clear();
    m_used = 0;
    const qsizetype n = text.size();
    const QChar* data = text.data();
    bool inside = false;
    qsizetype start = 0;         // first character of the item being read
    QString* unquoted = nullptr;  // its buffer once a doubled quote was met in it
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = data[i];
        if (c != u'"') {
            if (inside && unquoted)
                unquoted->append(c);
            continue;
        }
        if (inside && i + 1 < n && data[i + 1] == u'"') {
            if (!unquoted) {
                if (m_used == m_buffers.size())
                    m_buffers.emplace_back();
                unquoted = &m_buffers[m_used++];
                unquoted->clear();
                unquoted->append(data + start, i - start);
            }
            unquoted->append(u'"');
            ++i;
            continue;
        }
        if (inside) {
            m_items.push_back(unquoted ? QStringView(*unquoted) : QStringView(data + start, i - start));
            unquoted = nullptr;
        } else {
            start = i + 1;
        }
        inside = !inside;
    }
    m_open = inside;
    // An item left open at the end of the line counts when anything was read into it.
    const QStringView open = !inside ? QStringView() : unquoted ? QStringView(*unquoted) : QStringView(data + start, n - start);
    if (!open.isEmpty())
        m_items.push_back(open);
    else if (m_items.size() == 1 && m_items.front().isEmpty())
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
