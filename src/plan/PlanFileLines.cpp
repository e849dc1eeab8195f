#include "plan/PlanFileLines.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

qsizetype pieceSize = 1 << 20;

// Reads the next piece of the file into `bytes`; false at the end (or on a read error, which
// ends the text there as reading the whole file would).
bool nextPiece(QFile& file, QByteArray& bytes) {
    bytes.resize(pieceSize);
    const qint64 read = file.read(bytes.data(), pieceSize);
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
    if (file.peek(3) == QByteArrayView("\xEF\xBB\xBF"))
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

}  // namespace

СтрокиФайлаПлана::СтрокиФайлаПлана(const QString& path) : m_path(path) {
    QFile file(path);
    m_opened = file.open(QIODevice::ReadOnly);
    if (m_opened)
        m_utf8 = isUtf8(file);
}

void СтрокиФайлаПлана::установитьРазмерКуска(qsizetype bytes) { pieceSize = std::max<qsizetype>(bytes, 1); }

void СтрокиФайлаПлана::обойти(const Посетитель& visit) const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A byte-order mark at the start is dropped by the UTF-8 decoder.
    QStringDecoder decoder = m_utf8 ? QStringDecoder(QStringConverter::Utf8) : QStringDecoder("windows-1251");
    QByteArray bytes;
    QString text;
    QString carry;  // the start of a line that the next piece ends
    bool afterCr = false;  // the last piece ended with CR: an LF that starts this one belongs to it
    while (nextPiece(file, bytes)) {
        text.resize(decoder.requiredSpace(bytes.size()));
        const QChar* end = decoder.appendToBuffer(text.data(), bytes);
        const QStringView piece(text.constData(), end - text.constData());
        const QChar* data = piece.data();
        const qsizetype n = piece.size();
        qsizetype start = 0;
        if (afterCr && n > 0 && data[0] == u'\n')
            start = 1;
        afterCr = false;
        for (qsizetype i = start; i < n; ++i) {
            const QChar c = data[i];
            if (c != u'\r' && c != u'\n')
                continue;
            const QStringView part(data + start, i - start);
            bool goOn;
            if (carry.isEmpty()) {
                goOn = visit(part);
            } else {
                carry += part;
                goOn = visit(carry);
                carry.clear();
            }
            if (c == u'\r') {
                if (i + 1 < n && data[i + 1] == u'\n')
                    ++i;
                else if (i + 1 == n)
                    afterCr = true;
            }
            start = i + 1;
            if (!goOn)
                return;
        }
        carry += QStringView(data + start, n - start);
    }
    if (!carry.isEmpty())
        visit(carry);
}
