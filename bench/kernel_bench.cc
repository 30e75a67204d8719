// The modules in the own host against glibc (Google Benchmark): each module
// of build/mexa64 that has a C library function of the same job is called
// on one array of n typical arguments, and the C library function runs over
// the same array into a preallocated output; a plain copy of the array is
// the memory limit. The module files are the ones every test loads; a module
// that is not built is skipped. Every benchmark reports items_per_second
// (elements per second); make bench turns that into ns per element.
//
// Pattern: one module call per iteration; its output array is released at
// the end of the iteration, and the C library keeps the freed block for the
// next call (keepFreedBlocks), as the library loops keep their outputs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/core.h"

namespace {

// One row: the module, the C function of the same job (one or two
// operands; null where the C library has none) and the range of its
// typical arguments.
struct Row {
  const char* module;
  double (*unary)(double);
  double (*binary)(double, double);
  double lo;
  double hi;
};

double signOf(double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : x; }
double angleOf(double x) { return std::atan2(0.0, x); }
double modulo(double x, double y) {
  const double r = std::fmod(x, y);
  return r != 0 && std::signbit(r) != std::signbit(y) ? r + y : r;
}
double exclusiveOr(double a, double b) { return (a != 0) != (b != 0) ? 1.0 : 0.0; }
double logGamma(double x) { return std::lgamma(x); }
// cis: cos x and sin x of one angle, glibc's sincos.
void cosineSine(double x, double& c, double& s) { ::sincos(x, &s, &c); }

const Row kRows[] = {
    {"sqrt", ::sqrt, nullptr, 0, 1e6},
    {"exp", ::exp, nullptr, -10, 10},
    {"log", ::log, nullptr, 1e-3, 1e6},
    {"log2", ::log2, nullptr, 1e-3, 1e6},
    {"log10", ::log10, nullptr, 1e-3, 1e6},
    {"pow2", ::exp2, nullptr, -10, 10},
    {"sin", ::sin, nullptr, -10, 10},
    {"cos", ::cos, nullptr, -10, 10},
    {"tan", ::tan, nullptr, -10, 10},
    {"sinh", ::sinh, nullptr, -10, 10},
    {"cosh", ::cosh, nullptr, -10, 10},
    {"tanh", ::tanh, nullptr, -10, 10},
    {"asin", ::asin, nullptr, -1, 1},
    {"acos", ::acos, nullptr, -1, 1},
    {"atan", ::atan, nullptr, -10, 10},
    {"atan2", nullptr, ::atan2, -10, 10},
    {"asinh", ::asinh, nullptr, -10, 10},
    {"acosh", ::acosh, nullptr, 1, 1e3},
    {"atanh", ::atanh, nullptr, -1, 1},
    {"round", ::round, nullptr, -1e6, 1e6},
    {"ceil", ::ceil, nullptr, -1e6, 1e6},
    {"floor", ::floor, nullptr, -1e6, 1e6},
    {"fix", ::trunc, nullptr, -1e6, 1e6},
    {"abs", ::fabs, nullptr, -1e6, 1e6},
    {"angle", angleOf, nullptr, -1e6, 1e6},
    {"sign", signOf, nullptr, -1e6, 1e6},
    {"mod", nullptr, modulo, -1e6, 1e6},
    {"rem", nullptr, ::fmod, -1e6, 1e6},
    {"xor", nullptr, exclusiveOr, -1, 1},
    {"lxor", nullptr, exclusiveOr, -1, 1},
    {"gammaln", logGamma, nullptr, 1e-3, 1e3},
};

// cis against glibc's sincos: two outputs of one angle.
const Row kCisRow = {"cis", nullptr, nullptr, -10, 10};

// complex builds a complex array from two real ones and computes nothing:
// its counterpart is a plain copy of both operands into two preallocated
// planes (library/complex). Its `binary` only marks the row as taking two
// operands.
double firstOperand(double x, double) { return x; }
const Row kComplexOfRow = {"complex", nullptr, firstOperand, -1, 1};

// The modules on complex input against glibc's complex function of the same
// job, both parts of every argument uniform in [lo, hi]; registered as
// NAME-complex.
using Complex = std::complex<double>;
struct ComplexRow {
  const char* module;
  Complex (*function)(Complex);
  double lo;
  double hi;
};

// glibc's complex functions (csin, ...) through <complex>.
const ComplexRow kComplexRows[] = {
    {"sin", [](Complex z) { return std::sin(z); }, -10, 10},
    {"cos", [](Complex z) { return std::cos(z); }, -10, 10},
    {"tan", [](Complex z) { return std::tan(z); }, -10, 10},
    {"asin", [](Complex z) { return std::asin(z); }, -1, 1},
    {"acos", [](Complex z) { return std::acos(z); }, -1, 1},
    {"atan", [](Complex z) { return std::atan(z); }, -10, 10},
    {"asinh", [](Complex z) { return std::asinh(z); }, -10, 10},
    {"acosh", [](Complex z) { return std::acosh(z); }, -10, 10},
    {"atanh", [](Complex z) { return std::atanh(z); }, -1, 1},
};

// Element counts of every benchmark.
const std::vector<int64_t> kSizes = {1000, 100000, 10000000};

std::vector<double> arguments(double lo, double hi, int64_t n, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> uniform(lo, hi);
  std::vector<double> x(n);
  for (double& v : x) v = uniform(random);
  return x;
}

mxArray* arrayOf(const std::vector<double>& values) {
  mxArray* a = mxCreateDoubleMatrix_730(1, values.size(), mxREAL);
  std::memcpy(mxGetPr(a), values.data(), values.size() * sizeof(double));
  return a;
}

// One module call per iteration on the inputs, n elements each.
void timeModuleCalls(benchmark::State& state, ownhost::MexFunction entry, const std::vector<const mxArray*>& inputs,
                     int64_t n) {
  for (auto _ : state) {
    ownhost::CallResult result = ownhost::callModule(entry, 1, inputs);
    if (result.failed) {
      state.SkipWithError(result.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(result.outputs[0]);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void moduleCall(benchmark::State& state, ownhost::MexFunction entry, const Row& row) {
  const int64_t n = state.range(0);
  mxArray* x = arrayOf(arguments(row.lo, row.hi, n, 1));
  mxArray* y = arrayOf(arguments(row.lo, row.hi, n, 2));
  std::vector<const mxArray*> inputs = {x};
  if (row.binary != nullptr) inputs.push_back(y);
  timeModuleCalls(state, entry, inputs, n);
  mxDestroyArray(x);
  mxDestroyArray(y);
}

// A complex array of n arguments, both parts uniform in [lo, hi].
mxArray* complexArrayOf(double lo, double hi, int64_t n) {
  mxArray* a = mxCreateDoubleMatrix_730(1, n, mxCOMPLEX);
  const std::vector<double> re = arguments(lo, hi, n, 1);
  const std::vector<double> im = arguments(lo, hi, n, 2);
  std::memcpy(mxGetPr(a), re.data(), n * sizeof(double));
  std::memcpy(mxGetPi(a), im.data(), n * sizeof(double));
  return a;
}

void complexModuleCall(benchmark::State& state, ownhost::MexFunction entry, const ComplexRow& row) {
  const int64_t n = state.range(0);
  mxArray* z = complexArrayOf(row.lo, row.hi, n);
  timeModuleCalls(state, entry, {z}, n);
  mxDestroyArray(z);
}

void complexLibraryLoop(benchmark::State& state, const ComplexRow& row) {
  const int64_t n = state.range(0);
  const std::vector<double> re = arguments(row.lo, row.hi, n, 1);
  const std::vector<double> im = arguments(row.lo, row.hi, n, 2);
  std::vector<Complex> out(n);
  for (auto _ : state) {
    for (int64_t k = 0; k < n; ++k) out[k] = row.function(Complex(re[k], im[k]));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// cis's counterpart: sincos into two preallocated planes.
void cosineSineLoop(benchmark::State& state, const Row& row) {
  const int64_t n = state.range(0);
  const std::vector<double> x = arguments(row.lo, row.hi, n, 1);
  std::vector<double> c(n);
  std::vector<double> s(n);
  for (auto _ : state) {
    for (int64_t k = 0; k < n; ++k) cosineSine(x[k], c[k], s[k]);
    benchmark::DoNotOptimize(c.data());
    benchmark::DoNotOptimize(s.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void libraryLoop(benchmark::State& state, const Row& row) {
  const int64_t n = state.range(0);
  const std::vector<double> x = arguments(row.lo, row.hi, n, 1);
  const std::vector<double> y = arguments(row.lo, row.hi, n, 2);
  std::vector<double> out(n);
  for (auto _ : state) {
    if (row.unary != nullptr) {
      for (int64_t k = 0; k < n; ++k) out[k] = row.unary(x[k]);
    } else {
      for (int64_t k = 0; k < n; ++k) out[k] = row.binary(x[k], y[k]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void plainCopy(benchmark::State& state) {
  const int64_t n = state.range(0);
  const std::vector<double> x = arguments(-1, 1, n, 1);
  std::vector<double> out(n);
  for (auto _ : state) {
    std::memcpy(out.data(), x.data(), n * sizeof(double));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// complex's counterpart: both operands copied into two preallocated planes.
void twoPlaneCopy(benchmark::State& state, const Row& row) {
  const int64_t n = state.range(0);
  const std::vector<double> x = arguments(row.lo, row.hi, n, 1);
  const std::vector<double> y = arguments(row.lo, row.hi, n, 2);
  std::vector<double> re(n);
  std::vector<double> im(n);
  for (auto _ : state) {
    std::memcpy(re.data(), x.data(), n * sizeof(double));
    std::memcpy(im.data(), y.data(), n * sizeof(double));
    benchmark::DoNotOptimize(re.data());
    benchmark::DoNotOptimize(im.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void withSizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

// Registers copy/N, the copy-only module, and module/NAME/N with
// library/NAME/N for every built module of the tables, cis and complex
// (NAME-complex for complex input).
void registerAll() {
  withSizes(benchmark::RegisterBenchmark("copy", plainCopy));
  const std::filesystem::path copyOnly = std::filesystem::path(BENCH_MODULE_DIR) / "copyonly.mexa64";
  if (std::filesystem::exists(copyOnly)) {
    static const Row kCopyRow = {"copyonly", nullptr, nullptr, -1, 1};
    const ownhost::MexFunction entry = ownhost::loadModule(BENCH_MODULE_DIR, "copyonly");
    withSizes(benchmark::RegisterBenchmark("module/copyonly", moduleCall, entry, kCopyRow));
  }
  for (const Row& row : kRows) {
    if (!std::filesystem::exists(std::filesystem::path(MEXA64_DIR) / (std::string(row.module) + ".mexa64"))) {
      continue;
    }
    const ownhost::MexFunction entry = ownhost::loadModule(MEXA64_DIR, row.module);
    withSizes(benchmark::RegisterBenchmark(("module/" + std::string(row.module)).c_str(), moduleCall, entry, row));
    withSizes(benchmark::RegisterBenchmark(("library/" + std::string(row.module)).c_str(), libraryLoop, row));
  }
  if (std::filesystem::exists(std::filesystem::path(MEXA64_DIR) / "cis.mexa64")) {
    const ownhost::MexFunction entry = ownhost::loadModule(MEXA64_DIR, "cis");
    withSizes(benchmark::RegisterBenchmark("module/cis", moduleCall, entry, kCisRow));
    withSizes(benchmark::RegisterBenchmark("library/cis", cosineSineLoop, kCisRow));
  }
  if (std::filesystem::exists(std::filesystem::path(MEXA64_DIR) / "complex.mexa64")) {
    const ownhost::MexFunction entry = ownhost::loadModule(MEXA64_DIR, "complex");
    withSizes(benchmark::RegisterBenchmark("module/complex", moduleCall, entry, kComplexOfRow));
    withSizes(benchmark::RegisterBenchmark("library/complex", twoPlaneCopy, kComplexOfRow));
  }
  for (const ComplexRow& row : kComplexRows) {
    if (!std::filesystem::exists(std::filesystem::path(MEXA64_DIR) / (std::string(row.module) + ".mexa64"))) {
      continue;
    }
    const ownhost::MexFunction entry = ownhost::loadModule(MEXA64_DIR, row.module);
    const std::string name = std::string(row.module) + "-complex";
    withSizes(benchmark::RegisterBenchmark(("module/" + name).c_str(), complexModuleCall, entry, row));
    withSizes(benchmark::RegisterBenchmark(("library/" + name).c_str(), complexLibraryLoop, row));
  }
}

// glibc gives a freed block back to the system when it is large (from 32
// MiB, the 80 MB planes at 1e7 elements) or leaves much free memory at the
// top of the heap (by default from twice the largest block freed: the two
// 800 KB planes of a complex result at 1e5). The next call then writes into
// fresh pages, a page fault per 4 KiB, which on the virtual machines of
// these benchmarks cost 20 to 100 ns per element, many times any kernel
// here. Both thresholds are raised, so that such blocks stay in the heap.
void keepFreedBlocks() {
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

}  // namespace

int main(int argc, char** argv) {
  keepFreedBlocks();
  benchmark::Initialize(&argc, argv);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
