// Runs case files in the own host: every case twice, in the floating-point
// state a host of the platform leaves (64-bit precision on Linux, 53-bit on
// Windows) and in a hostile one (53-bit precision, upward rounding), each
// failure reported as FILE:LINE: CALL: what differs, then the line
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
