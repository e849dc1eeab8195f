#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The protocols of long operations: five text files under the program folder
// (Windows-1251, CR LF), each started afresh with a heading and then given one numbered
// error or warning line per entry.
//   mode 1  "Архив/Протокол электронной подписи.txt"   electronic signature
//   mode 2  "xml/Протокол ошибок.txt"                  XML export
//   mode 3  "Протокол ошибок.txt"                      saving a sub-document
//   mode 4  "Экспорт/Протокол PDF.txt"                 PDF conversion
//   mode 5  "Архив/Протокол формирования ZIP.txt"      ZIP packaging (and any other mode)

// Entries counted since the last start of any protocol.
inline qint32 ЧислоОшибок = 0;
inline qint32 ЧислоПредупреждений = 0;

// Forms of an entry.
constexpr int ПротоколНеЗаполненоПоле = 0;   // a required field was not filled
constexpr int ПротоколГотовоеСообщение = 2;  // a ready-made message
constexpr int ПротоколТаблица = -1;          // a table is filled incorrectly (any other value)
// Kinds of an entry: 0 an error; 1 or -1 a warning.
constexpr int ПротоколОшибка = 0;
constexpr int ПротоколПредупреждение = 1;

// `start` true starts the protocol (resets the counters, writes the file afresh with its
// heading); false appends one entry of `form` and `kind` with `text`. `mode` 0 is chosen
// from the flags (signature 1, else XML export 2, else save 3; none of them: stays 0,
// which writes the ZIP protocol) and written back. `title` names the object in the
// headings of modes 3 and 5. An entry whose protocol file is missing (no start yet, or the
// folder gone) creates it with its heading first, so no entry is lost. Returns false with
// `error` set when the file could not be written, or when the text held characters that
// Windows-1251 cannot hold (the entry is then written with those characters as "<U+XXXX>").
bool ЗаписатьПротокол(bool start, const QString& text, int form, int kind, bool reserved, bool xmlExport,
                      const QString& title, bool save, bool signature, int& mode, QString* error = nullptr);

// Lines appended to the protocol of `mode` (1 to 5) as they stand, neither counted nor
// labelled: what an operation did, beside its errors and warnings. A missing file is created
// with its heading first. False with `error` set as ЗаписатьПротокол.
bool ДописатьВПротокол(int mode, const QStringList& lines, QString* error = nullptr);

// What an operation did, appended as above: `заголовок` ("Подписаны файлы:"), then the items
// numbered "1. …" a line.
bool ДописатьСписокВПротокол(int mode, const QString& заголовок, const QStringList& пункты, QString* error = nullptr);

// The file of a mode (after the choice from the flags), under the program folder.
QString ФайлПротокола(int mode);

// The protocol of one run of another operation (opening a plan, changing its generation):
// the file `имяФайла` directly in the program folder, written afresh with the heading
// `заголовок`, the line that names the program and its version, an empty line and `строки`
// (characters Windows-1251 cannot hold as "<U+XXXX>"). Returns the file's path, or "" with
// `error` set when it could not be written.
QString ЗаписатьПротоколОперации(const QString& имяФайла, const QString& заголовок, const QStringList& строки,
                                 QString* error = nullptr);

// The same protocol written as its lines come, for a run that finds more lines than are worth
// holding at once: the lines are encoded into one buffer that is written out whenever it has
// grown past a few hundred kilobytes, into a temporary file that takes the protocol's place on
// `Завершить` (until then the previous protocol stays).
class ПротоколОперации {
public:
    ПротоколОперации(const QString& имяФайла, const QString& заголовок);
    ~ПротоколОперации();
    ПротоколОперации(const ПротоколОперации&) = delete;
    ПротоколОперации& operator=(const ПротоколОперации&) = delete;

    void Добавить(QStringView строка);
    // The file's path, or "" with `error` set when it could not be written.
    QString Завершить(QString* error = nullptr);

private:
    class Запись;
    std::unique_ptr<Запись> m_запись;
};
