#include "gateway/elementwise.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "gateway/hostlayer.h"
#include "gateway/out_of_memory.h"

namespace elementwise {
namespace {

constexpr const char* kTooManyOutputs = "Too many output arguments.";
constexpr const char* kWrongInputCount = "Wrong number of input arguments.";
constexpr const char* kArgumentReal = "Argument must be real.";
constexpr const char* kArgumentsReal = "Arguments must be real.";
constexpr const char* kIncompatible = "Incompatible dimensions.";

constexpr const char* kCreditLine = "Exactmex extended-precision elementwise functions, 2026.";

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void printBanner(const char* description) {
  std::string banner = "\n";
  banner += description;
  banner += "\n\n\t";
  banner += kCreditLine;
  banner += "\n\n";
  hostlayer::print(banner.c_str());
}

bool acceptsInputCount(const Module& module, int nrhs) {
  if (nrhs == 1) return !std::holds_alternative<std::monostate>(module.unary);
  if (nrhs == 2) return !std::holds_alternative<std::monostate>(module.binary);
  return false;
}

// The first input that is not a full double array, or null.
const mxArray* firstNotFullDouble(int nrhs, const mxArray* prhs[]) {
  for (int k = 0; k < nrhs; ++k) {
    if (!hostlayer::isFullDouble(prhs[k])) return prhs[k];
  }
  return nullptr;
}

[[noreturn]] void refuseClass(const char* name, const mxArray* input) {
  std::string message = name;
  message += ": inputs of class '";
  if (hostlayer::isSparse(input)) message += "sparse ";
  message += hostlayer::className(input);
  message += "' are not supported; only full double arrays are.";
  hostlayer::fail(errorid::ofModule(name, "unsupportedClass").c_str(), message.c_str());
}

// Creates a 0-by-0 real double output in slot k, shaped like `shape`.
mxArray* createShapedOutput(mxArray* plhs[], int k, const mxArray* shape) {
  mxArray* out = hostlayer::createEmptyDouble();
  plhs[k] = out;
  hostlayer::copyDimensions(out, shape);
  return out;
}

using hostlayer::ComplexPlanes;

// The planes of an always-complex result, allocated and attached: the
// imaginary plane becomes the real plane of the second output when there is
// one.
ComplexPlanes attachComplexPlanes(const Module& module, mxArray* out, mxArray* second, mwSize n) {
  if (second == nullptr) return hostlayer::newComplexPlanes(module.name, out, n);
  const ComplexPlanes planes = {hostlayer::newPlane(module.name, n), hostlayer::newPlane(module.name, n)};
  hostlayer::attachReal(out, planes.re);
  hostlayer::attachReal(second, planes.im);
  return planes;
}

// The parts of a call over n elements (gateway/parallel.h), by the cost of
// the module's elements with real or complex operands.
unsigned partsFor(const Module& module, bool complex, mwSize n) {
  return parallel::partsFor(complex ? module.complexCost : module.realCost, static_cast<size_t>(n));
}

// A real-input kernel that walks from the last element down and may leave
// the leading elements to the caller (OnDemand::realKernel): returns how
// many it left. A split call leaves what one walk leaves: the count of the
// highest part that leaves any (the parts below it wrote elements that the
// caller then computes again).
mwSize runRealKernel(unsigned parts, const OnDemand& form, double* yr, const double* xr, mwSize n) {
  if (parts <= 1) return form.realKernel(yr, xr, n);
  std::vector<mwSize> leftBelow(parts, 0);  // per part: elements left below its own top
  parallel::run(parts, static_cast<size_t>(n), [&](const parallel::Part& part) {
    const mwSize begin = static_cast<mwSize>(part.begin);
    const mwSize left = form.realKernel(yr + begin, xr + begin, static_cast<mwSize>(part.count));
    leftBelow[part.index] = left == 0 ? 0 : begin + left;
  });
  for (size_t index = parts; index-- > 0;) {
    if (leftBelow[index] != 0) return leftBelow[index];
  }
  return 0;
}

// A complex operand where the module takes real ones only.
[[noreturn]] void refuseComplex(const Module& module, const char* message) {
  hostlayer::fail(errorid::ofModule(module.name, "complexArgument").c_str(), message);
}

void runTwoRealOutputs(const Module& module, const TwoRealOutputs& form, mxArray* plhs[], const mxArray* x) {
  mxArray* first = createShapedOutput(plhs, 0, x);
  if (hostlayer::isComplex(x)) refuseComplex(module, kArgumentReal);
  mxArray* second = createShapedOutput(plhs, 1, x);
  const mwSize n = hostlayer::elementCount(x);
  if (n < 1) return;
  double* firstPlane = hostlayer::newPlane(module.name, n);
  double* secondPlane = hostlayer::newPlane(module.name, n);
  hostlayer::attachReal(first, firstPlane);
  hostlayer::attachReal(second, secondPlane);
  hostlayer::runKernel(partsFor(module, false, n), form.kernel, firstPlane, secondPlane, hostlayer::realPlane(x), n);
}

void runUnary(const Module& module, int nlhs, mxArray* plhs[], const mxArray* x) {
  const bool twoOutputs = nlhs >= 2;
  if (twoOutputs) {
    if (const auto* form = std::get_if<TwoRealOutputs>(&module.unaryTwoOutputs)) {
      runTwoRealOutputs(module, *form, plhs, x);
      return;
    }
  }
  const double* xr = hostlayer::realPlane(x);
  const double* xi = hostlayer::imagPlane(x);
  const mwSize n = hostlayer::elementCount(x);
  std::visit(
      Overloaded{
          [](std::monostate) {},
          [&](const OnDemand& form) {
            mxArray* out = createShapedOutput(plhs, 0, x);
            if (n < 1) return;
            double* yr = hostlayer::newPlane(module.name, n);
            hostlayer::attachReal(out, yr);
            mwSize left = n;
            if (xi == nullptr && form.realKernel != nullptr) {
              left = runRealKernel(partsFor(module, false, n), form, yr, xr, n);
              if (left == 0) return;
            }
            double* yi = hostlayer::newPlane(module.name, n);
            std::fill(yi + left, yi + n, 0.0);
            // An unattached imaginary plane is left to the host, which
            // releases it when the call ends.
            if (hostlayer::runKernel(partsFor(module, xi != nullptr, left), form.kernel, yr, yi, xr, xi, left)) {
              hostlayer::attachImag(out, yi);
            }
          },
          [&](const InputFollowing& form) {
            mxArray* out = createShapedOutput(plhs, 0, x);
            if (n < 1) return;
            double* yr = nullptr;
            double* yi = nullptr;
            if (xi != nullptr) {
              const ComplexPlanes y = hostlayer::newComplexPlanes(module.name, out, n);
              yr = y.re;
              yi = y.im;
            } else {
              yr = hostlayer::newPlane(module.name, n);
              hostlayer::attachReal(out, yr);
            }
            hostlayer::runKernel(partsFor(module, xi != nullptr, n), form.kernel, yr, yi, xr, xi, n);
          },
          [&](const RealResult& form) {
            mxArray* out = createShapedOutput(plhs, 0, x);
            if (n < 1) return;
            double* y = hostlayer::newPlane(module.name, n);
            hostlayer::attachReal(out, y);
            hostlayer::runKernel(partsFor(module, xi != nullptr, n), form.kernel, y, xr, xi, n);
          },
          [&](const AlwaysComplex& form) {
            if (hostlayer::isComplex(x)) refuseComplex(module, kArgumentReal);
            mxArray* out = createShapedOutput(plhs, 0, x);
            mxArray* second = twoOutputs ? createShapedOutput(plhs, 1, x) : nullptr;
            if (n < 1) return;
            const ComplexPlanes y = attachComplexPlanes(module, out, second, n);
            hostlayer::runKernel(partsFor(module, false, n), form.kernel, y.re, y.im, xr, n);
            if (second == nullptr) plhs[0] = hostlayer::complexResult(out);
          },
          [&](const ZeroImaginary& form) {
            if (hostlayer::isComplex(x)) refuseComplex(module, kArgumentsReal);
            mxArray* out = createShapedOutput(plhs, 0, x);
            if (n < 1) return;
            hostlayer::attachImag(out, hostlayer::newZeroPlane(module.name, n));
            double* yr = hostlayer::newPlane(module.name, n);
            hostlayer::attachReal(out, yr);
            hostlayer::runKernel(partsFor(module, false, n), form.copy, yr, xr, n);
            plhs[0] = hostlayer::complexResult(out);
          },
      },
      module.unary);
}

enum class Layout { arrayByArray, scalarByArray, arrayByScalar };

template <class Kernel>
Kernel kernelFor(const Layouts<Kernel>& layouts, Layout layout) {
  switch (layout) {
    case Layout::scalarByArray: return layouts.scalarByArray;
    case Layout::arrayByScalar: return layouts.arrayByScalar;
    case Layout::arrayByArray: break;
  }
  return layouts.arrayByArray;
}

// --- broadcasting ------------------------------------------------------------
// Operands of other shapes combine where, in every dimension, their extents
// agree or one of them is 1 (an array has extent 1 beyond its own
// dimensions); the result takes the larger extent of each. The result is
// computed block by block: each operand's values at the block's positions
// are gathered into a small plane, the element-pair kernel fills a small
// plane of results, and the host layer stores it into the output. Every
// element thus follows the rule of two arrays, as for operands of one shape;
// a scalar operand keeps its own layout, as does a pair of one shape.
using Extents = std::vector<mwSize>;

// Elements per block: the gathered operands and the results (at most six
// planes of this many doubles, 48 KiB) stay in the processor's caches.
constexpr mwSize kBlock = 1024;

// The result's extents, or false where the operands do not broadcast.
bool broadcastExtents(const mxArray* a, const mxArray* b, Extents& result) {
  const mwSize count = std::max(hostlayer::dimensionCount(a), hostlayer::dimensionCount(b));
  result.assign(static_cast<size_t>(count), 1);
  for (mwSize k = 0; k < count; ++k) {
    const mwSize extentA = hostlayer::extent(a, k);
    const mwSize extentB = hostlayer::extent(b, k);
    if (extentA != extentB && extentA != 1 && extentB != 1) return false;
    result[static_cast<size_t>(k)] = extentA == 1 ? extentB : extentA;
  }
  return true;
}

// The result's element count. Both operands have elements, so every extent
// is at least 1; a count whose plane of doubles no address can hold (the
// product can pass the size type, on a 32-bit host easily) ends the call as
// memory that runs out does.
mwSize elementCountOf(const Module& module, const Extents& extents) {
  uint64_t count = 1;
  bool fits = true;
  for (mwSize extent : extents) {
    fits = fits && !__builtin_mul_overflow(count, static_cast<uint64_t>(extent), &count);
  }
  const uint64_t bytes = fits ? byteCount(count, sizeof(double)) : UINT64_MAX;
  if (bytes > SIZE_MAX) hostlayer::failOutOfMemory(module.name, bytes);
  return static_cast<mwSize>(count);
}

// A plane of an operand and the operand, whose extents say how it
// broadcasts. The plane is null for the imaginary plane of a real operand.
struct Operand {
  const double* plane;
  const mxArray* array;
};

// Gathers an operand's values in the order of the result's elements, count
// after count: along the first dimension, then advancing the operand's
// position dimension by dimension (not at all along a dimension where its
// extent is 1). How far apart its elements lie in the plane the host layer
// says; they are copied as they are, bit for bit.
class OperandBlocks {
 public:
  OperandBlocks(const char* module, const Operand& operand, const Extents& result, mwSize block)
      : from_(operand.plane), extents_(result), stride_(result.size()), index_(result.size(), 0) {
    if (from_ == nullptr) return;
    mwSize size = hostlayer::elementStride(from_);
    for (size_t k = 0; k < result.size(); ++k) {
      const mwSize extent = hostlayer::extent(operand.array, static_cast<mwSize>(k));
      stride_[k] = extent == 1 ? 0 : size;
      size *= extent;
    }
    scratch_ = hostlayer::newPlane(module, block);
  }

