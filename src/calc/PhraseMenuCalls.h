#pragma once

#include "platform/Service.h"

class QString;
class TextGrid;
class ПрогонРасчета;
enum class ИтогРасчета;

// The phrase menus of the main window, for the fields whose calculation offers standard
// wording: the window pops up the menu of the field at the mouse pointer, and the phrase the
// user chooses is appended to the field.
class МенюФразРасчета {
public:
    virtual ~МенюФразРасчета() = default;
    // Pops up the menu of field `element`; false when the field has no menu to show.
    virtual bool показать(int element) = 0;
};

// The menus installed by the main window; nullptr while there is none.
inline МенюФразРасчета* менюФразРасчета() { return Service<МенюФразРасчета>::installed(); }

// КРНаименование, АктСдачиПредоставл, ИзвещениеАдрес and ЗИ (its text snippets): the field's
// phrase menu, as a right click on the field pops it up; without a window to show it, one
// line says that the calculation is not available yet.
ИтогРасчета МенюФразПоля(ПрогонРасчета& прогон);

// ОУВидИспользования: the text composed from the plot's permitted-use table; when that table
// is empty or missing, the permitted-use menu.
ИтогРасчета ВидИспользования(ПрогонРасчета& прогон);

// The permitted-use text of a table: per data row "kind; description" (either alone when the
// other is empty, rows with both empty left out), lines joined by CR LF; "" when no row gives one.
QString ТекстВидовИспользования(const TextGrid& table);
