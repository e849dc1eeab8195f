#pragma once

// A run measured against its floor in the same program, the two in turn: wall time and the
// thread's CPU time (page faults included; other programs' load does not grow it) of each,
// reported as medians with their ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <functional>
#include <string>
#include <vector>

namespace floor_pairs {

inline double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The processor time (user and system) of the finished children so far, in milliseconds.
inline double childrenCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

struct Took {
    double wall = 0;
    double cpu = 0;
};

inline Took timed(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = threadCpuMilliseconds();
    run();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            threadCpuMilliseconds() - cpu};
}

class Pairs {
public:
    void add(const Took& run, const Took& floor) {
        m_wall.push_back(run.wall);
        m_cpu.push_back(run.cpu);
        m_floorWall.push_back(floor.wall);
        m_floorCpu.push_back(floor.cpu);
    }
    // Counters "<name>_ms", "floor_ms", "ratio", "<name>_cpu_ms", "floor_cpu_ms", "cpu_ratio",
    // and "load", the machine's load average of the last minute when the figures were taken.
    void report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_ms"] = median(m_wall);
        state.counters["floor_ms"] = median(m_floorWall);
        state.counters["ratio"] = median(m_wall) / std::max(median(m_floorWall), 1e-9);
        state.counters[name + "_cpu_ms"] = median(m_cpu);
        state.counters["floor_cpu_ms"] = median(m_floorCpu);
        state.counters["cpu_ratio"] = median(m_cpu) / std::max(median(m_floorCpu), 1e-9);
        double load[1] = {0};
        if (getloadavg(load, 1) == 1)
            state.counters["load"] = load[0];
    }

private:
    std::vector<double> m_wall, m_cpu, m_floorWall, m_floorCpu;
};

}  // namespace floor_pairs
