#include "xmleditor/EditorText.h"

#include "app/ShellServices.h"
#include "platform/CodePage.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace ТекстРедактора {

QByteArray ОбъявленнаяКодировка(const QByteArray& байты) {
    QByteArrayView bytes(байты);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray declaration = bytes.first(end).toByteArray();
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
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
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return {};
    return declaration.mid(at + 1, close - at - 1).trimmed().toLower();
}

QByteArray ОбъявленнаяКодировкаТекста(const QString& текст) {
    // The declaration stands at the start: its head is enough.
    return ОбъявленнаяКодировка(QStringView(текст).left(4096).toUtf8());
}

std::optional<bool> Utf8ПоИмени(const QByteArray& кодировка) {
    if (кодировка == "utf-8" || кодировка == "utf8")
        return true;
    if (кодировка == "windows-1251" || кодировка == "cp1251" || кодировка == "cp-1251")
        return false;
    return std::nullopt;
}

namespace {

// Bytes that are UTF-8 text with a few bad bytes rather than text of a one-byte code page:
// more characters beyond ASCII decode well than bytes fail. (Windows-1251 Cyrillic hardly
// ever forms a valid UTF-8 sequence.)
bool mostlyUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    qsizetype good = 0, bad = 0;
    for (const QChar c : text) {
        if (c == QChar(QChar::ReplacementCharacter))
            ++bad;
        else if (c.unicode() >= 0x80)
            ++good;
    }
    return good > bad;
}

bool plainAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

Прочитанный ПрочитатьБайты(const QByteArray& байты) {
    Прочитанный result;
    const std::optional<bool> declared = Utf8ПоИмени(ОбъявленнаяКодировка(байты));
    result.толькоAscii = plainAscii(байты);
    if (declared == true) {
        result.sEncode = байты.isValidUtf8() || mostlyUtf8(байты);
        result.неПоОбъявлению = !result.sEncode;
    } else if (declared == false) {
        result.sEncode = !result.толькоAscii && байты.isValidUtf8();
        result.неПоОбъявлению = result.sEncode;
    } else if (байты.isValidUtf8()) {
        result.sEncode = !result.толькоAscii || байты.toLower().contains("utf-8");
    } else {
        result.sEncode = mostlyUtf8(байты);
    }
    // Decoded whole and without state: a sequence cut at the end is a bad byte, not a
    // character the decoder keeps for bytes that never come.
    if (result.sEncode) {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        result.txt = decoder.decode(байты);
        result.заменено = decoder.hasError();
    } else {
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        result.txt = decoder.decode(байты);
        result.заменено = decoder.hasError();
    }
    return result;
}

КодировкаЗаписи ВыбратьКодировкуЗаписи(const QString& текст, const Прочтение& прочтение) {
    const bool прочитаноUtf8 = прочтение.utf8;
    const auto name = [](bool utf8) { return utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251"); };
    const QByteArray declared = ОбъявленнаяКодировкаТекста(текст);
    if (declared.isEmpty()) {
        const bool beyondAscii = std::any_of(текст.begin(), текст.end(), [](QChar c) { return c.unicode() >= 0x80; });
        if (прочитаноUtf8 || !прочтение.документXML || !beyondAscii)
            return {прочитаноUtf8, {}};
        if (прочтение.толькоAscii)
            return {true, {}};
        return {true, QStringLiteral("У документа нет объявления XML, а без него XML читается в кодировке UTF-8; файл же "
                                     "был прочитан в кодировке Windows-1251. Записать файл в UTF-8, как его прочтут "
                                     "программы, читающие XML, или в Windows-1251, как он был прочитан (тогда добавьте "
                                     "в начало объявление <?xml version=\"1.0\" encoding=\"windows-1251\"?>)?")};
    }
    if (const std::optional<bool> utf8 = Utf8ПоИмени(declared)) {
        if (!прочтение.неПоОбъявлению || *utf8 == прочитаноUtf8)
            return {*utf8, {}};
        return {*utf8, QStringLiteral("Файл был прочитан в кодировке %1, хотя его объявление XML называет кодировку %2: "
                                      "его байты были текстом в %1, а не в %2. Записать файл в %2, как называет "
                                      "объявление, или в %1, как он был прочитан (объявление тогда не будет ему "
                                      "соответствовать)?")
                           .arg(name(прочитаноUtf8), name(*utf8))};
    }
    return {прочитаноUtf8,
            QStringLiteral("Объявление XML называет кодировку \"%1\", а редактор записывает файлы только в UTF-8 и "
                           "Windows-1251. Файл был прочитан в кодировке %2. В какой кодировке его записать? Объявление "
                           "тогда не будет соответствовать файлу: исправьте его, чтобы этот вопрос не повторялся.")
                .arg(QString::fromLatin1(declared), name(прочитаноUtf8))};
}

QStringList КнопкиКодировкиЗаписи() {
    return {QStringLiteral("Записать в UTF-8"), QStringLiteral("Записать в Windows-1251"), QStringLiteral("Отмена")};
}

QString ЗапретСохранения(const QString& текст, bool заменено, bool utf8) {
    if (!заменено || !текст.contains(QChar(QChar::ReplacementCharacter)))
        return {};
    return QStringLiteral("Файл не сохранен: при открытии часть его байтов не удалось прочитать в кодировке %1, "
                          "они показаны знаком \"\uFFFD\". Сохранение заменило бы их этим знаком и испортило файл. "
                          "Исправьте или удалите эти знаки либо откройте файл в программе, знающей его кодировку.")
        .arg(utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251"));
}

QString ПереводСтроки(const QString& текст) {
    return текст.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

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

bool ЗаписатьФайл(const QString& путь, const QString& текст, bool utf8, QString* error) {
    const std::optional<QByteArray> bytes = Байты(текст, utf8, error);
    if (!bytes)
        return false;
    QSaveFile file(путь);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Файл \"%1\" не сохранен: %2").arg(QFileInfo(путь).fileName(), file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

QString ПрефиксЗаголовка(qint16 вид) {
    if (вид == -2 || вид == -1)
        return QStringLiteral("Схема ЗУ на КПТ: ");
    if (вид == 1 || вид == 77)
        return QStringLiteral("Заявление: ");
    return QStringLiteral("Межевой план: ");
}

namespace {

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

bool ТекстИзменен(const QString& текст, const QString& txt) {
    return withoutTrailingBreaks(текст) != withoutTrailingBreaks(txt);
}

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

std::optional<qsizetype> НайтиДалее(const QString& текст, const QString& искомое, qsizetype началоВыделения) {
    if (искомое.isEmpty())
        return std::nullopt;
    const QString text = текст.toLower();
    const QString sought = искомое.toLower();
    qsizetype start = qBound<qsizetype>(0, началоВыделения, text.size());
    if (QStringView(text).mid(start).startsWith(sought))
        start += sought.size();
    qsizetype hit = text.indexOf(sought, start);
    if (hit < 0)
        hit = text.indexOf(sought, 0);
    if (hit < 0)
        return std::nullopt;
    return hit;
}

int РазмерШрифта(int размер, bool крупнее) {
    return крупнее ? qMin(размер + 2, НаибольшийШрифт) : qMax(размер - 2, НаименьшийШрифт);
}

}  // namespace ТекстРедактора
