/*
 * Declares the lookup by number behind names(), notes() and titles(), and brings <string> to them.
 */
#pragma once

#include <string>

std::string текст(int номер);
