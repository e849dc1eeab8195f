#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The XML text editor's handling of a document's text, apart from its window: how a file's
// bytes become text and back, the caption, the change mark, counting and finding, the line
// indicator and the font size.
namespace ТекстРедактора {

// UTF-16 in its byte order, or none (the file is UTF-8 or a one-byte code page).
enum class Utf16 { Нет, LE, BE };
// UTF-32 in its byte order, or none.
enum class Utf32 { Нет, LE, BE };

// A file's text as the editor reads it.
struct Прочитанный {
    QString txt;             // the text, with the file's own line breaks
    bool sEncode = false;    // read as UTF-8
    // Bytes the encoding could not read were replaced (shown as U+FFFD): a save would lose them.
    bool заменено = false;
    // The declaration names one encoding but the bytes are text of the other (Windows-1251
    // under a UTF-8 declaration, valid UTF-8 beyond ASCII under a Windows-1251 one): read
    // otherwise than the declaration says.
    bool неПоОбъявлению = false;
    // Every byte was ASCII: the file held nothing that ties it to an encoding.
    bool толькоAscii = true;
    // The bytes held zeros but were not read as UTF-16: no text of a one-byte encoding has them.
    bool нули = false;
    // Read as UTF-16 (by its byte-order mark, or by its zero bytes): the text then starts with
    // U+FEFF, so that the save writes the mark back.
    Utf16 utf16 = Utf16::Нет;
    // Read as UTF-32 (by its byte-order mark, or by XML's own start "<" in four bytes): the text
    // starts with U+FEFF when the file had the mark, and the save writes it back as it was.
    Utf32 utf32 = Utf32::Нет;
    // Read in the other encoding its declaration names ("koi8-r"...), lower-cased; "" when read
    // as UTF-8, Windows-1251 or UTF-16.
    QByteArray иная;
};

// The encoding the XML declaration at the start of the bytes names (after a UTF-8 byte-order
// mark, if any), lower-cased; "" when there is no declaration or it names none.
QByteArray ОбъявленнаяКодировка(const QByteArray& байты);
// The same of a text as the editor holds it (its declaration read whole, however long).
QByteArray ОбъявленнаяКодировкаТекста(const QString& текст);

// The encoding a declaration's name stands for: true UTF-8 ("utf-8", "utf8"), false
// Windows-1251 ("windows-1251", "cp1251", "cp-1251"); nothing for any other name or none.
std::optional<bool> Utf8ПоИмени(const QByteArray& кодировка);

// The bytes' encoding: UTF-32 by its byte-order mark or by XML's start in four bytes (blanks, then
// "<": 3C 00 00 00 or 00 00 00 3C) first; then UTF-16 by its byte-order mark or its zero bytes
// (CodePage::utf16ByteOrder); then the XML declaration's ("windows-1251" is Windows-1251 whatever
// the text mentions, unless the bytes are valid UTF-8 beyond ASCII, which Windows-1251 text
// hardly ever forms: they are UTF-8, read otherwise than declared; "utf-8" is UTF-8 when the
// bytes are valid UTF-8, and also when they are mostly UTF-8 with a few bad bytes, which are
// then replaced; bytes with no UTF-8 in them are Windows-1251, read otherwise than declared).
// A declaration naming another encoding that the system knows ("koi8-r") reads the bytes in it.
// Without a declaration, or with one naming an encoding unknown, the bytes are UTF-8 when they
// are valid UTF-8 and either hold a character beyond ASCII or the word "utf-8" in any letter
// case, or when they are mostly UTF-8 beyond ASCII with a few bad bytes; else Windows-1251.
// Bytes valid as UTF-8 but for characters cut short, wherever they stand (a lead byte followed
// by too few continuation bytes and then by ASCII or the end), are UTF-8 with bad bytes (unless
// a Windows-1251 declaration names them), however few other characters beyond ASCII they hold;
// so are continuation bytes standing alone between ASCII bytes (a character that lost its lead
// byte) under a UTF-8 declaration, or in XML without one (which XML reads as UTF-8).
// The whole file is decoded at once: a character cut at the end shows as a bad byte
// (`заменено`), never vanishes. A byte-order mark stays as U+FEFF at the start.
Прочитанный ПрочитатьБайты(const QByteArray& байты);

// The encoding a save writes the text in, and the question to ask first ("" none).
struct КодировкаЗаписи {
    bool utf8 = true;
    QString вопрос;
    Utf16 utf16 = Utf16::Нет;  // UTF-16 in this byte order, with its mark (utf8 then false)
    QByteArray иная;           // the other encoding the declaration names, written in it
    // The answer to the question also puts the encoding chosen into the declaration, which
    // names one the editor does not write.
    bool исправитьОбъявление = false;
    Utf32 utf32 = Utf32::Нет;  // UTF-32 in this byte order, with a mark when the text starts with one
    // The question's default writes nothing: what the file holds is not known for text.
    bool неЗаписыватьПоУмолчанию = false;
};
// How the text was read, as far as the save's encoding depends on it.
struct Прочтение {
    bool utf8 = false;            // read as UTF-8
    bool неПоОбъявлению = false;  // read otherwise than its declaration said
    bool документXML = false;     // a registry document, not a plain text such as a protocol
    bool толькоAscii = true;      // the file's bytes were all ASCII
    Utf16 utf16 = Utf16::Нет;     // read as UTF-16
    QByteArray иная;              // read in the other encoding its declaration names
    bool нули = false;            // the file's bytes held zeros, and it was not read as UTF-16
    Utf32 utf32 = Utf32::Нет;     // read as UTF-32
};
// A text read as UTF-16 is written back in UTF-16, in its byte order and with its mark; one read
// as UTF-32 in UTF-32, in its byte order, with its mark when it had one.
// Otherwise the text's own XML declaration decides: UTF-8 or Windows-1251 as it names them.
// Without one, a plain text keeps the encoding it was read in; so does an XML text (a
// registry document or any file that parses as XML) whose text is plain ASCII; one with a
// character beyond ASCII is XML, which without a declaration is UTF-8: it is written in UTF-8
// when it was read so or its file was plain ASCII, and the question comes (UTF-8 proposed)
// when its file held Windows-1251 text. A question also comes when the file was read otherwise
// than its declaration said and the declaration still names the other encoding. A declaration
// naming another encoding is written in it when the text was read in it and every character
// has a place there; else the question comes with UTF-8 proposed, and the answer puts the
// encoding chosen into the declaration (`исправитьОбъявление`): no answer writes bytes that
// the declaration misnames. A file whose bytes held zeros and was not read as UTF-16 is not
// written in a one-byte encoding without a question (UTF-8 or Windows-1251, the encoding it was
// read in proposed).
КодировкаЗаписи ВыбратьКодировкуЗаписи(const QString& текст, const Прочтение& прочтение);
// The buttons of that question, in the order of their indexes.
inline constexpr int ЗаписатьВUtf8 = 0;
inline constexpr int ЗаписатьВWindows1251 = 1;
inline constexpr int НеЗаписывать = 2;
QStringList КнопкиКодировкиЗаписи();

// Why the text must not be saved: the file's bytes that the encoding could not read are still
// replaced in it (`заменено` at the reading and a U+FFFD left); "" when it may be saved.
QString ЗапретСохранения(const QString& текст, bool заменено, bool utf8);
QString ЗапретСохранения(const QString& текст, bool заменено, const QString& кодировка);
// The encoding's name as the messages give it: "UTF-8", "Windows-1251", "UTF-16", "UTF-32", or the
// declared name upper-cased.
QString ИмяКодировки(const КодировкаЗаписи& кодировка);

// The text with its XML declaration naming `кодировка` (the attribute's value replaced, or
// added after the version); the text unchanged when it has no declaration.
QString СОбъявлением(const QString& текст, const QString& кодировка);

// The line break the text uses: CR LF when it has one, else LF.
QString ПереводСтроки(const QString& текст);

// The text's bytes in the encoding given (a byte-order mark is left out of Windows-1251);
// nothing when a character has no place in Windows-1251, `error` then naming it.
std::optional<QByteArray> Байты(const QString& текст, bool utf8, QString* error = nullptr);
// The same in the encoding of a save: UTF-16 with its mark, UTF-32 (its mark the text's own), the
// other declared encoding (a
// character it cannot hold is an error), UTF-8 or Windows-1251.
std::optional<QByteArray> Байты(const QString& текст, const КодировкаЗаписи& кодировка, QString* error = nullptr);

// How the bytes a save would write for the text are read when the file is next opened: "" when
// as that text (and in UTF-16 or UTF-32 again when written so), else the encoding they would be
// taken for ("UTF-16", "UTF-32", "UTF-8", "Windows-1251" or the declared name upper-cased): Windows-1251 text that
// begins with «юя» or «яю» (a byte-order mark of UTF-16), holds zeros, or whose bytes form UTF-8.
QString ИначеПрочитается(const QString& текст, const КодировкаЗаписи& кодировка, const QByteArray& байты);

// Writes the bytes to the file atomically: a failed write leaves the previous file whole, and
// `error` says why in Russian.
bool ЗаписатьБайты(const QString& путь, const QByteArray& байты, QString* error = nullptr);

// Writes the text to the file in the encoding given, atomically: a character that
// Windows-1251 cannot hold, or a failed write, leaves the previous file whole, and `error`
// says why in Russian.
bool ЗаписатьФайл(const QString& путь, const QString& текст, bool utf8, QString* error = nullptr);
bool ЗаписатьФайл(const QString& путь, const QString& текст, const КодировкаЗаписи& кодировка,
                  QString* error = nullptr);

// The caption's prefix by the document's kind: "Схема ЗУ на КПТ: ", "Заявление: ", or
// "Межевой план: " for any other kind (0 included).
QString ПрефиксЗаголовка(qint16 вид);

// The change mark: the current text differs from `txt` once trailing line breaks are left
// out of both (removed while the text ends with one and is longer than two characters).
bool ТекстИзменен(const QString& текст, const QString& txt);

// StrUtils_GetCountSubStrings: non-overlapping occurrences of `strText2` in `strText1` from
// the 1-based position `lngStartPosition`, case-sensitive; 0 for an empty `strText2`.
qint64 StrUtils_GetCountSubStrings(const QString& strText1, const QString& strText2, qint64 lngStartPosition);

// The search of НайтиТекст in the lower-cased text: from the start of the selection, moving
// behind the search text when it stands exactly there, then from the first character again.
// The 0-based position of the match; nothing when the text does not occur.
std::optional<qsizetype> НайтиДалее(const QString& текст, const QString& искомое, qsizetype началоВыделения);

// ИзменитьШрифт: 2 points bigger up to 40, or smaller down to 4.
inline constexpr int НаименьшийШрифт = 4;
inline constexpr int НаибольшийШрифт = 40;
int РазмерШрифта(int размер, bool крупнее);

}  // namespace ТекстРедактора
