/*
 * Turns the chapters of the manual, text files with simple Markdown marks, into headings,
 * paragraphs, tables and pictures of an ODF document. ГлавыРуководства gives the chapter paths in
 * order, and ДобавитьГлавыРуководства goes through them twice: first to collect the contents, then
 * to write. In the second pass lines gather in buffers that are flushed when a line of another
 * kind begins, which keeps the order of the source. After a failure, what was added before it
 * stays in the document.
 */
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "print/ManualText.h"

#include "print/OdfDocument.h"

namespace {

// Drops every "**" and backtick, paired or not; a single "*" stays as text.
QString plain(QString text) {
    text.remove(QStringLiteral("**"));
    text.remove(u'`');
    return text.trimmed();
}

// The outer bars go first, as they would give empty cells at the ends: "| a | b |" gives "a" and
// "b". An empty cell between two inner bars is kept, so the columns stay in place.
QStringList cells(const QString& line) {
    QString t = line.trimmed();
    if (t.startsWith(u'|'))
        t.remove(0, 1);
    if (t.endsWith(u'|'))
        t.chop(1);
    QStringList result;
    for (const QString& c : t.split(u'|'))
        result << plain(c);
    return result;
}

bool separatorRow(const QString& line) {
    static const QRegularExpression re(QStringLiteral("^\\s*\\|?\\s*:?-{2,}.*$"));
    // Both tests are needed: the line must begin with at least two hyphens and hold nothing but
    // hyphens, bars, colons and spaces. "|---|:--:|" passes, "|-- a|" does not.
    return re.match(line).hasMatch() && !line.contains(QRegularExpression(QStringLiteral("[^-|:\\s]")));
}

}  // namespace

QStringList ГлавыРуководства(const QString& папка, QString* error) {
    QFile file(папка + QStringLiteral("/chapters.txt"));
    QStringList result;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Не удается прочитать список глав руководства: ") + file.fileName();
        return result;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Text after "#" is a remark: "intro.md # начало" names intro.md. Trimming also removes
        // the carriage return of a Windows line end.
        const QString name = line.section(u'#', 0, 0).trimmed();
        if (!name.isEmpty())
            result << папка + u'/' + name;
    }
    return result;
}

