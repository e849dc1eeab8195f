#pragma once

#include <QString>

class СредаПлана;

// What the calculate command reads once, at its start, for every calculation: the field the
// engineer stands on and the three settings of the areas and errors. No calculation changes it.
struct КонтекстРасчета {
    // НомерЭлемента of the current field, its description index (n mod 1000) and the base of
    // its section instance ((n div 1000) x 1000).
    int элемент = -1;
    int индексОписания = -1;
    int базаЭкземпляра = 0;
    // The field's key and caption (as stored, with any "!" or "*" marks).
    QString ключ;
    QString надпись;
    // The schema generation in force.
    int версияXML = 8;
    // МПФормула: the 1996 formula with the aspect ratio K; else the formula of 2003.
    bool МПФормула = false;
    // МППогрешностьЦелая: errors of contours as whole numbers.
    bool МППогрешностьЦелая = false;
    // МППогрешностьУчастокЦелая: errors of plots as whole numbers; read from generation 5 on,
    // false below.
    bool МППогрешностьУчастокЦелая = false;
};

// Builds the context of element n (n >= 0) over the plan environment: the flags are read from
// the first instance of their fields; a missing field or a value that is no number leaves the
// flag false.
КонтекстРасчета ПрочитатьКонтекст(СредаПлана& среда, int n);

// A check box read as a Boolean: "1" and any other number but 0 are ticked.
bool ЗначениеФлага(const QString& value);
