#pragma once

#include <functional>

#include "platform/Service.h"

class QString;
class TextGrid;
class ПрогонРасчета;
enum class ИтогРасчета;

// What the calculate command hands over to the drawing and printing windows: the dialog of
// extra connections between the points of a line table and the scale of a drawing section.
// The main window installs it, as it installs the phrase menus.
class ПередачиЧертежа {
public:
    virtual ~ПередачиЧертежа() = default;
    // Opens the dialog of extra connections for the line table of element `element`; false
    // when there is no such dialog to open.
    virtual bool дополнительныеСоединения(int element) = 0;
    // Computes the scale field `element` of a drawing section (it reports itself); false when
    // the scale cannot be computed here.
    virtual bool масштаб(int element) = 0;
};

// The hand-overs installed by the main window; nullptr while there is none.
inline ПередачиЧертежа* передачиЧертежа() { return Service<ПередачиЧертежа>::installed(); }

// The nine line tables (ГПЛинии ... СхемаКПТЛинии): the floating editors hidden, the dialog of
// extra connections for the table; without it one line says it is not available yet.
ИтогРасчета ЛинииЧертежа(ПрогонРасчета& прогон);
// The six scale fields (ГПМасштаб ... СхемаКПТМасштаб): the scale of the section's drawing.
ИтогРасчета МасштабЧертежа(ПрогонРасчета& прогон);
// ИДСистемыКоординат: after the table question, the coordinate systems named in the plan are
// added to the table; the status bar says the calculation is done.
ИтогРасчета СистемыКоординат(ПрогонРасчета& прогон);
// ОУВидИспользованияXML: the permitted-use table filled from the plot's permitted-use text; an
// empty text is refused with a message and leaves the table as it was.
ИтогРасчета ТаблицаВидовИспользования(ПрогонРасчета& прогон);

// `ВидыИспользования`: each non-blank line of `text` (lines end with CR LF) starts a fresh row
// (the last row reused when it holds no data); its items, split at ";" and trimmed, go in
// order into column 1 when `вКлассификаторе` knows them, else column 2, a further row started
// when that cell of the last row is taken. Items are written as typed. The rows are not
// renumbered here.
void ВидыИспользования(TextGrid& grid, const QString& text, const std::function<bool(const QString&)>& вКлассификаторе);
