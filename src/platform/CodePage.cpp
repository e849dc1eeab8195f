#include <algorithm>

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/CodePage.h"
#include "platform/LargeBuffers.h"

namespace {

const char* converterName(CodePageId codePage) {
    return codePage == CodePageId::Koi8R ? "KOI8-R" : "windows-1251";
}

// The first character (a surrogate pair counts as one) that the code page cannot hold;
// `characterNumber` is its place counted in characters from 1.
qsizetype firstUnencodable(QStringView text, CodePageId codePage, qsizetype* length, qsizetype* characterNumber) {
    *characterNumber = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        ++*characterNumber;
        qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        QStringEncoder encoder(converterName(codePage), QStringConverter::Flag::Stateless);
        QByteArray bytes = encoder.encode(text.mid(i, n));
        if (encoder.hasError()) {
            *length = n;
            return i;
        }
        i += n - 1;
    }
    *length = 0;
    return -1;
}

bool allAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

// Bytes known to be ASCII, which both code pages keep as they are: no converter needed. (A large
// file's text is made at its size on huge pages where there are.)
QString widenAscii(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    ПредпочестьБольшиеСтраницы(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    std::transform(bytes.begin(), bytes.end(), reinterpret_cast<char16_t*>(text.data()),
                   [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
    return text;
}

QString decodeWithConverter(QByteArrayView bytes, CodePageId codePage) {
    QStringDecoder decoder(converterName(codePage), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

}  // namespace

QString CodePage::decode(QByteArrayView bytes, CodePageId codePage) {
    return allAscii(bytes) ? widenAscii(bytes) : decodeWithConverter(bytes, codePage);
}

QString CodePage::decodeDetectingUtf8(QByteArrayView bytes, bool* utf8, CodePageId codePage) {
    static constexpr char bom[] = "\xEF\xBB\xBF";
    const bool bomFound = bytes.startsWith(QByteArrayView(bom, 3));
    // ASCII and UTF-8 told apart before decoding, so that a file of the code page is not decoded
    // twice and its bytes are looked at once.
    const bool ascii = !bomFound && allAscii(bytes);
    const bool isUtf8 = bomFound || (!ascii && bytes.isValidUtf8());
    if (utf8)
        *utf8 = isUtf8;
    if (isUtf8)
        return QString::fromUtf8(bomFound ? bytes.sliced(3) : bytes);
    return ascii ? widenAscii(bytes) : decodeWithConverter(bytes, codePage);
}

std::optional<QByteArray> CodePage::encode(QStringView text, CodePageId codePage, QString* error) {
    QStringEncoder encoder(converterName(codePage), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError() && encoder.isValid())
        return bytes;
    if (error) {
        qsizetype length = 0;
        qsizetype number = 0;
        qsizetype position = firstUnencodable(text, codePage, &length, &number);
        if (position < 0 || !encoder.isValid())
            *error = QStringLiteral("Текст нельзя записать в кодировке %1.").arg(name(codePage));
        else
            *error = QStringLiteral("Символ «%1» (позиция %2) нельзя записать в кодировке %3.")
                         .arg(text.mid(position, length).toString())
                         .arg(number)
                         .arg(name(codePage));
    }
    return std::nullopt;
}

bool CodePage::canEncode(QStringView text, CodePageId codePage) { return encode(text, codePage).has_value(); }

const std::array<char16_t, 256>* CodePage::windows1251Characters() {
    static const std::optional<std::array<char16_t, 256>> table = []() -> std::optional<std::array<char16_t, 256>> {
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            return std::nullopt;
        std::array<char16_t, 256> codes{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            if (c.size() != 1 || (b < 0x80 && c.at(0).unicode() != b))
                return std::nullopt;
            codes[static_cast<size_t>(b)] = c.at(0).unicode();
        }
        return codes;
    }();
    return table ? &*table : nullptr;
}

namespace {

// The byte of each character of the Basic Multilingual Plane in Windows-1251, 0 for none (the
// character 0 is ASCII and never looked up): the inverse of the decoding table, each pair
// checked with the system's encoder.
struct ТаблицаЗаписи {
    bool годна = false;
    std::array<unsigned char, 0x10000> байты{};
};

const ТаблицаЗаписи& encodingTable() {
    static const ТаблицаЗаписи table = [] {
        ТаблицаЗаписи made;
        const std::array<char16_t, 256>* codes = CodePage::windows1251Characters();
        if (!codes)
            return made;
        for (int b = 0x80; b < 0x100; ++b) {
            const char16_t c = (*codes)[static_cast<size_t>(b)];
            // A fresh encoder each time: one that met a character it cannot hold stays failed.
            QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
            const QByteArray back = encoder.encode(QStringView(&c, 1));
            if (!encoder.hasError() && back.size() == 1 && static_cast<unsigned char>(back[0]) == b && c >= 0x80)
                made.байты[c] = static_cast<unsigned char>(b);
        }
        made.годна = true;
        return made;
    }();
    return table;
}

}  // namespace

const unsigned char* CodePage::windows1251Bytes() {
    const ТаблицаЗаписи& table = encodingTable();
    return table.годна ? table.байты.data() : nullptr;
}

char* CodePage::encodeWindows1251(QStringView text, char* out, bool doubleQuotes) {
    const ТаблицаЗаписи& table = encodingTable();
    if (!table.годна)
        return nullptr;
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    for (; in != end; ++in) {
        const char16_t c = *in;
        if (c < 0x80) {
            if (doubleQuotes && c == u'"')
                *out++ = '"';
            *out++ = static_cast<char>(c);
            continue;
        }
        const unsigned char b = table.байты[c];
        if (b == 0)
            return nullptr;
        *out++ = static_cast<char>(b);
    }
    return out;
}

QString CodePage::name(CodePageId codePage) {
    return codePage == CodePageId::Koi8R ? QStringLiteral("KOI8-R") : QStringLiteral("Windows-1251");
}

std::optional<QStringConverter::Encoding> CodePage::utf16ByteOrder(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    // XML's own signatures, whatever else the bytes hold (an emoji, letters of any script): "<?"
    // or "<!", or "<" and the first character of a name, in UTF-16. No one-byte text begins with
    // "<" and a zero byte.
    if (bytes.size() >= 4) {
        const auto unit = [&bytes](qsizetype i, bool little) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            return QChar(char16_t(little ? first | second << 8 : first << 8 | second));
        };
        for (const bool little : {true, false}) {
            if (unit(0, little) != u'<')
                continue;
            const QChar next = unit(2, little);
            if (next == u'?' || next == u'!' || next == u'_' || next == u':' || next.isLetter())
                return little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        }
    }
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0')
            ++(i % 2 ? odd : even);
    const qsizetype places = bytes.size() / 2;
    if (places == 0 || (even > 0) == (odd > 0) || std::max(even, odd) * 2 <= places)
        return std::nullopt;
    const bool little = odd > 0;
    for (qsizetype i = little ? 1 : 0; i < bytes.size(); i += 2) {
        if (bytes[i] != '\0')
            continue;
        const qsizetype low = little ? i - 1 : i + 1;
        if (low >= bytes.size())
            continue;
        const auto c = static_cast<unsigned char>(bytes[low]);
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return std::nullopt;
    }
    return little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}
