#pragma once

// The peak memory of this process so far, in KiB (VmHWM of /proc/self/status); -1 when it
// cannot be read.

#include <QByteArray>
#include <QFile>
#include <QList>

inline long peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
