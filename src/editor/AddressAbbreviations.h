#pragma once

#include "model/AddressTypes.h"

// The address element types the main window builds in at start-up: the fixed table
// `ТипыАдреса`, which the address XML writers and `ПолныйТипАдреса2` consult, and the
// first filling of `ТипыАдресаНовые` with the generation-02 lists, which the generation
// switch then replaces.

// The fixed lists of ТипыАдреса (5, 16, 1, 1, 60, 89, 8, 8, 4 and 4 pairs for levels 1
// to 10).
const ТаблицаТиповАдреса& ВстроенныеТипыАдреса();

// Fills ТипыАдреса, levels 1 to 10, from the fixed lists.
void ЗаполнитьТипыАдреса();

// Both fillings of the main window's load, in its order: ТипыАдреса, then ТипыАдресаНовые
// with the generation-02 lists (the switch to generation 8 that follows replaces them).
void ЗаполнитьТаблицыТиповАдреса();
