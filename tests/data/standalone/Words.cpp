/*
 * Returns a fixed word of five Cyrillic letters, so its size() is 10 in UTF-8.
 */
#include <string>

std::string слова() { return "слова"; }
