#pragma once

#include <string>
#include <vector>

namespace olt::bench {

// A benchmark measured against a reference run on the same bytes in the same
// binary; the ratio survives a noisy machine where absolute times do not.
struct Goal
{
    std::string subject;   // benchmark name as registered
    std::string reference; // benchmark name of the reference
    double maxRatio;       // subject / reference must stay at or below this
    std::string what;      // one line for the verdict table
};

// Runs the registered benchmarks, then prints the goal table with a verdict per
// goal. Returns non-zero when a goal is missed.
int runWithGoals(int argc, char **argv, const std::vector<Goal> &goals);

} // namespace olt::bench
