/*
 * Turns a typed date into ISO form: counting separators rejects incomplete dates before the
 * regional reader sees the text, with its dots turned into slashes.
 */
#include "app/DateText.h"

#include "app/RegionalFormat.h"

QString ДатаISO(const QString& текст) {
    if (текст.isEmpty() || текст == u"-") return {};
    bool дваРаза = false;
    for (QChar разделитель : {u'.', u'/', u' ', u',', u'-'})
        if (текст.count(разделитель) == 2) дваРаза = true;
    if (!дваРаза) return {};
    QString t = текст;
    t.replace(u'.', u'/');
    const QDate дата = ПрочитатьДатуРегиональную(t);
    return дата.isValid() ? дата.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
