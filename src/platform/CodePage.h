#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <array>
#include <optional>

// The single-byte code pages of the files the program shares with other programs:
// plan files, lists, settings files and protocols are Windows-1251, mail bodies KOI8-R.
enum class CodePageId { Windows1251, Koi8R };

class CodePage {
public:
    // Every byte of both code pages stands for a character, so decoding cannot fail.
    static QString decode(QByteArrayView bytes, CodePageId codePage = CodePageId::Windows1251);

    // The text of a file that is normally in the code page but may come as UTF-8 (a copy
    // saved by another editor): UTF-8 when the bytes start with its byte-order mark (which
    // is dropped), or when they hold non-ASCII bytes that all decode cleanly as UTF-8;
    // the code page otherwise. `utf8` tells which was taken.
    static QString decodeDetectingUtf8(QByteArrayView bytes, bool* utf8 = nullptr,
                                       CodePageId codePage = CodePageId::Windows1251);

    // The bytes of the text, or nothing when a character has no place in the code page;
    // `error` then names the first such character and its position. Nothing is ever
    // replaced by a substitute byte.
    static std::optional<QByteArray> encode(QStringView text, CodePageId codePage = CodePageId::Windows1251,
                                            QString* error = nullptr);

    // True when every character of the text has a place in the code page.
    static bool canEncode(QStringView text, CodePageId codePage = CodePageId::Windows1251);

    // The characters of Windows-1251 by byte, as the system's converter gives them one byte at
    // a time; null when it does not give exactly one character for every byte or changes an
    // ASCII byte (callers then leave the text to the converter).
    static const std::array<char16_t, 256>* windows1251Characters();

    // Windows-1251 by a table made once from the system's converter (a character goes to the
    // byte that the converter gives for it, and nothing else does): the bytes of `text` written
    // at `out`, which has room for two bytes a character; with `doubleQuotes` every '"' is
    // written twice. Gives the end of what was written, or null at the first character the
    // code page cannot hold (what was written before it stays). Null too, for any text, when
    // the converter gives no usable table.
    static char* encodeWindows1251(QStringView text, char* out, bool doubleQuotes = false);
    // The table itself, for writers that encode in their own loops: the byte of each character
    // of the Basic Multilingual Plane from U+0080 on, 0 for a character the code page cannot
    // hold (below U+0080 the character is its byte); null when there is no usable table.
    static const unsigned char* windows1251Bytes();

    // The byte order of UTF-16 bytes: by the byte-order mark at their start, else by XML's own
    // start in UTF-16 ("<?", "<!", or "<" and a name's first character, whatever the rest holds),
    // else by their zero bytes (the high bytes of ASCII characters, all at odd places for
    // little-endian or all at even ones for big-endian, more than half of the places there, each
    // beside a character of text: no control character but Tab, CR and LF). Nothing for any
    // other bytes.
    static std::optional<QStringConverter::Encoding> utf16ByteOrder(QByteArrayView bytes);

    // "Windows-1251" or "KOI8-R", as the messages name them.
    static QString name(CodePageId codePage);
};
