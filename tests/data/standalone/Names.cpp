/*
 * Asks текст() for number 5, as notes() does; std::string comes in through Text.h.
 */
#include "Text.h"

std::string names() { return текст(5); }
