/*
 * Parses a resource file into blocks on first use and hands out the stored result from then on.
 */
#include <QFile>
#include <QMap>
#include <QMutex>

#include "records/ResourceBlocks.h"

const QHash<QString, QStringList>& БлокиРесурса(const QString& path) {
    static QMutex mutex;
    static QMap<QString, QHash<QString, QStringList>> cache;
    // Held during reading as well, so two threads cannot load the same file twice. Entries are not
    // removed, which keeps returned references valid.
    QMutexLocker lock(&mutex);
    const auto found = cache.constFind(path);
    if (found != cache.constEnd())
        return found.value();
    QHash<QString, QStringList> blocks;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QString current;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (QString line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                current = line.mid(1, line.size() - 2);
                // Creates the block even if no rows follow.
                blocks[current];
                continue;
            }
            blocks[current].append(line);
        }
    }
    // A file that cannot be opened is stored as empty and not tried again.
    return cache.insert(path, blocks).value();
}
