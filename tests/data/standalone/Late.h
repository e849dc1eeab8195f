#pragma once

// Uses std::string without including <string>: alone, Late.cpp includes it only after this header.
std::string поздний();
