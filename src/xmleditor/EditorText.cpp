/*
 * Turns the editor's text into the bytes of a file: finds the encoding an XML declaration names,
 * picks the encoding of a save, encodes, and writes. ВыбратьКодировкуЗаписи weighs how the file
 * was read against what the text declares now, and its КодировкаЗаписи carries a question when the
 * user has to decide. Байты encodes by that choice, ИначеПрочитается reads the result back through
 * ПрочитатьБайты to compare, and ЗаписатьБайты puts it on disk. The functions pass everything by
 * argument and keep no changing state between calls. Helpers for the caption, the change test,
 * counting, searching and the font size stand at the end.
 */
#include <QRegularExpression>
#include <QStringEncoder>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include "xmleditor/EditorText.h"

#include "app/ShellServices.h"
#include "platform/CodePage.h"
#include "platform/FailureText.h"

namespace ТекстРедактора {

// Gives the name trimmed and in lower case, the form Utf8ПоИмени compares with: <?xml
// version="1.0" encoding = 'KOI8-R'?> gives "koi8-r". Empty when there is no declaration at the
// very start, when it is not closed, or when its encoding is absent or not quoted.
QByteArray ОбъявленнаяКодировка(const QByteArray& байты) {
    QByteArrayView bytes(байты);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (!bytes.startsWith("<?xml"))
        return {};
    // Bounds the search below to the declaration, so that the word "encoding" in the document's
    // body is not taken for the attribute.
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray declaration = bytes.first(end).toByteArray();
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    // Steps over the 8 letters of "encoding"; blanks are allowed on both sides of the "=".
    at += 8;
    const auto skipBlanks = [&declaration](qsizetype i) {
        while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '\t' || declaration[i] == '\r' ||
                                          declaration[i] == '\n'))
            ++i;
        return i;
    };
    at = skipBlanks(at);
    if (at >= declaration.size() || declaration[at] != '=')
        return {};
    at = skipBlanks(at + 1);
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    // The value ends at the same kind of quote that opened it, so the other kind may stand inside.
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return {};
    return declaration.mid(at + 1, close - at - 1).trimmed().toLower();
}

QByteArray ОбъявленнаяКодировкаТекста(const QString& текст) {
    // The declaration stands at the start, however long it is: up to its end.
    const qsizetype start = текст.startsWith(QChar(0xFEFF)) ? 1 : 0;
    if (!QStringView(текст).sliced(start).startsWith(u"<?xml"))
        return {};
    const qsizetype end = текст.indexOf(QStringLiteral("?>"), start);
    if (end < 0)
        return {};
    // Only the declaration is converted, not the whole text. The 2 keeps the "?>" in the slice,
    // since the byte form returns nothing without it.
    return ОбъявленнаяКодировка(QStringView(текст).sliced(start, end + 2 - start).toUtf8());
}

// Three answers: true for UTF-8, false for Windows-1251, nothing for any other name, the empty one
// included. The comparison is exact, so the name has to be in lower case already.
std::optional<bool> Utf8ПоИмени(const QByteArray& кодировка) {
    if (кодировка == "utf-8" || кодировка == "utf8")
        return true;
    if (кодировка == "windows-1251" || кодировка == "cp1251" || кодировка == "cp-1251")
        return false;
    return std::nullopt;
}

namespace {

// Tries the whole text, since one character without a place in the encoding is enough to refuse
// it. A leading U+FEFF is left out of the trial, as Байты leaves it out of the bytes. A name the
// encoder does not know also gives false.
bool encodable(const QString& text, const QByteArray& name) {
    QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return false;
    // The encoding is done when its result is taken: only then does the encoder know.
    const QByteArray bytes = encoder.encode(text.startsWith(QChar(0xFEFF)) ? QStringView(text).sliced(1) : QStringView(text));
    return !encoder.hasError();
}

}  // namespace

namespace {

// The values fill КодировкаЗаписи by position, so their order has to follow its fields. An empty
// вопрос means the save goes on without asking, and then utf8 is the answer itself; with a
// question it is the answer proposed. UTF-32 has no parameter here: поОбъявлению sets it on the
// result.
КодировкаЗаписи записать(bool utf8, const QString& вопрос = {}, Utf16 utf16 = Utf16::Нет, const QByteArray& иная = {},
                         bool исправитьОбъявление = false) {
    return {utf8, вопрос, utf16, иная, исправитьОбъявление};
}

}  // namespace

namespace {

КодировкаЗаписи поОбъявлению(const QString& текст, const Прочтение& прочтение);

}  // namespace

