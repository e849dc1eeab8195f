/*
 * Builds a one-entry map; <unordered_map> must stay above Hashes.h, whose declaration needs the
 * type already known.
 */
#include <string>
#include <unordered_map>

#include "Hashes.h"

std::unordered_map<std::string, int> частоты() { return {{"а", 1}}; }
