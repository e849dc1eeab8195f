#pragma once

#include <QString>
#include <QStringView>

// A cell of a point table that holds no value: empty, or the dash written for "none".
inline bool ПустаяЯчейка(QStringView text) { return text.isEmpty() || text == u"-"; }
