// Helpers of the accuracy tests: call a module of build/mexa64 through the
// own host on one array of samples, draw samples, and compare results in
// units in the last place.
#ifndef TESTS_ELEMENTWISE_MODULE_CALL_H
#define TESTS_ELEMENTWISE_MODULE_CALL_H

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace accuracy {

// Samples per randomised accuracy test.
constexpr int kSamples = 4000;

struct Sample {
  double re;
  double im;
};

struct Result {
  std::vector<double> re;
  std::vector<double> im;  // empty when the result is real
};

// Calls the module on one 1-by-n array of all the samples (complex when
// complexInput), with one output requested.
// Which build of a module to call: the deliverable (build/mexa64, vector
// fast paths on where the processor has them) or the x87 reference
// (build/reference-mexa64, fast paths compiled out) that fast paths must
// agree with.
enum class Build { deliverable, reference };

Result callModule(const std::string& name, const std::vector<Sample>& samples, bool complexInput,
                  Build build = Build::deliverable);

// Calls the module on real 1-by-n operands (a vector of one element is a
// scalar), with `outputs` outputs requested, and returns the real plane of
// each output.
std::vector<std::vector<double>> callModuleReal(const std::string& name,
                                                const std::vector<std::vector<double>>& operands, int outputs,
                                                Build build = Build::deliverable);

// Distance in units in the last place between two doubles of the same sign
// (+0 and -0 are at distance 0); NaN or a sign change counts as far apart.
uint64_t ulpDistance(double a, double b);

// A double of random sign (or positive) whose magnitude is log-uniform in
// [2^lo, 2^hi).
double logUniform(std::mt19937_64& random, int lo, int hi, bool positive = false);

// Expects actual within one ulp of expected, naming the sample on failure.
void expectWithinOneUlp(const char* what, size_t k, const Sample& x, double actual, double expected);

}  // namespace accuracy

#endif  // TESTS_ELEMENTWISE_MODULE_CALL_H
