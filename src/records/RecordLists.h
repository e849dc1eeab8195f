#pragma once

#include <QString>

#include <optional>

struct СостояниеКомбо;
class СписокИнженеров;

// ЗаполнитьСписок: fills a combo with a built-in list (0 to 7, in the form of the schema
// generation) or, for list 177, with the engineers of the kind `фильтр` asks for. Unless
// `сохранить` is set the combo is emptied first; no item is chosen. Other numbers add
// nothing. Without an engineers' list, list 177 stays empty.
void ЗаполнитьСписок(СостояниеКомбо& комбо, int номер, bool сохранить, int фильтр, int версияXML,
                     СписокИнженеров* инженеры = nullptr);

// The number of entries of a built-in list under a generation (0 for no list).
int ЧислоПунктовСписка(int номер, int версияXML);

// КодыСписков: the registry code of the entry at `позиция` of the list of row `строка`
// (0: encumbrance kinds; 13: legal forms for kinds 3 and 6, public-law subject types for
// kinds 4 and 7), in the form of the generation; nothing for another row or kind or a
// position outside the list.
std::optional<QString> КодСписка(int строка, int вид, int позиция, int версияXML);
