#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <vector>

namespace olt::bench {

// Time per chunk, kept as the fastest seen for each chunk over all
// iterations, so that a neighbour's burst in one iteration does not pass for
// growth. The growth figure is the slowest chunk of the last tenth against
// the slowest of the first tenth.
class ChunkProfile
{
public:
    explicit ChunkProfile(std::size_t chunks)
        : m_best(chunks, std::numeric_limits<double>::infinity())
    {
    }

    template<typename F> void time(std::size_t chunk, F &&work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(end - start).count();
        if (ns < m_best[chunk])
            m_best[chunk] = ns;
    }

    double slowest(std::size_t from, std::size_t to) const
    {
        double worst = 0;
        for (std::size_t i = from; i < to && i < m_best.size(); ++i)
            worst = m_best[i] > worst ? m_best[i] : worst;
        return worst;
    }

    double mean(std::size_t from, std::size_t to) const
    {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i)
            sum += m_best[i];
        return to > from ? sum / double(to - from) : 0;
    }

    // Counters: the slowest chunk of each tenth in µs and their ratio. The
    // last `skipLast` chunks (the one completing the reply and dispatching it)
    // are left out of the tenths and reported on their own.
    void report(benchmark::State &state, std::size_t skipLast = 0) const
    {
        const std::size_t n = m_best.size() - skipLast;
        const std::size_t tenth = n / 10 ? n / 10 : 1;
        const double first = slowest(0, tenth);
        const double last = slowest(n - tenth, n);
        state.counters["chunks"] = double(m_best.size());
        state.counters["first10_max_us"] = first / 1e3;
        state.counters["last10_max_us"] = last / 1e3;
        state.counters["growth"] = first > 0 ? last / first : 0;
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += m_best[i];
        state.counters["mean_us"] = n ? sum / double(n) / 1e3 : 0;
        const double firstMean = mean(0, tenth);
        state.counters["growth_mean"] = firstMean > 0 ? mean(n - tenth, n) / firstMean : 0;
        if (skipLast)
            state.counters["completion_ms"] = slowest(n, m_best.size()) / 1e6;
    }

private:
    std::vector<double> m_best;
};

} // namespace olt::bench
