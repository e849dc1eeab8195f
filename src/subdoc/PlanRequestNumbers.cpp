/*
 * Hands out the installed request-number look-ups; the fallback is emptied on each call, so
 * nothing assigned to it persists.
 */
#include "subdoc/PlanRequestNumbers.h"

template <>
НомераЗапросовПлана& Service<НомераЗапросовПлана>::fallback() {
    static НомераЗапросовПлана none;
    none = {};
    return none;
}

const НомераЗапросовПлана& номераЗапросовПлана() { return Service<НомераЗапросовПлана>::get(); }
