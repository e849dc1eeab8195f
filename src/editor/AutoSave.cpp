/*
 * Counts one-minute ticks; once the interval has passed, the count is held until a changed, free
 * minute saves and resets it.
 */
#include "editor/AutoSave.h"

bool АвтоСохранение::минутаПрошла(int interval, bool changed, bool busy) {
    if (interval <= 0) {
        m_minutes = 0;
        return false;
    }
    ++m_minutes;
    if (m_minutes < interval || !changed || busy)
        return false;
    m_minutes = 0;
    return true;
}
