/*
 * Holds small helpers that clean cell texts, read and round numbers, and test grids for emptiness.
 * They keep no state between calls, and the text helpers return a new string; only the cell
 * cleaning also rewrites its argument. Number reading is lenient: input that gives no usable
 * number comes back as 0, so a caller cannot tell it from a real zero.
 */
#include "geometry/HelpersStandIn.h"

#include "plan/TextGrid.h"

#include <QStringList>

#include <cmath>
#include <string>

namespace geometry_standin {

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

QString ОбрезатьПробелы(const QString& text) {
    int b = 0, e = static_cast<int>(text.size());
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.mid(b, e - b);
}

// Copies the accepted characters into a plain buffer, one state flag per part of the number, and
// lets std::stod convert it. The first character that does not fit ends the number: "1 200,5"
// reads as 1200.
double ЧислоИзТекста(const QString& text) {
    std::string number;
    bool signAllowed = true, pointSeen = false, digitsSeen = false, exponentSeen = false;
    bool exponentSignAllowed = false, exponentDigits = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (!exponentSeen) {
            if (signAllowed && (c == u'+' || c == u'-')) {
                number += static_cast<char>(c.unicode());
                signAllowed = false;
            } else if (isDigit(c)) {
                number += static_cast<char>(c.unicode());
                digitsSeen = true;
                signAllowed = false;
            } else if (c == u'.' && !pointSeen) {
                number += '.';
                pointSeen = true;
                signAllowed = false;
            } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && digitsSeen) {
                // The mark is not written yet: 'e' goes into the buffer only with the sign or
                // digit that follows, which also turns a D exponent into one std::stod can read.
                // "1D5" becomes "1e5".
                exponentSeen = true;
                exponentSignAllowed = true;
            } else {
                break;
            }
        } else if (exponentSignAllowed && (c == u'+' || c == u'-')) {
            if (!exponentDigits)
                number += 'e';
            number += static_cast<char>(c.unicode());
            exponentSignAllowed = false;
        } else if (isDigit(c)) {
            if (!exponentDigits && exponentSignAllowed)
                number += 'e';
            number += static_cast<char>(c.unicode());
            exponentDigits = true;
            exponentSignAllowed = false;
        } else {
            break;
        }
    }
    if (!digitsSeen)
        return 0;
    // With "2E+" the buffer holds "2e+" and is cut back to "2"; with "2E" no mark was written and
    // there is nothing to cut.
    if (exponentSeen && !exponentDigits) {
        // A bare exponent mark adds nothing.
        const auto mark = number.find('e');
        if (mark != std::string::npos)
            number.erase(mark);
    }
    try {
        return std::stod(number);
    } catch (...) {
        // A value outside the range of double, such as 1E999, makes std::stod throw and reads as
        // 0.
        return 0;
    }
}

double ЧислоИзЦифр(const QString& text) {
    // The leading zero lets a text without digits still convert, and does not change other values:
    // "н12-3" gives 0123, that is 123.
    QString digits = QStringLiteral("0");
    for (QChar c : text)
        if (isDigit(c))
            digits += c;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0;
}

QString ОставитьЦифры(const QString& text, int mode) {
    QString result;
    const int n = static_cast<int>(text.size());
    auto digitAt = [&](int i) { return i >= 0 && i < n && isDigit(text[i]); };
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (mode == 1) {
            if (isDigit(c))
                continue;
            // A separator counts as part of a number only between two digits, so "н12.5" leaves
            // "н", while the point in "уч. 5" stays.
            if (i > 0 && (c == u',' || c == u'.' || c == u' ' || c == u'-') && digitAt(i - 1) && digitAt(i + 1))
                continue;
            result += c;
        } else if (mode == 2) {
            if (isDigit(c))
                result += c;
        } else {
            if (isDigit(c) || c == u';' || c == u':' || c == u'-') {
                result += c;
            } else if (c == u'.' || c == u',') {
                // The test for the first position comes first because it guards the look at the
                // previous character. "12,5 м." gives "12,5", and "X=.5" gives ".5", since a point
                // after "=" is kept.
                if (i == 0 || (digitAt(i - 1) && digitAt(i + 1)) || text[i - 1] == u'=')
                    result += c;
            }
        }
    }
    return result;
}

QString ЦифрыВКонце(const QString& text) {
    int i = static_cast<int>(text.size());
    while (i > 0 && isDigit(text[i - 1]))
        --i;
    return text.mid(i);
}

QString ОчиститьТекстЯчейки(QString& text, bool dashToEmpty) {
    const auto trimBlanks = ОбрезатьПробелы;
    QString t = trimBlanks(text);
    // Trailing line breaks and zero characters go one at a time, but the last remaining character
    // is never removed. The second trim below takes the spaces they were hiding.
    while (t.size() > 1 && (t.back() == u'\n' || t.back() == u'\r' || t.back() == QChar(0)))
        t.chop(1);
    t = trimBlanks(t);
    t.remove(QChar(30));
    // The argument receives the cleaned text here, before the check for dashes, so it can differ
    // from the result: "- -" stays in the argument while "-" or an empty text is returned.
    text = t;
    const QString kept = t;
    if (dashToEmpty && t == u"-")
        text = t = QString();
    if (t.isEmpty() || t == u"-" || !t.contains(u'-'))
        return t;
    // A character other than a space between the dashes means real content, as in "12-13", and the
    // text is returned whole.
    for (const QString& piece : t.split(u'-'))
        for (QChar c : piece)
            if (c != u' ')
                return kept;
    return dashToEmpty ? QString() : QStringLiteral("-");
}

double ОкруглитьБанк(double value) {
    // Ties go to even under the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

double ОкруглитьБанк2(double value) {
    if (!std::isfinite(value))
        return value;
    // The product of a double and 100 is exact in the extended type, so halves are true halves.
    const long double scaled = static_cast<long double>(value) * 100.0L;
    // 0.125 scales to 12.5 and gives 0.12, while 0.375 scales to 37.5 and gives 0.38.
    return static_cast<double>(std::nearbyintl(scaled) / 100.0L);
}

QString ТекстЧислаРегиональный(double value) {
    QString text = QString::number(value, 'g', 15);
    text.replace(u'e', u'E');
    text.replace(u'.', u',');
    return text;
}

// A missing grid counts as empty. The two modes treat a dash differently: it is content when the
// whole table is checked, but not when a column pair is.
bool ТаблицаПустая(const TextGrid* grid, int column) {
    if (!grid)
        return true;
    for (int r = 1; r < grid->rows(); ++r) {
        if (column <= 0) {
            for (int c = 1; c < grid->cols(); ++c)
                if (!grid->text(r, c).isEmpty())
                    return false;
        } else {
            for (int c = column; c <= column + 1 && c < grid->cols(); ++c) {
                const QString& t = grid->text(r, c);
                if (!t.isEmpty() && t != u"-")
                    return false;
            }
        }
    }
    return true;
}

bool СтрокаПустая(const TextGrid& grid, int row) {
    for (int c = 1; c < grid.cols(); ++c) {
        const QString& t = grid.text(row, c);
        if (!t.isEmpty() && t != u"-")
            return false;
    }
    return true;
}

}  // namespace geometry_standin
