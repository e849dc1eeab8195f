#pragma once

#include <QString>

// A cell of a point table that holds no value: empty, or the dash written for "none".
inline bool ПустаяЯчейка(const QString& text) { return text.isEmpty() || text == u"-"; }
