/*
 * Holds the logic of the support mail that needs no window: it checks the typed fields and
 * addresses, builds the body and its KOI8-R bytes, loads and saves the mail settings, reads
 * attachments and maps a send result to what the user is told. The functions keep no changing
 * state; values are passed along, from Поля through ТекстПисьма and ТелоKoi8 into СоставитьПисьмо.
 * The password goes through the secret store, the other settings through SettingsStore.
 */
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "supportmail/SupportMail.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "platform/CodePage.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"

namespace ПисьмоВПоддержку {

QString ПодписьПоля(int поле) {
    switch (поле) {
    case Тема: return QStringLiteral("! Тема сообщения");
    case ФИО: return QStringLiteral("! Ваши фамилия, имя, отчество");
    case Почта: return QStringLiteral("! Эл. почта для обратной связи");
    case Логин: return QStringLiteral("! Логин для входа на сайт");
    case Текст: return QStringLiteral("! Текст сообщения");
    default: return {};
    }
}

bool ПолеПустое(const QString& текст, bool многострочное) {
    QString text = текст;
    // Only the multi-line field loses its line breaks before the cleaning, so a message made of
    // nothing but Enter presses counts as empty.
    if (многострочное)
        text.remove(QStringLiteral("\r\n")).remove(u'\n').remove(u'\r');
    return ОчиститьТекстЯчейки(text, true).isEmpty();
}

int ПервоеПустоеПоле(const Поля& поля) {
    // The order must match the enum Поле: the index is returned as the field's number, and i ==
    // Текст picks the one multi-line field.
    const QString* fields[] = {&поля.тема, &поля.фио, &поля.почта, &поля.логин, &поля.текст};
    for (int i = 0; i < 5; ++i)
        if (ПолеПустое(*fields[i], i == Текст))
            return i;
    return -1;
}

QString ТекстНезаполненногоПоля(int поле) {
    return QStringLiteral("Необходимо обязательно заполнить поле \"%1\".").arg(ПодписьПоля(поле));
}

namespace {

// The reason an address fails; "" when it passes.
QString addressFault(const QString& part) {
    static const QRegularExpression invalid(QStringLiteral("[^0-9a-z@._+-]"));
    static const QRegularExpression atThenDot(QStringLiteral("@.*\\."));
    static const QRegularExpression shape(QStringLiteral("^.+@.+\\..+$"));
    if (part.size() < 7)
        return QStringLiteral(": Слишком короткая!");
    if (invalid.match(part).hasMatch())
        return QStringLiteral(": Встречаются невалидные символы!");
    // The dot has to follow the @: "first.last@host" has both signs and is still refused here.
    if (!atThenDot.match(part).hasMatch())
        return QStringLiteral(": Отсутствуют @ или .!");
    if (part.count(u'@') >= 2)
        return QStringLiteral(": Очень много @!");
    if (part.endsWith(u'@') || part.endsWith(u'.') || part.startsWith(u'@') || part.startsWith(u'.') ||
        part.contains(QStringLiteral("..")) || !shape.match(part).hasMatch())
        return QStringLiteral(": Невалидная электронная почта!");
    const qsizetype suffix = part.size() - part.lastIndexOf(u'.') - 1;
    if (suffix > 63)
        return QStringLiteral(": Суффикс слишком длинный!");
    if (suffix < 2)
        return QStringLiteral(": Суффикс слишком короткий!");
    return {};
}

}  // namespace

bool IsValidEmailAddress(const QString& strEmail, QString* error) {
    QString text = strEmail;
    if (text.endsWith(u';'))
        text.chop(1);
    for (const QString& raw : text.split(u';')) {
        const QString part = raw.trimmed().toLower();
        const QString fault = addressFault(part);
        if (!fault.isEmpty()) {
            if (error)
                *error = part + fault;
            return false;
        }
    }
    if (error)
        error->clear();
    return true;
}

QString ТекстПисьма(const Поля& поля) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Программа: ") + НазваниеПрограммы + u' ' + ТекстВерсииПрограммы() + crlf +
           QStringLiteral("ФИО пользователя: ") + поля.фио + crlf + QStringLiteral("Логин пользователя: ") +
           поля.логин + crlf + QStringLiteral("Эл. почта для обратной связи: ") + поля.почта + crlf +
           QStringLiteral("Текст сообщения: ") + crlf + поля.текст;
}

std::optional<QByteArray> ТелоKoi8(const QString& текст, QString* error) {
    QString why;
    std::optional<QByteArray> bytes = CodePage::encode(текст, CodePageId::Koi8R, &why);
    if (!bytes && error)
        *error = QStringLiteral("Сообщение не отправлено. ") + why;
    return bytes;
}

Настройки ПрочитатьНастройки() {
    const QString mail = QStringLiteral("mail");
    Настройки s;
    s.сервер = SettingsStore::value(mail, QStringLiteral("smtpserver")).trimmed();
    s.учетнаяЗапись = SettingsStore::value(mail, QStringLiteral("sendusername")).trimmed();
    s.получатель = SettingsStore::value(mail, QStringLiteral("recipient")).trimmed();
    s.файлСертификатов = SettingsStore::value(mail, QStringLiteral("cafile")).trimmed();
    // An absent secret becomes an empty password, which НедостающаяНастройка then reports as
    // missing. Unlike the other values it is not trimmed, as blanks may belong to it.
    s.пароль = хранилищеСекретов().прочитать(КлючПароля).value_or(QString());
    return s;
}