  // The operand's values at the next count positions of the result.
  const double* next(mwSize count) {
    if (from_ == nullptr) return nullptr;
    double* to = scratch_;
    const mwSize rows = extents_[0];
    while (count > 0) {
      const mwSize run = std::min(rows - row_, count);
      const double* source = from_ + offset_ + row_ * stride_[0];
      for (mwSize i = 0; i < run; ++i) std::memcpy(to + i, source + i * stride_[0], sizeof(double));
      to += run;
      count -= run;
      row_ += run;
      if (row_ == rows) {
        row_ = 0;
        nextColumn();
      }
    }
    return scratch_;
  }
  void store(mwSize, mwSize) {}
  void release() {
    if (scratch_ != nullptr) hostlayer::releasePlane(scratch_);
  }

 private:
  // The first dimension from the second on that does not wrap around
  // advances (after the last column all of them wrap: nothing is read).
  void nextColumn() {
    for (size_t k = 1; k < extents_.size(); ++k) {
      offset_ += stride_[k];
      if (++index_[k] < extents_[k]) return;
      offset_ -= stride_[k] * extents_[k];
      index_[k] = 0;
    }
  }

  const double* from_;
  const Extents& extents_;
  Extents stride_;
  Extents index_;
  mwSize row_ = 0;
  mwSize offset_ = 0;
  double* scratch_ = nullptr;
};

// An output plane filled block by block: the kernel writes a small plane,
// which the host layer then stores at the block's place.
template <class Element>
class OutputBlocks {
 public:
  OutputBlocks(const char* module, Element* plane, const Extents&, mwSize block)
      : plane_(plane), scratch_(newScratch(module, block)) {}
  Element* next(mwSize) { return scratch_; }
  void store(mwSize offset, mwSize count) { hostlayer::storeBlock(plane_, offset, scratch_, count); }
  void release() { hostlayer::releasePlane(scratch_); }

