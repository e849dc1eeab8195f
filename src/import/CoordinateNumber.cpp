/*
 * Turns one field of a coordinate file into a finite double, and words the warning about lines
 * whose coordinates did not read. The field is trimmed, freed of one pair of quotes and copied
 * into a plain ASCII buffer without group blanks and with a point as the decimal mark. Only that
 * buffer reaches std::from_chars, so the result does not depend on the locale.
 */
#include "import/CoordinateNumber.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>

namespace {

bool Пробел(QChar c) { return c.isSpace(); }

// A blank that may set digit groups apart: the ordinary blank and the no-break ones.
bool РазделительГрупп(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

bool Цифра(QChar c) { return c >= u'0' && c <= u'9'; }

QStringView Обрезать(QStringView text) {
    while (!text.isEmpty() && Пробел(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && Пробел(text.back()))
        text.chop(1);
    return text;
}

}  // namespace

std::optional<double> ЧислоКоординаты(QStringView поле) {
    QStringView text = Обрезать(поле);
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        text = Обрезать(text.mid(1, text.size() - 2));
    // Longer than any number the range admits, even with its groups, fraction and exponent.
    constexpr qsizetype наибольшаяДлина = 64;
    // The length limit also keeps the buffer within bounds, since each character of the field
    // writes at most one byte.
    if (text.isEmpty() || text.size() > наибольшаяДлина)
        return std::nullopt;
    std::array<char, наибольшаяДлина + 1> buffer{};
    size_t n = 0;
    qsizetype i = 0;
    if (text[i] == u'-' || text[i] == u'+') {
        // A leading plus is skipped but not copied, because std::from_chars rejects it there.
        if (text[i] == u'-')
            buffer[n++] = '-';
        ++i;
    }
    // The whole part: digit groups; once a group separator appears, the first group has one to
    // three digits and every later one exactly three.
    int digits = 0;
    int group = 0;
    bool grouped = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (Цифра(c)) {
            buffer[n++] = static_cast<char>(c.unicode());
            ++digits;
            ++group;
        } else if (РазделительГрупп(c)) {
            // A zero group means two separators in a row, or one right after the sign. "1234 567"
            // fails here because its first group has four digits.
            if (group == 0 || group > 3 || (grouped && group != 3))
                return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    // The last group has no separator after it, so its length is checked here: "1 234,5" reads as
    // 1234.5, while "12 34" is refused.
    if (grouped && group != 3)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        buffer[n++] = '.';
        for (++i; i < text.size() && Цифра(text[i]); ++i) {
            buffer[n++] = static_cast<char>(text[i].unicode());
            ++digits;
        }
    }
    // Digits on both sides of the mark count together, so ",5" and "5," pass, but a lone sign or
    // mark does not.
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        buffer[n++] = 'e';
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            buffer[n++] = static_cast<char>(text[i++].unicode());
        int exponent = 0;
        for (; i < text.size() && Цифра(text[i]); ++i, ++exponent)
            buffer[n++] = static_cast<char>(text[i].unicode());
        if (exponent == 0)
            return std::nullopt;
    }
    // Anything left over refuses the whole field, so "12m" is not taken for 12.
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(buffer.data(), buffer.data() + n, value);
    if (error != std::errc() || end != buffer.data() + n || !std::isfinite(value) ||
        std::abs(value) > НаибольшаяКоордината)
        return std::nullopt;
    // Turns a negative zero into a plain one.
    return value == 0 ? 0.0 : value;
}

QString ПредупреждениеОПропусках(const std::vector<int>& строки, const QString& файл, const QString& место) {
    QStringList numbers;
    for (size_t k = 0; k < строки.size() && k < static_cast<size_t>(ПоказатьНомеров); ++k)
        numbers << QString::number(строки[k]);
    QString list = numbers.join(QStringLiteral(", "));
    if (строки.size() > static_cast<size_t>(ПоказатьНомеров))
        list += QStringLiteral(" и еще %1").arg(строки.size() - ПоказатьНомеров);
    const bool one = строки.size() == 1;
    QString where = QStringLiteral("файл \"%1\"").arg(файл);
    if (!место.isEmpty())
        where += QStringLiteral(", ") + место;
    // The place is joined on after arg() has run, so a "%1" in a file name stays as it is.
    return (one ? QStringLiteral("Строка %1 пропущена") : QStringLiteral("Строки %1 пропущены")).arg(list) +
           QStringLiteral(": координаты не распознаны (") + where + QStringLiteral(").");
}
