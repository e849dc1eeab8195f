#include "editor/ElementFamilies.h"

bool ЭтоТаблица = false;

СемействоЭлемента СемействоЗначения(const QString& kind, const QString& size) {
    if (kind == QStringLiteral("ТекстН"))
        return СемействоЭлемента::Text;
    if (kind == QStringLiteral("Текст") || kind == QStringLiteral("ТекстДата") || kind == QStringLiteral("Обзор") ||
        kind == QStringLiteral("Шрифт") || kind == QStringLiteral("Цвет") || kind == QStringLiteral("Исправить"))
        return size == QStringLiteral("1") ? СемействоЭлемента::Text : СемействоЭлемента::TextM;
    if (kind == QStringLiteral("Надпись"))
        return СемействоЭлемента::Label;
    if (kind == QStringLiteral("Разделитель"))
        return СемействоЭлемента::Line;
    if (kind == QStringLiteral("Таблица") || kind == QStringLiteral("ТаблицаН"))
        return СемействоЭлемента::FG;
    if (kind == QStringLiteral("Комбо"))
        return СемействоЭлемента::Cm;
    if (kind == QStringLiteral("Дата"))
        return СемействоЭлемента::DT;
    if (kind == QStringLiteral("ГалочкаДа") || kind == QStringLiteral("ГалочкаНет"))
        return СемействоЭлемента::Ch;
    return СемействоЭлемента::Нет;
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

QString ИмяМассива(СемействоЭлемента family, int n) {
    const QString prefix = ПрефиксСемейства(family);
    return prefix.isEmpty() ? QString() : prefix + QString::number(МассивЭлемента(n));
}

int НомерПоИмениМассива(const QString& arrayName, int index) {
    if (arrayName.isEmpty())
        return 0;
    const QChar last = arrayName.back();
    int k = last.isDigit() && last.unicode() < 128 ? last.digitValue() : 0;
    if (k == 0)
        k = 10;
    return (k - 1) * ЭлементовВМассиве + index;
}
