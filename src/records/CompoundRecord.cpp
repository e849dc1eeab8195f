/*
 * Splits, builds and converts records whose items are joined by apostrophes. An address is itself
 * such a record, so inside an item its apostrophes are written as \/ and turned back when it is
 * read.
 */
#include "records/CompoundRecord.h"

namespace СоставнаяЗапись {

namespace {
const QString Апостроф = QStringLiteral("'");
const QString Разделитель = QStringLiteral("\\/");
}  // namespace

// Empty items are kept, so an index is a fixed position; even an empty record gives one item,
// which makes last() valid on the result.
QStringList Разбить(const QString& запись) { return запись.split(u'\''); }

// An apostrophe inside a value would split it in two, so a'b is stored as a"b.
QString Элемент(const QString& значение) {
    QString v = значение;
    return v.replace(u'\'', u'"');
}

QString Соединить(const QStringList& элементы) { return элементы.join(u'\''); }

bool Старая(const QStringList& элементы) { return элементы.size() == 16 && элементы.last() != Маркер; }

QString ПреобразоватьСтарую(const QStringList& старые, int& подвид) {
    auto o = [&](int i) { return старые.value(i).trimmed(); };
    const QString вид = o(2);
    подвид = вид == u"1" ? 1 : вид == u"2" ? 2 : 0;
    // New item -> old item (-1: empty), per beneficiary.
    static const int физ[26] = {0, 1, -1, 11, 12, -1, 13, 14, 15, -1, -1, 2, 3, 4, 5, 6, 7, 9,
                                -1, -1, -1, -1, -1, -1, -1, -1};
    static const int юр[26] = {0, 1, -1, 12, 13, -1, 14, 15, -1, -1, -1, 2, 3, 4, 5, 6, 7, 9,
                               10, 11, -1, -1, -1, -1, -1, -1};
    static const int субъект[22] = {0, 1, -1, 11, 12, -1, 13, 14, 15, -1, -1,
                                    2, 3, 4, 5, 7, 8, -1, -1, 9, 10, -1};
    // The table depends on the subtype: new item 3 comes from old item 12 for subtype 1 and from
    // old item 11 otherwise. The subtype itself moves from item 2 to item 11.
    const int* карта = подвид == 1 ? юр : подвид == 2 ? субъект : физ;
    const int новых = подвид == 2 ? 22 : 26;
    QStringList новые;
    for (int i = 0; i < новых; ++i)
        новые.append(карта[i] < 0 ? QString() : o(карта[i]));
    return Соединить(новые);
}

int ПодвидИзЗаписи(const QString& запись) {
    const QStringList элементы = Разбить(запись);
    // With the marker at the end the subtype is in item 11, without it in item 2; values other
    // than 1 and 2 count as 0.
    const QString элемент = (элементы.last() == Маркер ? элементы.value(11) : элементы.value(2)).trimmed();
    return элемент == u"1" ? 1 : элемент == u"2" ? 2 : 0;
}

void НормализоватьЭлемент10(QStringList& элементы) {
    // The caption gives way to a flag that tells whether item 11 is filled; other values stay.
    if (элементы.size() > 10 && элементы[10] == ПодписьФлажка)
        элементы[10] = элементы.value(11).isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
}

QString ПоУмолчанию(int версияXML) {
    const QString позиция = версияXML == 2 ? QStringLiteral("10") : QStringLiteral("13");
    return позиция + QStringLiteral("'022099000000'Не зарегистрировано''''''''0'0'''''''''''''''") + Маркер;
}

QString ТекстЗаписиАдреса(const QString& записьАдреса) {
    // The reading order differs from the storage order: items 12 and 13, for example, come before
    // item 6.
    static const int порядок[] = {0, 1, 2, 3, 4, 5, 12, 13, 6, 7, 8, 9, 11, 10, 15, 14};
    const QStringList элементы = Разбить(записьАдреса);
    QStringList части;
    for (int i : порядок) {
        const QString часть = элементы.value(i).trimmed();
        if (!часть.isEmpty())
            части.append(часть);
    }
    return части.join(QStringLiteral(", "));
}

АдресСтроки АдресИзЭлемента(const QString& элемент) {
    // Without \/ the item is plain text and has no record. With it, a\/b gives the record a'b and
    // the text "a, b".
    if (!элемент.contains(Разделитель))
        return {элемент, {}};
    QString тег = элемент;
    тег.replace(Разделитель, Апостроф);
    return {ТекстЗаписиАдреса(тег), тег};
}

QString ЗаписьИзТекстаАдреса(const QString& текст) {
    QStringList части;
    for (const QString& часть : текст.split(u','))
        части.append(часть.trimmed());
    // The text "a, b" becomes a'b', whose last apostrophe closes the final item.
    return Соединить(части) + Апостроф;
}

QString ЭлементИзАдреса(const QString& тег, const QString& текст) {
    // A record takes precedence over the text. From text alone the commas become separators: "a,
    // b" is stored as a\/ b, and the space is trimmed on reading.
    QString v = тег.isEmpty() ? текст.trimmed().replace(u',', Разделитель) : тег;
    if (!тег.isEmpty())
        v.replace(Апостроф, Разделитель);
    return v;
}

}  // namespace СоставнаяЗапись
