/*
 * Ends the program with a fatal message when an outdated view is read.
 */
#include <QtGlobal>

#include "plan/CheckedTextView.h"

void CheckedTextView::stale() {
    qFatal("A view of a table cell's text was read after the table's texts changed: "
           "the characters it showed may have been written over or let go.");
}
