/*
 * Collects the portal settings a send needs and stops at the first required one that is empty.
 * НастройкиОтправкиПакета describes the fields in parallel lists, ПроверитьНастройкиОтправки turns
 * them into a list of values, and the caller then reads that list by position. The order of the
 * keys is therefore a contract between the two. АдресПортала looks up the address alone, without
 * the other checks.
 */
#include "exchange/SendingSettings.h"

#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "subdoc/ServiceAddresses.h"

namespace {

const QString Раздел = QStringLiteral("Settings");

}  // namespace

// Text that starts with a sign has no leading digits and gives "", as does a number too large for
// qlonglong. Leading zeros go: " 090 s" is trimmed, n stops at 2 past the digits 0, 9, 0 less one
// step each, and the result is "90".
QString ЧислоТаймаута(const QString& текст) {
    const QString t = текст.trimmed();
    qsizetype n = 0;
    // isDigit also accepts digits of other scripts, so the code limit keeps the run to ASCII 0-9.
    while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128)
        ++n;
    bool ok = false;
    const qlonglong value = t.left(n).toLongLong(&ok);
    if (!ok || value == 0)
        return {};
    return QString::number(value);
}

QString ПроверитьНастройкиОтправки(const QStringList& ключи, const QStringList& надписи, const QVector<int>& обязательные,
                                  const QStringList& поУмолчанию, const QVector<int>& включить,
                                  QStringList& значения, QString& логин) {
    // The lists are matched by index; value(i) past the end of a shorter one gives 0 or an empty
    // string, so such a key is optional, not included and without a default.
    for (qsizetype i = 0; i < ключи.size(); ++i) {
        const QString& ключ = ключи[i];
        const QString умолчание = поУмолчанию.value(i);
        if (ключ.isEmpty()) {
            значения.append(умолчание);
            continue;
        }
        QString value;
        if (ключ == u"МППароль")
            value = хранилищеСекретов().прочитать(ключ).value_or(QString());
        else
            value = SettingsStore::value(Раздел, ключ, умолчание);
        if (ключ == u"МПТаймаутПортал")
            value = ЧислоТаймаута(value);
        if (ключ == u"МПЛогин")
            логин = value;
        // Tested before the default is put in below, so an empty required value is refused even
        // when it has a default.
        if (обязательные.value(i) == 1 && value.isEmpty())
            return QStringLiteral("Отправка невозможна, так как не заполнено обязательное поле \"%1\" в окне \"Настройки\".")
                .arg(надписи.value(i));
        // A key that is not included adds nothing and moves later values up one place.
        if (включить.value(i) == 1)
            значения.append(value.isEmpty() ? умолчание : QString(value).remove(u'\r'));
    }
    return {};
}

QString АдресПортала() {
    const QString own = SettingsStore::value(Раздел, QStringLiteral("МППортал")).trimmed();
    if (!own.isEmpty())
        return own;
    return АдресаСлужб::ПрочитатьФайлПрограммы().значение(QStringLiteral("МППортал")).trimmed();
}

ПроверкаОтправки НастройкиОтправкиПакета() {
    const QStringList ключи{QStringLiteral("МППортал"),      QStringLiteral("МПСертификат"),  QStringLiteral("МПЛогин"),
                           QStringLiteral("МППароль"),       QStringLiteral("МПРегионПакет"), QStringLiteral("МПОКАТОПакет"),
                           QStringLiteral("МПТаймаутПортал")};
    const QStringList надписи{QStringLiteral("Портал Росреестра"),
                              QStringLiteral("! Сертификат отправителя"),
                              QStringLiteral("! Логин"),
                              QStringLiteral("! Пароль"),
                              QStringLiteral("! Регион, в который необходимо отправить заявление"),
                              QStringLiteral("! ОКАТО"),
                              QStringLiteral("Таймаут для портала Росреестра (сек.)")};
    const QVector<int> обязательные{1, 1, 1, 1, 1, 1, 0};
    const QStringList поУмолчанию{
        АдресаСлужб::ПрочитатьФайлПрограммы().значение(QStringLiteral("МППортал")), {}, {}, {}, {}, {},
        QStringLiteral("150")};
    // All ones, so each value keeps the index of its key for the reads below.
    const QVector<int> включить{1, 1, 1, 1, 1, 1, 1};
    QStringList значения;
    QString логин;
    ПроверкаОтправки итог;
    итог.отказ = ПроверитьНастройкиОтправки(ключи, надписи, обязательные, поУмолчанию, включить, значения, логин);
    if (!итог.отказ.isEmpty())
        return итог;
    НастройкиПортала& н = итог.настройки;
    н.адрес = значения.value(0).trimmed();
    н.сертификат = значения.value(1);
    н.логин = значения.value(2);
    н.пароль = значения.value(3);
    н.регион = значения.value(4);
    н.окато = значения.value(5);
    // A number beyond int, such as 3000000000, passes ЧислоТаймаута but makes toInt return 0, and
    // the next check turns that into 150.
    н.таймаут = значения.value(6).toInt();
    if (н.таймаут <= 0)
        н.таймаут = 150;
    // Read outside the lists because it is optional: an empty value does not stop the send.
    н.файлСертификатов = SettingsStore::value(Раздел, КлючФайлаСертификатовПортала).trimmed();
    return итог;
}
