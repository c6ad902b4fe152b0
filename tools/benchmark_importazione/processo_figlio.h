// Runs this same program again as a child process, so that a measurement
// has a process of its own: an engine started afresh and a peak memory that
// nothing else has touched.
#pragma once

#include <string>
#include <vector>

namespace benchmark {

// Starts /proc/self/exe with the arguments, waits for it and returns what
// it wrote on its standard output; its standard error passes through.
// Throws std::runtime_error when it cannot start or does not end with 0.
std::string EseguiFiglio(const std::vector<std::string>& argomenti);

}  // namespace benchmark
