#pragma once

#include <QString>

// Gives an error text to the caller's out-parameter, when the caller asked for one.
inline void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}
