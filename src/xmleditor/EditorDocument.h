#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "xmleditor/EditorText.h"
#include "xmleditor/LineEnds.h"

struct ОкноРедактораXML;

// The document of the XML text editor apart from its window: the file it was read from or
// saved to, its encoding, the text as last read or saved, its mode (a registry document, or a
// plain text such as an error protocol, which has no check, signature or archive), the change
// mark and the caption. The window shows the text and asks the questions; this class holds
// what the document is.
class ДокументРедактораXML {
public:
    // An empty document with no file.
    ДокументРедактораXML() = default;
    // A document over a caller's text (ОткрытьРедакторXML): the text, its file, its mode and
    // encoding as given; the folder of its file is where "Открыть" and "Создать" start.
    explicit ДокументРедактораXML(const ОкноРедактораXML& окно);

    // The text as it was last read or saved, with the file's own line breaks (txt).
    const QString& сохраненныйТекст() const { return m_сохраненный; }
    // The folder of the document's file (sd) and the file's name (sfl); both "" for a new
    // document, whose folder is the one the window was opened over.
    const QString& папка() const { return m_папка; }
    const QString& имяФайла() const { return m_имяФайла; }
    // The document's path, folder and file name joined; "" for a new document.
    QString путь() const;
    // The folder the window was opened over: a new document starts there (sOpPath).
    const QString& папкаОткрытия() const { return m_папкаОткрытия; }
    // The text was read (or last written) as UTF-8, else Windows-1251 (sEncode).
    bool utf8() const { return m_utf8; }
    // The encoding a save writes `текст` in without asking (ТекстРедактора::ВыбратьКодировкуЗаписи):
    // UTF-16 for a text read so, else the one its XML declaration names, else the one the text
    // was read in.
    ТекстРедактора::КодировкаЗаписи кодировкаЗаписи(const QString& текст) const;
    // A plain text (an error protocol, a file of no registry kind), not a registry document (sLog).
    bool простойТекст() const { return m_простойТекст; }
    void установитьПростойТекст(bool простой) { m_простойТекст = простой; }
    // Passed on by the caller; nothing reads it (sAct).
    bool sAct() const { return m_sAct; }

    // Reads the file: false, the document unchanged, when it is not a file or cannot be read.
    // The document becomes a registry document until its caption recognises its kind.
    bool открыть(const QString& путь);
    // What opening a file reads, made apart from the document on any thread (прочитать) and
    // taken by it on its own (принять): the text, the text as the window shows it, the bytes
    // and the file's kind, recognised from the same bytes.
    struct Чтение {
        bool прочитан = false;  // the file was there and could be read
        QString путь;
        ТекстРедактора::Прочитанный текст;
        ТекстРедактора::Показ показ;  // the text as the window shows it (текстДляПоказа)
        QByteArray байты;       // the file's bytes as read
        qint16 вид = 0;         // РаспознаваниеXML::Вид
        bool xml = false;       // the bytes parse as XML
    };
    // `сТекстом`, when given, is called with the reading as soon as its text is decoded, on the
    // reading's thread, while the file's kind is still being recognised (the reading returns
    // after both).
    static Чтение прочитать(const QString& путь, const std::function<void(const Чтение&)>& сТекстом = {});
    // Takes what was read (a read that failed leaves the document as it was; false then); the
    // caption's next recognition takes the kind read, not the file again.
    bool принять(const Чтение& чтение);
    // An empty document in the folder the window was opened over; with no declaration it is
    // written as UTF-8 (XML's own rule).
    void создать();
    // Writes `текст` (as текстФайла() gives it) to `путь` atomically, in UTF-16 when it was
    // read so, else in the encoding its own XML declaration names, else the one it was read in;
    // the document then belongs to that file, and сохраненныйТекст() is the text written (its
    // declaration may have been made to name the encoding the user chose). When the file was read otherwise than its declaration says,
    // or the declaration names an encoding the editor does not write, the prompter asks first
    // (ТекстРедактора::ВыбратьКодировкуЗаписи). False, the document and the file unchanged,
    // with `error` in Russian, when it must not be saved (bytes the reading could not decode
    // are still replaced) or the write fails; with `error` "" when the user cancelled.
    bool сохранить(const QString& путь, const QString& текст, QString* error = nullptr);
    // The same save in three steps, the middle one on any thread (a file of many megabytes is
    // encoded and written off the window's): what to write, the questions asked (nothing, with
    // `error` as сохранить() gives it, when it must not or the user cancelled); the bytes made,
    // checked to read back as the text and written; the document then belonging to the file (or
    // the question about bytes that would read back otherwise asked, and the file written then).
    struct Запись {
        QString путь;
        QString текст;  // as written: its declaration may name the encoding chosen
        ТекстРедактора::КодировкаЗаписи кодировка;
        QByteArray байты;
        QString иначе;   // the encoding the bytes would be read back in; "" when as the text
        QString ошибка;  // why the file was not written, in Russian
        bool записано = false;
        bool толькоAscii = true;
        bool нули = false;
        // The kind of the bytes written, recognised as the opening recognises a file's.
        std::optional<std::pair<qint16, bool>> вид;
    };
    std::optional<Запись> подготовитьЗапись(const QString& путь, const QString& текст, QString* error) const;
    // What the first step makes of the text before its question, on any thread (for a text of
    // many megabytes, off the window's): why it must not be saved ("" when it may), and the
    // encoding with the question to ask.
    struct ОценкаЗаписи {
        QString запрет;
        ТекстРедактора::КодировкаЗаписи кодировка;
    };
    ОценкаЗаписи оценитьЗапись(const QString& текст) const;
    std::optional<Запись> подготовитьЗапись(const QString& путь, const QString& текст, const ОценкаЗаписи& оценка,
                                           QString* error) const;
    // Also gives the text the declaration the encoding chosen needs, and leaves out a byte-order
    // mark that a one-byte encoding has no place for.
    static void записать(Запись& запись);
    bool завершитьЗапись(Запись& запись, QString* error);

