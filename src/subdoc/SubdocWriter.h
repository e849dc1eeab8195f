#pragma once

#include <QString>
#include <QStringList>

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;

// What the writer of a sub-document produced.
struct РезультатЗаписиПоддокумента {
    // The finished text for the owner; "" when the root got no child and no attribute.
    QString текст;
    // The root held something (the save writes the text only then).
    bool естьСведения = false;
    // The neighbour numbers of a "ParcelNeighbours" table, joined with ", ".
    QString списокСмежных;
    // Lines for the status bar (control characters the text could not keep).
    QStringList замечания;
    // Settings mode: why a password could not be stored (the save stops and shows it).
    QStringList ошибкиСекретов;
    // Settings mode: a password stored otherwise than asked (the keyring refused it and the
    // file took it), shown to the user.
    QStringList сведенияСекретов;
};

// The sub-document's text built from its values: every field and table of the description
// at the path of its id, classifier texts written as codes, dates as yyyy-MM-dd, check boxes
// as "Да"/"Нет", nested sub-documents grafted whole, print-only values ("NotXML_") left out.
// In settings mode the values go to the settings store instead (section "Settings", one key a
// field; the password to the secret store) and no text is made.
РезультатЗаписиПоддокумента ЗаписатьПоддокумент(ОписаниеПоддокумента& описание,
                                                const ЗначенияПоддокумента& значения);

// The status line when the text could not keep every character of the values: XML holds no
// control characters (a vertical tab or a form feed became a line break, the others were
// dropped); %1 is how many.
inline const QString СимволыЗамененыТекст = QStringLiteral(
    "Управляющие символы, которые XML не допускает, заменены переводом строки или удалены из сведений: %1.");

// The finishing of a built text by kind (the prefixes of the grafted roots of "Document",
// "Agent" and "AttorneyDocument", the placeholder declarations dropped).
QString ЗавершитьТекстПоддокумента(const QString& код, QString текст);

// One of the request fields that count as empty while their control is locked.
bool ПолеЗапросаБлокируемое(const QString& id);

// Whether the rows of a table stand right below the root rather than below the table's own
// element.
bool ТаблицаОтКорня(const QString& код, const QString& таблица);

// Whether a field of the declarant kinds belongs to the branch ticked in the declarant
// menu (choice counted from 0, -1 none).
bool ПолеЗаявителяВыбрано(const ОписаниеПоддокумента& описание, const QString& id, int выбор);
