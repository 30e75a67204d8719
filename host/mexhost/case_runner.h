// Runs case files in the own host: every case in the floating-point state a
// host of the platform leaves (x87 64-bit precision on Linux, 53-bit on
// Windows; to nearest; no flushing of subnormals), then, while it passes,
// in each hostile state (x87 53-bit precision, SSE denormals-are-zero and
// flush-to-zero, rounding downward, upward and toward zero in both units),
// each failure reported as FILE:LINE: CALL: what differs, then the line
// `N passed, N failed`. Cases tagged octave are skipped and counted in
// neither number.
#ifndef HOST_MEXHOST_CASE_RUNNER_H
#define HOST_MEXHOST_CASE_RUNNER_H

#include <ostream>
#include <string>
#include <vector>

namespace mexhost {

// Returns the number of failed cases (a line that does not parse and a
// file that cannot be read count as failed).
size_t runCaseFiles(const std::vector<std::string>& files, const std::string& moduleDir, std::ostream& out);

}  // namespace mexhost

#endif  // HOST_MEXHOST_CASE_RUNNER_H
