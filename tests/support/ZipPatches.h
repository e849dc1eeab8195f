#pragma once

// ZIP archives a test builds with libzip, and patches of their bytes for what libzip will not
// write: a recorded size up to 2^64 - 1, a bad CRC, a NUL in a name, two entries of one name.

#include <QByteArray>
#include <QList>

#include <zip.h>

#include <algorithm>
#include <cstring>

namespace zip_patches {

// An entry: its name, its bytes (and `сделать` more bytes of one character made while it is
// packed, so that a document of 150 MB never lies in memory), its Unix mode when it has one.
struct Запись {
    QByteArray имя;  // UTF-8, as written into the archive
    QByteArray байты;
    zip_uint32_t режим = 0;  // a Unix mode (0120777 a link); 0 libzip's own
    quint64 сделать = 0;     // bytes of '\n' made as the entry is packed, after `байты`
    // With ZIP_OPSYS_DOS `режим` is the DOS attributes, as Windows writes them (0x10 a folder).
    zip_uint8_t система = ZIP_OPSYS_UNIX;
};

namespace detail {

struct Порождение {
    QByteArray начало;
    quint64 всего = 0;
    quint64 выдано = 0;
};

inline zip_int64_t породить(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* p = static_cast<Порождение*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        p->выдано = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const quint64 total = quint64(p->начало.size()) + p->всего;
        const quint64 count = std::min<quint64>(length, total - p->выдано);
        auto* out = static_cast<char*>(data);
        for (quint64 i = 0; i < count; ++i) {
            const quint64 at = p->выдано + i;
            out[i] = at < quint64(p->начало.size()) ? p->начало.at(qsizetype(at)) : '\n';
        }
        p->выдано += count;
        return zip_int64_t(count);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = quint64(p->начало.size()) + p->всего;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
        delete p;
        return 0;
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

inline quint64 число(const QByteArray& b, qsizetype at, int size) {
    quint64 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}
inline void записать(QByteArray& b, qsizetype at, int size, quint64 v) {
    for (int i = 0; i < size; ++i, v >>= 8)
        b[at + i] = char(v & 0xFF);
}

// Where the entry `name` stands in the central directory; -1 when nowhere.
inline qsizetype заголовок(const QByteArray& zip, const QByteArray& name) {
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        if (at + 46 <= zip.size() && zip.mid(at + 46, qsizetype(число(zip, at + 28, 2))) == name)
            return at;
    return -1;
}

}  // namespace detail

// The archive of `entries` as libzip writes it (deflated, the way a package is).
inline QByteArray архив(const QList<Запись>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    QList<QByteArray> kept;  // the buffers stay until the archive is written
    for (const Запись& entry : entries) {
        zip_source_t* source = nullptr;
        if (entry.сделать > 0) {
            source = zip_source_function(archive, detail::породить, new detail::Порождение{entry.байты, entry.сделать, 0});
        } else {
            kept << entry.байты;
            source = zip_source_buffer(archive, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        }
        const zip_int64_t index = zip_file_add(archive, entry.имя.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index >= 0 && entry.сделать > 0)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
        if (index >= 0 && entry.режим)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, entry.система,
                                             entry.система == ZIP_OPSYS_UNIX ? entry.режим << 16 : entry.режим);
    }
    zip_close(archive);
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_source_stat(target, &stat);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_source_open(target);
    zip_source_read(target, bytes.data(), stat.size);
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// The size the archive records for `name` made `size`: beyond 32 bits it goes into a ZIP64 extra
// field of the central directory, as a writer of large files puts it.
inline QByteArray сРазмером(QByteArray zip, const QByteArray& name, quint64 size) {
    using namespace detail;
    const qsizetype at = заголовок(zip, name);
    if (at < 0)
        return {};
    const qsizetype local = qsizetype(число(zip, at + 42, 4));
    if (size < 0xFFFFFFFF) {
        записать(zip, at + 24, 4, size);
        записать(zip, local + 22, 4, size);
        return zip;
    }
    записать(zip, at + 24, 4, 0xFFFFFFFF);
    const qsizetype extraAt = at + 46 + name.size();
    const qsizetype extraLength = qsizetype(число(zip, at + 30, 2));
    QByteArray extra(12, '\0');
    записать(extra, 0, 2, 1);
    записать(extra, 2, 2, 8);
    записать(extra, 4, 8, size);
    записать(zip, at + 30, 2, quint64(extraLength + extra.size()));
    zip.insert(extraAt, extra);
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    записать(zip, end + 12, 4, число(zip, end + 12, 4) + quint64(extra.size()));
    return zip;
}

// The CRC the archive records for `name`, in both its headers, made another.
inline QByteArray сИспорченнымCrc(QByteArray zip, const QByteArray& name) {
    using namespace detail;
    const qsizetype at = заголовок(zip, name);
    if (at < 0)
        return {};
    const qsizetype local = qsizetype(число(zip, at + 42, 4));
    const quint64 wrong = число(zip, at + 16, 4) ^ 0x5A5A5A5A;
    записать(zip, at + 16, 4, wrong);
    записать(zip, local + 14, 4, wrong);
    return zip;
}

// A name made another of the same length in both headers (a NUL in it, two entries of one name).
inline QByteArray сИменем(QByteArray zip, const QByteArray& from, const QByteArray& to) {
    using namespace detail;
    const qsizetype at = заголовок(zip, from);
    if (at < 0 || from.size() != to.size())
        return {};
    const qsizetype local = qsizetype(число(zip, at + 42, 4));
    std::memcpy(zip.data() + at + 46, to.constData(), size_t(to.size()));
    std::memcpy(zip.data() + local + 30, to.constData(), size_t(to.size()));
    return zip;
}

}  // namespace zip_patches
