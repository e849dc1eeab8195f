#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

#include "xmleditor/EditorText.h"

#include "platform/CodePage.h"

// How the XML editor reads a file's bytes: UTF-32 and UTF-16 by their marks or XML's own start,
// then the declaration and what the bytes hold.
namespace ТекстРедактора {

namespace {

// Bytes that are UTF-8 text with a few bad bytes rather than text of a one-byte code page:
// more characters beyond ASCII decode well than bytes fail. (Windows-1251 Cyrillic hardly
// ever forms a valid UTF-8 sequence.)
bool mostlyUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    qsizetype good = 0, bad = 0;
    for (const QChar c : text) {
        if (c == QChar(QChar::ReplacementCharacter))
            ++bad;
        else if (c.unicode() >= 0x80)
            ++good;
    }
    return good > bad;
}

bool plainAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Bytes valid as UTF-8 but for characters cut short, wherever they stand: a lead byte followed
// by fewer continuation bytes than it needs, and then by ASCII or the end; with `остатки`, also
// continuation bytes without their lead byte. (A one-byte code
// page's letters stand side by side; one alone between ASCII bytes is taken for a cut.)
bool utf8WithCuts(const QByteArray& bytes, bool остатки) {
    const qsizetype n = bytes.size();
    bool cut = false;
    const auto continuation = [&bytes](qsizetype i) { return (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Continuation bytes where a character starts: what is left of one whose lead byte was
        // lost (at most three of them, then ASCII or the end).
        if (остатки && continuation(i)) {
            qsizetype k = 1;
            while (k < 3 && i + k < n && continuation(i + k))
                ++k;
            if (i + k < n && static_cast<unsigned char>(bytes[i + k]) >= 0x80)
                return false;
            cut = true;
            i += k;
            continue;
        }
        const qsizetype needs = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (needs == 0)
            return false;
        qsizetype k = 1;
        while (k < needs && i + k < n && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80)
            ++k;
        if (k == needs) {
            if (!QByteArrayView(bytes).sliced(i, k).isValidUtf8())
                return false;
        } else {
            if (i + k < n && static_cast<unsigned char>(bytes[i + k]) >= 0x80)
                return false;
            cut = true;
        }
        i += k;
    }
    return cut;
}

bool utf16Name(const QByteArray& name) {
    return name.startsWith("utf-16") || name.startsWith("utf16") || name.startsWith("utf-32") || name.startsWith("utf32");
}

// The first byte but blanks (and a UTF-8 byte-order mark) is "<": XML, which without a
// declaration is UTF-8.
bool startsAsXml(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    for (const char c : bytes)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return c == '<';
    return false;
}

// UTF-32 by its byte-order mark, or by XML's own start in four bytes a character: blanks, then
// "<" (3C 00 00 00 little-endian, 00 00 00 3C big-endian). No other text begins so.
std::optional<QStringConverter::Encoding> utf32ByteOrder(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return QStringConverter::Utf32LE;
    if (bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return QStringConverter::Utf32BE;
    for (const bool little : {true, false}) {
        for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
            const QByteArrayView unit = bytes.sliced(i, 4);
            const char c = little ? unit[0] : unit[3];
            const QByteArrayView zeros = little ? unit.sliced(1) : unit.first(3);
            if (zeros != QByteArrayView("\0\0\0", 3))
                break;
            if (c == '<')
                return little ? QStringConverter::Utf32LE : QStringConverter::Utf32BE;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                break;
        }
    }
    return std::nullopt;
}

// UTF-32 bytes in that byte order; the mark, when there is one, stays as U+FEFF at the start of
// the text, so that the save writes it back. Bytes left over at the end show as a bad one.
Прочитанный readUtf32(QByteArrayView bytes, QStringConverter::Encoding order) {
    Прочитанный result;
    result.utf32 = order == QStringConverter::Utf32LE ? Utf32::LE : Utf32::BE;
    QStringDecoder decoder(order, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    result.txt = decoder.decode(bytes.first(bytes.size() - bytes.size() % 4));
    result.заменено = decoder.hasError() || bytes.size() % 4 != 0;
    if (bytes.size() % 4)
        result.txt += QChar(QChar::ReplacementCharacter);
    result.толькоAscii = std::all_of(result.txt.begin(), result.txt.end(),
                                     [](QChar c) { return c.unicode() < 0x80 || c.unicode() == 0xFEFF; });
    return result;
}

// UTF-16 bytes in that byte order, the mark dropped; a byte left over at the end shows as a
// bad one. The text starts with U+FEFF, the mark the save writes back.
Прочитанный readUtf16(QByteArrayView bytes, QStringConverter::Encoding order) {
    Прочитанный result;
    result.utf16 = order == QStringConverter::Utf16LE ? Utf16::LE : Utf16::BE;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        bytes = bytes.sliced(2);
    QStringDecoder decoder(order, QStringConverter::Flag::Stateless);
    result.txt = QChar(0xFEFF) + decoder.decode(bytes.first(bytes.size() - bytes.size() % 2));
    result.заменено = decoder.hasError() || bytes.size() % 2 != 0;
    if (bytes.size() % 2)
        result.txt += QChar(QChar::ReplacementCharacter);
    result.толькоAscii =
        std::all_of(result.txt.begin() + 1, result.txt.end(), [](QChar c) { return c.unicode() < 0x80; });
    return result;
}

}  // namespace

Прочитанный ПрочитатьБайты(const QByteArray& байты) {
    if (const std::optional<QStringConverter::Encoding> order = utf32ByteOrder(байты))
        return readUtf32(байты, *order);
    if (const std::optional<QStringConverter::Encoding> order = CodePage::utf16ByteOrder(байты))
        return readUtf16(байты, *order);
    Прочитанный result;
    result.нули = байты.contains('\0');
    const QByteArray name = ОбъявленнаяКодировка(байты);
    const std::optional<bool> declared = Utf8ПоИмени(name);
    result.толькоAscii = plainAscii(байты);
    // Valid UTF-8 beyond ASCII is UTF-8 under any declaration: a one-byte code page's letters
    // hardly ever form it.
    if (!declared && !name.isEmpty() && !utf16Name(name) && (result.толькоAscii || !байты.isValidUtf8())) {
        QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
        if (decoder.isValid()) {
            result.txt = decoder.decode(байты);
            result.заменено = decoder.hasError();
            result.иная = name;
            return result;
        }
    }
    if (declared == true) {
        result.sEncode = байты.isValidUtf8() || mostlyUtf8(байты) || utf8WithCuts(байты, true);
        result.неПоОбъявлению = !result.sEncode;
    } else if (declared == false) {
        result.sEncode = !result.толькоAscii && байты.isValidUtf8();
        result.неПоОбъявлению = result.sEncode;
    } else if (байты.isValidUtf8()) {
        result.sEncode = !result.толькоAscii || байты.toLower().contains("utf-8");
    } else {
        result.sEncode = mostlyUtf8(байты) || utf8WithCuts(байты, startsAsXml(байты));
    }
    // Decoded whole and without state: a sequence cut at the end is a bad byte, not a
    // character the decoder keeps for bytes that never come.
    if (result.sEncode) {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        result.txt = decoder.decode(байты);
        result.заменено = decoder.hasError();
    } else {
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        result.txt = decoder.decode(байты);
        result.заменено = decoder.hasError();
    }
    return result;
}

}  // namespace ТекстРедактора
