#pragma once

#include "app/Globals.h"

// ИдетЗагрузкаНаВремя: raises the program-wide ИдетЗагрузка while it lives (the reading of a plan,
// a paste or a layout that writes or paints grid cells, whose cell events must stay silent) and
// gives back the value it found, however the scope is left: a write inside the reading of a plan,
// or a plan read inside another loading, does not end the outer silence. The one way the flag is
// raised and lowered: no code sets it by hand (a copy, an import's cancelled file dialog), so no
// inner step ends an outer guard's silence early.
class ИдетЗагрузкаНаВремя {
public:
    ИдетЗагрузкаНаВремя() : m_было(ИдетЗагрузка) { ИдетЗагрузка = true; }
    ~ИдетЗагрузкаНаВремя() { ИдетЗагрузка = m_было; }
    ИдетЗагрузкаНаВремя(const ИдетЗагрузкаНаВремя&) = delete;
    ИдетЗагрузкаНаВремя& operator=(const ИдетЗагрузкаНаВремя&) = delete;

private:
    bool m_было;
};
