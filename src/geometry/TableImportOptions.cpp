/*
 * Keeps the table import options in one function-local static, built with its defaults on first
 * use and shared by reference.
 */
#include "geometry/TableImportOptions.h"

ПараметрыИмпортаТаблиц& параметрыИмпортаТаблиц() {
    static ПараметрыИмпортаТаблиц options;
    return options;
}
