/*
 * Returns текст() for 6, where names() and notes() pass 5.
 */
#include "Text.h"

std::string titles() { return текст(6); }
