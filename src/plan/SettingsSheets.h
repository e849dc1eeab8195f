#pragma once

#include <QString>

class СредаПлана;

// The user's standing choices kept in the per-user settings store (`ПараметрыНастроек`):
// section "Settings", one text per field under the field's key. A range of one section's
// fields (from a first key through a last key, or to the end of the description with
// "-1") moves between the plan and the store. Tables have no key in the store: their rows
// are collected in a text the caller holds (`ТекстТаблицНастроек`), in the grammar of the
// default tables file. "МППутьПлана" is never stored or restored.

// `ЗагрузитьЛист`: the stored, non-empty values of the range go into the fields of every
// existing instance of the section; absent and empty values leave a field as it is, and
// so does a value a field cannot take (a tick other than "0" or "1", a date that is none).
void ЗагрузитьЛист(СредаПлана& среда, const QString& section, const QString& firstKey, const QString& lastKey);

// `СохранитьЛист`: the range's values of instance 1 go into the store (empty texts
// included) and its non-empty tables of kind "Таблица" are appended to `таблицы`. Nothing
// when the section has no existing instance, the first key is unknown, or the last key (other
// than "-1") is unknown.
void СохранитьЛист(СредаПлана& среда, const QString& section, const QString& firstKey, const QString& lastKey,
                   QString& таблицы);

// The remembered ranges of a new plan, in order, each for the generations its condition
// names: the version field, the engineer's details, the template files of the sections,
// the program's settings, the coordinate systems, the geodetic basis, the measuring
// instruments and the sender and archive fields of the XML section.
struct ЗапомненныйДиапазон {
    QString раздел;
    QString первый;
    QString последний;
};
QList<ЗапомненныйДиапазон> ЗапомненныеДиапазоны(int версияXML);

// Restores the remembered ranges into a new plan (ЗагрузитьЛист of each range).
void ВосстановитьЗапомненное(СредаПлана& среда);

// Stores the remembered ranges of the open plan (СохранитьЛист of each range, the
// collected tables started afresh) and writes the collected tables as the default tables
// file of the generation, keeping the previous file as its copy. The program runs it after
// each save of a plan, so a new plan starts from the choices of the plan saved last.
// False when the default tables file could not be written (the old one stays whole).
bool СохранитьЗапомненное(СредаПлана& среда);
