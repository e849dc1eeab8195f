#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The types of address elements for the ten address levels below the region: for each
// level a list of pairs, element 2k the short form (as the address XML writes it) and
// element 2k + 1 a full name under which the type may be typed or come from older data.
// The first pair gives the level's default type.
//
// Two tables of this shape exist: `ТипыАдресаНовые`, the current lists of the schema
// generation (replaced whole by the generation switch), and `ТипыАдреса`, filled once
// when the main window loads and never changed.

inline constexpr int ЧислоУровнейАдреса = 10;

// Entry 0 holds nothing; entries 1 to 10 are the levels.
using ТаблицаТиповАдреса = std::array<QStringList, ЧислоУровнейАдреса + 1>;

// The kind of address element a level stands for, as messages name it: 1 "Район",
// 2 "Муниципальное образование", 3 "Городской район", 4 "Сельсовет", 5 "Населенный пункт",
// 6 "Улица", 7 "Дом", 8 "Корпус", 9 "Строение", 10 "Квартира"; "" for any other level.
QString ВидАдресногоЭлемента(int уровень);

// The built-in lists of a schema generation: those of generation 2 for 2, those of the
// later generations for every other value.
const ТаблицаТиповАдреса& ТипыАдресаПоколения(int версияXML);

// The current tables.
ТаблицаТиповАдреса& ТипыАдресаНовые();
ТаблицаТиповАдреса& ТипыАдреса();

// Replaces entries 1 to 10 of ТипыАдресаНовые by the lists of that generation (a step of
// the generation switch; start-up does it with generation 2 before switching to 8).
void ЗаполнитьТипыАдресаНовые(int версияXML);

// The short form of a type text at a level of ТипыАдресаНовые: the text itself, letter for
// letter, when it is one of the level's short forms; the short form of the pair when it is
// one of the full names; "" otherwise. Whole texts compare without regard to letter case
// ("е" and "ё" stay different letters); level 0, an empty level or a level outside 0 to 10
// give "".
QString ПолныйТипАдреса(const QString& текст, int уровень);
// The same over ТипыАдреса.
QString ПолныйТипАдреса2(const QString& текст, int уровень);
// The same over any table of this shape.
QString ПолныйТипАдресаВТаблице(const ТаблицаТиповАдреса& таблица, const QString& текст, int уровень);

// Reads a table from its text form: one pair a line, "level<TAB>short<TAB>full", UTF-8.
// Lines that do not have that form are skipped. (The built-in tables are kept this way.)
ТаблицаТиповАдреса ПрочитатьТаблицуТиповАдреса(const QString& путь);
