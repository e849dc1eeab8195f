#pragma once

#include <QString>
#include <QStringView>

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
    // One pass over the lines from the first.
    void обойти(const Посетитель& visit) const;

    // The size of the pieces read at a time (tests make it small to cut lines and characters).
    static void установитьРазмерКуска(qsizetype bytes);

private:
    QString m_path;
    bool m_opened = false;
    bool m_utf8 = false;
};
