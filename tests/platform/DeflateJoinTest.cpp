#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

#include <libdeflate.h>
#include <zlib.h>

#include "platform/DeflateJoin.h"

namespace deflate_join_test {
namespace {

QByteArray libdeflateOf(const QByteArray& data, int level) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    QByteArray out(static_cast<qsizetype>(libdeflate_deflate_compress_bound(compressor, size_t(data.size()))), '\0');
    out.resize(static_cast<qsizetype>(
        libdeflate_deflate_compress(compressor, data.constData(), size_t(data.size()), out.data(), size_t(out.size()))));
    libdeflate_free_compressor(compressor);
    return out;
}

QByteArray zlibOf(const QByteArray& data, int level) {
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, uLong(data.size()))) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The raw deflate stream inflated by zlib; "<error>" when it does not inflate to its end.
QByteArray inflated(const QByteArray& stream, qsizetype expected) {
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    QByteArray out(expected + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = inflate(&z, Z_FINISH);
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    out.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    return whole ? out : QByteArray("<error>");
}

}  // namespace
}  // namespace deflate_join_test

// Pieces of every kind (stored, fixed and dynamic blocks, several blocks, empty) made joinable
// and put one after the other, the last one left as it ends: zlib inflates them to the pieces'
// bytes in order.
TEST(DeflateJoin, PiecesMadeJoinableInflateAsOneStream) {
    using namespace deflate_join_test;
    QRandomGenerator random(84);
    QList<QByteArray> pieces{QByteArray(), QByteArray("x"), QByteArray(700000, 'a')};
    QByteArray noise(300000, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    pieces << noise;
    QByteArray text;
    for (int i = 0; i < 40000; ++i)
        text += QByteArray::number(random.bounded(100000)) + (i % 7 ? " " : "\r\n");
    pieces << text;
    // Short texts of every length, so the pieces end at every bit of their last byte.
    for (int n = 0; n < 120; ++n)
        pieces << text.mid(random.bounded(1000), n * 3);
    for (const int level : {1, 6, 9, 12}) {
        SCOPED_TRACE(level);
        QByteArray stream, expected;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QByteArray deflated = libdeflateOf(pieces[i], level);
            if (i + 1 < pieces.size()) {
                ASSERT_TRUE(ЗакончитьСбросом(deflated)) << i;
                // Alone, a joinable piece inflates to its bytes but does not end the stream.
                EXPECT_TRUE(deflated.endsWith(QByteArray("\x00\x00\xFF\xFF", 4)));
            }
            stream += deflated;
            expected += pieces[i];
        }
        EXPECT_EQ(inflated(stream, expected.size()), expected);
    }
    // zlib's own stream joins as well.
    QByteArray first = zlibOf(text, 9);
    ASSERT_TRUE(ЗакончитьСбросом(first));
    EXPECT_EQ(inflated(first + zlibOf(noise, 1), text.size() + noise.size()), text + noise);
}

TEST(DeflateJoin, WhatIsNoDeflateStreamIsLeftAsItIs) {
    using namespace deflate_join_test;
    const QByteArray whole = libdeflateOf(QByteArray(5000, 'z') + "end", 9);
    const QList<QByteArray> cases{QByteArray(), QByteArray("\x07", 1), whole.left(whole.size() - 1), whole + "tail",
                                  QByteArray(16, '\xFF')};
    for (const QByteArray& c : cases) {
        QByteArray bytes = c;
        EXPECT_FALSE(ЗакончитьСбросом(bytes)) << c.toHex().toStdString();
        EXPECT_EQ(bytes, c);
    }
}
