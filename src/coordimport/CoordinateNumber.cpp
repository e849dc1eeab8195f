#include "coordimport/CoordinateNumber.h"

#include "app/NumberText.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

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

// The common field read at once: an optional minus, digits, a decimal point or comma and
// digits, fifteen digits at most and nothing else ("6543210,12"). The value is what the
// general reading below gives such a field (the same digits divided by the same exact power
// of ten); nothing for any other field, which that reading then takes.
std::optional<double> ПростоеЧисло(QStringView поле) {
    const auto запись = ПростаяЗаписьЧисла(поле, true);
    if (!запись)
        return std::nullopt;
    if (запись->цифры == 0)
        return 0.0;
    const double value = запись->значение();
    if (std::abs(value) > НаибольшаяКоордината)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ЧислоКоординаты(QStringView поле) {
    if (const auto simple = ПростоеЧисло(поле))
        return simple;
    QStringView text = Обрезать(поле);
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        text = Обрезать(text.mid(1, text.size() - 2));
    if (text.isEmpty())
        return std::nullopt;
    // The number is read whole, every digit counting, as the correctly rounded double of the
    // field (as a typed number is read): 0.<digits> x 10^point. The table then writes it by the
    // one rule of all numbers (its 15-digit form rounded at the column's decimals), so a field
    // reads alike wherever it comes from: "465143.4549999999", the binary form of 465143.455
    // that other programs write, gives 465143.46, as typed.
    constexpr int ЦифрТочногоЦелого = 15;
    std::string buffer;
    buffer.reserve(static_cast<size_t>(text.size()) + 32);
    qsizetype i = 0;
    if (text[i] == u'-' || text[i] == u'+') {
        if (text[i] == u'-')
            buffer += '-';
        ++i;
    }
    buffer += "0.";
    int digits = 0;
    int significant = 0;
    // The significant digits, while fifteen at most, as a whole number (an exact double).
    std::int64_t mantissa = 0;
    qint64 point = 0;
    const auto digit = [&](QChar c, bool whole) {
        ++digits;
        if (significant == 0 && c == u'0') {
            // A leading zero: of the whole part it means nothing, of the fraction it moves the point.
            if (!whole)
                --point;
            return;
        }
        if (whole)
            ++point;
        buffer += static_cast<char>(c.unicode());
        if (++significant <= ЦифрТочногоЦелого)
            mantissa = mantissa * 10 + (c.unicode() - u'0');
    };
    // The whole part: digit groups; once a group separator appears, the first group has one to
    // three digits and every later one exactly three.
    int group = 0;
    bool grouped = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (Цифра(c)) {
            digit(c, true);
            ++group;
        } else if (РазделительГрупп(c)) {
            if (group == 0 || group > 3 || (grouped && group != 3))
                return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        for (++i; i < text.size() && Цифра(text[i]); ++i)
            digit(text[i], false);
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negative = text[i++] == u'-';
        qint64 exponent = 0;
        int exponentDigits = 0;
        for (; i < text.size() && Цифра(text[i]); ++i, ++exponentDigits)
            exponent = std::min<qint64>(exponent * 10 + (text[i].unicode() - u'0'), 1000000);
        if (exponentDigits == 0)
            return std::nullopt;
        point += negative ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;
    if (significant == 0)
        return 0.0;
    // Far beyond the range either way: no digits can bring such a number back into it.
    if (point > 100 || point < -400)
        return std::nullopt;
    // The digits times a power of ten that is itself an exact double: one multiplication or
    // division rounds correctly, as the full reader below does.
    if (const qint64 power = point - significant; significant <= ЦифрТочногоЦелого && power >= -22 && power <= 22) {
        const double whole = static_cast<double>(mantissa);
        const double value = power < 0 ? whole / ТочнаяСтепеньДесяти(static_cast<int>(-power))
                                   : whole * ТочнаяСтепеньДесяти(static_cast<int>(power));
        if (std::abs(value) > НаибольшаяКоордината)
            return std::nullopt;
        return buffer[0] == '-' ? -value : value;
    }
    buffer += 'e';
    buffer += std::to_string(point);
    double value = 0;
    const char* last = buffer.data() + buffer.size();
    const auto [end, error] = std::from_chars(buffer.data(), last, value);
    if (error != std::errc() || end != last || !std::isfinite(value) ||
        std::abs(value) > НаибольшаяКоордината)
        return std::nullopt;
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
    return (one ? QStringLiteral("Строка %1 пропущена") : QStringLiteral("Строки %1 пропущены")).arg(list) +
           QStringLiteral(": координаты не распознаны (") + where + QStringLiteral(").");
}
