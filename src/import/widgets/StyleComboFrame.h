#pragma once

#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QEvent;
class QObject;
class QVBoxLayout;
class QWidget;
struct КомбоСтиля;

// The four style combos of the import dialogs under "Точки:" and "Линии:": point symbol, point
// colour, line type, line colour, with their pictures, editable (a colour number, a line width
// or a radius shows as its own text), named ICm1_<first + position>. `chosen` gets a choice
// from a combo's list, `typed` the text typed into it; `focusFilter` watches their focus.
struct СобытияКомбоСтилей {
    std::function<void(int position, int index)> chosen;
    std::function<void(int position, const QString& text)> typed;
};
std::array<QComboBox*, 4> СоздатьКомбоСтилей(QWidget* frame, QVBoxLayout* layout, int first, QObject* focusFilter,
                                              const СобытияКомбоСтилей& события);

// A style combo took the focus as the engineer moves to it: a FocusIn that is neither the return
// from its own list nor the window's coming back from a chooser (both come before or during the
// choice, and the choice a cancelled chooser restores must be the one before the list opened).
bool ФокусКомбоСтиля(const QEvent* event);

// A combo shows the state of its logic: the chosen item and the text.
void ПоказатьКомбоСтиля(QComboBox* combo, const КомбоСтиля& state);
