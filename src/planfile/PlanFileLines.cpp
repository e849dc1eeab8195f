#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "plan/PlanFileStamp.h"
#include "planfile/PlanFileLines.h"
#include "platform/CodePage.h"
#include "platform/ContentHash.h"
#include "platform/GostCrypto.h"
#include "platform/LargeBuffers.h"

namespace {

qsizetype pieceSize = 1 << 20;
// A pass starts with small pieces and doubles them up to the piece size: a pass that stops at
// one of the first lines decodes little more than those lines.
constexpr qsizetype firstPieceSize = 1 << 14;

const QByteArrayView byteOrderMark("\xEF\xBB\xBF");

// Reads the next piece of at most `size` bytes of the file into `bytes`; false at the end (or
// on a read error, which ends the text there as reading the whole file would).
bool nextPiece(QFile& file, QByteArray& bytes, qsizetype size = pieceSize) {
    // Room made anew rather than grown: the bytes of the last piece need no copy.
    if (bytes.capacity() < size)
        bytes = QByteArray(size, Qt::Uninitialized);
    bytes.resize(size);
    const qint64 read = file.read(bytes.data(), size);
    if (read <= 0) {
        bytes.clear();
        return false;
    }
    bytes.resize(static_cast<qsizetype>(read));
    return true;
}

// Whether the file is UTF-8 by the rule of the whole text: a byte-order mark, or non-ASCII
// bytes that all form UTF-8. Pieces are checked up to their last lead byte; the rest goes
// with the next piece, so that no sequence is judged cut in two.
bool isUtf8(QFile& file) {
    if (file.peek(3) == byteOrderMark)
        return true;
    QByteArray bytes;
    QByteArray pending;
    bool ascii = true;
    while (nextPiece(file, bytes)) {
        pending += bytes;
        qsizetype cut = pending.size();
        // Back to the start of the last sequence (at most three continuation bytes).
        for (qsizetype back = 0; back < 4 && cut > 0; ++back) {
            const auto byte = static_cast<unsigned char>(pending[cut - 1]);
            --cut;
            if ((byte & 0xC0) != 0x80)
                break;
        }
        const QByteArrayView whole(pending.constData(), cut);
        ascii = ascii && std::all_of(whole.begin(), whole.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
        if (!whole.isValidUtf8())
            return false;
        pending.remove(0, cut);
    }
    ascii = ascii && std::all_of(pending.begin(), pending.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
    return !ascii && QByteArrayView(pending).isValidUtf8();
}

using ТаблицаКодов = std::array<char16_t, 256>;

const ТаблицаКодов* cp1251Table() { return CodePage::windows1251Characters(); }

// Whether the table gives the letters А..я for the bytes 0xC0..0xFF, as Windows-1251 has them.
[[maybe_unused]] bool lettersInOrder(const ТаблицаКодов& codes) {
    for (int b = 0xC0; b < 0x100; ++b)
        if (codes[static_cast<size_t>(b)] != b + 0x350)
            return false;
    return true;
}

// Decodes Windows-1251 bytes by the table into `out` (room for one character a byte). Where
// the processor has vector instructions, blocks of sixteen bytes without a byte of 0x80..0xBF
// (ASCII and the letters А..я, most of a plan) are widened at once: below 0x80 the byte
// itself, from 0xC0 the byte + 0x350.
QChar* decodeByTable(const ТаблицаКодов& codes, QByteArrayView bytes, QChar* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    auto* o = reinterpret_cast<char16_t*>(out);
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#ifdef __SSE2__
    static const bool letters = lettersInOrder(codes);
    const __m128i zero = _mm_setzero_si128();
    const __m128i shift = _mm_set1_epi16(0x350);
    // As signed bytes 0x80..0xBF are -128..-65, 0xC0..0xFF are -64..-1.
    const __m128i firstLetter = _mm_set1_epi8(-64);
    for (; letters && i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmplt_epi8(b, firstLetter)) != 0) {
            for (int k = 0; k < 16; ++k)
                o[i + k] = codes[in[i + k]];
            continue;
        }
        const __m128i letter = _mm_cmplt_epi8(b, zero);
        const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(b, zero), _mm_and_si128(_mm_unpacklo_epi8(letter, letter), shift));
        const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(b, zero), _mm_and_si128(_mm_unpackhi_epi8(letter, letter), shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i + 8), high);
    }