bool ЗаписатьНастройки(const Настройки& настройки, QString* error, QString* замечание) {
    const QString mail = QStringLiteral("mail");
    SettingsStore::setValue(mail, QStringLiteral("smtpserver"), настройки.сервер.trimmed());
    SettingsStore::setValue(mail, QStringLiteral("sendusername"), настройки.учетнаяЗапись.trimmed());
    SettingsStore::setValue(mail, QStringLiteral("recipient"), настройки.получатель.trimmed());
    SettingsStore::setValue(mail, QStringLiteral("cafile"), настройки.файлСертификатов.trimmed());
    // A password the program once kept in the settings file goes away.
    SettingsStore::remove(mail, QStringLiteral("sendpassword"));
    // The password comes last, so a failure here leaves the other settings already written; the
    // note is filled only after a successful store.
    if (!хранилищеСекретов().сохранить(КлючПароля, настройки.пароль, error))
        return false;
    if (замечание)
        *замечание = хранилищеСекретов().замечаниеСохранения();
    return true;
}

// The CA file is not asked for, since an empty one means the system's certificates.
QString НедостающаяНастройка(const Настройки& настройки) {
    if (настройки.сервер.isEmpty())
        return QStringLiteral("сервер SMTP");
    if (настройки.учетнаяЗапись.isEmpty())
        return QStringLiteral("учетная запись");
    if (настройки.пароль.isEmpty())
        return QStringLiteral("пароль");
    if (настройки.получатель.isEmpty())
        return QStringLiteral("адрес технической поддержки");
    return {};
}

// Only a sent mail closes the window. The last two flags of each result are статусПрежде and
// закрыть; the sent and no-connection cases leave the status until after the message box.
Исход ИсходОтправки(ИтогSmtp::Вид вид) {
    const QString failed = QStringLiteral("При отправке сообщения произошла ошибка");
    switch (вид) {
    case ИтогSmtp::Вид::Отправлено:
        return {QStringLiteral("Сообщение успешно отправлено. Ждите ответа на указанную вами почту. Срок ответа на "
                               "обращения составляет от 1 до 3 рабочих дней."),
                MessageIcon::Information, QStringLiteral("Сообщение успешно отправлено"), false, true};
    case ИтогSmtp::Вид::НетСоединения:
        return {QStringLiteral("При отправке сообщения произошла ошибка. Проверьте интернет соединение или "
                               "повторите попытку позже."),
                MessageIcon::Warning, failed, false, false};
    case ИтогSmtp::Вид::Отложено:
        return {QStringLiteral("Превышен лимит отправок сообщений в техническую поддержку. Попробуйте позже."),
                MessageIcon::Warning, failed, true, false};
    case ИтогSmtp::Вид::Отказ:
        return {QStringLiteral("SMTP сервер ответил отказом"), MessageIcon::Warning, failed, true, false};
    case ИтогSmtp::Вид::Сбой: break;
    }
    return {ФайлЗанят, MessageIcon::Warning, failed, true, false};
}

std::optional<QList<ПисьмоSmtp::Вложение>> ПрочитатьВложения(const QStringList& пути, QString* нечитаемый) {
    QList<ПисьмоSmtp::Вложение> attachments;
    for (const QString& path : пути) {
        QFile file(path);
        if (QFileInfo(path).size() > НаибольшееВложение || !file.open(QIODevice::ReadOnly)) {
            if (нечитаемый)
                *нечитаемый = path;
            return std::nullopt;
        }
        // One byte more than the limit is requested, so a file that has grown since the size check
        // is caught without reading all of it: 52428800 bytes pass, 52428801 do not.
        const QByteArray data = file.read(НаибольшееВложение + 1);
        if (file.error() != QFileDevice::NoError || data.size() > НаибольшееВложение) {
            if (нечитаемый)
                *нечитаемый = path;
            return std::nullopt;
        }
        attachments.append({QFileInfo(path).fileName(), data});
    }
    // No paths at all give an empty list, which differs from nullopt: the mail then simply goes
    // without attachments.
    return attachments;
}

// телоKoi8 must already be KOI8-R, as ТелоKoi8 returns it, because the charset named in the mail
// is fixed.
ПисьмоSmtp СоставитьПисьмо(const Поля& поля, const Настройки& настройки, const QByteArray& телоKoi8,
                           const QList<ПисьмоSmtp::Вложение>& вложения) {
    ПисьмоSmtp mail;
    mail.сервер = настройки.сервер;
    mail.учетнаяЗапись = настройки.учетнаяЗапись;
    mail.пароль = настройки.пароль;
    mail.получатель = настройки.получатель;
    mail.файлСертификатов = настройки.файлСертификатов;
    mail.тема = поля.тема;
    mail.тело = телоKoi8;
    mail.кодировка = QStringLiteral("koi8-r");
    mail.вложения = вложения;
    return mail;
}

}  // namespace ПисьмоВПоддержку
