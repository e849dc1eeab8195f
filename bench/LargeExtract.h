#pragma once

// The large plan of territory of the extract benchmarks: the registry sample's parcels
// repeated until the file holds about `sizeMb` megabytes, written once into the temporary
// folder; "" when the sample is missing.

#include <QDir>
#include <QFile>
#include <QString>

inline QString БольшаяВыписка(int sizeMb) {
    const QString sample = QString::fromUtf8(TESSERA_SHARED_DIR) + "/registry/samples/kpt10_cadastral_block.xml";
    const QString path = QDir::tempPath() + QStringLiteral("/tessera-bench-kpt-%1mb.xml").arg(sizeMb);
    if (QFile::exists(path))
        return path;
    QFile in(sample);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = in.readAll();
    const qsizetype open = text.indexOf("<Parcels>") + 9;
    const qsizetype close = text.indexOf("</Parcels>");
    if (open < 9 || close < open)
        return {};
    const QByteArray parcels = text.mid(open, close - open);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(text.left(open));
    const qint64 target = qint64(sizeMb) * 1024 * 1024;
    while (out.size() + parcels.size() + text.size() - close < target)
        out.write(parcels);
    out.write(text.mid(close));
    return path;
}
