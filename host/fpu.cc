// The x87 control word, through glibc's <fpu_control.h>. The only place of
// the host that knows about the x87.
#include "host/internal.h"

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>

namespace ownhost {
namespace detail {

namespace {
constexpr fpu_control_t kAllMasked = _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
// The precision and rounding fields (_FPU_EXTENDED and _FPU_RC_ZERO are all ones in their fields).
constexpr fpu_control_t kPrecisionAndRounding = _FPU_EXTENDED | _FPU_RC_ZERO;
constexpr fpu_control_t kBase = (_FPU_DEFAULT & ~kPrecisionAndRounding) | kAllMasked;
}  // namespace

unsigned fpuControlWord() {
  fpu_control_t word;
  _FPU_GETCW(word);
  return word;
}

void setFpuControlWord(unsigned word) {
  fpu_control_t value = fpu_control_t(word);
  _FPU_SETCW(value);
}

unsigned fpuDefaultWord() { return kBase | _FPU_EXTENDED | _FPU_RC_NEAREST; }
unsigned fpuHostileWord() { return kBase | _FPU_DOUBLE | _FPU_RC_UP; }

}  // namespace detail
}  // namespace ownhost

#else  // no x87: nothing to set or check

namespace ownhost {
namespace detail {
unsigned fpuControlWord() { return 0; }
void setFpuControlWord(unsigned) {}
unsigned fpuDefaultWord() { return 0; }
unsigned fpuHostileWord() { return 0; }
}  // namespace detail
}  // namespace ownhost

#endif
