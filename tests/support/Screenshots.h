#pragma once

#include <QString>

// The folder that widget tests save their screenshots into (TESSERA_SCREENSHOTS); empty: none.
inline QString screenshotFolder() { return qEnvironmentVariable("TESSERA_SCREENSHOTS"); }
