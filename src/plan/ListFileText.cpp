/*
 * Turns list items into quoted text lines and back, and upgrades the text of older list files. The
 * writer and the cutter share one layout of quoted keys, commas and a quoted item; the cutter
 * works by position and leaves the item encoded. Reading takes a file as lines, checks the first
 * for the product marker and cuts the rest. The upgrade works on the whole text in memory: it
 * appends missing blocks, then drops obsolete lines, then closes up empty ones.
 */
#include "plan/ListFileText.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "plan/PlanFileFormat.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

namespace ТекстСписков {

// The last two characters cut off are the CR LF of the header line, so the caller adds its own
// line end.
QString Заголовок() { return ФорматПлана::СтрокаЗаголовка(ТекстВерсииПрограммы()).chopped(2); }

// The marker is compared with both its quotes, so a longer name that merely begins the same does
// not pass; the version after it plays no part.
bool ЭтоЗаголовок(QStringView line) {
    static const QString marker = u'"' + ФорматПлана::МаркерПродукта + u'"';
    return line.startsWith(marker);
}

// With two keys, "A","B","x,y" gives the keys A and B and the item x,y: commas are sought for the
// keys alone, so the item may hold them, while a key may not.
std::optional<СтрокаСписка> РазрезатьСтроку(QStringView line, int keys) {
    СтрокаСписка result;
    QStringView rest = line;
    for (int k = 0; k < keys; ++k) {
        const qsizetype comma = rest.indexOf(u',');
        // A missing comma gives -1 and fails here too; below 2 there is no room for the two quotes
        // of a key.
        if (comma < 2)
            return std::nullopt;
        result.ключи << rest.mid(1, comma - 2).toString();
        rest = rest.mid(comma + 1);
    }
    // An item of two bare quotes has size 2 and is refused, so an empty item never comes back from
    // a file.
    if (rest.size() < 3)
        return std::nullopt;
    result.элемент = rest.mid(1, rest.size() - 2).toString();
    return result;
}

// Keys are written as they are, without doubling quotes. The item is encoded on a copy, which
// leaves the caller's text alone.
QString СтрокаЭлемента(const QStringList& keys, const QString& item) {
    QString line;
    for (const QString& key : keys)
        line += u'"' + key + QStringLiteral("\",");
    return line + u'"' + КодироватьПереносы(QString(item)) + u'"';
}

// An unreadable or empty file gives an empty list without a message; only a wrong first line is
// reported.
QList<СтрокаСписка> ПрочитатьФайл(const QString& path, int keys) {
    const std::optional<QStringList> lines = TextFile::readLines(path);
    if (!lines || lines->isEmpty())
        return {};
    if (!ЭтоЗаголовок(lines->first())) {
        statusSink().showStatus(QStringLiteral("Некорректная структура файла списков."));
        return {};
    }
    QList<СтрокаСписка> items;
    for (qsizetype i = 1; i < lines->size(); ++i)
        if (std::optional<СтрокаСписка> cut = РазрезатьСтроку(lines->at(i), keys))
            items.append(std::move(*cut));
    return items;
}

namespace {

QStringList blockLines(const QString& section, const QString& table, const QString& column,
                       const QStringList& items) {
    QStringList lines;
    for (const QString& item : items)
        lines << СтрокаЭлемента({section, table, column}, item);
    return lines;
}

}  // namespace

QString ОбновитьТекстСтарогоСписка(const QString& original, bool tableLists) {
    QString text = original;
    const QString crlf = ФорматПлана::КонецСтроки;
    QStringList obsolete;
    if (tableLists) {
        const QList<QStringList> blocks = {
            blockLines("ИзмеренияРасчеты", "ИРМетод", "ИРММетодОпредКоорд",
                       {"Геодезический метод", "Фотограмметрический метод", "Картометрический метод",
                        "Аналитический метод", "Метод спутниковых геодезических измерений (определений)"}),
            blockLines("АктСогласования", "АктСоглас", "АктСогласС",
                       {"извещение вручено под расписку",
                        "извещение направлено почтовым отправлением с уведомлением",
                        "извещение опубликовано в порядке, предусмотренном частью 8 статьи 39 Закона"}),
        };
        for (const QStringList& block : blocks) {
            // A block counts as present only when its lines stand together in this order. The
            // joined text has no final line end, so a block closing the file without one is still
            // found.
            if (text.contains(block.join(crlf)))
                continue;
            // The block starts on a line of its own even when the last line has no line end.
            if (!text.isEmpty() && !text.endsWith(crlf))
                text += crlf;
            for (const QString& line : block)
                text += line + crlf;
        }
        obsolete = {"ОУВИXMLВид", "ОУТЗакреплениеВид", "ОУТЗакреплениеТочки", "УУЗакреплениеТочки",
                    "УУЗакреплениеВид"};
    } else {
        obsolete = {"ОУНаименованиеУ", "ОУСпособ", "ОУКатегорияЗемель", "XMLККодПолучателя"};
    }

    QString kept;
    for (const QString& line : text.split(crlf)) {
        bool stale = false;
        // The key is sought anywhere in the line, so a longer key or an item text containing it
        // removes the line as well.
        for (const QString& key : obsolete)
            if (line.contains(key)) {
                stale = true;
                break;
            }
        if (stale)
            continue;
        // Nothing is added while the result is empty, which also drops empty lines at the start.
        if (!kept.isEmpty())
            kept += crlf;
        kept += line;
    }

    const QString twice = crlf + crlf;
    // One pass turns three line ends in a row into two, so the replacement repeats until no pair
    // is left.
    while (kept.contains(twice))
        kept.replace(twice, crlf);
    return kept;
}

}  // namespace ТекстСписков
