#pragma once

#include <QString>

class ПрогонРасчета;
class TextGrid;
enum class ИтогРасчета;

// ИДЗдания (generations 5 and later): the buildings and other objects that the changed and
// refined plots record, one row per plot and object list, with their object-realty XML.
ИтогРасчета ЗданияНаУчастках(ПрогонРасчета& прогон);

// НомераЗданийУточняемых: fills the grid of the buildings table (element n).
void НомераЗданийУточняемых(ПрогонРасчета& прогон, TextGrid& grid, int n);

// XMLОбъектовНедвижимости: the object-realty fragment of an instance of a plot section
// (formed, changed or refined) from its cadastral-numbers field and its table of earlier
// numbers; `текст` receives the objects' display text. "" for any other section.
QString XMLОбъектовНедвижимости(ПрогонРасчета& прогон, QString& текст, int раздел, int экземпляр);

// ИДЧастиЗемУч: the parts of the changed and refined plots, one row per part with the
// cadastral number of its plot; a part already listed for the same plot is not listed again.
ИтогРасчета ЧастиИсходныхУчастков(ПрогонРасчета& прогон);
