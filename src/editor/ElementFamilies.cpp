/*
 * Translates between a field's kind, its control family and the name of the control array that
 * holds it. СемействоЗначения picks the family, ИмяМассива joins the family prefix to an array
 * number, and НомерПоИмениМассива goes back from an array name and index to the element number.
 * The last two must stay in step with the array size in the header.
 */
#include <QHash>

#include "editor/ElementFamilies.h"

namespace {

// Text kinds whose control is single-line at size "1" and multi-line otherwise.
constexpr СемействоЭлемента ПоРазмеру = СемействоЭлемента::TextM;

}  // namespace

// Kinds are matched exactly, and an unlisted one gives Нет. ПоРазмеру is the same value as TextM,
// so every table entry with it is settled by size afterwards: "1" gives the single-line control,
// and any other size, even an empty one, the multi-line one.
СемействоЭлемента СемействоЗначения(const QString& kind, const QString& size) {
    static const QHash<QString, СемействоЭлемента> families = {
        {QStringLiteral("ТекстН"), СемействоЭлемента::Text},
        {QStringLiteral("Текст"), ПоРазмеру},
        {QStringLiteral("ТекстДата"), ПоРазмеру},
        {QStringLiteral("Обзор"), ПоРазмеру},
        {QStringLiteral("Шрифт"), ПоРазмеру},
        {QStringLiteral("Цвет"), ПоРазмеру},
        {QStringLiteral("Исправить"), ПоРазмеру},
        {QStringLiteral("Пароль"), ПоРазмеру},
        {QStringLiteral("Выбор"), ПоРазмеру},
        {QStringLiteral("Надпись"), СемействоЭлемента::Label},
        {QStringLiteral("Разделитель"), СемействоЭлемента::Line},
        {QStringLiteral("Таблица"), СемействоЭлемента::FG},
        {QStringLiteral("ТаблицаН"), СемействоЭлемента::FG},
        {QStringLiteral("Комбо"), СемействоЭлемента::Cm},
        {QStringLiteral("Дата"), СемействоЭлемента::DT},
        {QStringLiteral("ГалочкаДа"), СемействоЭлемента::Ch},
        {QStringLiteral("ГалочкаНет"), СемействоЭлемента::Ch},
    };
    const СемействоЭлемента family = families.value(kind, СемействоЭлемента::Нет);
    if (family == ПоРазмеру)
        return size == QStringLiteral("1") ? СемействоЭлемента::Text : СемействоЭлемента::TextM;
    return family;
}

QString ПрефиксСемейства(СемействоЭлемента family) {
    switch (family) {
    case СемействоЭлемента::Text: return QStringLiteral("Text");
    case СемействоЭлемента::TextM: return QStringLiteral("TextM");
    case СемействоЭлемента::Cm: return QStringLiteral("Cm");
    case СемействоЭлемента::DT: return QStringLiteral("DT");
    case СемействоЭлемента::Ch: return QStringLiteral("Ch");
    case СемействоЭлемента::FG: return QStringLiteral("FG");
    case СемействоЭлемента::Cmd: return QStringLiteral("Cmd");
    case СемействоЭлемента::Label: return QStringLiteral("Label");
    case СемействоЭлемента::LabelH: return QStringLiteral("LabelH");
    case СемействоЭлемента::Line: return QStringLiteral("Line");
    case СемействоЭлемента::Нет: break;
    }
    return {};
}

// Element 29999 of the Text family is in "Text1" and element 30000 in "Text2". A family without a
// prefix gives an empty name rather than a bare number.
QString ИмяМассива(СемействоЭлемента family, int n) {
    const QString prefix = ПрефиксСемейства(family);
    return prefix.isEmpty() ? QString() : prefix + QString::number(МассивЭлемента(n));
}

int НомерПоИмениМассива(const QString& arrayName, int index) {
    if (arrayName.isEmpty())
        return 0;
    const QChar last = arrayName.back();
    // The ASCII test is needed because isDigit also accepts digits of other scripts. "FG2" with
    // index 5 gives 30005; "Text10" ends in 0, counts as 10 and gives 270000 plus the index.
    int k = last.isDigit() && last.unicode() < 128 ? last.digitValue() : 0;
    if (k == 0)
        k = 10;
    return (k - 1) * ЭлементовВМассиве + index;
}