КодировкаЗаписи ВыбратьКодировкуЗаписи(const QString& текст, const Прочтение& прочтение) {
    КодировкаЗаписи choice = поОбъявлению(текст, прочтение);
    // Zero bytes are no text of a one-byte encoding: such a file may well be UTF-16 that was not
    // recognised, and one-byte text is not written over it without a question. That question
    // comes first, in place of any other of the encoding (a text without a declaration, a
    // declaration the bytes did not follow): its default writes nothing.
    if (прочтение.нули && choice.utf16 == Utf16::Нет && choice.utf32 == Utf32::Нет) {
        choice.вопрос = QStringLiteral("В файле были нулевые байты, каких не бывает в тексте в кодировке %1, в которой он "
                                       "был прочитан: возможно, он записан в другой кодировке (UTF-16) и показан неверно. "
                                       "Записать файл в UTF-8 или в Windows-1251? Его байты заменятся байтами текста, "
                                       "как он показан.")
                            .arg(прочтение.иная.isEmpty() ? (прочтение.utf8 ? QStringLiteral("UTF-8")
                                                                            : QStringLiteral("Windows-1251"))
                                                          : QString::fromLatin1(прочтение.иная).toUpper());
        choice.неЗаписыватьПоУмолчанию = true;
        // The question offers only UTF-8 and Windows-1251, so another encoding cannot stay the
        // choice. UTF-8 is proposed instead, and the declaration, which still names the other
        // encoding, is marked for correction.
        if (!choice.иная.isEmpty()) {
            choice.иная.clear();
            choice.utf8 = true;
            choice.исправитьОбъявление = true;
        }
    }
    return choice;
}

