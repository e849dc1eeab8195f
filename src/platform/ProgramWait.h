#pragma once

#include <QString>

#include "platform/Service.h"

// How the program shows that it waits for another program (LibreOffice converting documents):
// the wait cursor, the time passed in the status bar, and a way for the user to stop the wait.
class ProgramWait {
public:
    virtual ~ProgramWait() = default;
    // A wait begins.
    virtual void begin() = 0;
    // Called several times a second while the wait lasts, with the text to show; false when
    // the user asked to stop the other program.
    virtual bool waiting(const QString& text) = 0;
    // The wait is over (whichever way it ended).
    virtual void end() = 0;
};

// The wait the program shows (Service<ProgramWait>); until a window installs its own, the texts
// go to the status sink and nothing stops the wait.
template <>
ProgramWait& Service<ProgramWait>::fallback();
inline ProgramWait& programWait() { return Service<ProgramWait>::get(); }

// Holds a wait for a scope: begin() at its start, end() when it ends.
class ProgramWaitScope {
public:
    ProgramWaitScope() : m_wait(programWait()) { m_wait.begin(); }
    ~ProgramWaitScope() { m_wait.end(); }
    ProgramWaitScope(const ProgramWaitScope&) = delete;
    ProgramWaitScope& operator=(const ProgramWaitScope&) = delete;
    bool waiting(const QString& text) { return m_wait.waiting(text); }

private:
    ProgramWait& m_wait;
};
