#include "Text.h"

std::string words() { return текст(5); }
