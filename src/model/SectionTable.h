#pragma once

#include <QString>

// The twenty sections of a boundary plan in the order they are shown, printed and
// stored. The same for every schema generation, except the repeatable flag of
// ОбразуемыеЧасти, which the generation switch sets.
constexpr int ЧислоРазделов = 20;
// A section holds at most this many instances.
constexpr int МаксЭкземпляров = 300;

enum НомерРазделаПлана : int {
    РазделТитульныйЛист = 0,
    РазделСодержание = 1,
    РазделИсходныеДанные = 2,
    РазделИзмеренияРасчеты = 3,
    РазделОбразуемыеУчастки = 4,
    РазделИзмененныеУчастки = 5,
    РазделДоступКУчасткам = 6,
    РазделУточняемыеУчастки = 7,
    РазделОбразуемыеЧасти = 8,
    РазделЗаключениеИнженера = 9,
    РазделГеодезическиеПостроения = 10,
    РазделРасположениеУчастков = 11,
    РазделЧертежУчастков = 12,
    РазделАбрисыТочек = 13,
    РазделАктСогласования = 14,
    РазделИзвещение = 15,
    РазделАктСдачи = 16,
    РазделСхемаМежЗн = 17,
    РазделСхемаКПТ = 18,
    РазделXML = 19,
};

// Section s (0..19); outside that range the texts are empty and the flags false.
const QString& РазделКлюч(int s);
const QString& ЗаголовокРаздела(int s);
const QString& РазделЯрлык(int s);
bool РазделВНовомПлане(int s);
bool РазделПовторяемый(int s);
bool РазделСРастром(int s);
bool РазделЧертеж(int s);

// Only the generation switch calls this: ОбразуемыеЧасти is repeatable below generation 6.
void УстановитьПовторяемостьРаздела(int s, bool repeatable);

// The section number of a key, compared case-insensitively; -1 when no section has it.
int НомерРаздела(const QString& key);
