#pragma once

#include <QString>

#include <optional>

class TextGrid;

// What the point registry and the coordinate-systems table read of the open plan: the tabs of
// the main window in their order (each tab one section instance, its tag the section key, its
// caption the short name with the instance number in parentheses from the second instance on),
// which instances exist, and the fields of an instance by their keys. The plan model answers
// these; tests answer them with a small fake.
class ТаблицыПлана {
public:
    virtual ~ТаблицыПлана() = default;

    // The schema generation in force (ВерсияXML): 2, 3, 4, 5, 6 or 8.
    virtual int ВерсияXML() const = 0;

    virtual int ЧислоВкладок() const = 0;
    virtual QString ТегВкладки(int tab) const = 0;
    virtual QString ЗаголовокВкладки(int tab) const = 0;

    // ЭкземплярыРазделов: instance (from 1) of section index `section` (0..19) exists.
    virtual bool ЭкземплярЕсть(int section, int instance) const = 0;
    // ЧислоЭкземпляров: the highest instance number given in the section, 0 when none. By
    // default the highest instance that exists.
    virtual int ЧислоЭкземпляров(int section) const;

    // The grid of the table field `key` in the given instance: the element
    // (instance - 1) * 1000 + НомерЗакладки(key). nullptr when the key names no table field.
    virtual const TextGrid* Таблица(int instance, const QString& key) const = 0;

    // The text of the field `key` in the given instance; nothing when the key names no field
    // in the current generation.
    virtual std::optional<QString> Значение(int instance, const QString& key) const = 0;
};

// The instance number a tab shows: all digits of its caption read as one number, 1 when none.
int ЭкземплярВкладки(const QString& caption);