#endif
    for (; i < n; ++i)
        o[i] = codes[in[i]];
    return out + n;
}

// The decoder of one pass: UTF-8 (a byte-order mark at the start is dropped) or Windows-1251.
class Декодер {
public:
    explicit Декодер(bool utf8) : m_table(utf8 ? nullptr : cp1251Table()) {
        if (!m_table)
            m_decoder = utf8 ? QStringDecoder(QStringConverter::Utf8) : QStringDecoder("windows-1251");
    }

    // The characters of the next piece, decoded into `text` (its buffer reused).
    QStringView decode(QByteArrayView bytes, QString& text) {
        const qsizetype room = m_table ? bytes.size() : m_decoder.requiredSpace(bytes.size());
        if (text.capacity() < room)
            text = QString(room, Qt::Uninitialized);
        text.resize(room);
        const QChar* end =
            m_table ? decodeByTable(*m_table, bytes, text.data()) : m_decoder.appendToBuffer(text.data(), bytes);
        return QStringView(text.constData(), end - text.constData());
    }

private:
    const ТаблицаКодов* m_table;
    QStringDecoder m_decoder;
};

// The end of the line that starts at `from` (its CR or LF), or -1 when the piece ends first.
qsizetype lineEndOf(QStringView piece, qsizetype from, qsizetype&) {
    // Text lines are short: one search for either end, eight characters at a time where the
    // processor has the instructions for it.
    const char16_t* const data = piece.utf16();
    const qsizetype n = piece.size();
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i lf = _mm_set1_epi16('\n');
    for (; i + 8 <= n; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf)));
        if (mask != 0)
            return i + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (data[i] == u'\r' || data[i] == u'\n')
            return i;
    return -1;
}

// Of bytes: `lf` holds the next LF at or after a former start (n when there is none) and moves
// on only when the lines pass it, so that a piece is searched once for each kind of line end.
qsizetype lineEndOf(QByteArrayView piece, qsizetype from, qsizetype& lf) {
    const char* data = piece.data();
    const qsizetype n = piece.size();
    if (lf < from) {
        const void* found = std::memchr(data + from, '\n', static_cast<size_t>(n - from));
        lf = found ? static_cast<const char*>(found) - data : n;
    }
    const void* cr = std::memchr(data + from, '\r', static_cast<size_t>(lf - from));
    const qsizetype end = cr ? static_cast<const char*>(cr) - data : lf;
    return end < n ? end : -1;
}

// Whether the first quoted item of a line may be `word`; see СтрокиФайлаПлана::отобрать.
template <typename Ch>
bool beginsWith(const Ch* line, qsizetype n, const Ch* word, qsizetype w) {
    const Ch* quote = std::find(line, line + n, Ch('"'));
    if (quote == line + n)
        return false;
    const Ch* rest = quote + 1;
    const qsizetype r = line + n - rest;
    if (r < w || !std::equal(word, word + w, rest))
        return false;
    return r == w || (rest[w] == Ch('"') && (r == w + 1 || rest[w + 1] != Ch('"')));
}

// The words as the bytes of the file's encoding; none when a word has a character that the
// decoding table cannot give back.
std::optional<QList<QByteArray>> wordsAsBytes(const QStringList& words, bool utf8) {
    QList<QByteArray> encoded;
    const ТаблицаКодов* codes = utf8 ? nullptr : cp1251Table();
    if (!utf8 && !codes)
        return std::nullopt;
    for (const QString& word : words) {
        if (utf8) {
            encoded << word.toUtf8();
            continue;
        }
        QByteArray bytes;
        for (QChar c : word) {
            const auto found = std::find(codes->begin(), codes->end(), c.unicode());
            if (found == codes->end())
                return std::nullopt;
            bytes += static_cast<char>(found - codes->begin());
        }
        encoded << bytes;
    }
    return encoded;
}

}  // namespace

