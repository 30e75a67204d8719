// The vector fast paths of round, ceil, floor, fix, abs, sign, angle, mod,
// rem, complex, xor and lxor against the x87 reference build: every result
// must be the same bit for bit (angle of complex input included, which the
// rules would let differ by one ulp now and then). Each function and form
// sees ten million random inputs (a hundred thousand under the sanitizers),
// drawn from generic values, the zones where a fast path must hand over
// (halves, quotients near integers, sums near a rounding midpoint, moduli
// and angles near a midpoint, huge and subnormal operands) and every
// special value; the count of differing results is printed. The seeds are fixed, so a failure repeats.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "host/core.h"
#include "tests/elementwise/module_call.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr size_t kInputs = 100000;
#else
constexpr size_t kInputs = 10000000;
#endif
// Inputs per call: a few calls per form keep the arrays small.
constexpr size_t kChunk = 1 << 20;

constexpr double kInf = std::numeric_limits<double>::infinity();

double fromBits(uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Special values; each form sees all of them (every pair, for two operands).
const std::vector<double> kSpecials = {
    0.0, -0.0, kInf, -kInf, std::nan(""), -std::nan(""),
    fromBits(0x7FF0000000000123ULL),  // signalling NaN with a payload
    fromBits(0xFFF4000000000001ULL),  // negative signalling NaN
    0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994, 1.0, -1.0, 3.0, -3.0,
    DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN, -DBL_MIN, DBL_MAX, -DBL_MAX, 0x1p52, -0x1p52, 0x1p52 + 1, 0x1p53,
    4503599627370495.5, -4503599627370495.5, 0x1p-53, -0x1p-53, 1e-300, -1e300, 3.141592653589793};

using Random = std::mt19937_64;

double uniform(Random& random, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
int64_t integer(Random& random, int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); }
double anySign(Random& random, double v) { return (random() & 1) ? -v : v; }
double special(Random& random) { return kSpecials[random() % kSpecials.size()]; }

// One operand: generic values, halves and their neighbours, integers, the
// range around 2^52, the whole exponent range, special values.
double generic(Random& random) {
  switch (random() % 6) {
    case 0: return accuracy::logUniform(random, -1074, 1024);
    case 1: return uniform(random, -8, 8);
    case 2: {
      const double half = static_cast<double>(integer(random, -4000, 4000)) / 2;
      const int step = static_cast<int>(random() % 3) - 1;
      return step == 0 ? half : std::nextafter(half, step * kInf);
    }
    case 3: return static_cast<double>(integer(random, -1000000, 1000000));
    case 4: return accuracy::logUniform(random, 50, 54);
    default: return special(random);
  }
}

// A pair (dividend, divisor) for mod and rem: generic, near multiples of the
// divisor, sums near a rounding midpoint (the modulus's wrap), huge
// quotients, integers.
std::pair<double, double> divisionPair(Random& random) {
  switch (random() % 5) {
    case 0: return {generic(random), generic(random)};
    case 1: {
      const double y = accuracy::logUniform(random, -20, 20);
      double x = y * static_cast<double>(integer(random, -1000000, 1000000));
      for (int k = static_cast<int>(random() % 3); k > 0; --k) x = std::nextafter(x, anySign(random, kInf));
      return {x, anySign(random, y)};
    }
    case 2: {
      // |x| near half an ulp of y (or a quarter, below a power of two),
      // signs opposite: y - |x| lies near a midpoint between doubles.
      double y = accuracy::logUniform(random, -30, 30);
      if (random() % 4 == 0) y = std::exp2(std::floor(std::log2(std::fabs(y)))) * (y < 0 ? -1 : 1);
      const double halfUlp = std::ldexp(1.0, std::ilogb(y) - ((random() & 1) ? 53 : 54));
      const double x = halfUlp * (1 + uniform(random, -0x1p-9, 0x1p-9));
      return {y < 0 ? x : -x, y};
    }
    case 3: return {accuracy::logUniform(random, -1074, 1024), accuracy::logUniform(random, -1074, 1024)};
    default: {
      const double y = static_cast<double>(integer(random, -1000, 1000));
      return {static_cast<double>(integer(random, -1000000, 1000000)), y};
    }
  }
}

// A complex element for abs, angle and sign: generic, Pythagorean pairs (exact moduli),
// a small part that puts the modulus near a midpoint, the whole exponent
// range, a zero or special part, ratios of the parts near the arctangent
// table's points and near 1.
std::pair<double, double> complexPair(Random& random) {
  switch (random() % 7) {
    case 5: {
      // the ratio of the parts near a multiple of 1/64, 1 included
      const double a = accuracy::logUniform(random, -40, 40);
      const double ratio = static_cast<double>(integer(random, 0, 64)) / 64;
      return {a, anySign(random, a * ratio * (1 + uniform(random, -0x1p-40, 0x1p-40)))};
    }
    case 6: {
      // the parts swapped: |im| > |re|, the ratio near a multiple of 1/64
      const double a = accuracy::logUniform(random, -40, 40);
      const double ratio = static_cast<double>(integer(random, 1, 64)) / 64;
      return {anySign(random, a * ratio * (1 + uniform(random, -0x1p-30, 0x1p-30))), a};
    }
    case 0: return {generic(random), generic(random)};
    case 1: {
      const double m = static_cast<double>(integer(random, 2, 100000));
      const double n = static_cast<double>(integer(random, 1, 99999));
      const double scale = std::ldexp(1.0, static_cast<int>(integer(random, -600, 600)));
      return {anySign(random, (m * m - n * n) * scale), anySign(random, 2 * m * n * scale)};
    }
    case 2: {
      const double a = accuracy::logUniform(random, -40, 40);
      return {a, anySign(random, a * 0x1p-26 * (1 + uniform(random, -0x1p-6, 0x1p-6)))};
    }
    case 3: return {accuracy::logUniform(random, -1074, 1024), accuracy::logUniform(random, -1074, 1024)};
    default: return {generic(random), (random() & 1) ? special(random) : 0.0};
  }
}

// A plane of truth-test operands for xor: half of them zeros of either
// sign, the others NaN, subnormals and ordinary values; four random bits
// pick each.
std::vector<double> truthPlane(Random& random, size_t count) {
  static const double kValues[16] = {0.0,  -0.0, 0.0, -0.0, 0.0,          -0.0,          0.0,  -0.0,
                                     1.0, -2.5, kInf, -kInf, std::nan(""), DBL_TRUE_MIN, -1e300, 0.5};
  std::vector<double> values(count);
  uint64_t bits = 0;
  for (size_t k = 0; k < count; ++k, bits >>= 4) {
    if (k % 16 == 0) bits = random();
    values[k] = kValues[bits & 15];
  }
  return values;
}

struct Operand {
  std::vector<double> re;
  std::vector<double> im;  // empty for a real operand
};

mxArray* toArray(const Operand& operand) {
  const bool complex = !operand.im.empty();
  mxArray* array = mxCreateDoubleMatrix_730(1, operand.re.size(), complex ? mxCOMPLEX : mxREAL);
  std::memcpy(mxGetPr(array), operand.re.data(), operand.re.size() * sizeof(double));
  if (complex) std::memcpy(mxGetPi(array), operand.im.data(), operand.im.size() * sizeof(double));
  return array;
}

// The bytes of the output's planes, real then imaginary.
std::vector<uint8_t> outputBytes(const mxArray* out) {
  const size_t size = mxGetNumberOfElements(out) * mxGetElementSize(out);
  const uint8_t* re = static_cast<const uint8_t*>(mxGetData(out));
  std::vector<uint8_t> bytes(re, re + size);
  if (mxIsComplex(out)) {
    const uint8_t* im = static_cast<const uint8_t*>(mxGetImagData(out));
    bytes.insert(bytes.end(), im, im + size);
  }
  return bytes;
}

std::vector<uint8_t> call(const std::string& dir, const std::string& name, const std::vector<Operand>& operands) {
  const ownhost::MexFunction entry = ownhost::loadModule(dir, name);
  std::vector<mxArray*> inputs;
  for (const Operand& operand : operands) inputs.push_back(toArray(operand));
  ownhost::CallResult result = ownhost::callModule(entry, 1, {inputs.begin(), inputs.end()});
  for (mxArray* input : inputs) mxDestroyArray(input);
  EXPECT_FALSE(result.failed) << name << ": " << result.error;
  if (result.failed) return {};
  return outputBytes(result.outputs.at(0));
}

// Counts of one form over all its calls.
struct Tally {
  size_t inputs = 0;
  size_t differing = 0;
};

// Calls both builds on the operands and adds the elements whose result
// bytes differ (elementBytes each, in every plane) to the tally.
void compare(const std::string& name, const std::vector<Operand>& operands, size_t elements, Tally& tally) {
  const std::vector<uint8_t> fast = call(MEXA64_DIR, name, operands);
  const std::vector<uint8_t> reference = call(REFERENCE_MODULE_DIR, name, operands);
  ASSERT_EQ(fast.size(), reference.size()) << name;
  const size_t elementBytes = fast.size() / elements;
  std::vector<bool> differs(elements, false);
  for (size_t b = 0; b < fast.size(); ++b) {
    if (fast[b] != reference[b]) differs[(b / elementBytes) % elements] = true;
  }
  tally.inputs += elements;
  for (bool d : differs) tally.differing += d;
}

void report(const std::string& what, const Tally& tally) {
  std::printf("%-32s %9zu inputs, %zu differ from the reference\n", what.c_str(), tally.inputs, tally.differing);
  EXPECT_EQ(tally.differing, 0u) << what;
}

// Fills `count` elements starting at the special values (all of them first,
// in the first chunk), then from `draw`.
template <class Draw>
std::vector<double> plane(Random& random, size_t count, bool first, Draw draw) {
  std::vector<double> values;
  values.reserve(count);
  if (first) values = kSpecials;
  while (values.size() < count) values.push_back(draw(random));
  return values;
}

// One-operand modules on real input, and on complex input where a fast path
// takes it.
void compareUnary(const std::string& name, uint64_t seed, bool withComplex = true) {
  for (bool complex : {false, true}) {
    if (complex && !withComplex) break;
    Random random(seed + complex);
    Tally tally;
    for (size_t done = 0; done < kInputs; done += kChunk) {
      const size_t count = std::min(kChunk, kInputs - done);
      Operand x;
      if (complex && (name == "abs" || name == "angle" || name == "sign")) {
        for (size_t k = 0; k < count; ++k) {
          const auto [re, im] = complexPair(random);
          x.re.push_back(re);
          x.im.push_back(im);
        }
        if (done == 0) {
          // every pair of special values
          for (size_t a = 0; a < kSpecials.size(); ++a) {
            for (size_t b = 0; b < kSpecials.size() && a * kSpecials.size() + b < count; ++b) {
              x.re[a * kSpecials.size() + b] = kSpecials[a];
              x.im[a * kSpecials.size() + b] = kSpecials[b];
            }
          }
        }
      } else {
        x.re = plane(random, count, done == 0, generic);
        if (complex) x.im = plane(random, count, false, generic);
      }
      compare(name, {x}, count, tally);
    }
    report(name + (complex ? " complex" : " real"), tally);
  }
}

TEST(ExactFastPathTest, RoundingModulesEqualTheReference) {
  uint64_t seed = 100;
  for (const char* name : {"round", "ceil", "floor", "fix"}) compareUnary(name, seed += 10);
}

TEST(ExactFastPathTest, AbsEqualsTheReference) { compareUnary("abs", 200); }

TEST(ExactFastPathTest, SignAndAngleEqualTheReference) {
  compareUnary("sign", 300);
  compareUnary("angle", 310);
}

// The three layouts of a two-operand module: array by array, scalar by
// array, array by scalar. A scalar operand takes a new value per call.
enum class Layout { arrays, scalarFirst, scalarSecond };
const Layout kLayouts[] = {Layout::arrays, Layout::scalarFirst, Layout::scalarSecond};
const char* layoutName(Layout layout) {
  return layout == Layout::arrays ? "arrays" : layout == Layout::scalarFirst ? "scalar-array" : "array-scalar";
}

void compareDivision(const char* name) {
  {
    for (Layout layout : kLayouts) {
      Random random(400 + static_cast<int>(layout));
      Tally tally;
      size_t call = 0;
      for (size_t done = 0; done < kInputs; done += kChunk, ++call) {
        const size_t count = std::min(kChunk, kInputs - done);
        Operand x;
        Operand y;
        if (done == 0 && layout == Layout::arrays) {
          for (double a : kSpecials) {
            for (double b : kSpecials) {
              x.re.push_back(a);
              y.re.push_back(b);
            }
          }
        }
        while (x.re.size() < count) {
          const auto [a, b] = divisionPair(random);
          x.re.push_back(a);
          y.re.push_back(b);
        }
        // A scalar operand runs through the special values, then random ones.
        const double scalar = call < kSpecials.size() ? kSpecials[call] : generic(random);
        if (layout == Layout::scalarFirst) x.re = {scalar};
        if (layout == Layout::scalarSecond) y.re = {scalar};
        compare(name, {x, y}, count, tally);
      }
      // The special scalars, each on its own short call.
      if (layout != Layout::arrays) {
        for (double scalar : kSpecials) {
          Operand array{plane(random, 4096, true, generic), {}};
          Operand one{{scalar}, {}};
          compare(name, layout == Layout::scalarFirst ? std::vector<Operand>{one, array} : std::vector<Operand>{array, one},
                  4096, tally);
        }
      }
      report(std::string(name) + " " + layoutName(layout), tally);
    }
  }
}

TEST(ExactFastPathTest, ModEqualsTheReference) { compareDivision("mod"); }
TEST(ExactFastPathTest, RemEqualsTheReference) { compareDivision("rem"); }

TEST(ExactFastPathTest, ComplexEqualsTheReference) {
  Random random(500);
  for (Layout layout : kLayouts) {
    Tally tally;
    for (size_t done = 0; done < kInputs; done += kChunk) {
      const size_t count = std::min(kChunk, kInputs - done);
      const bool scalarA = layout == Layout::scalarFirst;
      const bool scalarB = layout == Layout::scalarSecond;
      Operand a{plane(random, scalarA ? 1 : count, done == 0 && !scalarA, generic), {}};
      Operand b{plane(random, scalarB ? 1 : count, done == 0 && !scalarB, generic), {}};
      compare("complex", {a, b}, count, tally);
      if (layout == Layout::arrays) compare("complex", {a}, count, tally);
    }
    report(std::string("complex ") + layoutName(layout), tally);
  }
}

void compareExclusiveOr(const char* name) {
  Random random(600);
  {
    for (Layout layout : kLayouts) {
      for (int complexity = 0; complexity < 4; ++complexity) {
        const bool complexA = complexity & 1;
        const bool complexB = complexity & 2;
        Tally tally;
        for (size_t done = 0; done < kInputs; done += kChunk) {
          const size_t count = std::min(kChunk, kInputs - done);
          const size_t countA = layout == Layout::scalarFirst ? 1 : count;
          const size_t countB = layout == Layout::scalarSecond ? 1 : count;
          Operand a{truthPlane(random, countA), {}};
          Operand b{truthPlane(random, countB), {}};
          if (complexA) a.im = truthPlane(random, countA);
          if (complexB) b.im = truthPlane(random, countB);
          compare(name, {a, b}, count, tally);
        }
        report(std::string(name) + " " + layoutName(layout) + (complexA ? " complex" : " real") +
                   (complexB ? "-complex" : "-real"),
               tally);
      }
    }
  }
}

TEST(ExactFastPathTest, XorEqualsTheReference) { compareExclusiveOr("xor"); }
TEST(ExactFastPathTest, LxorEqualsTheReference) { compareExclusiveOr("lxor"); }

}  // namespace
