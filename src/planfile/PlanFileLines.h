#pragma once

#include <QString>
#include <QStringView>

#include <QStringList>

#include <functional>

// The lines of a plan file read piece by piece, so that neither the file's bytes nor its whole
// text are held at once: each pass goes through the file again and decodes one piece at a time.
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
    // it went before (the lines are then the very bytes it hashed), else over the file.
    void обойти(const Посетитель& visit) const;

    // A line and its number (from 0), valid during the call.
    using ПосетительНомера = std::function<void(qsizetype number, QStringView line)>;
    // One pass that visits only the lines whose first quoted item may be one of `words`
    // (words without quotes): the first quote of the line is followed by the word and then by
    // a closing quote that is not doubled, or by the end of the line. Only those lines are
    // decoded; the others are only counted. Gives the number of lines a pass goes through.
    qsizetype отобрать(const QStringList& words, const ПосетительНомера& visit) const;

    // SHA-256 of the file's bytes, as the pass of `отобрать` read them (each byte hashed
    // once, while it is at hand); a file not yet read whole is read for it (хешФайла). "" when
    // the file cannot be read.
    QByteArray хэш() const;

    // The size of the pieces read at a time (tests make it small to cut lines and characters).
    static void установитьРазмерКуска(qsizetype bytes);

private:
    QString m_path;
    bool m_opened = false;
    bool m_utf8 = false;
    mutable QByteArray m_hash;
    // The file's bytes as the hashing pass read them; empty until it has.
    mutable QByteArray m_bytes;
};

// Whether the first quoted item of a line may be `word` (which holds no quote), without
// splitting the line: the first quote opens the item, and the word must follow it up to a
// closing quote that is not doubled, or up to the end of the line.
bool МожетНачинатьсяС(QStringView line, QStringView word);

// The lines of any pass (over a text in memory, over a file) whose first quoted item may be
// one of `words`, with their numbers (from 0); gives the number of lines the pass went through.
qsizetype ОтобратьСтрокиОбхода(const std::function<void(const СтрокиФайлаПлана::Посетитель&)>& pass,
                               const QStringList& words, const СтрокиФайлаПлана::ПосетительНомера& visit);
