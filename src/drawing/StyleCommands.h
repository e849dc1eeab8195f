#pragma once

#include <QString>

#include <optional>

// The last item of the line-type and symbol combos is a command that asks for a value outside
// the list. The form that owns the combo calls these when that item is chosen and, for a
// value, takes it as the combo's text like any other style.

// "другая...": asks for a line width in millimetres with the remembered width as default. The
// answer, an empty one too, becomes the remembered width (`ТолщинаЛинии`); the trimmed answer is
// the new style when it is not empty. Nothing when cancelled or empty.
std::optional<QString> ЗапроситьТолщинуЛинии(QString& толщинаЛинии);

// The remembered line width in millimetres (`ТолщинаЛинии`): the value "sTxtLineW" of section
// "User" of the settings store, "0,25" until one is stored.
QString ТолщинаЛинии();
void ЗапомнитьТолщинуЛинии(const QString& толщина);

// ЗапроситьТолщинуЛинии on the remembered width, which keeps the answer.
std::optional<QString> ЗапроситьТолщинуЛинии();

// "радиус...": asks for a circle radius in metres; the answer is the new style when its trimmed
// text is not empty. Nothing when cancelled or empty.
std::optional<QString> ЗапроситьРадиусОкружности();