bool МожетНачинатьсяС(QStringView line, QStringView word) {
    return beginsWith(line.utf16(), line.size(), word.utf16(), word.size());
}

qsizetype ОтобратьСтрокиОбхода(const std::function<void(const СтрокиФайлаПлана::Посетитель&)>& pass,
                               const QStringList& words, const СтрокиФайлаПлана::ПосетительНомера& visit) {
    qsizetype number = 0;
    pass([&](QStringView line) {
        for (const QString& word : words)
            if (МожетНачинатьсяС(line, word)) {
                visit(number, line);
                break;
            }
        ++number;
        return true;
    });
    return number;
}

СтрокиФайлаПлана::СтрокиФайлаПлана(const QString& path) : m_path(path) {
    QFile file(path);
    m_opened = file.open(QIODevice::ReadOnly);
    if (m_opened)
        m_utf8 = isUtf8(file);
}

void СтрокиФайлаПлана::установитьРазмерКуска(qsizetype bytes) { pieceSize = std::max<qsizetype>(bytes, 1); }

namespace {

// Goes through the lines of the pieces that `next` gives (characters or bytes), ending them as
// ФорматПлана::РазбитьНаСтроки does: CR, LF or CR LF; a last line without its end counts when
// it is not empty. `visit` gets each line and says whether to go on.
template <typename View, typename Buffer, typename Next, typename Visit>
void splitPieces(Next next, Visit visit) {
    Buffer carry;  // the start of a line that the next piece ends
    bool afterCr = false;  // the last piece ended with CR: an LF that starts this one belongs to it
    View piece;
    while (next(piece)) {
        const auto* data = piece.data();
        const qsizetype n = piece.size();
        qsizetype start = 0;
        if (afterCr && n > 0 && data[0] == u'\n')
            start = 1;
        afterCr = false;
        qsizetype lf = -1;
        for (qsizetype i; (i = lineEndOf(piece, start, lf)) >= 0;) {
            const View part(data + start, i - start);
            bool goOn;
            if (carry.isEmpty()) {
                goOn = visit(part);
            } else {
                carry.append(part);
                goOn = visit(View(carry));
                carry.clear();
            }
            if (data[i] == u'\r') {
                if (i + 1 < n && data[i + 1] == u'\n')
                    ++i;
                else if (i + 1 == n)
                    afterCr = true;
            }
            start = i + 1;
            if (!goOn)
                return;
        }
        carry.append(View(data + start, n - start));
    }
    if (!carry.isEmpty())
        visit(View(carry));
}

}  // namespace

