#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/NumberText.h"

#include "app/NumberReading.h"

namespace {

bool пропускаемый(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

bool цифра(QChar c) { return c >= u'0' && c <= u'9'; }

// The next character that is not skipped, starting at i; i is left on it.
QChar следующий(QStringView t, qsizetype& i) {
    while (i < t.size() && пропускаемый(t[i]))
        ++i;
    return i < t.size() ? t[i] : QChar();
}

// The powers of ten that are exact doubles.
constexpr double степени[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal "-?d+(.d+)?" of 1 to 15 digits, not zero, without a needless leading zero:
// read by one division (ПростаяЗаписьЧисла). Any other text is left to the full readers.
std::optional<double> простоеДесятичное(QStringView t) {
    const auto запись = ПростаяЗаписьЧисла(t, false);
    if (!запись || запись->цифры == 0)
        return std::nullopt;
    const qsizetype начало = запись->минус ? 1 : 0;
    // The separator between digits only; a leading zero only before it.
    if (запись->разделитель == начало || (запись->разделитель >= 0 && запись->дробных == 0))
        return std::nullopt;
    if (t[начало] == u'0' && запись->разделитель != начало + 1)
        return std::nullopt;
    return запись->значение();
}

double целоеПоОснованию(QStringView t, qsizetype i, int основание) {
    std::uint64_t значение = 0;
    bool переполнение = false;
    for (;; ++i) {
        const QChar c = следующий(t, i);
        int d = -1;
        if (c >= u'0' && c <= u'9') d = c.unicode() - u'0';
        else if (основание == 16 && c >= u'a' && c <= u'f') d = c.unicode() - u'a' + 10;
        else if (основание == 16 && c >= u'A' && c <= u'F') d = c.unicode() - u'A' + 10;
        if (d < 0 || d >= основание) break;
        значение = значение * основание + d;
        if (значение > 0xFFFFFFFFull) переполнение = true;
    }
    if (переполнение) return 0;
    if (значение <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(значение));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(значение));
}

// Digits of a number rounded to 15 significant digits: the digit string (no leading or
// trailing zeros, at least one digit) and the decimal exponent of the first digit.
struct ЦифрыЧисла {
    bool отрицательное = false;
    std::string цифры;  // empty for zero
    int порядок = 0;
};

// The digits before the exponent of a number written as "-d.ddde+NN".
int significantDigits(const char* text, const char* end) {
    int digits = 0;
    for (; text < end && *text != 'e'; ++text)
        digits += *text >= '0' && *text <= '9';
    return digits;
}

// The digits of a number below 1E9 that some decimal of at most six decimals reads back as
// exactly (a coordinate, an area): the fewest decimals that do. Such a decimal has at most 15
// digits, so no other decimal of as many digits reads back as it, and one of fewer digits would
// have fewer decimals: it is the shortest text that reads back, the one std::to_chars gives.
// Nothing for other numbers.
bool цифрыКороткогоДесятичного(double x, ЦифрыЧисла& r) {
    const double модуль = std::abs(x);
    if (!(модуль >= 1 && модуль < 1e9))
        return false;
    // Two decimals tried first (coordinates and areas mostly have them): a number of fewer
    // decimals passes that test too, with the same digits and zeros after them, so the fewest
    // decimals are two or fewer exactly when it passes.
    for (const int k : {2, 3, 4, 5, 6}) {
        const double целое = std::nearbyint(модуль * степени[k]);
        // Both exact doubles: the division rounds as every correct reader of the decimal does.
        if (целое / степени[k] != модуль)
            continue;
        char buf[24];
        const auto written = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(целое));
        r.отрицательное = x < 0;
        r.порядок = static_cast<int>(written.ptr - buf) - 1 - k;
        r.цифры.assign(buf, written.ptr);
        while (r.цифры.size() > 1 && r.цифры.back() == '0')
            r.цифры.pop_back();
        return true;
    }
    return false;
}

ЦифрыЧисла цифрыЧисла(double x, int значащих) {
    ЦифрыЧисла r;
    if (!std::isfinite(x) || x == 0) return r;
    if (значащих == 15 && цифрыКороткогоДесятичного(x, r)) return r;
    // The exact rounding to the digits asked, as printf's "%.*e" gives it. Where the shortest
    // text that reads back as the same double has no more digits than asked, it is that
    // rounding (a double's neighbours are closer than half a step of 15 digits), and much
    // quicker to find.
    char buf[64];
    auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (значащих != 15 || significantDigits(buf, written.ptr) > 15)
        written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, значащих - 1);
    const char* p = buf;
    if (*p == '-') {
        r.отрицательное = true;
        ++p;
    }
    const char* e = p;
    while (e < written.ptr && *e != 'e')
        ++e;
    for (const char* k = p; k < e; ++k)
        if (*k != '.') r.цифры += *k;
    // The exponent: "e", a sign, two or three digits.
    const char* exponent = e + 1;
    const bool минус = exponent < written.ptr && *exponent == '-';
    if (exponent < written.ptr && (*exponent == '+' || *exponent == '-'))
        ++exponent;
    int порядок = 0;
    for (; exponent < written.ptr; ++exponent)
        порядок = порядок * 10 + (*exponent - '0');
    r.порядок = минус ? -порядок : порядок;
    while (r.цифры.size() > 1 && r.цифры.back() == '0')
        r.цифры.pop_back();
    if (r.цифры == "0") r.цифры.clear();
    return r;
}

