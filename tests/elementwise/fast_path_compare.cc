/*
 * Compares two builds of the same module bit by bit and judges the differences by a row's rule. A
 * row names the module, the form of the call and the draw that supplies its inputs. The check runs
 * the special values first if the row asks for them, then random inputs in large calls. Each call
 * turns drawn elements into operands, passes them to both builds and compares copies of the
 * outputs. One tally collects the differences of all these calls, and the rule is applied to it
 * only at the end, while special inputs must match within their own call.
 */
#include "tests/elementwise/fast_path_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/core.h"

namespace fastpath {

uint64_t bitsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double fromBits(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Equal bits are tested first, so a NaN agrees with a NaN of the same bits, while +0 against -0
// counts as farther. For equal signs the bit patterns order like the magnitudes, so neighbouring
// doubles differ by 1 even across a power of two: 0x3FFFFFFFFFFFFFFF, just below 2, and
// 0x4000000000000000, which is 2. The largest finite value and infinity are neighbours in the same
// sense.
Difference differenceOf(double fast, double reference) {
  const uint64_t a = bitsOf(fast);
  const uint64_t b = bitsOf(reference);
  if (a == b) return Difference::none;
  if (std::isnan(fast) || std::isnan(reference) || std::signbit(fast) != std::signbit(reference)) {
    return Difference::farther;
  }
  // The smaller pattern is taken from the larger because the unsigned difference would wrap the
  // other way round.
  return (a > b ? a - b : b - a) == 1 ? Difference::oneUlp : Difference::farther;
}

void report(const std::string& what, const Tally& tally, Rule rule) {
  if (rule == Rule::exact) {
    std::printf("%s %zu inputs, %zu differ from the reference\n%s", what.c_str(), tally.inputs, tally.differing,
                tally.examples.c_str());
    EXPECT_EQ(tally.differing, 0u) << what;
  } else {
    std::printf("%s %zu inputs, %zu one ulp apart, %zu farther\n%s", what.c_str(), tally.inputs, tally.oneUlp,
                tally.farther, tally.examples.c_str());
    EXPECT_EQ(tally.farther, 0u) << what;
    // Multiplying avoids a rounded quotient: 2 differences pass with 2000 inputs and fail with
    // 1999. The left side counts results and the right side elements, so a complex element can add
    // two to oneUlp but only one to inputs.
    EXPECT_LE(tally.oneUlp * 1000, tally.inputs) << what;
  }
  // Flushing gets the row's line out even if a later module call ends the process.
  std::fflush(stdout);
}

// --- forms ---

Form realForm(int outputs) {
  Form form;
  form.name = outputs == 1 ? "real" : "real, two outputs";
  form.outputs = outputs;
  return form;
}

Form complexForm() {
  Form form;
  form.name = "complex";
  form.complex[0] = true;
  return form;
}

// A scalar of 0 or 1 is the index of the one-element operand. A form of two arrays needs a
// negative value, because the checker takes any value from 0 up as an index. For example, (1, 1,
// true, false) is named "array-scalar complex-real".
Form twoOperandForm(int scalar, int outputs, bool complexFirst, bool complexSecond) {
  Form form;
  form.name = scalar == 0 ? "scalar-array" : scalar == 1 ? "array-scalar" : "arrays";
  if (complexFirst || complexSecond) {
    form.name += std::string(complexFirst ? " complex" : " real") + (complexSecond ? "-complex" : "-real");
  }
  if (outputs == 2) form.name += ", two outputs";
  form.operands = 2;
  form.complex[0] = complexFirst;
  form.complex[1] = complexSecond;
  form.scalar = scalar;
  form.outputs = outputs;
  return form;
}

// Keeps letters and digits and turns each run of other characters into one underscore, with none
// at either end, which fits the names GoogleTest accepts for parameterized tests. "real, two
// outputs" becomes "real_two_outputs". Names that differ only in punctuation become equal: "2^-6"
// and "2^6" both give "2_6".
std::string rowName(const Row& row) {
  std::string name;
  for (const char c : row.module + " " + row.form.name + " " + row.draw.name) {
    // The cast is needed because isalnum is undefined for a negative char other than EOF.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// --- calls ---

namespace {

const char* moduleDirectory(Build build) { return build == Build::reference ? REFERENCE_MODULE_DIR : MEXA64_DIR; }

// A nonempty imaginary plane makes the array complex and must not be longer than the real one,
// whose size fixes the allocation. The caller owns the array and destroys it.
mxArray* toArray(const Operand& operand) {
  const bool complex = !operand.im.empty();
  mxArray* array = mxCreateDoubleMatrix_730(1, operand.re.size(), complex ? mxCOMPLEX : mxREAL);
  std::copy(operand.re.begin(), operand.re.end(), mxGetPr(array));
  if (complex) std::copy(operand.im.begin(), operand.im.end(), mxGetPi(array));
  return array;
}

// Copies the planes as raw bytes, so that outputs of any element size fit one type and the copy
// does not depend on the lifetime of the mxArray.
Output toOutput(const mxArray* out) {
  Output output;
  output.isDouble = mxIsDouble(out);
  output.complex = mxIsComplex(out);
  output.elements = mxGetNumberOfElements(out);
  const size_t size = output.elements * mxGetElementSize(out);
  const uint8_t* re = static_cast<const uint8_t*>(mxGetData(out));
  output.re.assign(re, re + size);
  if (output.complex) {
    const uint8_t* im = static_cast<const uint8_t*>(mxGetImagData(out));
    output.im.assign(im, im + size);
  }
  return output;
}

double doubleAt(const std::vector<uint8_t>& plane, size_t k) {
  double x;
  std::memcpy(&x, plane.data() + k * sizeof x, sizeof x);
  return x;
}

// One result of an element: a part of an output.
Difference compareAt(const Output& fast, const Output& reference, const std::vector<uint8_t> Output::*plane,
                     size_t k) {
  // Testing the class of one side is enough, since compareOutputs has already required equal
  // classes. Other classes have no notion of one ulp here: unequal bytes count as farther.
  if (fast.isDouble) return differenceOf(doubleAt(fast.*plane, k), doubleAt(reference.*plane, k));
  const size_t bytes = (fast.*plane).size() / fast.elements;
  const bool same = std::memcmp((fast.*plane).data() + k * bytes, (reference.*plane).data() + k * bytes, bytes) == 0;
  return same ? Difference::none : Difference::farther;
}

std::string describeInput(const std::vector<Operand>& operands, size_t k) {
  std::string text = "(";
  char number[40];
  for (size_t o = 0; o < operands.size(); ++o) {
    const Operand& operand = operands[o];
    // A scalar operand has a single value, which belongs to every element of the call.
    const size_t at = operand.re.size() == 1 ? 0 : k;
    // The %a format writes the double exactly in hexadecimal, so a printed input can be used again
    // to repeat the case.
    std::snprintf(number, sizeof number, "%s%a", o ? ", " : "", operand.re[at]);
    text += number;
    if (!operand.im.empty()) {
      std::snprintf(number, sizeof number, " %+ai", operand.im[at]);
      text += number;
    }
  }
  return text + ")";
}

std::string describeResults(const std::vector<Output>& outputs, size_t k) {
  std::string text = "(";
  char number[40];
  for (size_t o = 0; o < outputs.size(); ++o) {
    const Output& output = outputs[o];
    if (!output.isDouble) {
      // Scales the index to the element's first byte, which is the whole value for classes of one
      // byte.
      std::snprintf(number, sizeof number, "%s%u", o ? ", " : "", output.re[k * output.re.size() / output.elements]);
      text += number;
      continue;
    }
    std::snprintf(number, sizeof number, "%s%a", o ? ", " : "", doubleAt(output.re, k));
    text += number;
    if (output.complex) {
      std::snprintf(number, sizeof number, " %+ai", doubleAt(output.im, k));
      text += number;
    }
  }
  return text + ")";
}

}  // namespace

std::vector<Output> callBuild(Build build, const std::string& module, const std::vector<Operand>& operands,
                              int outputs) {
  const ownhost::MexFunction entry = ownhost::loadModule(moduleDirectory(build), module);
  std::vector<mxArray*> inputs;
  for (const Operand& operand : operands) inputs.push_back(toArray(operand));
  ownhost::CallResult call = ownhost::callModule(entry, outputs, {inputs.begin(), inputs.end()});
  // The inputs are destroyed before the result is examined, so a failed call releases them too.
  for (mxArray* input : inputs) mxDestroyArray(input);
  EXPECT_FALSE(call.failed) << module << ": " << call.error;
  std::vector<Output> result;
  // The empty result makes the count of outputs wrong, which compareOutputs turns into a fatal
  // failure that stops the row.
  if (call.failed) return result;
  for (const mxArray* out : call.outputs) result.push_back(toOutput(out));
  return result;
}

void compareBuilds(const std::string& module, const std::vector<Operand>& operands, int outputs, Tally& tally,
                   const std::vector<size_t>& identical) {
  const std::vector<Output> fast = callBuild(Build::deliverable, module, operands, outputs);
  const std::vector<Output> reference = callBuild(Build::reference, module, operands, outputs);
  compareOutputs(module, operands, fast, reference, outputs, tally, identical);
}

// Counts each element once in inputs and at most once in differing, but each differing plane of
// each output in oneUlp or farther. A complex result with both parts one ulp off adds 1 to
// differing and 2 to oneUlp. The shape checks come before any counting, so a mismatch leaves the
// tally as it was.
void compareOutputs(const std::string& module, const std::vector<Operand>& operands, const std::vector<Output>& fast,
                    const std::vector<Output>& reference, int outputs, Tally& tally,
                    const std::vector<size_t>& identical) {
  ASSERT_EQ(fast.size(), static_cast<size_t>(outputs)) << module;
  ASSERT_EQ(reference.size(), static_cast<size_t>(outputs)) << module;
  size_t elements = 0;
  // The longest operand sets the expected length: a scalar with an array of 4096 must give 4096
  // elements.
  for (const Operand& operand : operands) elements = std::max(elements, operand.re.size());
  for (int o = 0; o < outputs; ++o) {
    ASSERT_EQ(fast[o].elements, elements) << module << " output " << o + 1;
    ASSERT_EQ(reference[o].elements, elements) << module << " output " << o + 1;
    ASSERT_EQ(fast[o].isDouble, reference[o].isDouble) << module << " output " << o + 1 << ": class";
    ASSERT_EQ(fast[o].complex, reference[o].complex) << module << " output " << o + 1 << ": complexity";
  }
  // The mask stays empty when no element is special, which spares the large random calls the
  // allocation.
  std::vector<bool> mustBeIdentical(identical.empty() ? 0 : elements, false);
  for (const size_t k : identical) mustBeIdentical.at(k) = true;
  size_t specialsDiffering = 0;
  for (size_t k = 0; k < elements; ++k) {
    bool differs = false;
    for (int o = 0; o < outputs; ++o) {
      for (const auto plane : {&Output::re, &Output::im}) {
        if (plane == &Output::im && !fast[o].complex) continue;
        const Difference difference = compareAt(fast[o], reference[o], plane, k);
        if (difference == Difference::none) continue;
        differs = true;
        ++(difference == Difference::oneUlp ? tally.oneUlp : tally.farther);
      }
    }
    ++tally.inputs;
    if (!differs) continue;
    // The tally lives through the whole row, so three examples are kept per row, not per call.
    if (++tally.differing <= 3) {
      tally.examples += "  at " + describeInput(operands, k) + ": fast " + describeResults(fast, k) +
                        ", reference " + describeResults(reference, k) + "\n";
    }
    // The counter comes last in the condition, so it advances for special elements only. It goes
    // on counting after the third message, and the check below the loop reports the full number
    // for this call.
    if (!mustBeIdentical.empty() && mustBeIdentical[k] && ++specialsDiffering <= 3) {
      ADD_FAILURE() << module << " of the special input " << describeInput(operands, k) << ": fast "
                    << describeResults(fast, k) << ", reference " << describeResults(reference, k);
    }
  }
  EXPECT_EQ(specialsDiffering, 0u) << module << ": special inputs whose results differ in this call";
}

// --- the checker ---

namespace {

// The points of one element: p, and q for the imaginary parts of two
// complex operands.
struct Element {
  Point p;
  Point q;
};

bool needsSecondPoint(const Form& form) { return form.operands == 2 && (form.complex[0] || form.complex[1]); }

Element drawElement(const Row& row, Random& random, size_t k) {
  Element element{row.draw.function(random, k), {0, 0}};
  // The second point continues the same random sequence, so real forms use up one draw per element
  // and complex pairs two.
  if (needsSecondPoint(row.form)) element.q = row.draw.function(random, k);
  return element;
}

// The planes of operand `o` of an element: (re, im).
std::pair<double, double> planesOf(const Form& form, const Element& element, int o) {
  // A single operand has both its planes in p. With two operands p holds the real planes and q the
  // imaginary ones, the first operand taking a and the second b: p = (3, 4) and q = (5, 6) mean
  // 3+5i and 4+6i.
  if (form.operands == 1) return {element.p.a, element.p.b};
  return o == 0 ? std::pair{element.p.a, element.q.a} : std::pair{element.p.b, element.q.b};
}

// Sets the real plane of operand `o` of an element.
void setReal(const Form& form, Element& element, int o, double value) {
  (form.operands == 1 || o == 0 ? element.p.a : element.p.b) = value;
}

// The operands of a call on `elements`, the scalar operand (if the form has
// one) taken from `scalar`.
std::vector<Operand> operandsOf(const Form& form, const std::vector<Element>& elements, const Element& scalar) {
  std::vector<Operand> operands(form.operands);
  for (int o = 0; o < form.operands; ++o) {
    Operand& operand = operands[o];
    // A negative form.scalar matches no operand, so both then take their values from the elements.
    const bool isScalar = o == form.scalar;
    const size_t n = isScalar ? 1 : elements.size();
    operand.re.resize(n);
    if (form.complex[o]) operand.im.resize(n);
    for (size_t k = 0; k < n; ++k) {
      const auto [re, im] = planesOf(form, isScalar ? scalar : elements[k], o);
      operand.re[k] = re;
      if (form.complex[o]) operand.im[k] = im;
    }
  }
  return operands;
}

// Elements made of special values: every special value, or every pair of
// them where an element has two (a complex operand, two arrays); for a form
// with a scalar, the array's special values. Planes that take no special
// value are drawn.
std::vector<Element> specialElements(const Row& row, Random& fill) {
  const std::vector<double>& specials = *row.draw.specials;
  const Form& form = row.form;
  std::vector<Element> elements;
  size_t k = 0;
  if (form.operands == 1 && !form.complex[0]) {
    for (const double s : specials) elements.push_back({{s, 0}, {0, 0}});
  } else if (form.operands == 2 && form.scalar >= 0) {
    for (const double s : specials) {
      Element element = drawElement(row, fill, k++);
      // With two operands, 1 - form.scalar is the index of the array. Its real plane alone is
      // replaced, and an imaginary plane keeps the drawn value.
      setReal(form, element, 1 - form.scalar, s);
      elements.push_back(element);
    }
  } else {
    for (const double s : specials) {
      for (const double t : specials) {
        Element element = drawElement(row, fill, k++);
        // For one complex operand the pair is its real and imaginary part; for two arrays it is
        // their real parts, with q left as drawn. Ten special values give 100 elements.
        element.p = {s, t};
        elements.push_back(element);
      }
    }
  }
  return elements;
}

// Calls both builds on the special elements, which must give the same bits:
// all in one call (followed by drawn ones up to 4096 elements when the form
// has a scalar), each at every lane of a block and at the first lane of the
// next, in runs of drawn elements, and each alone (a short block of one).
void checkSpecialElements(const Row& row, const std::vector<Element>& special, const Element& scalar, Random& fill,
                          Tally& tally) {
  const Form& form = row.form;
  std::vector<Element> elements = special;
  std::vector<size_t> identical;
  // The special elements come first in this call, so their indices run from 0 and the drawn ones
  // behind them are held to the row's rule only.
  for (size_t k = 0; k < special.size(); ++k) identical.push_back(k);
  if (form.scalar >= 0) {
    while (elements.size() < 4096) elements.push_back(drawElement(row, fill, elements.size()));
  }
  compareBuilds(row.module, operandsOf(form, elements, scalar), form.outputs, tally, identical);
  // after a failure the other calls would only repeat it
  if (testing::Test::HasFailure()) return;

  // Runs of eight keep every run aligned to blocks of two, four or eight, so the position within
  // the run fixes the lane. Each special element takes 5 * 8 = 40 elements.
  constexpr size_t kRun = 8;
  constexpr size_t kPositions = 5;
  elements.clear();
  identical.clear();
  for (const Element& element : special) {
    for (size_t position = 0; position < kPositions; ++position) {
      for (size_t k = 0; k < kRun; ++k) {
        if (k == position) {
          // The index is recorded before the element is appended, when the size is still its
          // position. Special element 1 at position 2 lands at 40 + 16 + 2 = 58.
          identical.push_back(elements.size());
          elements.push_back(element);
        } else {
          elements.push_back(drawElement(row, fill, elements.size()));
        }
      }
    }
  }
  compareBuilds(row.module, operandsOf(form, elements, scalar), form.outputs, tally, identical);
  if (testing::Test::HasFailure()) return;

  for (const Element& element : special) {
    compareBuilds(row.module, operandsOf(form, {element}, scalar), form.outputs, tally, {0});
    if (testing::Test::HasFailure()) return;
  }
}

void checkSpecialValues(const Row& row, Tally& tally) {
  // A generator of its own keeps these draws out of the row's main sequence, so the random inputs
  // are the same whether or not special values are checked.
  Random fill(row.seed ^ 0x9E3779B97F4A7C15ULL);
  const std::vector<Element> special = specialElements(row, fill);
  const Form& form = row.form;
  if (form.scalar < 0) {
    // The empty element is a placeholder that operandsOf does not read when the form has no
    // scalar.
    checkSpecialElements(row, special, Element{}, fill, tally);
    return;
  }
  // each special value as the scalar, against the array's special values
  size_t k = 0;
  // Every special scalar repeats the whole sequence of calls. With ten special values that is 10 *
  // (2 + 10) = 120 comparisons, each calling both builds.
  for (const double s : *row.draw.specials) {
    Element scalar = drawElement(row, fill, k++);
    setReal(form, scalar, form.scalar, s);
    checkSpecialElements(row, special, scalar, fill, tally);
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace

void check(const Row& row) {
  Tally tally;
  if (row.specialValues) checkSpecialValues(row, tally);
  Random random(row.seed);
  // Limits a call to 2^20 elements, which bounds the memory held at once. 2500000 inputs make
  // calls of 1048576, 1048576 and 402848 elements.
  const size_t chunk = std::min<size_t>(row.inputs, size_t{1} << 20);
  std::vector<Element> elements;
  size_t call = 0;
  // The step adds the size the body has just set, so the shorter last call ends the loop exactly
  // at row.inputs.
  for (size_t done = 0; done < row.inputs; done += elements.size(), ++call) {
    // the scalar operand takes a new value per call
    Element scalar{};
    if (row.form.scalar >= 0) {
      scalar = drawElement(row, random, call);
      // Listed scalars are taken in turn and start over: with three of them, the fifth call uses
      // the second. Only the real plane is replaced, after a full draw, so the list does not shift
      // the random sequence.
      if (!row.scalars.empty()) setReal(row.form, scalar, row.form.scalar, row.scalars[call % row.scalars.size()]);
    }
    elements.resize(std::min(chunk, row.inputs - done));
    // The index counts through the whole row, so a draw that depends on it carries on across calls
    // instead of restarting.
    for (size_t k = 0; k < elements.size(); ++k) elements[k] = drawElement(row, random, done + k);
    compareBuilds(row.module, operandsOf(row.form, elements, scalar), row.form.outputs, tally);
    // Only fatal failures, such as a wrong shape, end the row here. Differing values have merely
    // been counted and are judged by the report, whose tally also includes the special elements
    // and the drawn ones around them.
    if (testing::Test::HasFatalFailure()) return;
  }
  report(row.module + " " + row.form.name + " " + row.draw.name, tally, row.rule);
}

}  // namespace fastpath
