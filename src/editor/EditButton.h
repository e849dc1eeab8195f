#pragma once

class PlanDescriptions;

// What the edit button keyRed does for the focused field (element number e, -1 when the
// focus is on no field): the "Обзор..." of a field whose stored value sits in the next field
// (kind "Исправить", next field's mode "1"); the "Обзор..." of the previous element when
// the focus stands on such a stored value (the focus moves to that element's button first);
// else the edit dispatch (`Редактирование`). A focus on no field does nothing.
struct ДействиеКнопкиРедактировать {
    enum class Вид { Ничего, ОбзорПоля, ОбзорПредыдущего, Редактирование };
    Вид вид = Вид::Ничего;
    int элемент = -1;

    bool operator==(const ДействиеКнопкиРедактировать&) const = default;
};

ДействиеКнопкиРедактировать РешитьКнопкуРедактировать(const PlanDescriptions& descriptions, int element);
