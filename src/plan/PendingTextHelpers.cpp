/*
 * Converts between cell or list texts and numbers, and cleans or encodes texts for storage. The
 * functions are independent and share no state. Three of them take their text by reference and
 * change it as well as returning a result, and the two can differ, so a caller has to know which
 * one it uses.
 */
#include "plan/PendingTextHelpers.h"

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <string>

namespace pending {

// Blanks are removed first, then the longest numeric beginning is collected by hand: "1 234.5abc"
// gives 1234.5.
double ЧислоТекста(QStringView текст) {
    std::string s;
    for (QChar c : текст) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        // A character outside ASCII becomes "?", which ends the number instead of being cut to a
        // byte that might look like a digit.
        s.push_back(c.unicode() < 128 ? char(c.unicode()) : '?');
    }
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number.push_back(s[i++]);
    bool digits = false;
    bool point = false;
    while (i < s.size()) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            digits = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(s[i++]);
    }
    if (!digits)
        return 0;
    // The letter d is accepted as an exponent mark and rewritten as e for strtod: "1.5D3" gives
    // 1500. A mark without digits after it is ignored, so "2e+" gives 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exponent.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // An overflow such as "1e999" gives infinity, which is returned as 0.
    return std::isfinite(value) ? value : 0;
}

QString ТекстЧислаСТочкой(double число) {
    // Negative zero compares equal to 0 and so is written without its sign.
    if (число == 0)
        return QStringLiteral("0");
    return QString::number(число, 'g', 15);
}

// nearbyint follows the current rounding mode, half to even by default: 0.125 with 2 places
// becomes 12.5, then 12, then 0.12.
double ОкруглитьКЧетному(double число, int знаков) {
    const double scale = std::pow(10.0, знаков);
    return std::nearbyint(число * scale) / scale;
}

// Sign and point are skipped like letters, so "-1.5" gives 15; the leading "0" makes a text
// without digits give 0.
double ЧислоИзЦифр(const QString& текст) {
    QString digits = QStringLiteral("0");
    for (QChar c : текст)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.toDouble();
}

static QString trimBlanks(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

// The argument is left trimmed, but a text such as "- -" is collapsed only in the returned string.
QString ОчиститьТекстЯчейки(QString& текст, bool дефисВПустую) {
    текст = trimBlanks(текст);
    // The loop stops at one character, so a lone line feed survives.
    while (текст.size() > 1 && (текст.back() == u'\n' || текст.back() == u'\r' || текст.back() == QChar(0)))
        текст.chop(1);
    текст = trimBlanks(текст);
    текст.remove(QChar(30));
    QString result = текст;
    if (дефисВПустую && текст == u"-")
        текст.clear();
    if (текст.isEmpty() || текст == u"-" || !текст.contains(u'-'))
        return текст;
    // One piece with something besides spaces means real text, which is returned with its dashes.
    for (const QString& piece : текст.split(u'-'))
        if (!trimBlanks(piece).isEmpty())
            return result;
    return дефисВПустую ? QString() : QStringLiteral("-");
}

QString ОставитьЦифры(const QString& текст, int режим) {
    QString result;
    // The bounds test lets the neighbours of the first and last characters be asked for; outside
    // the text the answer is no.
    auto digit = [&](qsizetype i) { return i >= 0 && i < текст.size() && текст[i] >= u'0' && текст[i] <= u'9'; };
    for (qsizetype i = 0; i < текст.size(); ++i) {
        const QChar c = текст[i];
        if (digit(i)) {
            result += c;
        } else if (c == u'.' || c == u',') {
            // The test for the first place comes first and guards the look at the previous
            // character. "X=,5 м; 1.2." gives ",5;1.2": the last point has no digit after it.
            if (i == 0 || (digit(i - 1) && digit(i + 1)) || текст[i - 1] == u'=')
                result += c;
        } else if (c == u';' || c == u':' || c == u'-') {
            result += c;
        }
    }
    (void)режим;
    return result;
}

// The pair CR LF goes first, or it would give two marks. The argument ends up with the marks but
// without the doubled quotes, which are only in the result.
QString КодироватьПереносы(QString& текст) {
    текст.replace(QStringLiteral("\r\n"), QStringLiteral("<ENTER>"));
    текст.replace(u'\r', QStringLiteral("<ENTER>"));
    текст.replace(u'\n', QStringLiteral("<ENTER>"));
    QString result = текст;
    result.replace(u'"', QStringLiteral("\"\""));
    return result;
}

// Each mark becomes CR LF, so a single CR or LF that was encoded does not return in its old form.
QString ДекодироватьПереносы(QString& текст) {
    текст.replace(QStringLiteral("<ENTER>"), QStringLiteral("\r\n"));
    QString result = текст;
    result.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return result;
}

}  // namespace pending
