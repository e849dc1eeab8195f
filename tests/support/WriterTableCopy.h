#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// A table of many points as LibreOffice Writer puts it on the clipboard, made of the copy Writer
// 7.4 gave of a table of three points (tests/data/editor/writer-points*, see its README): its
// HTML with the first row (Writer's `th` row) and the last one (a `td` row of one paragraph a
// cell) repeated, the designation and X numbered on, and its plain text the same way (one cell a
// line, as Writer writes it). 2,000 rows are 2.7 MB of HTML, as a catalogue of that size copied
// from Writer is.
struct КопияТаблицыWriter {
    QString текст;
    QString html;
};

inline КопияТаблицыWriter копияТаблицыWriter(int rows) {
    const auto read = [](const char* name) {
        QFile file(QStringLiteral(TESSERA_TEST_DATA_DIR "/editor/") + QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString html = read("writer-points.html");
    const QString plain = read("writer-points-plain.txt");
    // The rows of the HTML: the first starts the table's rows, the third (н3) is the pattern.
    const qsizetype first = html.indexOf(QStringLiteral("\t<tr"));
    const qsizetype third = html.indexOf(QStringLiteral("\t<tr"), html.indexOf(QStringLiteral("\t<tr"), first + 1) + 1);
    const qsizetype end = html.indexOf(QStringLiteral("</table>"));
    if (first < 0 || third < 0 || end < 0)
        return {};
    const QString pattern = html.mid(third, end - third);
    const QStringList lines = plain.split(u'\n');
    const QString plainPattern = lines.mid(11, 5).join(u'\n') + u'\n';
    const auto row = [](const QString& text, int i) {
        return QString(text)
            .replace(QStringLiteral("н3"), QStringLiteral("н%1").arg(i))
            .replace(QStringLiteral("465133,45"), QStringLiteral("%1,45").arg(465000 + i));
    };
    КопияТаблицыWriter copy;
    copy.текст = lines.mid(0, 5).join(u'\n') + u'\n';
    // The first row is н1 as Writer wrote it; the second (Writer's н2 of two paragraphs) is left
    // out, the rest follow the pattern.
    copy.html = html.left(html.indexOf(QStringLiteral("\t<tr"), first + 1));
    for (int i = 2; i <= rows; ++i) {
        copy.html += row(pattern, i);
        copy.текст += row(plainPattern, i);
    }
    copy.html += html.mid(end);
    return copy;
}
