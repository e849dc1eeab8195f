#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a plan file was like when the program read it or last wrote it: its size, the time it
// was last modified and a hash of its bytes (ХешСодержимого: the stamp lives in this run only, and
// tells a change, not a forgery). A save over the file compares it with the file as
// it is then, so that a change another program (or another window of this one) made in between
// is never written over without a question.
struct ОтпечатокФайла {
    qint64 размер = -1;
    QDateTime изменен;
    QByteArray хэш;

    // Whether it was taken from a file.
    bool снят() const { return размер >= 0; }
};

// SHA-256 of the file's bytes; "" when it cannot be read whole.
QByteArray хешФайла(const QString& path);
// The stamp's hash (ХешСодержимого) of the file's bytes; "" when it cannot be read whole.
QByteArray хешСодержимогоФайла(const QString& path);
// The file as it is now; an empty stamp when it cannot be read.
ОтпечатокФайла СнятьОтпечаток(const QString& path);
// The stamp of a file whose bytes a reader hashed (хешСодержимого) as it read them: the size and time taken
// before the reading (a change made meanwhile then shows as another time), the hash given. An
// empty stamp when the file is gone or the hash is empty.
ОтпечатокФайла ОтпечатокСХэшем(qint64 size, const QDateTime& modified, const QByteArray& hash);

// Whether the file is no longer what `stamp` recorded: another size or modification time, or,
// when both are the same, other bytes. A file that is gone or cannot be read counts as not
// changed (there is nothing to keep); so does an empty stamp.
bool ФайлИзменен(const QString& path, const ОтпечатокФайла& stamp);
