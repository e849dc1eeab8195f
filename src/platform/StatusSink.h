#pragma once

#include <QString>

#include "platform/Service.h"

// The first panel of the main window's status bar, where commands report what they did
// and long operations their progress.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void showStatus(const QString& text) = 0;
    virtual QString currentStatus() const = 0;
    // Lets the window repaint during a long operation on the window thread.
    virtual void repaint() {}
};

// The status sink the program uses (Service<StatusSink>); a recording sink until the main
// window installs its own.
template <>
StatusSink& Service<StatusSink>::fallback();
inline StatusSink& statusSink() { return Service<StatusSink>::get(); }
