#pragma once
// A benchmark's floor, run beside it in the same iterations: the same work done the plainest
// way. Both are timed in the thread's CPU time (steady on a shared machine, where wall time
// waits for other processes), the floor with the benchmark's own clock paused, and the ratio
// is reported with the counters "suelo_ms" (the floor per iteration) and "veces_suelo".

#include <benchmark/benchmark.h>
#include <ctime>

namespace kz::bench {

inline double tiempoCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class Suelo {
public:
    // The work of one iteration (or of a batch of `vueltas` iterations), then its floor.
    template <typename Trabajo, typename Base>
    void mide(benchmark::State& s, Trabajo&& trabajo, Base&& base) {
        const double t0 = tiempoCpu();
        trabajo();
        const double t1 = tiempoCpu();
        s.PauseTiming();
        const double t2 = tiempoCpu();
        base();
        suelo_ += tiempoCpu() - t2;
        trabajo_ += t1 - t0;
        s.ResumeTiming();
    }
    // For work too short to pause around: its time and its floor's, measured by the caller.
    void suma(double trabajo, double suelo) {
        trabajo_ += trabajo;
        suelo_ += suelo;
    }
    void informa(benchmark::State& s) const {
        if (s.iterations() == 0 || suelo_ <= 0) return;
        s.counters["suelo_ms"] = 1e3 * suelo_ / double(s.iterations());
        s.counters["veces_suelo"] = trabajo_ / suelo_;
    }

private:
    double trabajo_ = 0, suelo_ = 0;
};

} // namespace kz::bench
