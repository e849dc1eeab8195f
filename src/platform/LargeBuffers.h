#pragma once

#include <cstddef>

// Asks the system to back a large buffer that is about to be filled with huge pages where it
// can: tens of megabytes then cost a few page faults instead of thousands. Advice only; the
// buffer behaves the same either way, and nothing happens where the system has no such pages.
void ПредпочестьБольшиеСтраницы(void* data, std::size_t bytes);
