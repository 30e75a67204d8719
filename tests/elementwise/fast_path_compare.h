// The comparison of the vector fast paths with the x87 reference build
// (build/reference-mexa64, fast paths compiled out): both builds are called
// on the same inputs, and their results compared element by element.
//
// A comparison is a row {module, form, draw, seed}: the form says how the
// module is called (operands, their complexity, which one is a scalar, the
// outputs requested), the draw says where the inputs come from (the zone,
// and the special values of the module's family). The checker first runs
// the special values, which must give the same bits in both builds, then
// `inputs` random elements in calls of about a million; every element
// compared (the special calls' included) is tallied under the row's rule,
// and one line per row printed (a script greps them):
//   "<what> <N> inputs, <a> one ulp apart, <b> farther"   (withinOneUlp)
//   "<what> <N> inputs, <d> differ from the reference"    (exact)
// Fixed seeds, so a failure repeats.
//
// How two results compare (one rule for every family):
// - Results with the same bits are the same. Two NaNs are the same only
//   with the same bits, sign and payload included; a NaN beside anything
//   else is "farther", never "one ulp apart"; so is +0 against -0.
// - "One ulp apart": neither is NaN, the signs are the same and the bit
//   patterns are neighbours (the largest double and infinity included).
// - Each part of a complex result is compared on its own, a part tiny
//   beside the other part included: it is held to one ulp of itself, not
//   of the modulus as the accuracy tests allow, since a fast path stands
//   for the x87 rule part by part.
// - An element of a complex or two-output result adds each part of each
//   output to the counts; the element differs when any of them does.
// - withinOneUlp: nothing farther, and results one ulp apart on at most
//   one input in a thousand. exact: no element differs.
// The outputs must have the same class, size and complexity in both
// builds.
#ifndef TESTS_ELEMENTWISE_FAST_PATH_COMPARE_H
#define TESTS_ELEMENTWISE_FAST_PATH_COMPARE_H

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fastpath {

using Random = std::mt19937_64;

// Random inputs per module and form; a sanitizer build runs a hundredth.
#ifdef __SANITIZE_ADDRESS__
constexpr size_t kInputs = 100000;
#else
constexpr size_t kInputs = 10000000;
#endif

// --- bits ---

uint64_t bitsOf(double x);
double fromBits(uint64_t bits);

enum class Difference { none, oneUlp, farther };

// The rule above for one result (one part of one output).
Difference differenceOf(double fast, double reference);

// --- tally ---

enum class Rule { exact, withinOneUlp };

struct Tally {
  size_t inputs = 0;     // elements compared
  size_t oneUlp = 0;     // results one ulp apart
  size_t farther = 0;    // results farther apart
  size_t differing = 0;  // elements with any result not the same
  std::string examples;  // the first few differing elements
};

// Prints the row's line and expects the rule to hold.
void report(const std::string& what, const Tally& tally, Rule rule);

// --- forms ---

// How a module is called: one or two operands, each real or complex, at
// most one of them a scalar (one element per call), and the outputs
// requested.
struct Form {
  std::string name;
  int operands = 1;
  bool complex[2] = {false, false};
  int scalar = -1;  // the operand that is one element, or -1
  int outputs = 1;
};

Form realForm(int outputs = 1);
Form complexForm();
// Two operands: scalar -1 (array by array), 0 (scalar by array) or 1
// (array by scalar).
Form twoOperandForm(int scalar, int outputs = 1, bool complexFirst = false, bool complexSecond = false);

// --- draws ---

// Two input values for element k: a one-operand form takes the real part
// (and the imaginary part, if complex) from them; a two-operand form the
// real parts of its operands, and the imaginary parts from a second draw.
struct Point {
  double a;
  double b;
};

using DrawFunction = Point (*)(Random& random, size_t k);

// A zone of inputs, and the special values of the family it belongs to.
struct Draw {
  std::string name;
  DrawFunction function;
  const std::vector<double>* specials;
};

// --- rows ---

struct Row {
  std::string module;
  Form form;
  Draw draw;
  uint64_t seed;
  Rule rule;
  size_t inputs = kInputs;
  // The scalar operand's value in each call, in turn, where a form has one;
  // drawn when empty.
  std::vector<double> scalars = {};
  // Special values too: once for each module and form (the table marks the
  // first row of each).
  bool specialValues = true;
};

// The checker: the special values bit for bit (all in one call, each at
// every lane of a block among drawn inputs, and each alone; for a form with
// a scalar, each special value as the scalar), then the random inputs,
// tallied and reported.
void check(const Row& row);

// The name of a row for the test list: letters, digits and underscores.
std::string rowName(const Row& row);

// --- calls ---

// The planes of one operand; im empty when real.
struct Operand {
  std::vector<double> re;
  std::vector<double> im;
};

// One output of a call: the planes as bytes, and what they hold.
struct Output {
  bool isDouble = true;
  bool complex = false;
  size_t elements = 0;
  std::vector<uint8_t> re;
  std::vector<uint8_t> im;
};

enum class Build { deliverable, reference };

// Calls a module of one build; fails the test (and returns nothing) when
// the call fails.
std::vector<Output> callBuild(Build build, const std::string& module, const std::vector<Operand>& operands,
                              int outputs);

// Calls both builds and adds every element to the tally; expects the
// outputs to agree in class, size and complexity. With `identical`, also
// expects every element named there (by index) to be bit for bit the same.
void compareBuilds(const std::string& module, const std::vector<Operand>& operands, int outputs, Tally& tally,
                   const std::vector<size_t>& identical = {});

// The same for results already at hand.
void compareOutputs(const std::string& module, const std::vector<Operand>& operands, const std::vector<Output>& fast,
                    const std::vector<Output>& reference, int outputs, Tally& tally,
                    const std::vector<size_t>& identical = {});

}  // namespace fastpath

#endif  // TESTS_ELEMENTWISE_FAST_PATH_COMPARE_H
