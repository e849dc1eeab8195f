#pragma once

#include <QString>
#include <QStringView>

#include <QStringList>

#include <functional>

// The lines of a plan file, decoded one piece at a time, so that its whole text is never held at
// once. The first pass that goes through every line (`отобрать`) reads the file whole, at once,
// and keeps its bytes: the passes after it, and the hashes of the file as it was read, go over
// those very bytes; a pass before it reads the file piece by piece.
// The encoding is settled first, as CodePage::decodeDetectingUtf8 settles it for a whole file
// (UTF-8 after its byte-order mark, which is dropped, or when it holds non-ASCII bytes that all
// form UTF-8; Windows-1251 otherwise); lines end as ФорматПлана::РазбитьНаСтроки ends them.
class СтрокиФайлаПлана {
public:
    // A line, valid during the call; false stops the pass.
    using Посетитель = std::function<bool(QStringView line)>;

    explicit СтрокиФайлаПлана(const QString& path);

    // False when the file does not open.
    bool открыт() const { return m_opened; }
    bool utf8() const { return m_utf8; }
    // One pass over the lines from the first: over the bytes the pass of `отобрать` kept, when
    // it went before (the lines are then the very bytes hashed), else over the file.
    void обойти(const Посетитель& visit) const;

    // A line and its number (from 0), valid during the call.
    using ПосетительНомера = std::function<void(qsizetype number, QStringView line)>;
    // One pass that visits only the lines whose first quoted item may be one of `words`
    // (words without quotes): the first quote of the line is followed by the word and then by
    // a closing quote that is not doubled, or by the end of the line. Only those lines are
    // decoded; the others are only counted. Gives the number of lines a pass goes through.
    qsizetype отобрать(const QStringList& words, const ПосетительНомера& visit) const;

    // SHA-256 of the file's bytes, as the pass of `отобрать` read them, made when first asked
    // for (a mark of a cut save needs it; most openings do not); a file not yet read whole is
    // read for it (хешФайла). "" when the file cannot be read.
    QByteArray хэш() const;
    // The stamp's hash (ХешСодержимого) of the file's bytes, as the pass of `отобрать` read them
    // (hashed piece by piece as they come); a file not yet read whole is read for it
    // (хешСодержимогоФайла). "" when the file cannot be read.
    QByteArray хешСодержимого() const;

    // The size of the pieces read at a time (tests make it small to cut lines and characters).
    static void установитьРазмерКуска(qsizetype bytes);

private:
    QString m_path;
    bool m_opened = false;
    bool m_utf8 = false;
    // Read whole, once: the bytes the passes after the first go over and the hashes are of.
    bool прочитатьЦеликом() const;

    mutable QByteArray m_hash;
    mutable QByteArray m_contentHash;
    // The file's bytes as `отобрать` read them, when m_read.
    mutable QByteArray m_bytes;
    mutable bool m_read = false;
};

// Whether the first quoted item of a line may be `word` (which holds no quote), without
// splitting the line: the first quote opens the item, and the word must follow it up to a
// closing quote that is not doubled, or up to the end of the line.
bool МожетНачинатьсяС(QStringView line, QStringView word);

// The lines of any pass (over a text in memory, over a file) whose first quoted item may be
// one of `words`, with their numbers (from 0); gives the number of lines the pass went through.
qsizetype ОтобратьСтрокиОбхода(const std::function<void(const СтрокиФайлаПлана::Посетитель&)>& pass,
                               const QStringList& words, const СтрокиФайлаПлана::ПосетительНомера& visit);
