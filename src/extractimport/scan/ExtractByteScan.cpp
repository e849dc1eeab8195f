#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "extractimport/scan/ExtractByteScan.h"

namespace {

using Байт = unsigned char;

// Bounds past which the reading leaves the text to the full reader (whose own limits are
// larger): the depth of elements, the length of a name, of one text run, attribute value,
// comment or instruction, the attributes of one tag.
constexpr int наибольшаяГлубина = 200;
constexpr qint64 наибольшееИмя = 1000;
constexpr qint64 наибольшийКусок = 1000000;
constexpr int наибольшееЧислоАтрибутов = 64;

// The classes of bytes in a text: 0 plain, 1 for anything that needs a look.
constexpr std::array<Байт, 256> особыеВТексте = [] {
    std::array<Байт, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c < 0x20 && c != '\t' && c != '\n') || c >= 0x80 || c == '<' || c == '&' || c == ']' || c == '\r';
    return t;
}();

// Eight bytes at once: whether none of them is below 0x20 or above 0x7F, nor one of the bytes
// `a`, `b`, `c`.
bool простыеВосемь(const Байт* p, Байт a, Байт b, Байт c) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    constexpr std::uint64_t единицы = ~std::uint64_t{0} / 255;
    constexpr std::uint64_t старшие = единицы * 128;
    auto нуль = [&](std::uint64_t v) { return (v - единицы) & ~v & старшие; };
    const std::uint64_t особые = (x & старшие) | ((x - единицы * 0x20) & ~x & старшие) | нуль(x ^ (единицы * a)) |
                                 нуль(x ^ (единицы * b)) | нуль(x ^ (единицы * c));
    return особые == 0;
}

