#include "plan/PlanFileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray hashOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

}  // namespace

ОтпечатокФайла СнятьОтпечаток(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    ОтпечатокФайла stamp;
    stamp.хэш = hashOf(path);
    if (stamp.хэш.isEmpty())
        return {};
    stamp.размер = info.size();
    stamp.изменен = info.lastModified();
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
    const QByteArray now = hashOf(path);
    return !now.isEmpty() && now != stamp.хэш;
}
