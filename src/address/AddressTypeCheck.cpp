/*
 * Checks that the text of an address element ends in a type known for its kind, and returns it
 * with that type in the form the table gives. When no type is found, the kind's default is
 * appended, after a yes/no question in one variant and silently in the other. The two variants
 * also use different type tables.
 */
#include <QStringList>

#include "address/AddressTypeCheck.h"

#include "app/TextHelpers.h"
#include "model/AddressTypes.h"
#include "platform/Prompter.h"

namespace {

QString типПоУмолчанию(const ТаблицаТиповАдреса& таблица, int вид) {
    if (вид < 1 || вид > ЧислоУровнейАдреса || таблица[вид].isEmpty()) return {};
    return таблица[вид].first();
}

QString проверить(const QString& текст, int вид, const ТаблицаТиповАдреса& таблица, bool спрашивать) {
    if (вид <= 0 || вид > ЧислоУровнейАдреса) return текст;
    QString рабочий = ОбрезатьПробелы(текст);
    рабочий.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (рабочий.isEmpty()) return текст;
    const QString поУмолчанию = типПоУмолчанию(таблица, вид);
    QStringList слова = рабочий.split(u' ');
    QString результат;
    bool некорректный = false;
    if (слова.size() == 1) {
        результат = рабочий + u' ' + поУмолчанию;
    } else {
        QList<int> длины;
        if (вид <= 6) {
            if (слова.size() >= 4) длины << 3;
            if (слова.size() >= 3) длины << 2;
        }
        длины << 1;
        // Longer endings are tried first, so a type of several words is found before its last word
        // alone. At least one word is left for the name: three words allow endings of 2 and 1,
        // while kinds above 6 try only the last word.
        for (int n : длины) {
            const QString искомое = слова.mid(слова.size() - n).join(u' ');
            const QString ответ = ПолныйТипАдресаВТаблице(таблица, искомое, вид);
            if (ответ.isEmpty()) continue;
            QStringList начало = слова.mid(0, слова.size() - n);
            начало << ответ;
            return начало.join(u' ');
        }
        некорректный = true;
        результат = ОбрезатьПробелы(текст) + u' ' + поУмолчанию;
    }
    // Reached only when the default was appended: "Ленина" with the default "ул" asks before
    // giving "Ленина ул". A "No" returns ОтказАдреса in place of the text, so callers must test
    // for it.
    if (спрашивать && !СпроситьДаНет(ВопросТипаАдреса(вид, поУмолчанию, некорректный))) return ОтказАдреса;
    return результат;
}

}  // namespace

QString ВопросТипаАдреса(int вид, const QString& типПоУмолчанию, bool некорректный) {
    return (некорректный ? QStringLiteral("Не заполнен или некорректно заполнен тип адресного элемента \"")
                         : QStringLiteral("Не заполнен тип адресного элемента \"")) +
           ВидАдресногоЭлемента(вид) + QStringLiteral("\". \"Да\" - сохранить значение по умолчанию \"") +
           типПоУмолчанию.toLower() + QStringLiteral("\", \"Нет\" - отменить сохранение.");
}

bool СпроситьДаНет(const QString& вопрос) {
    // Every answer other than No counts as consent.
    return prompter().message(вопрос, MessageButtons::YesNo, MessageIcon::Question) != Answer::No;
}

QString ПроверитьТипАдресаСпросить(const QString& текст, int вид) {
    return проверить(текст, вид, ТипыАдреса(), true);
}

QString ПроверитьТипАдресаПротокол(const QString& текст, int вид) {
    return проверить(текст, вид, ТипыАдресаНовые(), false);
}