constexpr bool буква(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// 1: a name may start with the byte; 2: it may go on with it.
constexpr std::array<Байт, 256> знакиИмен = [] {
    std::array<Байт, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = буква(c) ? 3 : (c >= '0' && c <= '9') || c == '-' || c == '.' ? 2 : 0;
    return t;
}();
bool началоИмени(Байт c) { return знакиИмен[c] & 1; }
bool знакИмени(Байт c) { return знакиИмен[c] & 2; }
bool пробел(Байт c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// A character the XML text may hold.
bool допустимый(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void вUtf8(unsigned long c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

class Чтение {
public:
    // The whole text in memory.
    Чтение(const char* data, qint64 size, qint64 смещение, ПриемникБайтовогоЧтения& приемник)
        : m_begin(reinterpret_cast<const Байт*>(data)), m_p(m_begin), m_end(m_begin + size), m_offset(смещение),
          m_sink(приемник) {}
    // The text read window by window.
    Чтение(const ЧтениеБайт& читать, qint64 окно, qint64 смещение, ПриемникБайтовогоЧтения& приемник)
        : m_offset(смещение), m_sink(приемник), m_read(&читать), m_window(static_cast<size_t>(std::max<qint64>(окно, 64))),
          m_eof(false) {
        m_begin = m_p = m_end = reinterpret_cast<const Байт*>(m_window.data());
        if (!дочитать(true))
            m_failed = true;
    }

    bool прочитать(bool кодировкаИзвестна) {
        if (m_failed || !объявление(кодировкаИзвестна) || !прочее())
            return false;
        if (m_p >= m_end || *m_p != '<' || m_p + 1 >= m_end || !началоИмени(m_p[1]))
            return false;  // no root, a DOCTYPE or text before the root
        if (!элемент() || !дочитать() || !прочее())
            return false;
        return m_p == m_end && m_eof;
    }

private:
    // In a window: when less than a quarter of it is left ahead, the rest is moved to its start
    // and the window filled from the file (the names of the open elements, which point into
    // it, are first copied aside). A token longer than the part left ahead meets the window's
    // end and refuses the text. False when the file cannot be read.
    bool дочитать(bool сразу = false) {
        if (m_eof || (!сразу && m_end - m_p >= static_cast<qint64>(m_window.size() / 4)))
            return true;
        const Байт* начало = reinterpret_cast<const Байт*>(m_window.data());
        const Байт* конец = начало + m_window.size();
        auto перенести = [&](std::string_view v) {
            const auto* p = reinterpret_cast<const Байт*>(v.data());
            if (v.empty() || p < начало || p >= конец)
                return v;
            m_kept.emplace_back(v);
            return std::string_view(m_kept.back());
        };
        for (std::string_view& v : m_open)
            v = перенести(v);
        m_sink.перенестиИмена(перенести);
        const qint64 left = m_end - m_p;
        std::memmove(m_window.data(), m_p, static_cast<size_t>(left));
        m_offset += m_p - m_begin;
        m_begin = m_p = начало;
        m_end = начало + left;
        while (!m_eof && m_end < конец) {
            const qint64 n = (*m_read)(reinterpret_cast<char*>(const_cast<Байт*>(m_end)), конец - m_end);
            if (n < 0)
                return false;
            if (n == 0)
                m_eof = true;
            m_end += n;
        }
        return true;
    }

    qint64 место(const Байт* p) const { return m_offset + (p - m_begin); }
    bool есть(qint64 n) const { return m_end - m_p >= n; }
    bool впереди(const char* s) const {
        const size_t n = std::strlen(s);
        return есть(static_cast<qint64>(n)) && std::memcmp(m_p, s, n) == 0;
    }
    void пропуститьПробелы() {
        while (m_p < m_end && пробел(*m_p))
            ++m_p;
    }

    // One character of two bytes or more at m_p, checked and passed.
    bool многобайтовый() {
        const Байт c = *m_p;
        int n;
        Байт нижний = 0x80, верхний = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0) нижний = 0xA0;
            if (c == 0xED) верхний = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) нижний = 0x90;
            if (c == 0xF4) верхний = 0x8F;
        } else {
            return false;
        }
        if (!есть(n + 1) || m_p[1] < нижний || m_p[1] > верхний)
            return false;
        for (int i = 2; i <= n; ++i)
            if ((m_p[i] & 0xC0) != 0x80)
                return false;
        if (c == 0xEF && m_p[1] == 0xBF && (m_p[2] == 0xBE || m_p[2] == 0xBF))
            return false;  // U+FFFE, U+FFFF
        m_p += n + 1;
        return true;
    }

    // A reference at m_p ("&"), checked and passed; its character is appended to `out` when given.
    bool ссылка(std::string* out) {
        const Байт* p = m_p + 1;
        if (p < m_end && *p == '#') {
            ++p;
            const bool hex = p < m_end && *p == 'x';
            if (hex)
                ++p;
            unsigned long c = 0;
            const Байт* digits = p;
            while (p < m_end && p - digits < 8) {
                const Байт d = *p;
                int v;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                else break;
                c = c * (hex ? 16 : 10) + static_cast<unsigned long>(v);
                ++p;
            }
            if (p == digits || p >= m_end || *p != ';' || !допустимый(c))
                return false;
            if (out)
                вUtf8(c, *out);
            m_p = p + 1;
            return true;
        }
        static constexpr struct {
            const char* имя;
            char знак;
        } предопределенные[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
        for (const auto& e : предопределенные) {
            const size_t n = std::strlen(e.имя);
            if (m_end - p >= static_cast<qint64>(n) && std::memcmp(p, e.имя, n) == 0) {
                if (out)
                    *out += e.знак;
                m_p = p + n;
                return true;
            }
        }
        return false;  // an entity of the document's own
    }

    // Passes characters up to `стоп` (not taken), checking each; refuses a "<", a reference or
    // a carriage return unless allowed.
    bool символыДо(const char* стоп, bool можноМеньше) {
        const size_t n = std::strlen(стоп);
        const Байт* начало = m_p;
        while (true) {
            if (m_p - начало > наибольшийКусок || !есть(static_cast<qint64>(n)))
                return false;
            const Байт c = *m_p;
            if (c == Байт(стоп[0]) && std::memcmp(m_p, стоп, n) == 0)
                return true;
            if (c >= 0x80) {
                if (!многобайтовый())
                    return false;
            } else if ((c < 0x20 && !пробел(c)) || (c == '<' && !можноМеньше)) {
                return false;
            } else {
                ++m_p;
            }
        }
    }

    // Comments and processing instructions, with white space between them (before and after
    // the root).
    bool прочее() {
        while (true) {
            пропуститьПробелы();
            if (впереди("<!--")) {
                if (!комментарий())
                    return false;
            } else if (впереди("<?")) {
                if (!инструкция())
                    return false;
            } else {
                return true;
            }
        }
    }

    bool комментарий() {
        m_p += 4;
        if (!символыДо("--", true))
            return false;
        if (!есть(3) || m_p[2] != '>')
            return false;  // "--" inside a comment
        m_p += 3;
        return true;
    }

    bool инструкция() {
        m_p += 2;
        const Байт* имя = m_p;
        if (m_p >= m_end || !началоИмени(*m_p))
            return false;
        while (m_p < m_end && знакИмени(*m_p))
            ++m_p;
        if (m_p - имя == 3 && (имя[0] | 0x20) == 'x' && (имя[1] | 0x20) == 'm' && (имя[2] | 0x20) == 'l')
            return false;  // a declaration out of place
        if (впереди("?>")) {
            m_p += 2;
            return true;
        }
        if (m_p >= m_end || !пробел(*m_p) || !символыДо("?>", true))
            return false;
        m_p += 2;
        return true;
    }

    // The declaration, when the text has one: version 1.0, UTF-8 (or the text's known
    // encoding), standalone, in this order and nothing else.
    bool объявление(bool кодировкаИзвестна) {
        if (!впереди("<?xml") || !есть(6) || !пробел(m_p[5]))
            return true;
        m_p += 5;
        auto значение = [&](const char* имя, std::string_view& v) {
            const Байт* до = m_p;
            пропуститьПробелы();
            if (m_p == до || !впереди(имя)) {
                m_p = до;
                return false;
            }
            m_p += std::strlen(имя);
            пропуститьПробелы();
            if (m_p >= m_end || *m_p != '=')
                return false;
            ++m_p;
            пропуститьПробелы();
            if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
                return false;
            const Байт кавычка = *m_p++;
            const Байт* начало = m_p;
            while (m_p < m_end && *m_p != кавычка && m_p - начало < 64)
                ++m_p;
            if (m_p >= m_end || *m_p != кавычка)
                return false;
            v = std::string_view(reinterpret_cast<const char*>(начало), static_cast<size_t>(m_p - начало));
            ++m_p;
            return true;
        };
        std::string_view v;
        if (!значение("version", v) || v != "1.0")
            return false;
        const Байт* послеВерсии = m_p;
        if (значение("encoding", v)) {
            std::string имя(v);
            for (char& c : имя)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            if (!кодировкаИзвестна && имя != "utf-8" && имя != "utf8")
                return false;
            bool годно = !имя.empty() && ((имя[0] >= 'a' && имя[0] <= 'z'));
            for (char c : имя)
                годно = годно && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.');
            if (!годно)
                return false;
        } else if (m_p != послеВерсии) {
            return false;
        }
        const Байт* послеКодировки = m_p;
        if (значение("standalone", v)) {
            if (v != "yes" && v != "no")
                return false;
        } else if (m_p != послеКодировки) {
            return false;
        }
        пропуститьПробелы();
        if (!впереди("?>"))
            return false;
        m_p += 2;
        return true;
    }

    // A qualified name at m_p: at most one colon, each part starting as a name does, ASCII.
    bool имяQ(std::string_view& prefix, std::string_view& local, std::string_view& весь) {
        const Байт* начало = m_p;
        const Байт* двоеточие = nullptr;
        if (m_p >= m_end || !началоИмени(*m_p))
            return false;
        ++m_p;
        while (m_p < m_end) {
            const Байт c = *m_p;
            if (знакИмени(c)) {
                ++m_p;
            } else if (c == ':' && !двоеточие && m_p + 1 < m_end && началоИмени(m_p[1])) {
                двоеточие = m_p++;
            } else if (c == ':' || c >= 0x80) {
                return false;
            } else {
                break;
            }
        }
        if (m_p - начало > наибольшееИмя)
            return false;
        auto вид = [](const Байт* a, const Байт* b) {
            return std::string_view(reinterpret_cast<const char*>(a), static_cast<size_t>(b - a));
        };
        весь = вид(начало, m_p);
        prefix = двоеточие ? вид(начало, двоеточие) : std::string_view();
        local = двоеточие ? вид(двоеточие + 1, m_p) : весь;
        return true;
    }

    bool значениеАтрибута(ПриемникБайтовогоЧтения::Атрибут& a) {
        if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
            return false;
        const Байт кавычка = *m_p++;
        const Байт* начало = m_p;
        while (true) {
            while (m_end - m_p >= 8 && простыеВосемь(m_p, кавычка, '<', '&'))
                m_p += 8;
            if (m_p >= m_end || m_p - начало > наибольшийКусок)
                return false;
            const Байт c = *m_p;
            if (c == кавычка)
                break;
            if (c >= 0x80) {
                if (!многобайтовый())
                    return false;
            } else if (c == '&') {
                a.простое = false;
                if (!ссылка(nullptr))
                    return false;
            } else if (c == '<' || (c < 0x20 && !пробел(c))) {
                return false;
            } else {
                if (c < 0x20)
                    a.простое = false;
                ++m_p;
            }
        }
        a.значение = std::string_view(reinterpret_cast<const char*>(начало), static_cast<size_t>(m_p - начало));
        ++m_p;
        return true;
    }

    // A start tag at m_p with its attributes; false on anything out of form.
    bool начальныйТег(bool& пустой) {
        const Байт* начало = m_p;
        ++m_p;
        std::string_view prefix, local, весь;
        if (!имяQ(prefix, local, весь))
            return false;
        m_names.clear();
        m_attributes.clear();
        while (true) {
            const Байт* доПробела = m_p;
            пропуститьПробелы();
            if (m_p >= m_end)
                return false;
            if (*m_p == '>') {
                ++m_p;
                пустой = false;
                break;
            }
            if (*m_p == '/') {
                if (!есть(2) || m_p[1] != '>')
                    return false;
                m_p += 2;
                пустой = true;
                break;
            }
            if (m_p == доПробела)
                return false;  // attributes run together
            ПриемникБайтовогоЧтения::Атрибут a;
            std::string_view имя;
            if (!имяQ(a.префикс, a.имя, имя))
                return false;
            // The same name twice, or the same local name under two prefixes (which may name
            // one namespace).
            for (size_t i = 0; i < m_names.size(); ++i) {
                const auto& b = m_names[i];
                if (b.имя == a.имя && (b.префикс == a.префикс || (!b.префикс.empty() && !a.префикс.empty())))
                    return false;
            }
            if (m_names.size() >= наибольшееЧислоАтрибутов)
                return false;
            пропуститьПробелы();
            if (m_p >= m_end || *m_p != '=')
                return false;
            ++m_p;
            пропуститьПробелы();
            if (!значениеАтрибута(a))
                return false;
            m_names.push_back(a);
            // Namespace declarations are no attributes of the element.
            if (a.префикс != "xmlns" && !(a.префикс.empty() && a.имя == "xmlns"))
                m_attributes.push_back(a);
        }
        if (prefix == "xmlns")
            return false;
        m_open.push_back(весь);
        if (static_cast<int>(m_open.size()) > наибольшаяГлубина)
            return false;
        return m_sink.началоЭлемента(local, prefix, m_attributes.data(), static_cast<int>(m_attributes.size()),
                                     место(начало));
    }

    bool конечныйТег() {
        m_p += 2;
        const std::string_view открытый = m_open.back();
        if (!есть(static_cast<qint64>(открытый.size())) ||
            std::memcmp(m_p, открытый.data(), открытый.size()) != 0)
            return false;
        m_p += открытый.size();
        if (m_p < m_end && (знакИмени(*m_p) || *m_p == ':' || *m_p >= 0x80))
            return false;  // a longer name
        пропуститьПробелы();
        if (m_p >= m_end || *m_p != '>')
            return false;
        ++m_p;
        m_open.pop_back();
        m_sink.конецЭлемента(место(m_p));
        return true;
    }

    bool cdata() {
        m_p += 9;
        const Байт* начало = m_p;
        if (!символыДо("]]>", true))
            return false;
        if (m_sink.нуженТекст()) {
            if (std::memchr(начало, '\r', static_cast<size_t>(m_p - начало)))
                return false;  // line ends as the full reader gives them
            m_sink.текст(std::string_view(reinterpret_cast<const char*>(начало), static_cast<size_t>(m_p - начало)));
        }
        m_p += 3;
        return true;
    }

    // The text up to the next "<".
    bool текст() {
        const bool нужен = m_sink.нуженТекст();
        const Байт* начало = m_p;
        const Байт* кусок = m_p;  // the start of the part not yet appended
        if (нужен)
            m_text.clear();
        while (m_p < m_end) {
            if (m_end - m_p >= 8 && простыеВосемь(m_p, '<', '&', ']')) {
                m_p += 8;
                continue;
            }
            const Байт c = *m_p;
            if (!особыеВТексте[c]) {
                ++m_p;
                continue;
            }
            if (c == '<')
                break;
            if (c >= 0x80) {
                if (!многобайтовый())
                    return false;
            } else if (c == '&') {
                if (нужен)
                    m_text.append(reinterpret_cast<const char*>(кусок), static_cast<size_t>(m_p - кусок));
                if (!ссылка(нужен ? &m_text : nullptr))
                    return false;
                кусок = m_p;
            } else if (c == ']') {
                if (есть(3) && m_p[1] == ']' && m_p[2] == '>')
                    return false;
                ++m_p;
            } else if (c == '\r' && !нужен) {
                ++m_p;
            } else {
                return false;  // a control character, or a line end to normalise in a wanted text
            }
        }
        if (m_p - начало > наибольшийКусок)
            return false;
        if (нужен) {
            m_text.append(reinterpret_cast<const char*>(кусок), static_cast<size_t>(m_p - кусок));
            if (!m_text.empty())
                m_sink.текст(m_text);
        }
        return true;
    }

    // A start tag, and the end of its element when it is empty.
    bool начало() {
        bool пустой = false;
        if (!начальныйТег(пустой))
            return false;
        if (пустой) {
            m_open.pop_back();
            m_sink.конецЭлемента(место(m_p));
        }
        return true;
    }

    // The root element and everything in it.
    bool элемент() {
        if (!начало())
            return false;
        while (!m_open.empty()) {
            if (!дочитать() || !текст() || m_p >= m_end)
                return false;
            // m_p stands at "<".
            if (!есть(2))
                return false;
            const Байт c = m_p[1];
            if (c == '/') {
                if (!конечныйТег())
                    return false;
            } else if (c == '!') {
                if (впереди("<!--")) {
                    if (!комментарий())
                        return false;
                } else if (впереди("<![CDATA[")) {
                    if (!cdata())
                        return false;
                } else {
                    return false;
                }
            } else if (c == '?') {
                if (!инструкция())
                    return false;
            } else if (!начало()) {
                return false;
            }
        }
        return true;
    }

    const Байт* m_begin;
    const Байт* m_p;
    const Байт* m_end;
    qint64 m_offset;  // the offset of m_begin in the text
    ПриемникБайтовогоЧтения& m_sink;
    const ЧтениеБайт* m_read = nullptr;
    std::vector<char> m_window;
    bool m_eof = true;
    bool m_failed = false;
    std::deque<std::string> m_kept;  // names copied aside from the window
    std::vector<std::string_view> m_open;  // the names of the open elements as written
    std::vector<ПриемникБайтовогоЧтения::Атрибут> m_names, m_attributes;
    std::string m_text;
};

}  // namespace

bool БайтовоеЧтениеXml(const char* data, qint64 size, qint64 смещение, bool кодировкаИзвестна,
                       ПриемникБайтовогоЧтения& приемник) {
    Чтение чтение(data, size, смещение, приемник);
    return чтение.прочитать(кодировкаИзвестна);
}

bool БайтовоеЧтениеXml(const ЧтениеБайт& читать, qint64 окно, qint64 смещение, bool кодировкаИзвестна,
                       ПриемникБайтовогоЧтения& приемник) {
    Чтение чтение(читать, окно, смещение, приемник);
    return чтение.прочитать(кодировкаИзвестна);
}