 private:
  static Element* newScratch(const char* module, mwSize block) {
    if constexpr (std::is_same_v<Element, uint8_t>) {
      return hostlayer::newBytes(module, block);
    } else {
      return hostlayer::newPlane(module, block);
    }
  }
  Element* plane_;
  Element* scratch_;
};

// The blocks of a kernel argument: an output plane or an operand.
template <class Argument>
struct BlocksOf {
  using type = OperandBlocks;
};
template <>
struct BlocksOf<double*> {
  using type = OutputBlocks<double>;
};
template <>
struct BlocksOf<uint8_t*> {
  using type = OutputBlocks<uint8_t>;
};

// The planes of operands of one shape, or of a scalar operand, which
// stands for every element of the result.
inline double* planeOf(double* plane, mwSize) { return plane; }
inline uint8_t* planeOf(uint8_t* plane, mwSize) { return plane; }
inline hostlayer::OperandPlane planeOf(const Operand& operand, mwSize n) {
  return {operand.plane, hostlayer::elementCount(operand.array) < n};
}

template <class Kernel, class Arguments, size_t... Slot>
void runBlocks(const char* module, Kernel kernel, const Extents& result, mwSize n, const Arguments& arguments,
               std::index_sequence<Slot...>) {
  const mwSize block = std::min(kBlock, n);
  std::tuple<typename BlocksOf<std::tuple_element_t<Slot, Arguments>>::type...> blocks(
      typename BlocksOf<std::tuple_element_t<Slot, Arguments>>::type(module, std::get<Slot>(arguments), result, block)...);
  for (mwSize offset = 0; offset < n; offset += block) {
    const mwSize count = std::min(block, n - offset);
    hostlayer::runKernel(1, kernel, std::get<Slot>(blocks).next(count)..., count);
    (std::get<Slot>(blocks).store(offset, count), ...);
  }
  (std::get<Slot>(blocks).release(), ...);
}

// Runs a two-operand kernel on its arguments (the output planes, then the
// operands) over the n elements of the result: in one call (or its parts)
// for operands of one shape or a scalar operand (result null), in blocks
// on the calling thread where they broadcast to the result's extents.
template <class Kernel, class... Arguments>
void runPairs(const Module& module, unsigned parts, Kernel kernel, const Extents* result, mwSize n,
              Arguments... arguments) {
  if (result == nullptr) {
    hostlayer::runKernel(parts, kernel, planeOf(arguments, n)..., n);
  } else {
    runBlocks(module.name, kernel, *result, n, std::make_tuple(arguments...), std::index_sequence_for<Arguments...>());
  }
}

void runBinary(const Module& module, int nlhs, mxArray* plhs[], const mxArray* a, const mxArray* b) {
  const bool realOnly = std::visit(Overloaded{
                                       [](const RealPairs& form) { return form.realOnly; },
                                       [](const ComplexPairs&) { return true; },
                                       [](const auto&) { return false; },
                                   },
                                   module.binary);
  if (realOnly && (hostlayer::isComplex(a) || hostlayer::isComplex(b))) refuseComplex(module, kArgumentsReal);

  const bool bytes = std::holds_alternative<LogicalBytePairs>(module.binary);
  const bool logical = bytes || std::holds_alternative<LogicalDoublePairs>(module.binary);
  const bool twoOutputs = nlhs >= 2 && std::holds_alternative<ComplexPairs>(module.binary);

  mxArray* out = bytes ? hostlayer::createEmptyBytes() : hostlayer::createEmptyDouble();
  plhs[0] = out;
  mxArray* second = nullptr;
  if (twoOutputs) {
    second = hostlayer::createEmptyDouble();
    plhs[1] = second;
  }

  // The planes are read before any extent: Octave's MEX layer, asked for
  // the dimensions of a complex input before its planes, keeps a block for
  // the rest of the session (about 80 bytes a call). Imaginary planes are
  // used by the logical forms only.
  const double* aRe = hostlayer::realPlane(a);
  const double* bRe = hostlayer::realPlane(b);
  const double* aIm = hostlayer::imagPlane(a);
  const double* bIm = hostlayer::imagPlane(b);

  const mwSize na = hostlayer::elementCount(a);
  const mwSize nb = hostlayer::elementCount(b);
  if (logical) hostlayer::markLogical(out);
  if (na < 1 || nb < 1) {
    if (logical) plhs[0] = hostlayer::logicalResult(out);
    return;
  }

  Layout layout;
  const mxArray* shape = nullptr;
  mwSize n;
  Extents extents;
  const Extents* broadcast = nullptr;
  if (na == 1) {
    layout = Layout::scalarByArray;
    shape = b;
    n = nb;
  } else if (nb == 1) {
    layout = Layout::arrayByScalar;
    shape = a;
    n = na;
  } else if (na == nb && hostlayer::sameDimensions(a, b)) {
    layout = Layout::arrayByArray;
    shape = a;
    n = nb;
  } else {
    if (!broadcastExtents(a, b, extents)) hostlayer::fail(errorid::kNonconformant, kIncompatible);
    layout = Layout::arrayByArray;
    n = elementCountOf(module, extents);
    broadcast = &extents;
  }
  for (mxArray* output : {out, second}) {
    if (output == nullptr) continue;
    if (shape != nullptr) {
      hostlayer::copyDimensions(output, shape);
    } else {
      hostlayer::setDimensions(output, extents.data(), static_cast<mwSize>(extents.size()));
    }
  }

  const unsigned parts = partsFor(module, logical && (aIm != nullptr || bIm != nullptr), n);
  const Operand ar = {aRe, a};
  const Operand br = {bRe, b};
  const Operand ai = {logical ? aIm : nullptr, a};
  const Operand bi = {logical ? bIm : nullptr, b};
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](const RealPairs& form) {
                   double* y = hostlayer::newPlane(module.name, n);
                   hostlayer::attachReal(out, y);
                   runPairs(module, parts, kernelFor(form.kernels, layout), broadcast, n, y, ar, br);
                 },
                 [&](const ComplexPairs& form) {
                   const ComplexPlanes y = attachComplexPlanes(module, out, second, n);
                   runPairs(module, parts, kernelFor(form.kernels, layout), broadcast, n, y.re, y.im, ar, br);
                   if (second == nullptr) plhs[0] = hostlayer::complexResult(out);
                 },
                 [&](const LogicalDoublePairs& form) {
                   double* y = hostlayer::newPlane(module.name, n);
                   hostlayer::attachReal(out, y);
                   runPairs(module, parts, kernelFor(form.kernels, layout), broadcast, n, y, ar, ai, br, bi);
                 },
                 [&](const LogicalBytePairs& form) {
                   uint8_t* y = hostlayer::newBytes(module.name, n);
                   hostlayer::attachBytes(out, y);
                   runPairs(module, parts, kernelFor(form.kernels, layout), broadcast, n, y, ar, ai, br, bi);
                 },
             },
             module.binary);
  if (logical) plhs[0] = hostlayer::logicalResult(out);
}

}  // namespace

void run(const Module& module, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // Input that is not a full double array goes to the host's own function,
  // which answers as it would without this module; where the host has no
  // function of this name, the module refuses the input by name.
  if (const mxArray* other = firstNotFullDouble(nrhs, prhs)) {
    if (!module.hostHasFunction) refuseClass(module.name, other);
    hostlayer::handToBuiltin(module.name, nlhs, plhs, nrhs, prhs);
    return;
  }
  if (nlhs > module.maxOutputs) hostlayer::fail(errorid::kInvalidCall, kTooManyOutputs);
  if (nrhs == 0) {
    printBanner(module.description);
    return;
  }
  if (!acceptsInputCount(module, nrhs)) hostlayer::fail(errorid::kInvalidCall, kWrongInputCount);
  if (nrhs == 1) {
    runUnary(module, nlhs, plhs, prhs[0]);
  } else {
    runBinary(module, nlhs, plhs, prhs[0], prhs[1]);
  }
}

}  // namespace elementwise
