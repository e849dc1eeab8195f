#include <QFile>

#include <algorithm>
#include <cstring>

#include "model/DescriptionText.h"

namespace {

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

// Skips one line break (CR LF, LF or CR) at i; returns whether there was one.
bool skipLineBreak(QByteArrayView text, qsizetype& i) {
    const qsizetype n = text.size();
    if (i < n && text[i] == '\r') {
        ++i;
        if (i < n && text[i] == '\n')
            ++i;
        return true;
    }
    if (i < n && text[i] == '\n') {
        ++i;
        return true;
    }
    return false;
}

qsizetype find(QByteArrayView text, char c, qsizetype from) {
    if (from >= text.size())
        return -1;
    const void* at = std::memchr(text.data() + from, c, size_t(text.size() - from));
    return at ? static_cast<const char*>(at) - text.data() : -1;
}

// The item text from..to, decoded, with every line break written as CR LF. The text is split
// at ASCII characters only, so no character is ever cut in two.
QString itemText(QByteArrayView text, qsizetype from, qsizetype to) {
    const QByteArrayView item = text.sliced(from, to - from);
    const auto breakAt = std::find_if(item.begin(), item.end(), isLineBreak);
    if (breakAt == item.end())
        return QString::fromUtf8(item);
    QByteArray out;
    out.reserve(item.size() + item.size() / 32 + 8);
    for (qsizetype i = 0; i < item.size();) {
        if (isLineBreak(item[i])) {
            out.append("\r\n", 2);
            i += item[i] == '\r' && i + 1 < item.size() && item[i + 1] == '\n' ? 2 : 1;
        } else {
            out.append(item[i++]);
        }
    }
    return QString::fromUtf8(out);
}

int lineAt(QByteArrayView text, qsizetype pos) {
    return int(std::count(text.begin(), text.begin() + pos, '\n')) + 1;
}

}  // namespace

ТекстОписания РазобратьТекстОписания(const QString& text, int width) {
    return РазобратьТекстОписанияUtf8(QByteArrayView(text.toUtf8()), width);
}

// The text is gone through as UTF-8 bytes: every mark it is split at (apostrophe, line break,
// "#") is ASCII, and each item is decoded once, straight into its own string.
ТекстОписания РазобратьТекстОписанияUtf8(QByteArrayView text, int width) {
    ТекстОписания result;
    result.ширина = width > 0 ? width : 1;
    const int w = result.ширина;
    const qsizetype n = text.size();
    result.элементы.reserve(std::count(text.begin(), text.end(), '\'') + w);

    qsizetype i = 0;
    if (text.startsWith("\xEF\xBB\xBF"))
        i = 3;
    int inRecord = 0;  // items read of the current record
    while (i < n) {
        if (inRecord == 0) {
            // Record boundary: blank lines and review comments are layout.
            if (skipLineBreak(text, i))
                continue;
            if (text[i] == '#') {
                while (i < n && !isLineBreak(text[i]))
                    ++i;
                skipLineBreak(text, i);
                continue;
            }
        }
        const qsizetype end = find(text, '\'', i);
        if (end < 0) {
            // The last item without its apostrophe; its trailing line breaks are layout.
            qsizetype to = n;
            while (to > i && isLineBreak(text[to - 1]))
                --to;
            if (to > i || inRecord > 0) {
                result.элементы.append(itemText(text, i, to));
                if (++inRecord == w)
                    inRecord = 0;
            }
            i = n;
            break;
        }
        result.элементы.append(itemText(text, i, end));
        i = end + 1;
        if (++inRecord == w) {
            inRecord = 0;
            if (i < n && !skipLineBreak(text, i))
                result.замечания.append(QStringLiteral("line %1: record %2 does not end its line")
                                            .arg(lineAt(text, i))
                                            .arg(result.записей()));
        }
    }
    if (inRecord > 0) {
        result.замечания.append(QStringLiteral("record %1 has %2 of %3 items; the rest are empty")
                                    .arg(result.элементы.size() / w + 1)
                                    .arg(inRecord)
                                    .arg(w));
        for (; inRecord < w; ++inRecord)
            result.элементы.append(QString());
    }
    return result;
}

ТекстОписания ПрочитатьТекстОписания(const QString& path, int width) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ТекстОписания empty;
        empty.ширина = width > 0 ? width : 1;
        return empty;
    }
    return РазобратьТекстОписанияUtf8(QByteArrayView(file.readAll()), width);
}
