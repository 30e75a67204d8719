/*
 * Validates a sampling call and creates its output array; the module's entry then runs the kernel
 * with the returned Shape. Argument counts come first, then class, sparsity, agreement of X and Y,
 * and sizes. The first failed check ends the call, so plhs[0] is set only after all of them have
 * passed.
 */
#include "interp/interp_gateway.h"

#include <climits>
#include <string>

#include "gateway/hostlayer.h"

namespace interp {
namespace {

constexpr const char* kOutputUsage =
    "Wrong number of output parameters, usage:  Output_images = bilinsample(Input_images, X, Y)";
constexpr const char* kInputUsage =
    "Wrong number of input parameters, usage:  Output_images = bilinsample(Input_images, X, Y)";
constexpr const char* kSizeMismatch = "Inputs X, Y must have the same size";
constexpr uint64_t kLimit = INT_MAX;  // every size the kernel sees is below 2^31

// Ends the call with "NAME: WHAT" and the identifier.
[[noreturn]] void failFor(const Module& module, const std::string& identifier, const char* what) {
  const std::string message = std::string(module.name) + ": " + what;
  hostlayer::fail(identifier.c_str(), message.c_str());
}

// a * b, or kLimit + 1 when it is beyond kLimit; a and b are at most kLimit.
uint64_t boundedProduct(uint64_t a, uint64_t b) {
  // Factors below 2^31 give a product below 2^62, so it cannot wrap before the test. 65536 * 65536
  // comes back as 2^31, which still fails a later comparison with kLimit.
  const uint64_t product = a * b;
  return product > kLimit ? kLimit + 1 : product;
}

}  // namespace

Shape prepareCall(const Module& module, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // Zero outputs are accepted too: plhs[0] is created all the same, and the host can show it as
  // ans.
  if (nlhs > 1) hostlayer::fail(errorid::kInvalidCall, kOutputUsage);
  if (nrhs != 3) hostlayer::fail(errorid::kInvalidCall, kInputUsage);
  for (int k = 0; k < 3; ++k) {
    if (hostlayer::numericClass(prhs[k]) != module.numericClass) {
      hostlayer::fail(errorid::ofModule(module.name, "wrongClass").c_str(), module.classMessage);
    }
  }
  // A second loop, so a wrong class in any argument is reported before sparsity in another.
  for (int k = 0; k < 3; ++k) {
    if (hostlayer::isSparse(prhs[k])) {
      failFor(module, errorid::ofModule(module.name, "sparseInput"), "sparse arrays are not supported.");
    }
  }
  hostlayer::readComplexPlanesFirst(nrhs, prhs);
  const mxArray* images = prhs[0];
  const mxArray* x = prhs[1];
  const mxArray* y = prhs[2];
  // Extents are not compared one by one: a 2x3 X with a 3x2 Y passes, and the output takes its
  // shape from X.
  if (hostlayer::dimensionCount(x) != hostlayer::dimensionCount(y) ||
      hostlayer::elementCount(x) != hostlayer::elementCount(y)) {
    hostlayer::fail(errorid::ofModule(module.name, "sizeMismatch").c_str(), kSizeMismatch);
  }

  // The sizes, checked in 64 bits before anything is narrowed to 32.
  const uint64_t m = static_cast<uint64_t>(hostlayer::extent(x, 0));
  uint64_t n = 1;
  // An X of 4x5x2 gives m = 4 and n = 10; with images of 100x200x3 the output is 4x10x3.
  for (mwSize k = 1; k < hostlayer::dimensionCount(x); ++k) n *= static_cast<uint64_t>(hostlayer::extent(x, k));
  const mwSize imageDims = hostlayer::dimensionCount(images);
  // The order matters: boundedProduct runs only once both factors are known to be within kLimit.
  bool fits = m <= kLimit && n <= kLimit && boundedProduct(m, n) <= kLimit;
  uint64_t nimages = 1;
  for (mwSize k = 0; k < imageDims; ++k) {
    const uint64_t extent = static_cast<uint64_t>(hostlayer::extent(images, k));
    fits = fits && extent <= kLimit;
    // Stays 1 for a plain matrix; a zero extent beyond the second makes the stack empty.
    if (fits && k >= 2) nimages = boundedProduct(nimages, extent);
  }
  fits = fits && nimages <= kLimit && static_cast<uint64_t>(hostlayer::elementCount(images)) <= kLimit &&
         boundedProduct(boundedProduct(m, n), nimages) <= kLimit;
  if (!fits) {
    failFor(module, errorid::ofModule(module.name, "tooLarge"), "extents and element counts must be below 2^31.");
  }
  // now every extent and count fits in 32 bits

  // The output's extents: M, N, then the image extents beyond the second.
  mwSize* extents = static_cast<mwSize*>(hostlayer::newBlock(module.name, imageDims, sizeof(mwSize)));
  extents[0] = static_cast<mwSize>(m);
  extents[1] = static_cast<mwSize>(n);
  for (mwSize k = 2; k < imageDims; ++k) extents[k] = hostlayer::extent(images, k);
  // The elements start out unwritten, so the kernel has to store every one; it does so for outside
  // points too, with NaN.
  plhs[0] = hostlayer::createNumeric(module.name, module.numericClass, false, extents, imageDims,
                                     hostlayer::Content::unwritten);

  // m * n was bounded above, so the narrowing loses nothing.
  return Shape{static_cast<int32_t>(m * n), static_cast<int32_t>(hostlayer::extent(images, 0)),
               static_cast<int32_t>(hostlayer::extent(images, 1)), static_cast<int32_t>(nimages)};
}

}  // namespace interp
