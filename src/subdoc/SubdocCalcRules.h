#pragma once

#include <QString>

#include <functional>
#include <optional>

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;
class TextGrid;

// The fields of an open sub-document read by element id, as the calculation takes them: the
// value of the field's first instance ("" when the sub-document has no such field), a check
// box ticked when its value is not zero, a table's grid (row 0 and column 0 are headers).
class ПоляПоддокумента {
public:
    ПоляПоддокумента(ОписаниеПоддокумента& описание, const ЗначенияПоддокумента& значения)
        : о(описание), з(значения) {}
    int номер(const QString& id) const;
    bool есть(const QString& id) const { return номер(id) >= 0; }
    QString значение(const QString& id) const;
    bool отмечено(const QString& id) const;
    const TextGrid* таблица(const QString& id) const;

    ОписаниеПоддокумента& о;
    const ЗначенияПоддокумента& з;
};

// Cleaned: ОчиститьТекстЯчейки without the dash flag, then "-" taken as empty.
QString Очищенное(const QString& текст);
// Appends a non-empty part, with the separator when the text is not empty; a trimmed join
// trims the text built so far before the separator.
void Присоединить(QString& текст, const QString& часть, const QString& разделитель, bool обрезать = false);

// Real estate on a plot: numbers, old numbers, address and note. `исходный` for the column of
// the source plots' buildings.
QString РасчетОбъектовНедвижимости(const ПоляПоддокумента& поля, bool исходный, int версияXML);
// The captions of the ticked change boxes of a statement's parcel; nothing when none is ticked.
std::optional<QString> РасчетИзмененийУчастка(const ПоляПоддокумента& поля);
// One line "caption: value" per filled field of the additional information on a formed plot.
QString РасчетДопСведенийУчастка(const ПоляПоддокумента& поля);
// The customers, one a line. `толькоПервый` is asked when a second customer is reached:
// true stops at the first.
QString РасчетЗаказчиков(const ПоляПоддокумента& поля, const std::function<bool()>& толькоПервый);
// "СНИЛС: " and the number, or the address and the document of a person.
QString РасчетСНИЛС(const ПоляПоддокумента& поля);
// The declarant's e-mail or postal address by the recipient and the delivery kind.
QString РасчетАдресаДоставки(const ПоляПоддокумента& поля);
// The name of the encumbrance on one line.
QString РасчетОбременения(const ПоляПоддокумента& поля);
// The name of a document, else its type without the code; `исходный` for the plan's source
// documents.
QString РасчетНаименованияДокумента(const ПоляПоддокумента& поля, bool исходный);
// The details of a source document: every plain field but the name and the type.
QString РасчетРеквизитовДокумента(const ПоляПоддокумента& поля);
// The point designations of a neighbouring boundary.
QString РасчетОбозначенийСмежных(const ПоляПоддокумента& поля);
// The neighbours' cadastral numbers in the form of a land plot's number.
QString РасчетНомеровСмежных(const ПоляПоддокумента& поля);
// The neighbours' right holders joined with "; ".
QString РасчетПравообладателейСмежных(const ПоляПоддокумента& поля);
// The general print text of a sub-document: its fields and visible table cells in order.
QString РасчетОбщий(const ПоляПоддокумента& поля);
