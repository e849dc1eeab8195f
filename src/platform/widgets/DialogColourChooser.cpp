/*
 * Asks for a colour in Qt's dialog; the number holds red in its lowest byte, so 255 is red and
 * 65280 green.
 */
#include <QApplication>
#include <QColorDialog>

#include "platform/widgets/DialogColourChooser.h"

std::optional<int> DialogColourChooser::chooseColour(int initial) {
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, QApplication::activeWindow());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}
