#include "model/DescriptionText.h"

#include <QFile>

#include <algorithm>

namespace {

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// Skips one line break (CR LF, LF or CR) at i; returns whether there was one.
bool skipLineBreak(const QString& text, qsizetype& i) {
    const qsizetype n = text.size();
    if (i < n && text.at(i) == u'\r') {
        ++i;
        if (i < n && text.at(i) == u'\n')
            ++i;
        return true;
    }
    if (i < n && text.at(i) == u'\n') {
        ++i;
        return true;
    }
    return false;
}

// The item text from..to with every line break written as CR LF.
QString itemText(const QString& text, qsizetype from, qsizetype to) {
    const QStringView view = QStringView(text).mid(from, to - from);
    qsizetype next = view.indexOf(u'\n');
    const qsizetype cr = view.indexOf(u'\r');
    if (next < 0 && cr < 0)
        return view.toString();
    QString out;
    out.reserve(view.size() + view.size() / 32 + 8);
    qsizetype start = 0;
    for (qsizetype i = std::min(next < 0 ? view.size() : next, cr < 0 ? view.size() : cr); i < view.size();) {
        // view[i] is a line break: copy what precedes it, then CR LF.
        out.append(view.mid(start, i - start));
        out.append(QStringLiteral("\r\n"));
        i += view.at(i) == u'\r' && i + 1 < view.size() && view.at(i + 1) == u'\n' ? 2 : 1;
        start = i;
        while (i < view.size() && view.at(i) != u'\n' && view.at(i) != u'\r')
            ++i;
    }
    out.append(view.mid(start));
    return out;
}

int lineAt(const QString& text, qsizetype pos) {
    return int(QStringView(text).left(pos).count(u'\n')) + 1;
}

}  // namespace

ТекстОписания РазобратьТекстОписания(const QString& text, int width) {
    ТекстОписания result;
    result.ширина = width > 0 ? width : 1;
    const int w = result.ширина;
    const qsizetype n = text.size();
    result.элементы.reserve(text.count(u'\'') + w);

    qsizetype i = 0;
    if (n > 0 && text.at(0) == QChar(0xFEFF))
        ++i;
    int inRecord = 0;  // items read of the current record
    while (i < n) {
        if (inRecord == 0) {
            // Record boundary: blank lines and review comments are layout.
            if (skipLineBreak(text, i))
                continue;
            if (text.at(i) == u'#') {
                while (i < n && !isLineBreak(text.at(i)))
                    ++i;
                skipLineBreak(text, i);
                continue;
            }
        }
        const qsizetype end = text.indexOf(u'\'', i);
        if (end < 0) {
            // The last item without its apostrophe; its trailing line breaks are layout.
            qsizetype to = n;
            while (to > i && isLineBreak(text.at(to - 1)))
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
    return РазобратьТекстОписания(QString::fromUtf8(file.readAll()), width);
}
