#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>

#include "xmleditor/LineEnds.h"

#include "xmleditor/EditorText.h"

namespace ТекстРедактора {

namespace {

struct Line {
    QStringView text;
    QStringView end;  // "\r\n", "\n", "\r", U+2029, or "" for the last line
};

// The lines as the text box makes them: it starts a new line at CR LF, at LF, at a CR alone and
// at U+2029 alike.
QList<Line> linesOf(QStringView text) {
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c != u'\n' && c != u'\r' && c != QChar::ParagraphSeparator)
            continue;
        const qsizetype length = c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
        lines.append({text.sliced(start, at - start), text.sliced(at, length)});
        at += length - 1;
        start = at + 1;
    }
    lines.append({text.sliced(start), {}});
    return lines;
}

}  // namespace

bool СмешанныеКонцыСтрок(QStringView текст) {
    if (текст.contains(QChar::ParagraphSeparator))
        return true;
    for (qsizetype at = текст.indexOf(u'\r'); at >= 0; at = текст.indexOf(u'\r', at + 1))
        if (at + 1 == текст.size() || текст[at + 1] != u'\n')
            return true;
    bool crlf = false, lf = false;
    for (qsizetype at = текст.indexOf(u'\n'); at >= 0 && !(crlf && lf); at = текст.indexOf(u'\n', at + 1))
        (at > 0 && текст[at - 1] == u'\r' ? crlf : lf) = true;
    return crlf && lf;
}

Показ ПоказТекста(const QString& текст) {
    Показ shown;
    shown.текст = текст;
    shown.метка = текст.startsWith(QChar(0xFEFF));
    if (shown.метка)
        shown.текст.remove(0, 1);
    shown.переводСтроки = ПереводСтроки(shown.текст);
    shown.смешанныеКонцы = СмешанныеКонцыСтрок(shown.текст);
    // Mixed ends go to the text box as they are: it breaks the lines at each, and the save
    // gives each line its own end back.
    if (shown.переводСтроки.size() == 2 && !shown.смешанныеКонцы)
        shown.текст.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString СПереводомСтрок(QStringView показанный, QStringView перевод) {
    if (перевод == u"\n")
        return показанный.toString();
    QString out;
    out.reserve(показанный.size() + показанный.count(u'\n') * (перевод.size() - 1));
    qsizetype start = 0;
    for (qsizetype at = показанный.indexOf(u'\n'); at >= 0; at = показанный.indexOf(u'\n', start)) {
        out.append(показанный.sliced(start, at - start));
        out.append(перевод);
        start = at + 1;
    }
    out.append(показанный.sliced(start));
    return out;
}

QString СКонцамиСтрок(QStringView показанный, QStringView исходный) {
    const QList<Line> shown = linesOf(показанный);
    const QList<Line> file = linesOf(исходный);
    const qsizetype shared = std::min(shown.size(), file.size());
    qsizetype head = 0;
    while (head < shared && shown[head].text == file[head].text)
        ++head;
    qsizetype tail = 0;
    while (tail < shared - head && shown[shown.size() - 1 - tail].text == file[file.size() - 1 - tail].text)
        ++tail;
    QString out;
    out.reserve(показанный.size() + показанный.size() / 16);
    const QStringView fallback = file.size() > 1 ? file[0].end : QStringView(u"\n");
    for (qsizetype i = 0; i < shown.size(); ++i) {
        out += shown[i].text;
        if (i == shown.size() - 1)
            break;
        QStringView end;
        if (i < head) {
            end = file[i].end;
        } else if (i >= shown.size() - tail) {
            end = file[file.size() - (shown.size() - i)].end;
        } else {
            // Between the shared lines: the end of the file's line at this place, or of the last
            // one before it; the file's last line has none, the line before it does.
            qsizetype at = std::min(i, file.size() - 1 - tail);
            while (at >= 0 && file[at].end.isEmpty())
                --at;
            end = at >= 0 ? file[at].end : fallback;
        }
        out += end.isEmpty() ? fallback : end;
    }
    return out;
}

}  // namespace ТекстРедактора
