/*
 * Matches a typed house against the classifier's house lists. КлючДома brings the three typed
 * levels to one compact key, НайтиДом tries the rows in order, and ДомВСписке tests the items of
 * one list through совпадаетЭлемент. Ranges are compared by the number the key begins with, other
 * items by their text, so the key must be spelled the way the lists spell houses.
 */
#include <QStringList>

#include "address/HouseLookup.h"

#include "app/TextHelpers.h"

namespace {

// The number a text begins with; 0 when it begins with no digit.
long long числоВНачале(const QString& текст) {
    long long число = 0;
    for (const QChar ch : текст) {
        if (ch < u'0' || ch > u'9') break;
        // The cap keeps a long run of digits from overflowing.
        число = std::min<long long>(число * 10 + (ch.unicode() - u'0'), 1'000'000'000LL);
    }
    return число;
}

struct Часть {
    QString номер, вид;  // before the first blank, after it (lower case)
    bool сПробелом = false;
};

// Splits at the first blank only: «5 вл» gives "5" and "вл"; a text without a blank is all number.
Часть разобрать(const QString& текст) {
    const qsizetype пробел = текст.indexOf(u' ');
    if (пробел < 0) return {текст, {}, false};
    return {текст.left(пробел), текст.mid(пробел + 1).toLower(), true};
}

// «Ч(2-10)» loses its letter and parentheses and leaves the limits 2 and 10; the key 8к1 counts as
// 8, lies within them and is even, so it matches. A bare «Ч» keeps the limits 1 and 999.
bool совпадаетЭлемент(QString элемент, const QString& ключ) {
    enum { Любой, Чётный, Нечётный } чётность = Любой;
    long long нижняя = 1, верхняя = 999;
    bool диапазон = false;
    if (элемент.startsWith(u'Ч', Qt::CaseInsensitive)) {
        чётность = Чётный;
        элемент.remove(0, 1);
        диапазон = true;
    }
    if (элемент.startsWith(u'Н', Qt::CaseInsensitive)) {
        чётность = Нечётный;
        элемент.remove(0, 1);
        диапазон = true;
    }
    if (элемент.contains(u'-')) {
        диапазон = true;
        элемент.remove(u'(').remove(u')');
        нижняя = числоВНачале(элемент);
        верхняя = числоВНачале(элемент.mid(элемент.indexOf(u'-') + 1));
    }
    if (диапазон) {
        // A key that starts with letters, such as влд5, has no number to compare and cannot fall
        // into a range.
        if (ключ.isEmpty() || ключ[0] < u'0' || ключ[0] > u'9') return false;
        const long long номер = числоВНачале(ключ);
        // An upper limit of 999 means no real limit and is widened to 10000, so «Н(1-999)» takes
        // in house 1201.
        if (номер < нижняя || номер > (верхняя == 999 ? 10000 : верхняя)) return false;
        if (чётность == Чётный) return номер % 2 == 0;
        if (чётность == Нечётный) return номер % 2 == 1;
        return true;
    }
    if (элемент.compare(ключ, Qt::CaseInsensitive) == 0) return true;
    // A key влд5 is also accepted by an item двлд5.
    return ключ.contains(QStringLiteral("влд")) &&
           элемент.compare(QString(ключ).replace(QStringLiteral("влд"), QStringLiteral("двлд")), Qt::CaseInsensitive) ==
               0;
}

}  // namespace

QString КлючДома(const QString& дом, const QString& корпус, const QString& строение) {
    QString p1 = ОбрезатьПробелы(дом), p2 = ОбрезатьПробелы(корпус), p3 = ОбрезатьПробелы(строение);
    if (const Часть ч = разобрать(p1); ч.сПробелом) {
        if (ч.вид == u"вл") p1 = QStringLiteral("влд") + ч.номер;
        else if (ч.вид == u"сооружение") p1 = QStringLiteral("сооружение") + ч.номер;
        else p1 = ч.номер;
    }
    // The order of the blocks matters: this one looks at the structure as typed, while the next
    // one looks at p2 already rewritten. A building «3 строение» becomes стр3 when no structure is
    // given, but к3 beside «2 строен», so that the key does not hold two стр parts.
    if (!p2.isEmpty()) {
        const Часть ч = разобрать(p2);
        if (!ч.сПробелом) p2 = QStringLiteral("к") + p2;
        else if (ч.вид == u"вл" && p1.isEmpty()) p2 = QStringLiteral("влд") + ч.номер;
        else if (ч.вид == u"сооружение") p2 = QStringLiteral("сооружение") + ч.номер;
        else if (ч.вид == u"строение" && (p3.isEmpty() || p3.contains(QStringLiteral("литера"))))
            p2 = QStringLiteral("стр") + ч.номер;
        else p2 = QStringLiteral("к") + ч.номер;
    }
    if (!p3.isEmpty()) {
        const Часть ч = разобрать(p3);
        if (!ч.сПробелом) p3 = QStringLiteral("стр") + p3;
        else if (ч.вид == u"литера") p3 = QStringLiteral("литер") + ч.номер;
        else if (ч.вид == u"сооружение" && p2.isEmpty()) p3 = QStringLiteral("сооружение") + ч.номер;
        else if (ч.вид == u"корп" && p2.isEmpty()) p3 = QStringLiteral("к") + ч.номер;
        else p3 = QStringLiteral("стр") + ч.номер;
    }
    return p1 + p2 + p3;
}

bool ДомВСписке(const QString& списокДомов, const QString& ключ) {
    const QStringList элементы = QString(списокДомов).remove(u' ').split(u',');
    for (const QString& элемент : элементы)
        if (совпадаетЭлемент(элемент, ключ)) return true;
    return false;
}

int НайтиДом(const QList<СтрокаКладр>& строки, const QString& ключ) {
    for (int i = 0; i < строки.size(); ++i)
        if (ДомВСписке(строки[i].name, ключ)) return i;
    return -1;
}
