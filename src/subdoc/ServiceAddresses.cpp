/*
 * Reads the service addresses from a small key=address file on top of built-in defaults. The
 * result starts out complete, so each early return still has an address for every key, and each
 * problem becomes a remark instead of a failure. The checks run from cheap to costly: existence,
 * size, reading, decoding, then line by line. ПрочитатьФайлПрограммы first restores a missing file
 * from the embedded copy and then reads it.
 */
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include "subdoc/ServiceAddresses.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace АдресаСлужб {

namespace {

// A configuration file of a few lines; anything much larger is not one.
constexpr qint64 НаибольшийРазмер = 64 * 1024;
// Ends the remarks of the early returns, where no line of the file has been applied.
const QString ПоказаныПоУмолчанию = QStringLiteral("показаны адреса по умолчанию.");

QString начало(const QString& путь) { return QStringLiteral("Файл адресов служб «%1»").arg(путь); }

QString строкаФайла(const QString& путь, int номер) {
    return начало(путь) + QStringLiteral(", строка %1: ").arg(номер);
}

// Accepts only an http or https address with a host. White space is refused up front, and strict
// mode keeps QUrl from repairing a malformed address.
bool адресСлужбы(const QString& текст) {
    if (текст.isEmpty() || текст.contains(QRegularExpression(QStringLiteral("\\s"))))
        return false;
    const QUrl url(текст, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

// Fills in every key, so that a later insert only replaces a value and never has to add a missing
// one.
Адреса поУмолчанию() {
    Адреса а;
    for (const QString& ключ : Ключи())
        а.значения.insert(ключ, ПоУмолчанию(ключ));
    return а;
}

}  // namespace

const QStringList& Ключи() {
    static const QStringList ключи{QStringLiteral("МППортал"), QStringLiteral("МПЛмКод"),
                                   QStringLiteral("МПЛмКодОбновление")};
    return ключи;
}

QString ПоУмолчанию(const QString& ключ) {
    if (ключ == u"МППортал")
        return QStringLiteral("https://rosreestr.gov.ru/");
    if (ключ == u"МПЛмКод")
        return QStringLiteral("https://stat.tessera.example/webservices/vmr/");
    if (ключ == u"МПЛмКодОбновление")
        return QStringLiteral("https://update.tessera.example/webservices/update/");
    return {};
}

Адреса Прочитать(const QString& путь) {
    Адреса а = поУмолчанию();
    const QFileInfo info(путь);
    if (!info.exists()) {
        а.замечания.append(QStringLiteral("Не найден файл адресов служб «%1»: ").arg(путь) + ПоказаныПоУмолчанию);
        return а;
    }
    // Checked before reading, so a large file is never loaded; exactly 65536 bytes still passes. A
    // directory exists too, hence the isFile test.
    if (!info.isFile() || info.size() > НаибольшийРазмер) {
        а.замечания.append(начало(путь) + QStringLiteral(" не похож на файл настроек (больше 64 КБ или не файл) и не "
                                                          "прочитан: ") + ПоказаныПоУмолчанию);
        return а;
    }
    QString ошибка;
    const std::optional<QByteArray> bytes = TextFile::readBytes(путь, &ошибка);
    if (!bytes) {
        а.замечания.append(QStringLiteral("Не удалось прочитать файл адресов служб «%1» (%2): ").arg(путь, ошибка)
                           + ПоказаныПоУмолчанию);
        return а;
    }
    // Decoded whole and without state: a character cut at the end is an error, not dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString текст = utf8.decode(*bytes);
    if (utf8.hasError()) {
        а.замечания.append(начало(путь) + QStringLiteral(" записан не в кодировке UTF-8 и не прочитан: ")
                           + ПоказаныПоУмолчанию);
        return а;
    }
    const QStringList строки = текст.split(u'\n');
    for (int i = 0; i < строки.size(); ++i) {
        // Trimming also drops the "\r" that splitting at "\n" leaves in a file with Windows line
        // ends.
        const QString строка = строки[i].trimmed();
        if (строка.isEmpty() || строка.startsWith(u';') || строка.startsWith(u'#')
            || (строка.startsWith(u'[') && строка.endsWith(u']')))
            continue;
        // Splits at the first "=", so an address may itself contain "=" in its query.
        const qsizetype равно = строка.indexOf(u'=');
        if (равно < 0) {
            // Remarks count lines from 1, the index from 0. Skipped lines count as well, so the
            // number matches what an editor shows.
            а.замечания.append(строкаФайла(путь, i + 1) + QStringLiteral("нет знака \"=\"; строка пропущена."));
            continue;
        }
        const QString ключ = строка.left(равно).trimmed();
        const QString адрес = строка.mid(равно + 1).trimmed();
        // The comparison is case-sensitive, so a key in other letter case counts as unknown.
        if (!Ключи().contains(ключ)) {
            а.замечания.append(строкаФайла(путь, i + 1)
                               + QStringLiteral("неизвестный ключ «%1»; строка пропущена.").arg(ключ));
            continue;
        }
        if (!адресСлужбы(адрес)) {
            // Puts the default back rather than keeping the current value: the later line wins
            // even when it is bad, so a good address from an earlier line for the same key is
            // dropped.
            а.значения.insert(ключ, ПоУмолчанию(ключ));
            а.замечания.append(строкаФайла(путь, i + 1)
                               + QStringLiteral("«%1» не является адресом https; для «%2» показан адрес по умолчанию.")
                                     .arg(адрес, ключ));
            continue;
        }
        а.значения.insert(ключ, адрес);
    }
    return а;
}

QString ПутьФайла() { return Paths::inDataRoot(ИмяФайла); }

Адреса ПрочитатьФайлПрограммы() {
    // A file removed since start-up is put back as the program ships it, as at start-up.
    QString ошибка;
    if (!ЗаписатьЕслиНет(&ошибка)) {
        // Still reads the path, which yields the defaults and a "not found" remark if the file is
        // absent; the reason for the failed write follows it.
        Адреса а = Прочитать(ПутьФайла());
        а.замечания.append(QStringLiteral("Файл адресов служб не удалось записать заново: %1").arg(ошибка));
        return а;
    }
    return Прочитать(ПутьФайла());
}

bool ЗаписатьЕслиНет(QString* error) {
    const QString путь = ПутьФайла();
    // Existence alone is enough: the content is not looked at, so a damaged file stays and is
    // reported when read.
    if (QFileInfo::exists(путь))
        return true;
    QFile shipped(QStringLiteral(":/subdoc/services.ini"));
    if (!shipped.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("В программе нет файла адресов служб.");
        return false;
    }
    return TextFile::writeBytes(путь, shipped.readAll(), error);
}

}  // namespace АдресаСлужб
