#pragma once

#include <QString>
#include <QStringList>

// СоставнаяЗапись: a compound value of items separated by "'". The engineer's record
// begins with "Ф" or "Ю"; encumbrance records end with the marker item "Its new version".
namespace СоставнаяЗапись {

inline const QString Маркер = QStringLiteral("Its new version");
// The caption that old records kept in item 10 instead of the check box value.
inline const QString ПодписьФлажка = QStringLiteral("Лицо, в пользу которого ограничиваются права");

// The items of a record (split at "'"; an empty text gives one empty item).
QStringList Разбить(const QString& запись);
// A value made fit to be an item: every "'" becomes a double quote.
QString Элемент(const QString& значение);
// Items joined with "'"; the items are taken as they are.
QString Соединить(const QStringList& элементы);

// An encumbrance record of the old layout: exactly 16 items, the last not the marker.
bool Старая(const QStringList& элементы);
// The conversion of an old 16-item record: the new items joined with "'" (26 items for a
// natural person or a legal entity, 22 for a public-law subject), without the marker.
// `подвид` gets the beneficiary the trimmed old item 2 names ("1" 1, "2" 2, else 0).
QString ПреобразоватьСтарую(const QStringList& старые, int& подвид);
// The beneficiary item of a stored record: item 11 when the last item is the marker,
// item 2 otherwise; 1 or 2 for a legal entity or public-law subject, 0 for anything else.
int ПодвидИзЗаписи(const QString& запись);

// Item 10 equal to the check box caption becomes "1" when item 11 is not empty, else "0".
void НормализоватьЭлемент10(QStringList& элементы);

// The record an empty encumbrance place stands for: "Иные ограничения (обременения) прав"
// with its code, "Не зарегистрировано", the box clear, a natural person, then the marker.
// The entry's position is 13 in the 14-entry list, 10 in the 11-entry list of generation 2.
QString ПоУмолчанию(int версияXML);

// An address item as the address row shows it. An item with "\/" holds an address record
// (`тег` gets it with "'" for every "\/"); the shown text is the record's non-empty items
// 0, 1, 2, 3, 4, 5, 12, 13, 6, 7, 8, 9, 11, 10, 15, 14 joined by ", ". An item without
// "\/" is a plain text, shown unchanged with an empty tag.
struct АдресСтроки {
    QString текст;
    QString тег;
};
АдресСтроки АдресИзЭлемента(const QString& элемент);
// The text of an address record, as above.
QString ТекстЗаписиАдреса(const QString& записьАдреса);
// The address record of a row that holds an address text but no record (what the address
// dialog opens on): the text split at ",", each part trimmed, joined with "'" and one more "'".
QString ЗаписьИзТекстаАдреса(const QString& текст);
// The item an address row stores: the tag with every "'" as "\/"; without a tag the
// trimmed text with every "," as "\/".
QString ЭлементИзАдреса(const QString& тег, const QString& текст);

}  // namespace СоставнаяЗапись
