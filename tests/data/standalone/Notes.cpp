/*
 * Returns what текст() gives for 5, the same number names() passes.
 */
#include "Text.h"

std::string notes() { return текст(5); }
