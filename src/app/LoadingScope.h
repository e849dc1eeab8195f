#pragma once

#include "app/Globals.h"

// ИдетЗагрузкаНаВремя: raises the program-wide ИдетЗагрузка while it lives (a paste that writes
// the grid) and gives back the value it found, however the scope is left.
class ИдетЗагрузкаНаВремя {
public:
    ИдетЗагрузкаНаВремя() : m_было(ИдетЗагрузка) { ИдетЗагрузка = true; }
    ~ИдетЗагрузкаНаВремя() { ИдетЗагрузка = m_было; }
    ИдетЗагрузкаНаВремя(const ИдетЗагрузкаНаВремя&) = delete;
    ИдетЗагрузкаНаВремя& operator=(const ИдетЗагрузкаНаВремя&) = delete;

private:
    bool m_было;
};
