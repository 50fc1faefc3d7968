#pragma once

#include <string>
#include <vector>

namespace olt::bench {

// A benchmark measured against a reference run on the same bytes in the same
// binary; the ratio survives a noisy machine where absolute times do not.
// Times are CPU times: on a shared machine the wall clock mostly measures the
// neighbours, while these benchmarks run on one thread.
struct Goal
{
    std::string subject;   // benchmark name as registered
    std::string reference; // benchmark name of the reference; empty: report the time only
    double maxRatio;       // subject / reference must stay at or below this; 0: report only
    std::string what;      // one line for the verdict table
    // When set, the ratio is this user counter of `subject` (a ratio the
    // benchmark measured itself, such as late chunks against early ones).
    std::string counter = {};
};

// Runs the registered benchmarks, then prints the goal table with a verdict per
// goal. Returns non-zero when a goal is missed. fixedHeap pins the allocator's
// thresholds (see Goals.cpp); a memory measurement wants the default heap.
int runWithGoals(int argc, char **argv, const std::vector<Goal> &goals, bool fixedHeap = true);

} // namespace olt::bench
