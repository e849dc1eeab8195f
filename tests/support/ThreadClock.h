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

// The processor time of the process's threads other than the calling one, in milliseconds: the
// work the calling (window's) thread handed to threads of its own, while they run.
inline qint64 othersProcessorMs() {
    return (threadProcessorNs(CLOCK_PROCESS_CPUTIME_ID) - threadProcessorNs()) / 1000000;
}