namespace {

// The cases run from the strongest evidence to the weakest: a wide encoding the file was read in,
// a text with no declaration, a declared UTF-8 or Windows-1251, the other encoding the file was
// read in, and last a name that cannot be used, which leads to a question.
КодировкаЗаписи поОбъявлению(const QString& текст, const Прочтение& прочтение) {
    // UTF-32 and UTF-16 are kept whatever the declaration names, so it is not even looked at for
    // them.
    if (прочтение.utf32 != Utf32::Нет) {
        КодировкаЗаписи utf32 = записать(false);
        utf32.utf32 = прочтение.utf32;
        return utf32;
    }
    if (прочтение.utf16 != Utf16::Нет)
        return записать(false, {}, прочтение.utf16);
    const bool прочитаноUtf8 = прочтение.utf8;
    const auto name = [](bool utf8) { return utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251"); };
    const QByteArray declared = ОбъявленнаяКодировкаТекста(текст);
    if (declared.isEmpty()) {
        const bool beyondAscii = std::any_of(текст.begin(), текст.end(), [](QChar c) { return c.unicode() >= 0x80; });
        // The encoding of the reading stays unless XML's default would misread the result: that
        // takes an XML document, read as Windows-1251, with characters beyond ASCII.
        if (прочитаноUtf8 || !прочтение.документXML || !beyondAscii)
            return записать(прочитаноUtf8);
        // ASCII bytes are the same in UTF-8, so the letters typed since can go out in UTF-8
        // without a question.
        if (прочтение.толькоAscii)
            return записать(true);
        return записать(true, QStringLiteral("У документа нет объявления XML, а без него XML читается в кодировке UTF-8; файл же "
                                     "был прочитан в кодировке Windows-1251. Записать файл в UTF-8, как его прочтут "
                                     "программы, читающие XML, или в Windows-1251, как он был прочитан (тогда добавьте "
                                     "в начало объявление <?xml version=\"1.0\" encoding=\"windows-1251\"?>)?"));
    }
    if (const std::optional<bool> utf8 = Utf8ПоИмени(declared)) {
        // No question when the reading followed the declaration, or when the declaration now names
        // the encoding of the reading. For example, a file declared UTF-8 but read as Windows-1251
        // is asked about; once the user edits the declaration to windows-1251, both flags are
        // false and it is written so at once.
        if (!прочтение.неПоОбъявлению || *utf8 == прочитаноUtf8)
            return записать(*utf8);
        // A UTF-8 byte-order mark says UTF-8 louder than the declaration: the answer proposed
        // keeps the file's bytes, the mark with them.
        const bool mark = прочитаноUtf8 && текст.startsWith(QChar(0xFEFF));
        return записать(mark || *utf8, QStringLiteral("Файл был прочитан в кодировке %1, хотя его объявление XML называет кодировку %2: "
                                      "его байты были текстом в %1, а не в %2. Записать файл в %2, как называет "
                                      "объявление, или в %1, как он был прочитан (объявление тогда не будет ему "
                                      "соответствовать)?")
                           .arg(name(прочитаноUtf8), name(*utf8)));
    }
    // The other encoding is kept only while the text still declares it and all its characters fit.
    // A file read as koi8-r passes here until, say, "€" is typed: koi8-r has no place for it, and
    // the question below follows.
    if (!прочтение.иная.isEmpty() && declared == прочтение.иная && encodable(текст, declared))
        return записать(false, {}, Utf16::Нет, declared);
    // When the declared name is the one the file was read in, the test above can have failed only
    // on the characters; otherwise the file was read in something else.
    const QString why = прочтение.иная == declared
                            ? QStringLiteral("в ней нет места некоторым знакам текста")
                            : QStringLiteral("файл был прочитан не в ней, а в кодировке %1")
                                  .arg(прочтение.иная.isEmpty() ? name(прочитаноUtf8)
                                                                 : QString::fromLatin1(прочтение.иная).toUpper());
    // Either answer contradicts the declared name, so the last argument asks for the declaration
    // to be corrected.
    return записать(true,
            QStringLiteral("Объявление XML называет кодировку \"%1\", но записать файл в ней нельзя: %2. Записать "
                           "файл в UTF-8 или в Windows-1251? Объявление XML будет исправлено: оно назовет выбранную "
                           "кодировку.")
                .arg(QString::fromLatin1(declared), why),
            Utf16::Нет, {}, true);
}

}  // namespace

QStringList КнопкиКодировкиЗаписи() {
    return {QStringLiteral("Записать в UTF-8"), QStringLiteral("Записать в Windows-1251"), QStringLiteral("Отмена")};
}

QString ЗапретСохранения(const QString& текст, bool заменено, bool utf8) {
    return ЗапретСохранения(текст, заменено, utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251"));
}

// The fields are tested in the order Байты tests them, so the name matches the bytes made: utf8
// counts only when none of the other three is set.
QString ИмяКодировки(const КодировкаЗаписи& кодировка) {
    if (кодировка.utf32 != Utf32::Нет)
        return QStringLiteral("UTF-32");
    if (кодировка.utf16 != Utf16::Нет)
        return QStringLiteral("UTF-16");
    if (!кодировка.иная.isEmpty())
        return QString::fromLatin1(кодировка.иная).toUpper();
    return кодировка.utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251");
}

// Changes nothing but the declaration, and returns a text without a complete one as it is. With
// UTF-8, <?xml version="1.0"?> becomes <?xml version="1.0" encoding="UTF-8"?>.
QString СОбъявлением(const QString& текст, const QString& кодировка) {
    const qsizetype start = текст.startsWith(QChar(0xFEFF)) ? 1 : 0;
    if (!QStringView(текст).sliced(start).startsWith(u"<?xml"))
        return текст;
    const qsizetype end = текст.indexOf(QStringLiteral("?>"), start);
    if (end < 0)
        return текст;
    static const QRegularExpression attribute(QStringLiteral("\\bencoding\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    // The match runs over the start of the text itself, a byte-order mark included, so its
    // positions can be used on the full text unchanged.
    const QRegularExpressionMatch match = attribute.match(QStringView(текст).first(end));
    QString text = текст;
    // The capture includes the quotes: 'koi8-r' is 8 characters, of which the inner 6 are
    // replaced, and the quotes stay as the author of the file wrote them.
    if (match.hasMatch())
        return text.replace(match.capturedStart(1) + 1, match.capturedLength(1) - 2, кодировка);
    static const QRegularExpression version(QStringLiteral("\\bversion\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    const QRegularExpressionMatch v = version.match(QStringView(текст).first(end));
    // XML wants the encoding after the version, so it goes right behind the version's closing
    // quote; without a version it goes behind the 5 characters of "<?xml".
    const qsizetype at = v.hasMatch() ? v.capturedEnd(1) : start + 5;
    return text.insert(at, QStringLiteral(" encoding=\"%1\"").arg(кодировка));
}

// Both conditions are needed: a U+FFFD in a file that decoded without errors does not block the
// save, and after a faulty reading the ban lifts once the last such sign is gone from the text.
QString ЗапретСохранения(const QString& текст, bool заменено, const QString& кодировка) {
    if (!заменено || !текст.contains(QChar(QChar::ReplacementCharacter)))
        return {};
    return QStringLiteral("Файл не сохранен: при открытии часть его байтов не удалось прочитать в кодировке %1, "
                          "они показаны знаком \"\uFFFD\". Сохранение заменило бы их этим знаком и испортило файл. "
                          "Исправьте или удалите эти знаки либо откройте файл в программе, знающей его кодировку.")
        .arg(кодировка);
}

// One CR LF anywhere decides for "\r\n", even in a text that mixes breaks; a text with no breaks
// at all gives "\n".
QString ПереводСтроки(const QString& текст) {
    return текст.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

// UTF-8 takes any text and writes a leading U+FEFF as the bytes EF BB BF. Windows-1251 has no such
// character, so the mark is dropped before encoding; a character it cannot hold gives nothing,
// with the reason in error when that is not null.
std::optional<QByteArray> Байты(const QString& текст, bool utf8, QString* error) {
    if (utf8)
        return текст.toUtf8();
    QString why;
    const QStringView text = текст.startsWith(QChar(0xFEFF)) ? QStringView(текст).sliced(1) : QStringView(текст);
    std::optional<QByteArray> bytes = CodePage::encode(text, CodePageId::Windows1251, &why);
    if (!bytes && error)
        *error = QStringLiteral("Файл не сохранен. ") + why;
    return bytes;
}

std::optional<QByteArray> Байты(const QString& текст, const КодировкаЗаписи& кодировка, QString* error) {
    if (кодировка.utf32 != Utf32::Нет) {
        // The mark is the text's own U+FEFF, written as it was read.
        QStringEncoder encoder(кодировка.utf32 == Utf32::LE ? QStringConverter::Utf32LE : QStringConverter::Utf32BE,
                               QStringConverter::Flag::Stateless);
        return QByteArray(encoder.encode(текст));
    }
    if (кодировка.utf16 == Utf16::Нет && кодировка.иная.isEmpty())
        return Байты(текст, кодировка.utf8, error);
    // The mark is cut off for both encodings below: the UTF-16 encoder writes its own, and keeping
    // the text's would put two in the file.
    const QStringView text = текст.startsWith(QChar(0xFEFF)) ? QStringView(текст).sliced(1) : QStringView(текст);
    if (кодировка.utf16 != Utf16::Нет) {
        // WriteBom gives UTF-16 a mark even when the text has none: "A" in little-endian becomes
        // FF FE 41 00.
        QStringEncoder encoder(кодировка.utf16 == Utf16::LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    }
    QStringEncoder encoder(кодировка.иная.constData(), QStringConverter::Flag::Stateless);
    // Storing the result in a QByteArray makes the encoding happen here; hasError() below would
    // otherwise be asked too early.
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError()) {
        if (error)
            *error = QStringLiteral("Файл не сохранен: в кодировке %1 нет места некоторым знакам текста.")
                         .arg(ИмяКодировки(кодировка));
        return std::nullopt;
    }
    return bytes;
}

bool ЗаписатьФайл(const QString& путь, const QString& текст, bool utf8, QString* error) {
    КодировкаЗаписи encoding;
    encoding.utf8 = utf8;
    return ЗаписатьФайл(путь, текст, encoding, error);
}

// The bytes are made before the file is opened, so a text that cannot be encoded leaves the file
// untouched.
bool ЗаписатьФайл(const QString& путь, const QString& текст, const КодировкаЗаписи& кодировка, QString* error) {
    const std::optional<QByteArray> bytes = Байты(текст, кодировка, error);
    return bytes && ЗаписатьБайты(путь, *bytes, error);
}

// Empty when the bytes read back as the text written, else the encoding they would be read in. For
// example, "Р°" in Windows-1251 is D0 B0, which is also valid UTF-8 for the single letter "а", so
// the answer is "UTF-8".
QString ИначеПрочитается(const QString& текст, const КодировкаЗаписи& кодировка, const QByteArray& байты) {
    const Прочитанный back = ПрочитатьБайты(байты);
    const QChar mark(0xFEFF);
    const QString bare = текст.startsWith(mark) ? текст.sliced(1) : текст;
    // UTF-16 is read with its mark, UTF-8 keeps one the text has, a one-byte code page has none.
    const QString expected = кодировка.utf16 != Utf16::Нет                                              ? mark + bare
                             : кодировка.utf32 != Utf32::Нет || (кодировка.utf8 && кодировка.иная.isEmpty()) ? текст
                                                                                                            : bare;
    // A difference between UTF-8 and a one-byte encoding alone does not count: ASCII text written
    // as UTF-8 may be read back as Windows-1251 with the same characters. Only the wide encodings,
    // replaced bytes and the text itself are compared.
    if (back.utf16 == кодировка.utf16 && back.utf32 == кодировка.utf32 && !back.заменено && back.txt == expected)
        return {};
    if (back.utf32 != Utf32::Нет)
        return QStringLiteral("UTF-32");
    if (back.utf16 != Utf16::Нет)
        return QStringLiteral("UTF-16");
    if (!back.иная.isEmpty())
        return QString::fromLatin1(back.иная).toUpper();
    return back.sEncode ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251");
}

// QSaveFile writes to a temporary file and puts it in place of the target only in commit(), so a
// failure before that leaves the old file whole. A write of fewer bytes than given counts as a
// failure too.
bool ЗаписатьБайты(const QString& путь, const QByteArray& байты, QString* error) {
    QSaveFile file(путь);
    if (!file.open(QIODevice::WriteOnly) || file.write(байты) != байты.size() || !file.commit()) {
        // What the system said is taken before the temporary file is dropped.
        const QString reason = file.errorString();
        if (error) {
            const QString folder = ОтказПапки(путь);
            *error = СПодробностями(
                QStringLiteral("Файл \"%1\" не сохранен").arg(QFileInfo(путь).fileName()) +
                    (folder.isEmpty() ? QStringLiteral(" в папке \"%1\"").arg(QDir::toNativeSeparators(QFileInfo(путь).absolutePath()))
                                      : QStringLiteral(": ") + folder),
                reason);
        }
        file.cancelWriting();
        return false;
    }
    return true;
}

// Any kind not named here, 0 included, gets the last prefix.
QString ПрефиксЗаголовка(qint16 вид) {
    if (вид == -2 || вид == -1)
        return QStringLiteral("Схема ЗУ на КПТ: ");
    if (вид == 1 || вид == 77)
        return QStringLiteral("Заявление: ");
    return QStringLiteral("Межевой план: ");
}

namespace {

// CR LF is tested before LF: the other way round, the CR would be left and end the loop. Texts of
// two characters or fewer are not trimmed, so "ab\r\n\n" gives "ab" while "\r\n" stays.
QStringView withoutTrailingBreaks(QStringView text) {
    while (text.size() > 2) {
        if (text.endsWith(u"\r\n"))
            text.chop(2);
        else if (text.endsWith(u'\n'))
            text.chop(1);
        else
            break;
    }
    return text;
}

}  // namespace

// Breaks inside the text are compared exactly, so both texts have to use the file's own line
// breaks; otherwise each line would look changed.
bool ТекстИзменен(const QString& текст, const QString& txt) {
    return withoutTrailingBreaks(текст) != withoutTrailingBreaks(txt);
}

// Counts matches that do not overlap, case-sensitively, from a position that starts at 1; smaller
// positions count as 1. "aa" in "aaaa" gives 2 from position 1 (hits at 0 and 2) and 1 from
// position 2. The empty string is refused first, because it would never move the search forward.
qint64 StrUtils_GetCountSubStrings(const QString& strText1, const QString& strText2, qint64 lngStartPosition) {
    if (strText2.isEmpty())
        return 0;
    qint64 count = 0;
    qsizetype from = qMax<qint64>(lngStartPosition, 1) - 1;
    while (from <= strText1.size()) {
        const qsizetype hit = strText1.indexOf(strText2, from, Qt::CaseSensitive);
        if (hit < 0)
            break;
        ++count;
        from = hit + strText2.size();
    }
    return count;
}

// Searches without regard to case and wraps round to the start. For "аб" in "Аб аб" with the
// selection at 0, the match there is skipped and 3 is returned; from 3 nothing follows, so the
// search wraps and returns 0.
std::optional<qsizetype> НайтиДалее(const QString& текст, const QString& искомое, qsizetype началоВыделения) {
    if (искомое.isEmpty())
        return std::nullopt;
    const QString text = текст.toLower();
    const QString sought = искомое.toLower();
    qsizetype start = qBound<qsizetype>(0, началоВыделения, text.size());
    // A selection that starts on a match is normally the previous hit; without this step the same
    // one would be found again.
    if (QStringView(text).mid(start).startsWith(sought))
        start += sought.size();
    qsizetype hit = text.indexOf(sought, start);
    if (hit < 0)
        hit = text.indexOf(sought, 0);
    if (hit < 0)
        return std::nullopt;
    return hit;
}

// Moves by 2 and stops at the limit on the side it moves towards; the opposite limit is not
// checked.
int РазмерШрифта(int размер, bool крупнее) {
    return крупнее ? qMin(размер + 2, НаибольшийШрифт) : qMax(размер - 2, НаименьшийШрифт);
}

}  // namespace ТекстРедактора