    // The bytes of the document's file are no longer the ones read or last written: another
    // program changed it since (a file that is gone has nothing a save could lose).
    bool измененНаДиске() const;
    // The same, once for each new state of the file: true when the file now differs from what
    // was read or written and this state of it was not reported before.
    bool новоеИзменениеНаДиске();

    // The change mark: set once the text shown differs from the text last read or saved
    // (trailing line breaks aside), until the next read, save or new document.
    bool изменен() const { return m_изменен; }
    // Sets the mark when `текст` (the file's form of the text shown) is a change; true when the
    // mark was set now.
    bool отметитьИзменение(const QString& текст);
    // Sets the mark: the window knows the text changed without comparing it whole.
    void отметитьИзменение() { m_изменен = true; }

    // Заголовок: a plain text is captioned with its bare path; a document is recognised by its
    // file (a file of no registry kind makes it a plain text) and captioned with its kind's
    // prefix and its path.
    void обновитьЗаголовок();
    // ПроверитьВидXML: the kind of the file at `путь`; a file of no registry kind makes the
    // document a plain text, any other kind a registry document.
    qint16 распознатьВид(const QString& путь);
    // The caption, with " *" while the change mark is set.
    QString заголовок() const;

    // The text as the window shows it: no byte-order mark, "\n" line breaks. The file's own
    // line break and its mark are kept for текстФайла().
    QString текстДляПоказа(const QString& текст);
    // The same of a text made into its form shown beforehand (on any thread): its line break and
    // its mark kept, its text given back.
    QString принятьПоказ(ТекстРедактора::Показ показ);
    // The text shown (with "\n" breaks) as it would be saved: the file's line breaks (each line's
    // own, in a file that mixes LF and CR LF) and its byte-order mark back.
    QString текстФайла(const QString& показанный) const;

private:
    // How the text was read, for the choice of the save's encoding of `текст`.
    ТекстРедактора::Прочтение прочтение(const QString& текст) const;
    // Bytes that would be read back otherwise than as the text written: one-byte text offered in
    // UTF-8 instead (the text, the encoding and the bytes then changed); false, with `error` in
    // Russian ("" when the user cancelled), when the text cannot be saved so that it reads back.
    bool переписатьДляЧтения(QString& текст, ТекстРедактора::КодировкаЗаписи& кодировка, QByteArray& байты,
                             QString* error) const;

    // The bytes of the document's file now; nothing when it cannot be read.
    std::optional<QByteArray> байтыНаДиске() const;
    void запомнитьБайты(const QByteArray& байты);

    QString m_сохраненный;
    // The file's bytes as last read or written (m_естьФайл: there were some).
    QByteArray m_байтыНаДиске;
    bool m_естьФайл = false;
    // The state of the file last reported changed.
    QByteArray m_сообщенныеБайты;
    // The kind of the file just read, and whether it parses as XML: the caption's recognition
    // takes them once instead of reading the file again.
    std::optional<std::pair<qint16, bool>> m_видПрочитанного;
    QString m_папка;
    QString m_имяФайла;
    QString m_папкаОткрытия;
    bool m_utf8 = false;
    // The file was read otherwise than its declaration said (a UTF-8 declaration over
    // Windows-1251 bytes).
    bool m_неПоОбъявлению = false;
    // The reading replaced bytes it could not decode: the save is refused while they show.
    bool m_заменено = false;
    // The file's bytes were all ASCII (or the text written last was).
    bool m_толькоAscii = true;
    // The file's bytes held zeros and it was not read as UTF-16.
    bool m_нули = false;
    bool m_простойТекст = false;
    // The file parses as XML (a registry document or not): typed text follows XML's rule.
    bool m_xml = false;
    ТекстРедактора::Utf16 m_utf16 = ТекстРедактора::Utf16::Нет;
    ТекстРедактора::Utf32 m_utf32 = ТекстРедактора::Utf32::Нет;
    QByteArray m_иная;
    bool m_sAct = false;
    bool m_изменен = false;
    QString m_заголовок;
    QString m_переводСтроки = QStringLiteral("\r\n");
    // The text last read or saved mixes lines ending in CR LF and in LF alone: a save keeps
    // each line's end (ТекстРедактора::СКонцамиСтрок).
    bool m_смешанныеКонцы = false;
    bool m_bom = false;
};
