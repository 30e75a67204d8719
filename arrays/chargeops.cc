// chargeops: chargeops(count) adds count to the first element of the host
// global variable "flopcount", a running count of floating-point operations.
// The count is truncated toward zero; without a global "flopcount", or with
// an empty one, the call does nothing, so counting stays off until the
// host-language code has created the global with a value.
//
// Refused, with the global left as it was:
//   a count that is not one numeric element
//   a count whose truncation lies outside 0 ... 4294967295, NaN, infinite
//   a global "flopcount" that is not a full double array
//
// The global is duplicated before it is written: a host may hand out its
// stored value (and the storage of every variable that shares it) instead
// of a copy, and a user's variable must never change behind its back.
#include <cmath>
#include <cstdint>

#include "gateway/hostlayer.h"

namespace {

constexpr char kUsage[] = "Usage: chargeops(count)";
constexpr char kNotScalar[] = "flop count is not scalar";
constexpr char kNotNumeric[] = "flop count is not numeric";
constexpr char kOutOfRange[] = "flop count out of range (0 to 4294967295)";
constexpr char kGlobalNotDouble[] = "global flopcount is not a full double array";

constexpr char kWorkspace[] = "global";
constexpr char kVariable[] = "flopcount";
constexpr double kCountEnd = 4294967296.0;  // 2^32: counts truncate to 0 ... 2^32 - 1

// The count truncated toward zero; every value of a numeric class below
// 2^53 reaches it exactly, and larger ones are refused anyway.
uint32_t countOf(const mxArray* a) {
  if (mxGetNumberOfElements(a) != 1) hostlayer::fail("exactmex:chargeops:notScalar", kNotScalar);
  if (!mxIsNumeric(a)) hostlayer::fail("exactmex:chargeops:notNumeric", kNotNumeric);
  const double v = mxGetScalar(a);
  if (!(v > -1.0 && v < kCountEnd)) hostlayer::fail("exactmex:chargeops:outOfRange", kOutOfRange);  // NaN fails as well
  return static_cast<uint32_t>(v);
}

}  // namespace

MODULE_ENTRY(int, mxArray*[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 1) hostlayer::fail(errorid::kInvalidCall, kUsage);
  const uint32_t count = countOf(prhs[0]);

  const mxArray* stored = mexGetVariable(kWorkspace, kVariable);
  if (stored == nullptr || mxIsEmpty(stored)) return;
  if (!mxIsDouble(stored) || mxIsSparse(stored)) {
    hostlayer::fail("exactmex:chargeops:globalNotDouble", kGlobalNotDouble);
  }
  mxArray* total = hostlayer::requireCreated("chargeops", mxDuplicateArray(stored),
                                             byteCount(mxGetNumberOfElements(stored), sizeof(double)));
  double* first = mxGetPr(total);
  first[0] = static_cast<double>(count) + first[0];
  mexPutVariable(kWorkspace, kVariable, total);
}
