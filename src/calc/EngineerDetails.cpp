/*
 * Copies the engineer's details from the title sheet into one of two groups of fields, chosen by
 * whether the calculated key starts with XML. ДанныеИнженера asks whether to fill the whole group
 * or just the current field, and Заполнить does the writing in both cases. A field that is already
 * filled is overwritten only after a second question. Cancel writes nothing.
 */
#include <QList>

#include "calc/EngineerDetails.h"

#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"

namespace {

struct ПолеИнженера {
    QString цель;
    // The field of the title sheet; empty: the fixed text "Кадастровый инженер".
    QString источник;
    // Shown in the question about replacing a filled field when the whole group is being filled.
    QString надпись;
};

// The order of the entries is the order of filling, and so of the questions the user meets.
QList<ПолеИнженера> Отправитель() {
    return {{"XMLОргОтправителя", "КИЮрЛицо", "Организация"},
            {"XMLДолжность", "", "Должность"},
            {"XMLФИО", "КИФИО", "Фамилия, имя, отчество"},
            {"XMLMail", "КИЭлАдрес", "Адрес электронной почты"},
            {"XMLТелефон", "КИТелефон", "Контактный телефон"}};
}

QList<ПолеИнженера> Извещение(int version) {
    // Versions 6 and 8 add the ИСНИЛС field and label ИзвещениеНА as a registry number, but
    // version 6 alone reads that number from КИДокФЮДоп; version 8 takes it from КИАттестат, as
    // the remaining versions do.
    const bool newer = version == 6 || version == 8;
    QList<ПолеИнженера> fields{
        {"ИзвещениеФИО", "КИФИО", "ФИО кадастрового инженера"},
        {"ИзвещениеНА", version == 6 ? "КИДокФЮДоп" : "КИАттестат",
         newer ? "Номер регистрации в государственном реестре лиц, осуществляющих кадастровую деятельность"
               : "№ квалификационного аттестата"},
        {"ИзвещениеПА", "КИАдрес", "Почтовый адрес"},
        {"ИзвещениеЕА", "КИЭлАдрес", "Адрес электронной почты"},
        {"ИзвещениеТелефон", "КИТелефон", "Контактный телефон"}};
    if (newer)
        fields.append({"ИСНИЛС", "КИФСНИЛС", "Страховой номер индивидуального лицевого счета"});
    return fields;
}

// Reads instance 1 of the source field and trims it. The result is written even when blank, so an
// unfilled title-sheet field gives the target an empty text.
void Заполнить(ПрогонРасчета& прогон, int n, const ПолеИнженера& field) {
    const QString text = field.источник.isEmpty() ? QStringLiteral("Кадастровый инженер")
                                                  : ОбрезатьПробелы(прогон.значениеЭкземпляра(field.источник, 1));
    прогон.записать(n, text);
}

bool Заменить(const QString& question) {
    return prompter().message(question, MessageButtons::YesNo, MessageIcon::Question) == Answer::Yes;
}

}  // namespace

ИтогРасчета ДанныеИнженера(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    const bool sender = c.ключ.startsWith(QStringLiteral("XML"));
    const QString opening = sender
                                ? QStringLiteral("Вставить данные о кадастровом инженере из Титульного листа - \"Да\", ")
                                : QStringLiteral("Заполнить все данные о кадастровом инженере из Титульного листа - \"Да\", ");
    const Answer answer = prompter().message(
        opening + QStringLiteral("заполнить \"") + c.надпись +
            QStringLiteral("\" из Титульного листа - \"Нет\", не заполнять - \"Отмена\"? (заполняется, если реквизиты пусты)"),
        MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::Yes);
    const QList<ПолеИнженера> group = sender ? Отправитель() : Извещение(c.версияXML);
    PlanDocument& plan = прогон.план();
    if (answer == Answer::Yes) {
        for (const ПолеИнженера& field : group) {
            const int n = прогон.поле(field.цель);
            // A target field the plan does not have is passed over without a message.
            if (n < 0)
                continue;
            // Refusing one replacement stops the whole run: fields earlier in the group keep their
            // new values and later ones are not reached. A refusal at XMLФИО, for example, comes
            // after XMLОргОтправителя and XMLДолжность have been handled.
            if (!plan.value(n).isEmpty() &&
                !Заменить(QStringLiteral("Поле ") + field.надпись + QStringLiteral(" уже заполнено. Заменить данные?")))
                return ИтогРасчета::Прервать;
            Заполнить(прогон, n, field);
        }
    } else if (answer == Answer::No) {
        // The group is searched for the current key to learn its source; a key that is not in the
        // group leaves the field unchanged.
        for (const ПолеИнженера& field : group) {
            if (field.цель != c.ключ)
                continue;
            if (!ОбрезатьПробелы(plan.value(c.элемент)).isEmpty() &&
                !Заменить(QStringLiteral("Выбранное поле уже заполнено. Заменить данные?")))
                return ИтогРасчета::Прервать;
            Заполнить(прогон, c.элемент, field);
            break;
        }
    }
    return ИтогРасчета::ОбщийКонец;
}
