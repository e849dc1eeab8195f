#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The XML text editor's handling of a document's text, apart from its window: how a file's
// bytes become text and back, the caption, the change mark, counting and finding, the line
// indicator and the font size.
namespace ТекстРедактора {

// A file's text as the editor reads it.
struct Прочитанный {
    QString txt;             // the text, with the file's own line breaks
    bool sEncode = false;    // read as UTF-8
    // Bytes the encoding could not read were replaced (shown as U+FFFD): a save would lose them.
    bool заменено = false;
};

// The encoding the XML declaration at the start of the bytes names (after a UTF-8 byte-order
// mark, if any), lower-cased; "" when there is no declaration or it names none.
QByteArray ОбъявленнаяКодировка(const QByteArray& байты);

// The bytes' encoding: the XML declaration's first ("windows-1251" is Windows-1251 whatever
// the text mentions; "utf-8" is UTF-8 when the bytes are valid UTF-8); without one, the bytes
// are UTF-8 when they hold "utf-8" in any letter case and are valid UTF-8; else Windows-1251.
// A byte-order mark is not looked for: it stays as U+FEFF at the start.
Прочитанный ПрочитатьБайты(const QByteArray& байты);

// Why the text must not be saved: the file's bytes that the encoding could not read are still
// replaced in it (`заменено` at the reading and a U+FFFD left); "" when it may be saved.
QString ЗапретСохранения(const QString& текст, bool заменено, bool utf8);

// The line break the text uses: CR LF when it has one, else LF.
QString ПереводСтроки(const QString& текст);

// The text's bytes in the encoding it was read in; nothing when a character has no place in
// Windows-1251, `error` then naming it.
std::optional<QByteArray> Байты(const QString& текст, bool utf8, QString* error = nullptr);

// Writes the text to the file in the encoding it was read in, atomically: a character that
// Windows-1251 cannot hold, or a failed write, leaves the previous file whole, and `error`
// says why in Russian.
bool ЗаписатьФайл(const QString& путь, const QString& текст, bool utf8, QString* error = nullptr);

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
