#pragma once

#include <QString>

#include <array>
#include <optional>

// ТаблицыРазделовИмпорта: the sections that take an extract import, with the points table
// of each and its columns of X, Y, the designation and one further text (none is written).
// Rows 0 to 4 are text sections, 5 to 10 drawing sections.
struct РазделИмпорта {
    const char16_t* раздел;
    const char16_t* таблицаТочек;  // "" for the source data, which take attributes only
    int графаX;
    int графаY;
    int графаОбозначения;
    int графаДопТекста;
};
inline constexpr std::array<РазделИмпорта, 11> ТаблицыРазделовИмпорта{{
    {u"ИсходныеДанные", u"", 0, 0, 0, 0},
    {u"ОбразуемыеУчастки", u"ОУТочкиЗемУч", 2, 3, 1, 0},
    {u"ИзмененныеУчастки", u"ИУГраницыЧастей", 2, 3, 1, 0},
    {u"УточняемыеУчастки", u"УУТочки", 3, 4, 1, 0},
    {u"ОбразуемыеЧасти", u"ОбразЧастиА", 2, 3, 1, 0},
    {u"ГеодезическиеПостроения", u"ГПТочки", 3, 4, 2, 0},
    {u"РасположениеУчастков", u"РУТочки", 3, 4, 2, 0},
    {u"ЧертежУчастков", u"ЧУТочки", 3, 4, 2, 0},
    {u"АбрисыТочек", u"АбрисАТочки", 3, 4, 2, 0},
    {u"СхемаМежЗн", u"СхемаМежЗнТочки", 3, 4, 2, 0},
    {u"СхемаКПТ", u"СхемаКПТТочки", 3, 4, 2, 0},
}};
inline constexpr int ПервыйРазделЧертежаИмпорта = 5;

// The row of a tab's key (its Tag, compared exactly); none when the tab takes no import. The
// instance a tab's caption names is ЭкземплярВкладки (geometry/PlanTables.h).
std::optional<int> СтрокаРазделаИмпорта(const QString& ключВкладки);