void СтрокиФайлаПлана::обойти(const Посетитель& visit) const {
    Декодер decoder(m_utf8);
    QString text;
    qsizetype size = std::min(firstPieceSize, pieceSize);
    if (m_read) {
        qsizetype at = 0;
        splitPieces<QStringView, QString>(
            [&](QStringView& piece) {
                if (at >= m_bytes.size())
                    return false;
                const QByteArrayView bytes = QByteArrayView(m_bytes).sliced(at, std::min(size, m_bytes.size() - at));
                at += bytes.size();
                size = std::min(size * 2, pieceSize);
                piece = decoder.decode(bytes, text);
                return true;
            },
            visit);
        return;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes;
    splitPieces<QStringView, QString>(
        [&](QStringView& piece) {
            if (!nextPiece(file, bytes, size))
                return false;
            size = std::min(size * 2, pieceSize);
            piece = decoder.decode(bytes, text);
            return true;
        },
        visit);
}

bool СтрокиФайлаПлана::прочитатьЦеликом() const {
    if (m_read)
        return true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // Read into room of the file's size (on huge pages where it is large: it is filled at once),
    // in pieces that are hashed for the stamp while the processor's cache still holds them. A
    // file that grew meanwhile is read on to its end; a read error ends the bytes there, as it
    // ends the pieces of a pass.
    QByteArray bytes(static_cast<qsizetype>(std::max<qint64>(file.size(), 0)), Qt::Uninitialized);
    ПредпочестьБольшиеСтраницы(bytes.data(), static_cast<std::size_t>(bytes.size()));
    ХешСодержимого hash;
    constexpr qsizetype hashedPiece = 256 * 1024;
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // At the size the file had: a small read tells whether it grew, so that the room is
            // made larger (and copied) only then.
            char more[4096];
            const qint64 read = file.read(more, sizeof more);
            if (read <= 0)
                break;
            bytes.resize(got + std::max(pieceSize, hashedPiece));
            std::memcpy(bytes.data() + got, more, static_cast<size_t>(read));
            hash.добавить(more, static_cast<size_t>(read));
            got += static_cast<qsizetype>(read);
            continue;
        }
        const qint64 read = file.read(bytes.data() + got, std::min(bytes.size() - got, hashedPiece));
        if (read <= 0)
            break;
        hash.добавить(bytes.constData() + got, static_cast<size_t>(read));
        got += static_cast<qsizetype>(read);
    }
    bytes.resize(got);
    m_bytes = std::move(bytes);
    m_contentHash = hash.итог();
    m_read = true;
    return true;
}

qsizetype СтрокиФайлаПлана::отобрать(const QStringList& words, const ПосетительНомера& visit) const {
    qsizetype number = 0;
    const std::optional<QList<QByteArray>> encoded = wordsAsBytes(words, m_utf8);
    if (!encoded)
        return ОтобратьСтрокиОбхода([this](const Посетитель& each) { обойти(each); }, words, visit);
    // The pass goes through every byte of the file: the file is read whole for it, and its bytes
    // are kept for the passes after it and the hashes.
    if (!прочитатьЦеликом())
        return 0;
    QByteArrayView all(m_bytes);
    // The mark is no part of the first line, as the decoder of a pass drops it.
    if (m_utf8 && all.startsWith(byteOrderMark))
        all = all.sliced(byteOrderMark.size());
    // A line of UTF-8 keeps a mark that starts it: only the file's first one is dropped.
    QStringDecoder lineDecoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const ТаблицаКодов* codes = m_utf8 ? nullptr : cp1251Table();
    QString line;
    qsizetype at = 0;
    splitPieces<QByteArrayView, QByteArray>(
        [&](QByteArrayView& piece) {
            if (at >= all.size())
                return false;
            piece = all.sliced(at, std::min(pieceSize, all.size() - at));
            at += piece.size();
            return true;
        },
        [&](QByteArrayView part) {
            for (const QByteArray& word : *encoded) {
                if (!beginsWith(part.data(), part.size(), word.constData(), word.size()))
                    continue;
                if (codes) {
                    line.resize(part.size());
                    decodeByTable(*codes, part, line.data());
                } else {
                    line = lineDecoder.decode(part);
                }
                visit(number, line);
                break;
            }
            ++number;
            return true;
        });
    return number;
}

QByteArray СтрокиФайлаПлана::хэш() const {
    if (m_hash.isEmpty()) {
        if (m_read) {
            ХешSha256 hash;
            hash.добавить(m_bytes.constData(), static_cast<size_t>(m_bytes.size()));
            m_hash = hash.итог();
        } else {
            m_hash = хешФайла(m_path);
        }
    }
    return m_hash;
}

QByteArray СтрокиФайлаПлана::хешСодержимого() const {
    if (m_contentHash.isEmpty())
        m_contentHash = хешСодержимогоФайла(m_path);
    return m_contentHash;
}