bool ДобавитьГлавыРуководства(ДокументODF& документ, const QStringList& главы, QString* error) {
    static const QRegularExpression listItem(QStringLiteral("^(?:[-*]|\\d+\\.)\\s+(.*)$"));
    static const QRegularExpression picture(QStringLiteral("^!\\[([^\\]]*)\\]\\(([^)]+)\\)\\s*$"));
    // The table of contents follows the manual's title (its first heading): the headings of
    // the first level after it, in their order.
    QStringList содержание;
    for (const QString& path : главы) {
        QFile file(path);
        // A chapter that cannot be opened is passed over here; the second pass reports it.
        if (file.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
                if (line.startsWith(QStringLiteral("# ")))
                    содержание << plain(line.mid(2).trimmed());
    }
    if (!содержание.isEmpty())
        содержание.removeFirst();
    // Starting as true suppresses the contents: a title followed by a single first-level heading
    // leaves one entry, too few for a list.
    bool содержаниеДобавлено = содержание.size() < 2;
    for (const QString& path : главы) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Не удается прочитать главу руководства: ") + path;
            return false;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        QString paragraph;
        QString item;
        QStringList header;
        QList<QStringList> rows;
        QStringList pending;  // table lines before the separator is seen
        const auto flushParagraph = [&] {
            if (!paragraph.trimmed().isEmpty())
                документ.ДобавитьАбзац(plain(paragraph));
            paragraph.clear();
        };
        const auto flushItem = [&] {
            // The no-break space keeps the bullet on the same line as the first word.
            if (!item.trimmed().isEmpty())
                документ.ДобавитьАбзац(QStringLiteral("•\u00a0") + plain(item));
            item.clear();
        };
        const auto flushTable = [&] {
            // Lines still pending had no separator after them, so they become plain rows of a
            // table without a header.
            if (!pending.isEmpty()) {
                for (const QString& l : std::as_const(pending))
                    rows << cells(l);
                pending.clear();
            }
            if (!header.isEmpty() || !rows.isEmpty())
                документ.ДобавитьТаблицу(header, rows);
            header.clear();
            rows.clear();
        };
        const auto flushAll = [&] {
            flushParagraph();
            flushItem();
            flushTable();
        };
        for (const QString& raw : lines) {
            const QString line = raw;
            const QString t = line.trimmed();
            if (t.startsWith(u'|')) {
                flushParagraph();
                flushItem();
                // The header is the one line before the separator: "|A|B|", "|---|---|", "|1|2|"
                // gives the header A, B and the row 1, 2. A separator in any other place is
                // dropped and adds no row.
                if (separatorRow(t) && header.isEmpty() && pending.size() == 1) {
                    header = cells(pending.takeFirst());
                } else if (!separatorRow(t)) {
                    if (header.isEmpty())
                        pending << t;
                    else
                        rows << cells(t);
                }
                continue;
            }
            // A line that does not start with a bar ends the table, a blank one included.
            flushTable();
            if (t.isEmpty()) {
                flushParagraph();
                flushItem();
                continue;
            }
            if (t.startsWith(u'#')) {
                // Text gathered so far must reach the document before the heading does.
                flushAll();
                int level = 0;
                while (level < t.size() && t[level] == u'#')
                    ++level;
                документ.ДобавитьЗаголовок(plain(t.mid(level)), std::min(level, 3));
                // The flag lives outside the chapter loop, so the contents are written once, right
                // after the first first-level heading. They are plain paragraphs under a
                // second-level heading.
                if (!содержаниеДобавлено && level == 1) {
                    содержаниеДобавлено = true;
                    документ.ДобавитьЗаголовок(QStringLiteral("Содержание"), 2);
                    for (const QString& heading : std::as_const(содержание))
                        документ.ДобавитьАбзац(heading);
                }
                continue;
            }
            const QRegularExpressionMatch pic = picture.match(t);
            if (pic.hasMatch()) {
                flushAll();
                // The picture's path is taken relative to the folder of its chapter.
                const QString file = QFileInfo(path).absolutePath() + u'/' + pic.captured(2).trimmed();
                QFile png(file);
                // Decoding serves to check the picture and to measure it; the document gets the
                // file's own bytes.
                const QImage image(file);
                if (image.isNull() || !png.open(QIODevice::ReadOnly)) {
                    if (error)
                        *error = QStringLiteral("В главе %1 не найден рисунок: %2").arg(QFileInfo(path).fileName(), file);
                    return false;
                }
                РамкаДокумента рамка;
                рамка.png = png.readAll();
                рамка.ширина = 160;
                // The width is fixed and the height follows the proportions: 800 by 400 pixels
                // gives 160 by 80.
                рамка.высота = 160.0 * image.height() / std::max(1, image.width());
                документ.ДобавитьРамку(рамка);
                if (!pic.captured(1).trimmed().isEmpty())
                    документ.ДобавитьАбзац(plain(pic.captured(1)));
                continue;
            }
            const QRegularExpressionMatch li = listItem.match(t);
            // The marker is looked for in the untrimmed line too, so an indented one does not
            // start an item of its own.
            if (li.hasMatch() && (line.startsWith(u'-') || line.startsWith(u'*') || line.at(0).isDigit())) {
                flushParagraph();
                flushItem();
                item = li.captured(1);
                continue;
            }
            // An indented line continues the open item, joined by one space.
            if (!item.isEmpty() && line.startsWith(u' ')) {
                item += u' ' + t;
                continue;
            }
            // Unindented text closes an open item and joins the current paragraph; consecutive
            // lines run together until a blank line or another kind of line.
            flushItem();
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + t;
        }
        // The last lines of a chapter may have no blank line after them, and the buffers do not
        // outlive the chapter.
        flushAll();
    }
    return true;
}
