#pragma once

// The processor time a thread has used, in milliseconds: the calling thread's by default, or any
// thread's by its clock (pthread_getcpuclockid).

#include <QtGlobal>

#include <ctime>

inline qint64 threadProcessorMs(clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The same in nanoseconds, for what a short step costs.
inline qint64 threadProcessorNs(clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}
