#include "gateway/elementwise.h"

#include <algorithm>
#include <string>

#include "gateway/hostlayer.h"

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
  hostlayer::fail(message.c_str());
}

// Creates a 0-by-0 real double output in slot k, shaped like `shape`.
mxArray* createShapedOutput(mxArray* plhs[], int k, const mxArray* shape) {
  mxArray* out = hostlayer::createEmptyDouble();
  plhs[k] = out;
  hostlayer::copyDimensions(out, shape);
  return out;
}

struct ComplexPlanes {
  double* re;
  double* im;
};

// The planes of an always-complex result, allocated and attached: the
// imaginary plane becomes the real plane of the second output when there is
// one.
ComplexPlanes attachComplexPlanes(const Module& module, mxArray* out, mxArray* second, mwSize n) {
  const ComplexPlanes planes = {hostlayer::newPlane(module.name, n), hostlayer::newPlane(module.name, n)};
  hostlayer::attachReal(out, planes.re);
  if (second != nullptr) {
    hostlayer::attachReal(second, planes.im);
  } else {
    hostlayer::attachImag(out, planes.im);
  }
  return planes;
}

void runTwoRealOutputs(const Module& module, const TwoRealOutputs& form, mxArray* plhs[], const mxArray* x) {
  mxArray* first = createShapedOutput(plhs, 0, x);
  if (hostlayer::isComplex(x)) hostlayer::fail(kArgumentReal);
  mxArray* second = createShapedOutput(plhs, 1, x);
  const mwSize n = hostlayer::elementCount(x);
  if (n < 1) return;
  double* firstPlane = hostlayer::newPlane(module.name, n);
  double* secondPlane = hostlayer::newPlane(module.name, n);
  hostlayer::attachReal(first, firstPlane);
  hostlayer::attachReal(second, secondPlane);
  hostlayer::runKernel(form.kernel, firstPlane, secondPlane, hostlayer::realPlane(x), n);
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
              left = form.realKernel(yr, xr, n);
              if (left == 0) return;
            }
            double* yi = hostlayer::newPlane(module.name, n);
            std::fill(yi + left, yi + n, 0.0);
            // An unattached imaginary plane is left to the host, which
            // releases it when the call ends.
            if (hostlayer::runKernel(form.kernel, yr, yi, xr, xi, left)) hostlayer::attachImag(out, yi);
          },
          [&](const InputFollowing& form) {
            mxArray* out = createShapedOutput(plhs, 0, x);
            if (n < 1) return;
            double* yr = hostlayer::newPlane(module.name, n);
            hostlayer::attachReal(out, yr);
            double* yi = nullptr;
            if (xi != nullptr) {
              yi = hostlayer::newPlane(module.name, n);
              hostlayer::attachImag(out, yi);
            }
            hostlayer::runKernel(form.kernel, yr, yi, xr, xi, n);
          },
          [&](const RealResult& form) {
            mxArray* out = createShapedOutput(plhs, 0, x);
            if (n < 1) return;
            double* y = hostlayer::newPlane(module.name, n);
            hostlayer::attachReal(out, y);
            hostlayer::runKernel(form.kernel, y, xr, xi, n);
          },
          [&](const AlwaysComplex& form) {
            if (hostlayer::isComplex(x)) hostlayer::fail(kArgumentReal);
            mxArray* out = createShapedOutput(plhs, 0, x);
            mxArray* second = twoOutputs ? createShapedOutput(plhs, 1, x) : nullptr;
            if (n < 1) return;
            const ComplexPlanes y = attachComplexPlanes(module, out, second, n);
            hostlayer::runKernel(form.kernel, y.re, y.im, xr, n);
            if (second == nullptr) plhs[0] = hostlayer::complexResult(out);
          },
          [&](const ZeroImaginary& form) {
            if (hostlayer::isComplex(x)) hostlayer::fail(kArgumentsReal);
            mxArray* out = createShapedOutput(plhs, 0, x);
            if (n < 1) return;
            hostlayer::attachImag(out, hostlayer::newZeroPlane(module.name, n));
            double* yr = hostlayer::newPlane(module.name, n);
            hostlayer::attachReal(out, yr);
            hostlayer::runKernel(form.copy, yr, xr, n);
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

void runBinary(const Module& module, int nlhs, mxArray* plhs[], const mxArray* a, const mxArray* b) {
  const bool realOnly = std::visit(Overloaded{
                                       [](const RealPairs& form) { return form.realOnly; },
                                       [](const ComplexPairs&) { return true; },
                                       [](const auto&) { return false; },
                                   },
                                   module.binary);
  if (realOnly && (hostlayer::isComplex(a) || hostlayer::isComplex(b))) hostlayer::fail(kArgumentsReal);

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

  const mwSize na = hostlayer::elementCount(a);
  const mwSize nb = hostlayer::elementCount(b);
  if (logical) hostlayer::markLogical(out);
  if (na < 1 || nb < 1) {
    if (logical) plhs[0] = hostlayer::logicalResult(out);
    return;
  }

  Layout layout;
  const mxArray* shape;
  mwSize n;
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
    hostlayer::fail(kIncompatible);
  }
  hostlayer::copyDimensions(out, shape);
  if (second != nullptr) hostlayer::copyDimensions(second, shape);

  const double* ar = hostlayer::realPlane(a);
  const double* br = hostlayer::realPlane(b);
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](const RealPairs& form) {
                   double* y = hostlayer::newPlane(module.name, n);
                   hostlayer::attachReal(out, y);
                   hostlayer::runKernel(kernelFor(form.kernels, layout), y, ar, br, n);
                 },
                 [&](const ComplexPairs& form) {
                   const ComplexPlanes y = attachComplexPlanes(module, out, second, n);
                   hostlayer::runKernel(kernelFor(form.kernels, layout), y.re, y.im, ar, br, n);
                   if (second == nullptr) plhs[0] = hostlayer::complexResult(out);
                 },
                 [&](const LogicalDoublePairs& form) {
                   double* y = hostlayer::newPlane(module.name, n);
                   hostlayer::attachReal(out, y);
                   hostlayer::runKernel(kernelFor(form.kernels, layout), y, ar, hostlayer::imagPlane(a), br,
                                       hostlayer::imagPlane(b), n);
                 },
                 [&](const LogicalBytePairs& form) {
                   uint8_t* y = hostlayer::newBytes(module.name, n);
                   hostlayer::attachBytes(out, y);
                   hostlayer::runKernel(kernelFor(form.kernels, layout), y, ar, hostlayer::imagPlane(a), br,
                                       hostlayer::imagPlane(b), n);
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
  if (nlhs > module.maxOutputs) hostlayer::fail(kTooManyOutputs);
  if (nrhs == 0) {
    printBanner(module.description);
    return;
  }
  if (!acceptsInputCount(module, nrhs)) hostlayer::fail(kWrongInputCount);
  if (nrhs == 1) {
    runUnary(module, nlhs, plhs, prhs[0]);
  } else {
    runBinary(module, nlhs, plhs, prhs[0], prhs[1]);
  }
}

}  // namespace elementwise