std::string десятичная(const ЦифрыЧисла& d) {
    if (d.цифры.empty()) return "0";
    std::string s = d.отрицательное ? "-" : "";
    const int n = static_cast<int>(d.цифры.size());
    if (d.порядок < 0) {
        s += "0.";
        s.append(static_cast<std::size_t>(-d.порядок - 1), '0');
        s += d.цифры;
    } else if (d.порядок + 1 >= n) {
        s += d.цифры;
        s.append(static_cast<std::size_t>(d.порядок + 1 - n), '0');
    } else {
        s += d.цифры.substr(0, d.порядок + 1);
        s += '.';
        s += d.цифры.substr(d.порядок + 1);
    }
    return s;
}

std::string экспоненциальная(const ЦифрыЧисла& d) {
    std::string s = d.отрицательное ? "-" : "";
    s += d.цифры[0];
    if (d.цифры.size() > 1) {
        s += '.';
        s += d.цифры.substr(1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", d.порядок < 0 ? '-' : '+', std::abs(d.порядок));
    return s + e;
}

// The text of a number from 1 to 1E9 of at most two decimals (most coordinates and areas),
// written from its hundredths straight into `текст` as the general form below writes it: its
// length, or 0 for any other number.
int символыДвухЗнаков(double x, char16_t разделитель, std::array<char16_t, 32>& текст) {
    const double модуль = std::abs(x);
    if (!(модуль >= 1 && модуль < 1e9))
        return 0;
    // As цифрыКороткогоДесятичного tests two decimals.
    const double сотых = std::nearbyint(модуль * 100);
    if (сотых / 100 != модуль)
        return 0;
    const auto всего = static_cast<std::int64_t>(сотых);
    // The whole part, below 1E9, is an int: written with its sign as whole numbers are.
    const auto целая = static_cast<int>(всего / 100);
    const auto дробь = static_cast<int>(всего % 100);
    std::array<char16_t, 12> место;
    const QStringView цифры = ЦифрыЦелого(x < 0 ? -целая : целая, место);
    std::copy_n(цифры.utf16(), цифры.size(), текст.begin());
    auto n = static_cast<int>(цифры.size());
    // The shortest form: no zeros at the end of the decimals, no separator without them.
    if (дробь != 0) {
        текст[static_cast<std::size_t>(n++)] = разделитель;
        текст[static_cast<std::size_t>(n++)] = static_cast<char16_t>(u'0' + дробь / 10);
        if (дробь % 10 != 0)
            текст[static_cast<std::size_t>(n++)] = static_cast<char16_t>(u'0' + дробь % 10);
    }
    return n;
}

// The text of a number written into `текст` (room for 32 characters): its length.
int символыЧисла(double x, int значащих, char16_t разделитель, std::array<char16_t, 32>& текст) {
    if (значащих == 15) {
        if (const int n = символыДвухЗнаков(x, разделитель, текст))
            return n;
    }
    const ЦифрыЧисла d = цифрыЧисла(x, значащих);
    int n = 0;
    if (d.цифры.empty()) {
        текст[n++] = u'0';
        return n;
    }
    const bool экспонента = d.порядок >= значащих || d.порядок < -5;
    if (экспонента) {
        // A sign, fifteen digits, the separator and an exponent of three digits at most.
        for (const char c : экспоненциальная(d))
            текст[static_cast<std::size_t>(n++)] = c == '.' ? разделитель : static_cast<char16_t>(c);
        return n;
    }
    // The plain decimal form, as десятичная writes it, straight into the text: a sign, at most
    // six zeros after the separator and fifteen digits.
    if (d.отрицательное) текст[static_cast<std::size_t>(n++)] = u'-';
    const int цифр = static_cast<int>(d.цифры.size());
    if (d.порядок < 0) {
        текст[static_cast<std::size_t>(n++)] = u'0';
        текст[static_cast<std::size_t>(n++)] = разделитель;
        for (int k = 0; k < -d.порядок - 1; ++k) текст[static_cast<std::size_t>(n++)] = u'0';
        for (const char c : d.цифры) текст[static_cast<std::size_t>(n++)] = static_cast<char16_t>(c);
    } else {
        for (int k = 0; k < std::max(цифр, d.порядок + 1); ++k) {
            if (k == d.порядок + 1) текст[static_cast<std::size_t>(n++)] = разделитель;
            текст[static_cast<std::size_t>(n++)] =
                k < цифр ? static_cast<char16_t>(d.цифры[static_cast<std::size_t>(k)]) : u'0';
        }
    }
    return n;
}

QString текстЧисла(double x, int значащих, QChar разделитель) {
    std::array<char16_t, 32> текст;
    const int n = символыЧисла(x, значащих, разделитель.unicode(), текст);
    return QString(reinterpret_cast<const QChar*>(текст.data()), n);
}

// Rounds the decimal digit string "ddd.ddd" half away from zero to the given decimals.
std::string округлитьСтрокуОтНуля(const std::string& модуль, int знаков) {
    std::string цел = модуль, дроб;
    if (const auto p = модуль.find('.'); p != std::string::npos) {
        цел = модуль.substr(0, p);
        дроб = модуль.substr(p + 1);
    }
    const bool вверх = static_cast<int>(дроб.size()) > знаков && дроб[знаков] >= '5';
    дроб.resize(static_cast<std::size_t>(знаков), '0');
    std::string все = цел + дроб;
    if (вверх) {
        int k = static_cast<int>(все.size()) - 1;
        while (k >= 0 && все[k] == '9')
            все[k--] = '0';
        if (k >= 0) ++все[k];
        else все.insert(все.begin(), '1');
    }
    const std::size_t n = все.size() - static_cast<std::size_t>(знаков);
    std::string r = все.substr(0, n);
    if (знаков > 0) {
        r.push_back('.');
        r.append(все, n, std::string::npos);
    }
    return r;
}

bool нулевая(const std::string& s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

int ограничить(int знаков) { return знаков < 0 ? 0 : (знаков > 15 ? 15 : знаков); }

}  // namespace

double ЧислоТекста(QStringView t) {
    if (const auto простое = простоеДесятичное(t))
        return *простое;
    qsizetype i = 0;
    QChar c = следующий(t, i);
    if (c == u'&') {
        ++i;
        c = следующий(t, i);
        if (c == u'H' || c == u'h') return целоеПоОснованию(t, i + 1, 16);
        if (c == u'O' || c == u'o') return целоеПоОснованию(t, i + 1, 8);
        return целоеПоОснованию(t, i, 8);
    }
    std::string s;
    if (c == u'-' || c == u'+') {
        if (c == u'-') s += '-';
        ++i;
    }
    bool естьЦифры = false, точка = false;
    for (;; ++i) {
        c = следующий(t, i);
        if (цифра(c)) {
            s += static_cast<char>(c.unicode());
            естьЦифры = true;
        } else if (c == u'.' && !точка) {
            s += '.';
            точка = true;
        } else {
            break;
        }
    }
    if (!естьЦифры) return 0;
    if (c == u'E' || c == u'e' || c == u'D' || c == u'd') {
        std::string порядок = "e";
        ++i;
        c = следующий(t, i);
        if (c == u'-' || c == u'+') {
            порядок += static_cast<char>(c.unicode());
            ++i;
        }
        bool цифрыПорядка = false;
        for (;; ++i) {
            c = следующий(t, i);
            if (!цифра(c)) break;
            порядок += static_cast<char>(c.unicode());
            цифрыПорядка = true;
        }
        if (цифрыПорядка) s += порядок;
    }
    double значение = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), значение);
    if (ec != std::errc()) return 0;
    return значение == 0 ? 0.0 : значение;
}

