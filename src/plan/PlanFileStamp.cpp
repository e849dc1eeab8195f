/*
 * Takes and compares stamps of files so that a change made on disk can be noticed. Both public
 * hash functions run the same piecewise loop of `hashOfFile` and differ only in the hash class
 * given to it. A stamp joins the content hash with the size and the modification time, and
 * `ФайлИзменен` checks the two cheap values first and hashes the file again only when they agree.
 */
#include <QFile>
#include <QFileInfo>

#include "plan/PlanFileStamp.h"

#include "platform/ContentHash.h"
#include "platform/GostCrypto.h"

namespace {

template <typename Hash>
QByteArray hashOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Hash hash;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(piece.data(), piece.size());
        // An error part way discards the hash so far, so that the beginning of a file is not taken
        // for its whole content.
        if (read < 0)
            return {};
        if (read == 0)
            break;
        hash.добавить(piece.constData(), static_cast<size_t>(read));
    }
    return hash.итог();
}

}  // namespace

QByteArray хешФайла(const QString& path) { return hashOfFile<ХешSha256>(path); }

QByteArray хешСодержимогоФайла(const QString& path) { return hashOfFile<ХешСодержимого>(path); }

ОтпечатокФайла СнятьОтпечаток(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    ОтпечатокФайла stamp;
    stamp.хэш = хешСодержимогоФайла(path);
    if (stamp.хэш.isEmpty())
        return {};
    stamp.размер = info.size();
    stamp.изменен = info.lastModified();
    return stamp;
}

ОтпечатокФайла ОтпечатокСХэшем(qint64 size, const QDateTime& modified, const QByteArray& hash) {
    // The default stamp keeps size -1, for which `снят()` is false.
    if (size < 0 || hash.isEmpty())
        return {};
    ОтпечатокФайла stamp;
    stamp.размер = size;
    stamp.изменен = modified;
    stamp.хэш = hash;
    return stamp;
}

bool ФайлИзменен(const QString& path, const ОтпечатокФайла& stamp) {
    if (!stamp.снят())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (info.size() != stamp.размер || info.lastModified() != stamp.изменен)
        return true;
    // The same size and time: the bytes decide (a change within the clock's step, or a time
    // set back by the program that wrote it).
    const QByteArray now = хешСодержимогоФайла(path);
    return !now.isEmpty() && now != stamp.хэш;
}
