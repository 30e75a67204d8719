// timer: elapsed counter ticks between two calls. `timer` takes a reading
// and keeps it; `t = timer` takes a reading, keeps it and returns the ticks
// since the previous one. Inputs are ignored; nothing is checked and
// nothing is reported.
//
// The kept reading starts at zero when the module is loaded and lives until
// the host unloads it, so the first call with an output returns the raw
// reading. Readings are taken as signed 64-bit values; their difference is
// formed exactly and rounded to double once.
#include <cstdint>

#include "gateway/hostapi.h"
#include "timer/counter.h"

namespace {

#if defined(__SIZEOF_INT128__)
using Difference = __int128;
#else
// The 64-bit significand of the x87 extended format holds the difference
// of two readings exactly while they are below 2^63 apart.
using Difference = long double;
#endif

int64_t lastReading = 0;

int64_t takeReading() { return static_cast<int64_t>(counter::read()); }

}  // namespace

MODULE_ENTRY(int nlhs, mxArray* plhs[], int, const mxArray*[]) {
  if (nlhs == 0) {
    lastReading = takeReading();
    return;
  }
  // Everything but the subtraction is done before the counter is read.
  mxArray* t = mxCreateDoubleMatrix(1, 1, mxREAL);
  // A host that could not create it gets no output, which it reports as
  // unset: the module raises no error of its own (it reaches no host
  // function that does).
  if (t == nullptr) return;
  plhs[0] = t;
  double* ticks = mxGetPr(t);
  const Difference previous = lastReading;
  lastReading = takeReading();
  ticks[0] = static_cast<double>(static_cast<Difference>(lastReading) - previous);
}
