#pragma once

class ОписаниеПоддокумента;

// keyRed, the edit button of the sub-document editor: what it opens for the control with the
// focus. A floating cell editor, or a field that is no fill-in pair, opens the nested editor
// of the field or cell (Редактирование). A field of kind "Исправить" whose next record is
// read-only runs its own browse button; the read-only field right after such a field runs the
// browse button of the field before it.
struct МаршрутРедактирования {
    enum class Вид { Редактирование, Обзор };
    Вид вид = Вид::Редактирование;
    int элемент = -1;  // the element whose browse button runs (Обзор)
};

// `редакторЯчейки`: the focus is on a floating cell editor; `n`: the element number of the
// focused field control, -1 for none.
МаршрутРедактирования МаршрутКнопкиРедактировать(const ОписаниеПоддокумента& описание, bool редакторЯчейки, int n);
