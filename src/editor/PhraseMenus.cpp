/*
 * Picks the phrase menu for a field and supplies its phrases. МенюДляПоля maps a field key and
 * generation to a menu, ФразыМеню maps that menu to its list, and ДобавитьФразу joins the chosen
 * phrase to the field's text. Three of the lists are read from resources on first use and kept for
 * the rest of the run.
 */
#include <QFile>

#include "editor/PhraseMenus.h"

#include "model/GenerationSwitch.h"

namespace {

QStringList readPhrases(const QString& name) {
    QFile file(QStringLiteral(":/editor/phrases/") + name + QStringLiteral(".txt"));
    // A resource that cannot be opened gives an empty list, which the callers then keep without
    // another attempt.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList phrases = QString::fromUtf8(file.readAll()).split(u'\n');
    // Only empty lines at the end are dropped; one in the middle stays and keeps its index.
    while (!phrases.isEmpty() && phrases.last().isEmpty())
        phrases.removeLast();
    return phrases;
}

}  // namespace

const QStringList& ВидыИспользования02() {
    static const QStringList phrases = readPhrases(QStringLiteral("ВидыИспользования02"));
    return phrases;
}

const QStringList& ВидыИспользования03() {
    static const QStringList phrases = readPhrases(QStringLiteral("ВидыИспользования03"));
    return phrases;
}

const QStringList& ОписанияМестоположения() {
    static const QStringList phrases = readPhrases(QStringLiteral("ОписанияМестоположения"));
    return phrases;
}

МенюФраз МенюДляПоля(const QString& fieldKey, int generation) {
    if (fieldKey == u"КРНаименование")
        return МенюФраз::ЦелиРабот;
    // Any generation other than 2 gets the later list, unknown values included.
    if (fieldKey == u"ОУВидИспользования" || fieldKey == u"АктСдачиПредоставл")
        return generation == 2 ? МенюФраз::ВидыИспользования02 : МенюФраз::ВидыИспользования03;
    if (fieldKey == u"ИзвещениеАдрес")
        return МенюФраз::Местоположение;
    if (fieldKey == u"ЗИ")
        return МенюФраз::ФрагментыТекста;
    return МенюФраз::Нет;
}

QStringList ФразыМеню(МенюФраз menu) {
    switch (menu) {
    case МенюФраз::ЦелиРабот:
        return ЦелиРабот();
    case МенюФраз::ВидыИспользования02:
        return ВидыИспользования02();
    case МенюФраз::ВидыИспользования03:
        return ВидыИспользования03();
    case МенюФраз::Местоположение:
        return ОписанияМестоположения();
    case МенюФраз::Нет:
    case МенюФраз::ФрагментыТекста:
        break;
    }
    return {};
}

QString ДобавитьФразу(const QString& text, const QString& phrase) {
    // Blanks already in the field are kept in front of the phrase.
    if (text.trimmed().isEmpty())
        return text + phrase;
    return text + QStringLiteral("\r\n") + phrase;
}
