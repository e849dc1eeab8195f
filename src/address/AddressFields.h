#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The parts of one address as the address dialog holds them: the postal index, the eleven
// levels, the free texts and the codes. A level's text is the name (or number) followed by
// its type word («Ленина ул», «12 д»).
//
// Levels (`Com`): 0 region, 1 district, 2 city or municipal formation, 3 urban district,
// 4 village council, 5 locality, 6 street, 7 house, 8 building, 9 structure, 10 apartment.
struct ПоляАдреса {
    static constexpr int ЧислоУровней = 11;

    QString Index1;                          // postal index
    std::array<QString, ЧислоУровней> Com;   // the levels
    QString Other;                           // "Иное"
    QString Note;                            // the non-formalised description
    QString Txt1;                            // OKATO code
    QString Txt2;                            // KLADR code
    QString txt3;                            // OKTMO code
    bool chkRF = true;                       // "Российская Федерация" ticked
    bool chkRFShown = false;                 // the box is shown (generation 8 only)

    bool operator==(const ПоляАдреса&) const = default;
};

// The record `ЗаписьАдреса` composed from the fields: 17 items in modes 1 to 4 (the last
// the OKTMO code), 16 in any other mode. Every item is trimmed and every apostrophe in it
// becomes a double quote, so that no text can shift the items after it. The note is empty
// when it holds nothing but blanks and line breaks, and always in mode 4; "Иное" and the
// OKTMO code are emptied under the same test but never for the mode. The city text
// «Циолковский г.» is stored as «Циолковский г».
QString ЗаписьИзПолей(const ПоляАдреса& поля, int режим);

// The fields filled from a record as the dialog's load does it. An empty record (after
// trimming) gives empty fields. Otherwise the items are trimmed and distributed; mode 2
// skips items 7 to 11, 14 and 15; "Иное" comes from item 15 only when the record has at
// least 16 items; the OKTMO code from item 16 only in modes 1 to 4 and only when the record
// has it. Fields the record does not reach stay empty. `chkRF` is left as given.
void ЗаполнитьПоляИзЗаписи(ПоляАдреса& поля, const QString& запись, int режим);

// The text «Циолковский г.» as the city level shows it, and as the record stores it.
inline const QString ЦиолковскийВПоле = QStringLiteral("Циолковский г.");
inline const QString ЦиолковскийВЗаписи = QStringLiteral("Циолковский г");

// True when the text, trimmed and without its CR LF pairs, is empty.
bool ПустойМногострочныйТекст(const QString& текст);
