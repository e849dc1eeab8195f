#pragma once

// Uses std::unordered_map without including <unordered_map>: each file that includes this header
// brings it first, so only the header compiled alone shows what it lacks.
#include <string>

std::unordered_map<std::string, int> частоты();
