/*
 * Builds and reads the text pieces of a plan file: records of quoted, comma-separated items, line
 * breaks inside cells, version values and leading numbers. The functions keep no state; the number
 * readers report unusable input as nullopt, and an unknown version gives generation 0.
 */
#include <limits>

#include "plan/PlanFileFormat.h"

namespace ФорматПлана {

namespace {

// Quotes inside an item are doubled, so a"b is written as "a""b" and the inner quote cannot be
// taken for the closing one.
void appendItem(QString& out, QStringView item) {
    out += u'"';
    if (item.contains(u'"')) {
        for (QChar c : item) {
            if (c == u'"')
                out += u'"';
            out += c;
        }
    } else {
        out += item;
    }
    out += u'"';
}

}  // namespace

void ДобавитьСтроку(QString& out, std::initializer_list<QStringView> items) {
    bool first = true;
    for (QStringView item : items) {
        if (!first)
            out += u',';
        first = false;
        appendItem(out, item);
    }
    out += КонецСтроки;
}

void ДобавитьСтроку(QString& out, const QStringList& items) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i)
            out += u',';
        appendItem(out, items[i]);
    }
    out += КонецСтроки;
}

QString СтрокаЭлементов(const QStringList& items) {
    QString out;
    ДобавитьСтроку(out, items);
    // Takes off exactly the line ending that ДобавитьСтроку appended, leaving the bare record.
    out.chop(КонецСтроки.size());
    return out;
}

QString СтрокаЗаголовка(const QString& programVersion) {
    QString out;
    ДобавитьСтроку(out, {МаркерПродукта, ВерсияФормата, programVersion});
    return out;
}

// The views point into the given text, so its characters must outlive the returned list.
QList<QStringView> РазбитьНаСтроки(QStringView text) {
    QList<QStringView> lines;
    ДляКаждойСтроки(text, [&](QStringView line) {
        lines.append(line);
        return true;
    });
    return lines;
}

QString КодироватьПереносыЯчейки(const QString& text) {
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out = text;
    // The pair goes first; otherwise "\r\n" would turn into two codes and one break would come
    // back as two.
    out.replace(QStringLiteral("\r\n"), КодПереноса);
    out.replace(u'\r', КодПереноса);
    out.replace(u'\n', КодПереноса);
    return out;
}

QString ДекодироватьПереносыЯчейки(const QString& text) {
    if (!text.contains(КодПереноса))
        return text;
    QString out = text;
    // All breaks come back as "\r\n", including those that were a lone "\r" or "\n" before
    // encoding.
    out.replace(КодПереноса, QStringLiteral("\r\n"));
    return out;
}

ВерсияИзФайла ВерсияПоЗначению(const QString& value) {
    if (value == u"1" || value == u"Да" || value.compare(u"true", Qt::CaseInsensitive) == 0)
        return {2, false};
    if (value == u"0" || value == u"Нет" || value.compare(u"false", Qt::CaseInsensitive) == 0)
        return {3, false};
    // Digits are collected from anywhere in the value, so "Версия 08" gives "08" and then 8. With
    // no digits, or too many for the type, ok stays false and the generation is 0.
    QString digits;
    for (QChar c : value)
        if (c >= u'0' && c <= u'9')
            digits += c;
    bool ok = false;
    const qint64 number = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    if (!ok || number <= 0 || number > std::numeric_limits<qint32>::max())
        return {0, false};
    // The second member is true only for 2017; a plain 7 or 8 also gives generation 8, but with
    // false.
    if (number == 2017)
        return {8, true};
    switch (number) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
        return {static_cast<int>(number), false};
    case 7:
        return {8, false};
    default:
        return {0, false};
    }
}

// Rewrites the same yes/no spellings that ВерсияПоЗначению reads as 2 and 3, so the two lists must
// stay in step. Other values pass unchanged.
QString ПереписатьЗначениеВерсии(const QString& value) {
    if (value == u"1" || value == u"Да" || value.compare(u"true", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Версия 02");
    if (value == u"0" || value == u"Нет" || value.compare(u"false", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Версия 03");
    return value;
}

QString ТекстПрогресса(int tick) {
    // The limit keeps both run lengths from going negative: tick 20 shows 40% with 20 colons and
    // 30 dots, always 50 marks.
    tick = std::clamp(tick, 0, 50);
    return QStringLiteral("Открытие файла: ") + QString::number(2 * tick) + QStringLiteral("% ") +
           QString(tick, u':') + QString(50 - tick, u'.');
}

std::optional<int> ЧислоВНачале(QStringView item) {
    qsizetype i = 0;
    const qsizetype n = item.size();
    while (i < n && (item[i] == u' ' || item[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (item[i] == u'-' || item[i] == u'+')) {
        negative = item[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    qsizetype digits = 0;
    while (i < n && item[i] >= u'0' && item[i] <= u'9') {
        value = value * 10 + (item[i].unicode() - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the item is.
        // The sign is applied later, which limits negative numbers to -2147483647.
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
        ++i;
        ++digits;
    }
    // Text after the digits is ignored: " -12abc" gives -12, while "abc" or a lone "-" gives
    // nullopt.
    if (!digits)
        return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

std::optional<int> НомерСтрокиЯчейки(QStringView item) {
    const QStringView s = item.trimmed();
    // Nine digits at most, 999999999, always fit an int, so the loop needs no overflow check.
    // Unlike ЧислоВНачале, a sign or trailing letter rejects the item: "007" gives 7, "7a" and "0"
    // give nullopt.
    if (s.isEmpty() || s.size() > 9)
        return std::nullopt;
    int row = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        row = row * 10 + (c.unicode() - u'0');
    }
    if (row < 1)
        return std::nullopt;
    return row;
}

}  // namespace ФорматПлана