double ЧислоСЗапятой(QStringView текст) {
    // Digit groups set apart by a no-break, narrow or thin blank, which the old reading stops at.
    if (std::any_of(текст.begin(), текст.end(), [](QChar c) { return c.unicode() >= 0x80 && РазделительГрупп(c); }))
        if (const std::optional<double> whole = ЧислоСГруппами(текст))
            return *whole;
    if (!текст.contains(u','))
        return ЧислоТекста(текст);
    QString сТочкой = текст.toString();
    сТочкой.replace(u',', u'.');
    return ЧислоТекста(сТочкой);
}

std::optional<double> ЧислоЦеликом(QStringView текст) {
    if (const auto простое = простоеДесятичное(текст))
        return простое;
    QString s = текст.trimmed().toString();
    s.replace(u',', u'.');
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QStringView ЦифрыЦелого(int число, std::array<char16_t, 12>& место) {
    char16_t* const конец = место.data() + место.size();
    char16_t* начало = конец;
    const bool минус = число < 0;
    unsigned модуль = минус ? 0u - static_cast<unsigned>(число) : static_cast<unsigned>(число);
    do {
        *--начало = static_cast<char16_t>(u'0' + модуль % 10);
        модуль /= 10;
    } while (модуль > 0);
    if (минус)
        *--начало = u'-';
    return QStringView(начало, конец);
}

double ТочнаяСтепеньДесяти(int n) { return степени[n]; }

double ПростаяЗапись::значение() const {
    const double модуль = static_cast<double>(цифры) / степени[дробных];
    return минус ? -модуль : модуль;
}

std::optional<ПростаяЗапись> ПростаяЗаписьЧисла(QStringView текст, bool сЗапятой) {
    ПростаяЗапись r;
    const char16_t* const начало = текст.utf16();
    const char16_t* const конец = начало + текст.size();
    const char16_t* p = начало;
    r.минус = p < конец && *p == u'-';
    if (r.минус)
        ++p;
    for (; p < конец; ++p) {
        const char16_t c = *p;
        if (c >= u'0' && c <= u'9') {
            // A sixteenth digit would not fit the exact whole number (and could overflow it).
            if (++r.всего > 15)
                return std::nullopt;
            r.цифры = r.цифры * 10 + (c - u'0');
            r.дробных += r.разделитель >= 0;
        } else if ((c == u'.' || (сЗапятой && c == u',')) && r.разделитель < 0) {
            r.разделитель = p - начало;
        } else {
            return std::nullopt;
        }
    }
    if (r.всего == 0)
        return std::nullopt;
    return r;
}

QString ТекстЧисла(double число) { return текстЧисла(число, 15, u','); }

QStringView ТекстЧисла(double число, std::array<char16_t, 32>& место, char16_t разделитель) {
    return QStringView(место.data(), символыЧисла(число, 15, разделитель, место));
}

QString ТекстЧислаСТочкой(double число) { return текстЧисла(число, 15, u'.'); }

QString ТекстЧислаОдинарного(float число) { return текстЧисла(число, 7, u','); }

QString ДесятичнаяЗаписьЧисла(double число) {
    return QString::fromLatin1(десятичная(цифрыЧисла(число, 15)));
}

QString ФиксированныйКЧетному(double число, int знаков) {
    знаков = ограничить(знаков);
    if (!std::isfinite(число)) число = 0;
    // glibc prints the exact binary value and settles an exact tie to the even digit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", знаков, число);
    std::string s(buf);
    if (s[0] == '-' && нулевая(s)) s.erase(0, 1);
    return QString::fromLatin1(s);
}

QString ФиксированныйОтНуля(double число, int знаков) {
    знаков = ограничить(знаков);
    const ЦифрыЧисла d = цифрыЧисла(число, 15);
    ЦифрыЧисла модуль = d;
    модуль.отрицательное = false;
    std::string s = округлитьСтрокуОтНуля(десятичная(модуль), знаков);
    if (d.отрицательное && !нулевая(s)) s.insert(s.begin(), '-');
    return QString::fromLatin1(s);
}

double ОкруглитьКЧетному(double число, int знаков) {
    return ФиксированныйКЧетному(число, знаков).toDouble();
}

double ОкруглитьОтНуля(double число, int знаков) {
    return ФиксированныйОтНуля(число, знаков).toDouble();
}

bool РазделительГрупп(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

namespace {

QStringView обрезатьПробелы(QStringView text) {
    while (!text.isEmpty() && text.front().isSpace())
        text = text.mid(1);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

}  // namespace

std::optional<double> ЧислоСГруппами(QStringView поле) {
    // The common text read at once: an optional minus, digits, a decimal point or comma and
    // digits, fifteen digits at most and nothing else ("6543210,12"); the value is what the
    // general reading below gives it (the same digits divided by the same exact power of ten).
    if (const auto запись = ПростаяЗаписьЧисла(поле, true))
        return запись->цифры == 0 ? 0.0 : запись->значение();
    const QStringView text = обрезатьПробелы(поле);
    if (text.isEmpty())
        return std::nullopt;
    // The number is read whole, every digit counting, as the correctly rounded double of the
    // text: 0.<digits> x 10^point. A table writes it by the one rule of all numbers (its 15-digit
    // form rounded at the column's decimals), so a text reads alike wherever it comes from.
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
        if (цифра(c)) {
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
        for (++i; i < text.size() && цифра(text[i]); ++i)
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
        for (; i < text.size() && цифра(text[i]); ++i, ++exponentDigits)
            exponent = std::min<qint64>(exponent * 10 + (text[i].unicode() - u'0'), 1000000);
        if (exponentDigits == 0)
            return std::nullopt;
        point += negative ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;
    if (significant == 0)
        return 0.0;
    // Far beyond any range either way: no digits can bring such a number back.
    if (point > 300 || point < -400)
        return std::nullopt;
    // The digits times a power of ten that is itself an exact double: one multiplication or
    // division rounds correctly, as the full reader below does.
    if (const qint64 power = point - significant; significant <= ЦифрТочногоЦелого && power >= -22 && power <= 22) {
        const double whole = static_cast<double>(mantissa);
        const double value = power < 0 ? whole / степени[-power] : whole * степени[power];
        return buffer[0] == '-' ? -value : value;
    }
    buffer += 'e';
    buffer += std::to_string(point);
    double value = 0;
    const char* last = buffer.data() + buffer.size();
    const auto [end, error] = std::from_chars(buffer.data(), last, value);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0 : value;
}

std::optional<double> ЧислоГрафы(QStringView текст) {
    const std::optional<double> value = ЧислоСГруппами(текст);
    if (!value || std::abs(*value) > НаибольшееЧислоГрафы)
        return std::nullopt;
    return value;
}

QString ОтказЧислаГрафы(QStringView текст) {
    const std::optional<double> value = ЧислоСГруппами(текст);
    if (!value)
        return QStringLiteral("не является числом");
    static_assert(НаибольшееЧислоГрафы == 1e9, "the words below name the bound");
    if (std::abs(*value) > НаибольшееЧислоГрафы)
        return QStringLiteral("больше допустимого по модулю (1 000 000 000)");
    return {};
}
