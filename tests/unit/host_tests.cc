// Unit tests of the own host: calls run through small entries written here.
#include <fpu_control.h>
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core.h"

// The plain names are the 32-bit form; core.h does not declare them.
extern "C" {
// Linked by name alone: C linkage carries no parameter types, so these signatures must agree with
// the host's definitions by hand. Sizes are int here, where the _730 forms take mwSize.
mxArray* mxCreateDoubleMatrix(int m, int n, mxComplexity flag);
const int* mxGetDimensions(const mxArray* a);
int mxGetNumberOfDimensions(const mxArray* a);
int mxSetDimensions(mxArray* a, const int* dims, int ndim);
int* mxGetJc(const mxArray* a);
}

using ownhost::callModule;
using ownhost::CallOptions;
using ownhost::CallResult;
using ownhost::Rounding;

namespace {

// Counts of what the host holds, to see that a call leaves nothing behind.
struct Holdings {
  // The default initializers read the counters, so constructing a Holdings is what takes the
  // snapshot.
  size_t arrays = ownhost::liveArrayCount();
  size_t blocks = ownhost::liveBlockCount();
};

// Substring search over the reports, so a test depends neither on their order nor on the rest of
// their wording.
bool mentions(const CallResult& r, const std::string& text) {
  for (const std::string& m : r.misuse)
    if (m.find(text) != std::string::npos) return true;
  return false;
}

// Joined text for failure output: streamed after an expectation, it shows the reports when a count
// or a match is wrong.
std::string misuseText(const CallResult& r) {
  std::string all;
  for (const std::string& m : r.misuse) all += m + "\n";
  return all;
}

// Copies the representation so that a NaN can be compared. With == a NaN differs even from itself.
uint64_t bitsOf(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

class HostTest : public ::testing::Test {
 protected:
  // Replaces the snapshot the member took when the fixture was constructed with one taken just
  // before the test body.
  void SetUp() override { before_ = Holdings(); }
  void TearDown() override {
    // Stored variables outlive a call, so they are dropped before the counts are compared; left in
    // place, they would also be visible to the next test.
    ownhost::clearWorkspaces();
    // Runs after tests that registered nothing too, so removing an absent name has to be harmless.
    // A test that registers a new name needs a line here, or its function stays callable in later
    // tests.
    ownhost::unregisterFunction("twice");
    ownhost::unregisterFunction("failing");
    ownhost::unregisterFunction("builtin");
    // Every test destroys what it made: the host holds what it held before.
    EXPECT_EQ(ownhost::liveArrayCount(), before_.arrays);
    // The locals of the test body are gone by now, so outputs still owned by a CallResult have
    // been destroyed and do not count as left over.
    EXPECT_EQ(ownhost::liveBlockCount(), before_.blocks);
  }
  Holdings before_;
};

// --- blocks released at the end of a call -------------------------------------

TEST_F(HostTest, ReleasesBlocksLeftNeitherAttachedNorFreed) {
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        mxMalloc(10);
        mxCalloc(3, 8);
        mxFree(mxMalloc(5));
        // A 0 x 0 matrix has no data plane, so mxSetPr below attaches the block without displacing
        // another one.
        plhs[0] = mxCreateDoubleMatrix_730(0, 0, mxREAL);
        double* p = static_cast<double*>(mxMalloc(2 * sizeof(double)));
        p[0] = 1.5;
        p[1] = -2.5;
        // From here the array owns the block, which therefore outlives the call along with the
        // output.
        mxSetPr(plhs[0], p);
        // The extents follow the plane: 1 x 2 needs two doubles, which is what the 16-byte block
        // holds.
        mwSize dims[] = {1, 2};
        mxSetDimensions_730(plhs[0], dims, 2);
      },
      1, {});
  EXPECT_FALSE(r.failed);
  EXPECT_TRUE(r.misuse.empty()) << misuseText(r);
  // The blocks of 10 and of 3 * 8 = 24 bytes. The 5-byte block was freed and the 16-byte one is
  // attached, so neither counts.
  EXPECT_EQ(r.blocksReleased, 2u);
  ASSERT_NE(r.outputs[0], nullptr);
  EXPECT_EQ(mxGetN(r.outputs[0]), 2u);
  EXPECT_EQ(mxGetPr(r.outputs[0])[1], -2.5);
}

TEST_F(HostTest, ReleasesArraysNotHandedBack) {
  // A snapshot of its own, because the count below is taken while r still holds the output; the
  // fixture compares only after r is gone.
  Holdings before;
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        mxCreateDoubleMatrix_730(4, 4, mxCOMPLEX);
        mxArray* c = mxCreateCellMatrix_730(1, 2);
        // The string belongs to the cell, so releasing the dropped cell must release it as well.
        // Four arrays are made in this call and one survives.
        mxSetCell_730(c, 0, mxCreateString("kept in a dropped cell"));
        plhs[0] = mxCreateDoubleMatrix_730(1, 1, mxREAL);
      },
      1, {});
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(ownhost::liveArrayCount(), before.arrays + 1);  // only the output
}

TEST_F(HostTest, SlotsBeyondTheRequestedCount) {
  // The entry sees the count as requested, 0, yet may write plhs[0]: max(0, 1) = 1 slot exists.
  CallResult r = callModule([](int nlhs, mxArray* plhs[], int, const mxArray*[]) { EXPECT_EQ(nlhs, 0); plhs[0] = mxCreateString("ans"); },
                            0, {});
  ASSERT_EQ(r.outputs.size(), 1u);  // max(nlhs, 1) slots
  ASSERT_NE(r.outputs[0], nullptr);
  EXPECT_TRUE(mxIsChar(r.outputs[0]));
}

// --- errors -------------------------------------------------------------------

bool g_afterError = false;

TEST_F(HostTest, ErrorEndsTheCallAndDiscardsEverything) {
  // The entry is a lambda without captures, so it reports through a global. The reset keeps the
  // result independent of an earlier run in the same process.
  g_afterError = false;
  Holdings before;
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        plhs[0] = mxCreateDoubleMatrix_730(2, 2, mxREAL);
        plhs[1] = mxCreateString("second");
        // The loose block, and the one that blocksReleased counts below.
        mxMalloc(100);
        // This block is attached to an array that is not handed back. It goes with its array, so
        // it is not counted as a loose block.
        mxSetPr(mxCreateDoubleMatrix_730(0, 0, mxREAL), static_cast<double*>(mxMalloc(8)));
        // Does not return to the module: the assignment after it must not run.
        mexErrMsgTxt("Something went wrong.");
        g_afterError = true;
      },
      2, {});
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.error, "Something went wrong.");
  EXPECT_FALSE(g_afterError);
  // A failed call keeps its slots, both null, so a caller can index the outputs without checking
  // for failure first.
  ASSERT_EQ(r.outputs.size(), 2u);
  EXPECT_EQ(r.outputs[0], nullptr);
  EXPECT_EQ(r.outputs[1], nullptr);
  EXPECT_EQ(r.blocksReleased, 1u);
  // Compared while r is alive, which shows that the failed result itself holds no array or block.
  EXPECT_EQ(ownhost::liveArrayCount(), before.arrays);
  EXPECT_EQ(ownhost::liveBlockCount(), before.blocks);
}

TEST_F(HostTest, ErrorWithIdentifierFormatsItsMessageAndKeepsTheIdentifier) {
  // The message is a printf format: %s and %d take the arguments and %% gives one percent sign, so
  // the result is "x has 5%".
  CallResult r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) { mexErrMsgIdAndTxt("exactmex:test:what", "%s has %d%%", "x", 5); },
      0, {});
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.error, "x has 5%");
  EXPECT_EQ(r.errorId, "exactmex:test:what");

  // A second call, to see that an error without an identifier reports an empty one and not the
  // identifier of the call before.
  CallResult plain = callModule([](int, mxArray*[], int, const mxArray*[]) { mexErrMsgTxt("plain"); }, 0, {});
  EXPECT_EQ(plain.error, "plain");
  EXPECT_EQ(plain.errorId, "");
}

TEST_F(HostTest, RaiseErrorOutsideACallThrowsCallError) {
  try {
    // With no module call to end, the exception travels to the caller. Should raiseError return,
    // FAIL() ends the test.
    ownhost::raiseError("plain");
    FAIL();
  } catch (const ownhost::CallError& e) {
    EXPECT_EQ(e.message, "plain");
  }
}

// --- printing -----------------------------------------------------------------

TEST_F(HostTest, CapturesPrintedText) {
  CallResult r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) {
        mexPrintf("%d-%s\n", 42, "x");
        // Long enough to show that the text is not cut to a small fixed buffer: the result must
        // hold the full 3000 characters.
        std::string longText(3000, 'z');
        mexPrintf("[%s]", longText.c_str());
        mexPrintf("%s", "");
      },
      0, {});
  EXPECT_FALSE(r.failed);
  // The pieces are joined in the order printed with nothing between them; the empty string adds
  // nothing.
  EXPECT_EQ(r.printed, "42-x\n[" + std::string(3000, 'z') + "]");
}

TEST_F(HostTest, PrintedTextSurvivesAnError) {
  CallResult r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) {
        mexPrintf("before ");
        mexErrMsgTxt("stop");
      },
      0, {});
  EXPECT_TRUE(r.failed);
  // An error discards the outputs but not the text: what was printed before it stays in the
  // result.
  EXPECT_EQ(r.printed, "before ");
}

// --- workspaces ---------------------------------------------------------------

TEST_F(HostTest, WorkspaceGetAndPutWorkOnCopies) {
  mxArray* five = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  mxGetPr(five)[0] = 5;
  ownhost::putVariable("global", "flopcount", five);
  mxGetPr(five)[0] = 99;  // the stored value is a copy
  // getVariable hands out the stored value itself, which the workspace owns, so it is not
  // destroyed here.
  EXPECT_EQ(mxGetScalar(ownhost::getVariable("global", "flopcount")), 5.0);
  mxDestroyArray(five);

  CallResult r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) {
        mxArray* count = mexGetVariable("global", "flopcount");
        // A failing ASSERT inside an entry returns from the lambda, not from the test. It keeps
        // the lines below from using a null pointer.
        ASSERT_NE(count, nullptr);
        // Changes the module's copy, 5 to 6. The workspace sees 6 only through the put that
        // follows.
        mxGetPr(count)[0] += 1;
        EXPECT_EQ(mexPutVariable("global", "flopcount", count), 0);
        mxGetPr(count)[0] = -1;  // after the put: the workspace keeps its copy
        EXPECT_EQ(mexGetVariable("global", "nothing"), nullptr);
        EXPECT_EQ(mexGetVariable("nowhere", "flopcount"), nullptr);
        // To a module an unknown workspace is a return value, 1, and does not end the call;
        // success is 0.
        EXPECT_EQ(mexPutVariable("nowhere", "x", count), 1);
        // count holds -1 by now, and that is the value expected in "base" after the call.
        EXPECT_EQ(mexPutVariable("caller", "x", count), 0);
      },
      0, {});
  EXPECT_FALSE(r.failed) << r.error;
  EXPECT_TRUE(r.misuse.empty()) << misuseText(r);
  EXPECT_EQ(mxGetScalar(ownhost::getVariable("global", "flopcount")), 6.0);
  EXPECT_EQ(mxGetScalar(ownhost::getVariable("base", "x")), -1.0);  // "caller" is "base" here
  EXPECT_EQ(ownhost::getVariable("base", "flopcount"), nullptr);
  // On the C++ side an unknown workspace throws instead. The name is checked even when the value
  // is null, which would otherwise mean removal.
  EXPECT_THROW(ownhost::putVariable("nowhere", "x", nullptr), std::invalid_argument);
  ownhost::putVariable("base", "x", nullptr);  // null removes
  EXPECT_EQ(ownhost::getVariable("base", "x"), nullptr);
}

TEST_F(HostTest, AWorkspaceValueReachesAModuleOnlyAsACopy) {
  mxArray* v = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  mxGetPr(v)[0] = 3;
  ownhost::putVariable("global", "v", v);
  mxDestroyArray(v);
  // A host function that hands out the stored value itself: the module
  // gets a copy, which it may destroy.
  ownhost::registerFunction("twice", [](int, mxArray* plhs[], int, mxArray*[]) {
    // getVariable returns a pointer to const; the cast lets the stored value itself go out as the
    // result, the case under test.
    plhs[0] = const_cast<mxArray*>(ownhost::getVariable("global", "v"));
  });
  CallResult r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) {
        mxArray* out[1] = {nullptr};
        mexCallMATLAB(1, out, 0, nullptr, "twice");
        // Written into the copy and then destroyed with it. The stored 3 must survive both.
        mxGetPr(out[0])[0] = 4;
        mxDestroyArray(out[0]);
      },
      0, {});
  EXPECT_FALSE(r.failed) << r.error;
  EXPECT_TRUE(r.misuse.empty()) << misuseText(r);
  ASSERT_NE(ownhost::getVariable("global", "v"), nullptr);
  EXPECT_EQ(mxGetScalar(ownhost::getVariable("global", "v")), 3.0);
}

// --- mexCallMATLAB ------------------------------------------------------------

TEST_F(HostTest, CallsARegisteredFunction) {
  ownhost::registerFunction("twice", [](int, mxArray* plhs[], int nrhs, mxArray* prhs[]) {
    // On failure this leaves the function at once, with plhs[0] still null.
    ASSERT_EQ(nrhs, 1);
    plhs[0] = mxCreateDoubleMatrix_730(1, 1, mxREAL);
    mxGetPr(plhs[0])[0] = 2 * mxGetScalar(prhs[0]);
  });
  mxArray* x = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  mxGetPr(x)[0] = 21;
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray* prhs[]) {
        // The input is const and belongs to the caller, so a duplicate is passed on. It is not
        // destroyed here: the end of the call releases it.
        mxArray* in[1] = {mxDuplicateArray(prhs[0])};
        mxArray* out[1] = {nullptr};
        EXPECT_EQ(mexCallMATLAB(1, out, 1, in, "twice"), 0);
        // The result of mexCallMATLAB belongs to the running call, so it can be handed back
        // directly: 2 * 21 = 42.
        plhs[0] = out[0];
        mxArray* ignored[1] = {nullptr};
        mexCallMATLAB(0, ignored, 1, in, "twice");  // the result of no requested output is dropped
      },
      1, {x});
  EXPECT_FALSE(r.failed) << r.error;
  ASSERT_NE(r.outputs[0], nullptr);
  EXPECT_EQ(mxGetScalar(r.outputs[0]), 42.0);
  mxDestroyArray(x);
}

bool g_afterFailingCall = false;

TEST_F(HostTest, ErrorInsideACalledFunctionEndsTheModuleCall) {
  // Set by the entry only if mexCallMATLAB returns, which it must not do here.
  g_afterFailingCall = false;
  ownhost::registerFunction("failing", [](int, mxArray*[], int, mxArray*[]) {
    mxCreateDoubleMatrix_730(3, 3, mxREAL);  // made by the function, released with the call
    ownhost::raiseError("failing: it fails.");
  });
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        plhs[0] = mxCreateDoubleMatrix_730(1, 1, mxREAL);
        mxArray* out[1] = {nullptr};
        // The error passes through mexCallMATLAB and ends the module's call too, with the
        // function's message unchanged. The matrix already in plhs[0] is discarded.
        mexCallMATLAB(1, out, 0, nullptr, "failing");
        g_afterFailingCall = true;
      },
      1, {});
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.error, "failing: it fails.");
  EXPECT_FALSE(g_afterFailingCall);
  EXPECT_EQ(r.outputs[0], nullptr);
}

TEST_F(HostTest, UnknownFunction) {
  CallResult r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) {
        mxArray* out[1] = {nullptr};
        // An unknown name does not come back as a status: it ends the call with an error that
        // quotes the name.
        mexCallMATLAB(1, out, 0, nullptr, "nosuchfunction");
      },
      0, {});
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.error, "mexCallMATLAB: undefined function 'nosuchfunction'.");
}

// A module that hands its call to builtin('sqrt', input), as the elementwise
// modules do with inputs that are not full double arrays.
void callsBuiltin(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // builtin takes the function's name as its first argument and the module's inputs after it, so
  // one input makes two arguments.
  std::vector<mxArray*> args{mxCreateString("sqrt")};
  // mexCallMATLAB takes its inputs as non-const pointers, hence the cast; the arrays still belong
  // to the caller.
  for (int i = 0; i < nrhs; ++i) args.push_back(const_cast<mxArray*>(prhs[i]));
  mexCallMATLAB(nlhs, plhs, int(args.size()), args.data(), "builtin");
}

TEST_F(HostTest, BuiltinNamesTheFunctionAndTheClass) {
  ownhost::registerBuiltin();
  struct Case {
    mxArray* input;
    const char* className;
  };
  // A double array carrying the logical mark. mxGetClassName still says "double" for such an
  // array, but the error must name it "logical".
  mxArray* marked = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  mxSetLogical(marked);
  std::vector<Case> cases = {
      {mxCreateNumericMatrix_730(1, 1, mxSINGLE_CLASS, mxREAL), "single"},
      {mxCreateSparse_730(2, 2, 1, mxREAL), "sparse double"},
      {mxCreateSparse_730(2, 2, 1, mxCOMPLEX), "sparse double"},
      {mxCreateLogicalMatrix_730(1, 1), "logical"},
      {marked, "logical"},
      {mxCreateString("ab"), "char"},
      {mxCreateNumericMatrix_730(1, 1, mxUINT16_CLASS, mxREAL), "uint16"},
      {mxCreateCellMatrix_730(1, 1), "cell"},
      {mxCreateStructMatrix(1, 1, 0, nullptr), "struct"},
  };
  // The input stays the caller's even when the call fails, so it is destroyed here after the
  // check.
  for (const Case& c : cases) {
    CallResult r = callModule(callsBuiltin, 1, {c.input});
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.error, std::string("builtin: the own host has no function 'sqrt' for input arguments of class '") +
                           c.className + "'.");
    EXPECT_EQ(r.outputs[0], nullptr);
    mxDestroyArray(c.input);
  }
}

// --- misuse of blocks -----------------------------------------------------------

TEST_F(HostTest, MisuseBlockAttachedTwice) {
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        double* p = static_cast<double*>(mxCalloc(1, sizeof(double)));
        plhs[0] = mxCreateDoubleMatrix_730(0, 0, mxREAL);
        plhs[1] = mxCreateDoubleMatrix_730(0, 0, mxREAL);
        mxSetPr(plhs[0], p);
        mxSetPr(plhs[0], p);  // the same block in the same plane: nothing to do
        // The first owner keeps the block. Two owners would both release it, so plhs[1] stays
        // without a plane.
        mxSetPr(plhs[1], p);  // misuse: not carried out
        mxSetPi(plhs[0], p);  // another plane of the same array: misuse too
        EXPECT_EQ(mxGetPr(plhs[1]), nullptr);
        EXPECT_EQ(mxGetPi(plhs[0]), nullptr);
        // One double was attached, so 1 x 1 is an extent the block can fill when the output is
        // handed back.
        mwSize one[] = {1, 1};
        mxSetDimensions_730(plhs[0], one, 2);
      },
      2, {});
  EXPECT_FALSE(r.failed);
  // One report for each refused attach; repeating the attach to the same plane adds none. Misuse
  // is recorded and does not make the call fail.
  EXPECT_EQ(r.misuse.size(), 2u) << misuseText(r);
  EXPECT_TRUE(mentions(r, "mxSetPr: a block attached twice")) << misuseText(r);
  EXPECT_TRUE(mentions(r, "mxSetPi: a block attached twice")) << misuseText(r);
  // The refused mxSetPi must not have turned the array complex.
  EXPECT_FALSE(mxIsComplex(r.outputs[0]));
}

TEST_F(HostTest, MisuseFreedBlockAttached) {
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        void* p = mxMalloc(8);
        mxFree(p);
        plhs[0] = mxCreateDoubleMatrix_730(0, 0, mxREAL);
        mxSetData(plhs[0], p);
        // The attach was refused, so the 0 x 0 matrix still has no plane and does not point at
        // freed memory.
        EXPECT_EQ(mxGetData(plhs[0]), nullptr);
      },
      1, {});
  EXPECT_FALSE(r.failed);
  ASSERT_EQ(r.misuse.size(), 1u) << misuseText(r);
  EXPECT_EQ(r.misuse[0], "mxSetData: a freed block attached");
}

TEST_F(HostTest, MisuseWritePastTheEnd) {
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        char* a = static_cast<char*>(mxMalloc(4));
        // The valid offsets are 0 to 3, so offset 4 is the first byte past the block.
        a[4] = 1;  // into the guard bytes
        mxFree(a);
        char* b = static_cast<char*>(mxMalloc(3));
        b[3] = 1;
        plhs[0] = mxCreateLogicalMatrix_730(0, 0);
        mxSetData(plhs[0], b);  // reported at the attach, attached all the same
        char* c = static_cast<char*>(mxMalloc(2));
        // Offset 5 in a block of 2 bytes is the fourth byte past its end, so the guard has to be
        // at least four bytes long.
        c[5] = 1;  // left for the end of the call
        // The new matrix is stored in plhs[1] and its plane fetched in one expression. One double
        // takes 8 bytes, so the write at offset 8 is the first past the end.
        double* d = mxGetPr(plhs[1] = mxCreateDoubleMatrix_730(1, 1, mxREAL));
        reinterpret_cast<char*>(d)[8] = 1;  // a plane made by the host, checked at the end
      },
      2, {});
  EXPECT_FALSE(r.failed);
  // One report per block: b, already reported when attached, is not reported again at the end of
  // the call.
  EXPECT_EQ(r.misuse.size(), 4u) << misuseText(r);
  EXPECT_TRUE(mentions(r, "mxFree: a write past the end of a block of 4 bytes")) << misuseText(r);
  EXPECT_TRUE(mentions(r, "mxSetData: a write past the end of a block of 3 bytes")) << misuseText(r);
  EXPECT_TRUE(mentions(r, "end of call: a write past the end of a block of 2 bytes")) << misuseText(r);
  EXPECT_TRUE(mentions(r, "end of call: a write past the end of a block of 8 bytes")) << misuseText(r);
  // Only c was still loose: a was freed, while b and the plane of plhs[1] belong to outputs.
  EXPECT_EQ(r.blocksReleased, 1u);
}

TEST_F(HostTest, MisuseFreedTwice) {
  CallResult r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) {
        void* p = mxMalloc(8);
        mxFree(p);
        mxFree(p);
        // The reallocation may move the block, so q is the pointer to free. The old address must
        // not lead to a report of a second free.
        void* q = mxRealloc(mxMalloc(1), 2);
        mxFree(q);
      },
      0, {});
  EXPECT_FALSE(r.failed);
  ASSERT_EQ(r.misuse.size(), 1u) << misuseText(r);
  EXPECT_EQ(r.misuse[0], "mxFree: a block freed twice");
  // The second free is a report only; nothing was left for the end of the call to release.
  EXPECT_EQ(r.blocksReleased, 0u);
}

TEST_F(HostTest, MisuseFreeOfAttachedOrUnknownPointers) {
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        plhs[0] = mxCreateDoubleMatrix_730(1, 1, mxREAL);
        mxFree(mxGetPr(plhs[0]));  // the array owns it: ignored
        // Writing after the ignored free shows that the plane is still there; the value is read
        // back from the output.
        mxGetPr(plhs[0])[0] = 7;
        // Valid memory that did not come from the host's allocator, the case the next two calls
        // must recognize.
        static double notABlock[2];
        mxFree(notABlock);
        mxSetPr(plhs[0], notABlock);
      },
      1, {});
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.misuse.size(), 3u) << misuseText(r);
  EXPECT_TRUE(mentions(r, "mxFree: a block attached to an array"));
  EXPECT_TRUE(mentions(r, "mxFree: a pointer the host did not allocate"));
  EXPECT_TRUE(mentions(r, "mxSetPr: a pointer the host did not allocate"));
  // The refused mxSetPr left the old plane in place, so the 7 written before it is still read.
  EXPECT_EQ(mxGetScalar(r.outputs[0]), 7.0);
}

TEST_F(HostTest, ReallocOfAnAttachedBlockKeepsItAttached) {
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        plhs[0] = mxCreateDoubleMatrix_730(0, 0, mxREAL);
        double* p = static_cast<double*>(mxMalloc(sizeof(double)));
        p[0] = 1;
        mxSetData(plhs[0], p);
        // The block grows from 8 to 24 bytes and may move. The array's plane must follow it, or
        // the array would point at the old address.
        p = static_cast<double*>(mxRealloc(p, 3 * sizeof(double)));
        EXPECT_EQ(mxGetPr(plhs[0]), p);
        p[1] = 2;
        p[2] = 3;
        mxSetData(plhs[0], p);  // again: the block it holds, no misuse
        mwSize dims[] = {3, 1};
        mxSetDimensions_730(plhs[0], dims, 2);
      },
      1, {});
  EXPECT_FALSE(r.failed);
  EXPECT_TRUE(r.misuse.empty()) << misuseText(r);
  EXPECT_EQ(r.blocksReleased, 0u);
  ASSERT_NE(r.outputs[0], nullptr);
  EXPECT_EQ(mxGetM(r.outputs[0]), 3u);
  EXPECT_EQ(mxGetPr(r.outputs[0])[0], 1.0);
  EXPECT_EQ(mxGetPr(r.outputs[0])[2], 3.0);
}

TEST_F(HostTest, OutputWithoutEnoughStorageIsDropped) {
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        plhs[0] = mxCreateDoubleMatrix_730(0, 0, mxREAL);
        // Room for one double, 8 bytes, while the 2 x 2 extents set below call for 32.
        mxSetPr(plhs[0], static_cast<double*>(mxMalloc(8)));
        mwSize dims[] = {2, 2};
        mxSetDimensions_730(plhs[0], dims, 2);  // 4 elements, a plane of 1
      },
      1, {});
  // The slot is null and the mismatch is reported once, so a caller cannot read past the plane of
  // such an output.
  EXPECT_EQ(r.outputs[0], nullptr);
  EXPECT_EQ(r.misuse.size(), 1u) << misuseText(r);
}

TEST_F(HostTest, InputStoredAsOutputIsHandedBackAsACopy) {
  mxArray* in = mxCreateDoubleMatrix_730(1, 2, mxREAL);
  mxGetPr(in)[1] = 8;
  {
    // The inner scope ends before the input is destroyed, so the copies in r go first and the
    // caller's array is still there to destroy.
    CallResult r = callModule(
        [](int, mxArray* plhs[], int, const mxArray* prhs[]) {
          plhs[0] = const_cast<mxArray*>(prhs[0]);
          // The same input in two slots must give two separate copies, or the result would destroy
          // one array twice.
          plhs[1] = const_cast<mxArray*>(prhs[0]);
          mxDestroyArray(const_cast<mxArray*>(prhs[0]));  // not the module's: ignored
        },
        2, {in});
    EXPECT_FALSE(r.failed);
    // The one report is for the attempt to destroy an input. Handing an input back is allowed and
    // adds none.
    EXPECT_EQ(r.misuse.size(), 1u) << misuseText(r);
    ASSERT_NE(r.outputs[0], nullptr);
    EXPECT_NE(r.outputs[0], in);
    EXPECT_NE(r.outputs[1], in);
    EXPECT_NE(r.outputs[0], r.outputs[1]);
    EXPECT_EQ(mxGetPr(r.outputs[1])[1], 8.0);
  }
  mxDestroyArray(in);
}

TEST_F(HostTest, CallerMayDestroyOutputs) {
  CallResult r = callModule([](int, mxArray* plhs[], int, const mxArray*[]) { plhs[0] = mxCreateDoubleMatrix_730(1, 1, mxREAL); },
                            1, {});
  // The result has to learn that its output is gone. If it kept the bare address, and `other` were
  // placed there, the assignment below would destroy `other`.
  mxDestroyArray(r.outputs[0]);
  mxArray* other = mxCreateDoubleMatrix_730(1, 1, mxREAL);  // may take the same address
  r = CallResult();                                          // must not destroy `other`
  EXPECT_EQ(mxGetNumberOfElements(other), 1u);
  mxDestroyArray(other);
}

// --- floating point ---------------------------------------------------------------

unsigned g_seenWord = 0;
// Filled by the entry while the module's floating-point state is in force and read by the test
// once the call has ended.
unsigned g_seenMxcsr = 0;

// MXCSR without its sticky exception flags.
unsigned mxcsrControl() { return _mm_getcsr() & ~0x3Fu; }

TEST_F(HostTest, FloatingPointStateGivenAndRestored) {
  // The control word before the first call, against which the later comparisons are made in full,
  // without a mask.
  fpu_control_t caller;
  _FPU_GETCW(caller);
  const unsigned callerMxcsr = mxcsrControl();
  // One entry for the default and the hostile calls: it records the state it was given and changes
  // nothing.
  auto reads = [](int, mxArray*[], int, const mxArray*[]) {
    fpu_control_t w;
    _FPU_GETCW(w);
    g_seenWord = w;
    g_seenMxcsr = mxcsrControl();
  };
  CallResult r = callModule(reads, 0, {});
  EXPECT_TRUE(r.floatingPointRestored);
  // The mask keeps the rounding and precision fields and the six exception masks, and leaves out
  // the remaining bits. Extended precision, nearest and all exceptions masked give 0x300 | 0 |
  // 0x3F = 0x33F.
  EXPECT_EQ(g_seenWord & 0x0F3Fu, unsigned(_FPU_EXTENDED | _FPU_RC_NEAREST | 0x3F));
  // Exact equality also shows that neither flush to zero nor denormals-are-zero is on.
  EXPECT_EQ(g_seenMxcsr, unsigned(_MM_MASK_MASK | _MM_ROUND_NEAREST));

  // Each hostile state: 53-bit precision, denormals are zero, flush to
  // zero, and the direction in both units.
  struct Hostile {
    // One direction in three encodings: the host's option, the x87 control word and MXCSR, whose
    // rounding fields sit at different bits.
    Rounding rounding;
    unsigned x87Rounding;
    unsigned sseRounding;
  };
  const Hostile hostileStates[] = {{Rounding::downward, _FPU_RC_DOWN, _MM_ROUND_DOWN},
                                   {Rounding::upward, _FPU_RC_UP, _MM_ROUND_UP},
                                   {Rounding::towardZero, _FPU_RC_ZERO, _MM_ROUND_TOWARD_ZERO}};
  CallOptions hostile;
  hostile.hostileFloatingPoint = true;
  for (const Hostile& state : hostileStates) {
    // The options object is reused, so the calls after the loop still run with the last direction,
    // toward zero.
    hostile.hostileRounding = state.rounding;
    r = callModule(reads, 0, {}, hostile);
    EXPECT_TRUE(r.floatingPointRestored);
    // For downward this is 0x200 | 0x400 | 0x3F = 0x63F.
    EXPECT_EQ(g_seenWord & 0x0F3Fu, unsigned(_FPU_DOUBLE | state.x87Rounding | 0x3F));
    // 0x40 is the denormals-are-zero bit. For downward the sum is 0x1F80 | 0x8000 | 0x40 | 0x2000
    // = 0xBFC0.
    EXPECT_EQ(g_seenMxcsr, unsigned(_MM_MASK_MASK | _MM_FLUSH_ZERO_ON | 0x40u | state.sseRounding));
  }

  // A module that leaves its own control word behind is seen, and the
  // caller gets its control word back all the same.
  r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) {
        fpu_control_t w;
        _FPU_GETCW(w);
        // _FPU_RC_ZERO has both bits of the rounding field set, so its complement clears the field
        // before the new direction goes in.
        w = (w & ~_FPU_RC_ZERO) | _FPU_RC_DOWN;
        _FPU_SETCW(w);
      },
      0, {});
  // The flag tells whether the module left the state it was given, not whether the caller's came
  // back; the latter is compared below.
  EXPECT_FALSE(r.floatingPointRestored);
  fpu_control_t after;
  _FPU_GETCW(after);
  EXPECT_EQ(after, caller);

  // The same for a module that ends in an error.
  r = callModule(
      [](int, mxArray*[], int, const mxArray*[]) {
        // The hostile state in force also rounds toward zero, but with 53-bit precision. The
        // default word has extended precision, so here the precision differs.
        fpu_control_t w = _FPU_DEFAULT | _FPU_RC_ZERO;
        _FPU_SETCW(w);
        // The error leaves the module early, and the caller's control word must be put back on
        // this path as well.
        mexErrMsgTxt("e");
      },
      0, {}, hostile);
  EXPECT_TRUE(r.failed);
  EXPECT_FALSE(r.floatingPointRestored);
  _FPU_GETCW(after);
  EXPECT_EQ(after, caller);

  // And for a module that leaves MXCSR changed: a hostile state's DAZ bit
  // cleared, or its own rounding direction set.
  r = callModule([](int, mxArray*[], int, const mxArray*[]) { _mm_setcsr(_mm_getcsr() & ~0x40u); }, 0, {}, hostile);
  // The x87 word was left alone here, so MXCSR has to be compared on its own account.
  EXPECT_FALSE(r.floatingPointRestored);
  r = callModule([](int, mxArray*[], int, const mxArray*[]) { _MM_SET_ROUNDING_MODE(_MM_ROUND_UP); }, 0, {});
  EXPECT_FALSE(r.floatingPointRestored);
  // The sticky exception flags are left out of this comparison, since ordinary arithmetic may set
  // them between the two reads.
  EXPECT_EQ(mxcsrControl(), callerMxcsr);
  _FPU_GETCW(after);
  EXPECT_EQ(after, caller);
}

// --- size forms ------------------------------------------------------------------

TEST_F(HostTest, SizeForms) {
  // Trailing extents of 1 are dropped: five are given and three remain, 2 x 3 x 4.
  const int dims700[] = {2, 3, 4, 1, 1};
  mxArray* a = mxCreateNumericArray_700(5, dims700, mxINT16_CLASS, mxREAL);
  EXPECT_EQ(mxGetNumberOfDimensions_700(a), 3);
  EXPECT_EQ(mxGetNumberOfDimensions_730(a), 3u);
  EXPECT_EQ(mxGetNumberOfDimensions(a), 3);
  // The 32-bit and the 64-bit list are both read below, so fetching one must leave the other
  // valid.
  const int* d32 = mxGetDimensions_700(a);
  const mwSize* d64 = mxGetDimensions_730(a);
  EXPECT_EQ(d32[0], 2);
  EXPECT_EQ(d32[2], 4);
  EXPECT_EQ(d64[1], 3u);
  EXPECT_EQ(mxGetDimensions(a)[1], 3);
  EXPECT_EQ(mxGetM(a), 2u);
  // N is the product of the extents after the first: 3 * 4 = 12.
  EXPECT_EQ(mxGetN(a), 12u);
  EXPECT_EQ(mxGetNumberOfElements(a), 24u);
  EXPECT_EQ(mxGetElementSize(a), 2u);
  EXPECT_STREQ(mxGetClassName(a), "int16");

  // Only trailing ones go: the 1 in the middle stays, leaving 4 x 1 x 6. The element count remains
  // 24, so the data still fits.
  const size_t more[] = {4, 1, 6, 1};
  EXPECT_EQ(mxSetDimensions_730(a, more, 4), 0);
  EXPECT_EQ(mxGetNumberOfDimensions_730(a), 3u);
  EXPECT_EQ(mxGetDimensions_730(a)[2], 6u);
  // Dropping stops at two dimensions: 24 x 1 x 1 becomes 24 x 1, not a single extent.
  const int flat[] = {24, 1, 1};
  EXPECT_EQ(mxSetDimensions(a, flat, 3), 0);
  EXPECT_EQ(mxGetNumberOfDimensions(a), 2);
  EXPECT_EQ(mxGetN(a), 1u);
  mxDestroyArray(a);

  mxArray* b = mxCreateDoubleMatrix(3, 2, mxCOMPLEX);  // the plain name: 32-bit sizes
  EXPECT_EQ(mxGetM(b), 3u);
  EXPECT_EQ(mxGetN(b), 2u);
  EXPECT_TRUE(mxIsComplex(b));
  EXPECT_NE(mxGetPi(b), nullptr);
  mxDestroyArray(b);

  mxArray* c = mxCreateDoubleMatrix_700(-1, 5, mxREAL);  // a negative extent counts as 0
  EXPECT_EQ(mxGetM(c), 0u);
  EXPECT_TRUE(mxIsEmpty(c));
  // Without elements there is no data plane, so callers must expect null here.
  EXPECT_EQ(mxGetPr(c), nullptr);
  mxDestroyArray(c);
}

// --- classes -----------------------------------------------------------------------

TEST_F(HostTest, ClassesNamesAndEmptyArrays) {
  struct Named {
    mxClassID id;
    const char* name;
    size_t size;
  };
  const Named all[] = {{mxDOUBLE_CLASS, "double", 8}, {mxSINGLE_CLASS, "single", 4}, {mxLOGICAL_CLASS, "logical", 1},
                       {mxCHAR_CLASS, "char", 2},     {mxINT8_CLASS, "int8", 1},     {mxUINT8_CLASS, "uint8", 1},
                       {mxINT16_CLASS, "int16", 2},   {mxUINT16_CLASS, "uint16", 2}, {mxINT32_CLASS, "int32", 4},
                       {mxUINT32_CLASS, "uint32", 4}, {mxINT64_CLASS, "int64", 8},   {mxUINT64_CLASS, "uint64", 8}};
  for (const Named& n : all) {
    mxArray* a = mxCreateNumericMatrix_730(2, 1, n.id, mxREAL);
    EXPECT_STREQ(mxGetClassName(a), n.name);
    EXPECT_EQ(mxGetClassID(a), n.id);
    EXPECT_EQ(mxGetElementSize(a), n.size);
    const unsigned char* bytes = static_cast<const unsigned char*>(mxGetData(a));
    // Two elements of n.size bytes each, read as bytes so that one loop serves every class in the
    // table.
    for (size_t i = 0; i < 2 * n.size; ++i) EXPECT_EQ(bytes[i], 0);  // zero-filled
    mxDestroyArray(a);
    // One extent of 0 is enough to make the array empty, whatever the other is.
    mxArray* e = mxCreateNumericMatrix_730(0, 3, n.id, mxREAL);
    EXPECT_EQ(mxGetData(e), nullptr);
    EXPECT_TRUE(mxIsEmpty(e));
    mxDestroyArray(e);
  }
  mxArray* ec = mxCreateDoubleMatrix_730(0, 0, mxCOMPLEX);
  // Complexity is a property of its own: it holds although both planes are null, so a null mxGetPi
  // does not prove that an array is real.
  EXPECT_TRUE(mxIsComplex(ec));
  EXPECT_EQ(mxGetPr(ec), nullptr);
  EXPECT_EQ(mxGetPi(ec), nullptr);
  mxDestroyArray(ec);

  mxArray* d = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  EXPECT_FALSE(mxIsLogical(d));
  // On a double array the mark changes neither class nor name, only what mxIsLogical answers, and
  // a duplicate carries it along.
  mxSetLogical(d);
  EXPECT_TRUE(mxIsLogical(d));
  EXPECT_TRUE(mxIsDouble(d));
  EXPECT_STREQ(mxGetClassName(d), "double");
  mxArray* copy = mxDuplicateArray(d);
  EXPECT_TRUE(mxIsLogical(copy));
  mxDestroyArray(copy);
  mxDestroyArray(d);

  // One byte per element: the mark gives the logical class.
  mxArray* bytes = mxCreateNumericMatrix_730(1, 2, mxUINT8_CLASS, mxREAL);
  mxSetLogical(bytes);
  EXPECT_EQ(mxGetClassID(bytes), mxLOGICAL_CLASS);
  EXPECT_STREQ(mxGetClassName(bytes), "logical");
  mxDestroyArray(bytes);

  // Compared as bits, since == fails for a NaN. The pattern is a quiet NaN with its sign bit set.
  EXPECT_EQ(bitsOf(mxGetNaN()), 0xFFF8000000000000ull);
  EXPECT_EQ(mxGetInf(), 1.0 / 0.0);
}

TEST_F(HostTest, CharArrays) {
  mxArray* s = mxCreateString("hi");
  EXPECT_TRUE(mxIsChar(s));
  EXPECT_EQ(mxGetM(s), 1u);
  EXPECT_EQ(mxGetN(s), 2u);
  // Elements are of type mxChar, two bytes wide, so the data cannot be read as a C string. N is 2
  // because no terminator is counted.
  const mxChar* chars = static_cast<const mxChar*>(mxGetData(s));
  EXPECT_EQ(chars[0], mxChar('h'));
  EXPECT_EQ(chars[1], mxChar('i'));
  // The scalar of a char array is the code of its first character.
  EXPECT_EQ(mxGetScalar(s), double('h'));
  mxDestroyArray(s);
  mxArray* empty = mxCreateString("");
  // An empty string gives 0 x 0, not 1 x 0.
  EXPECT_EQ(mxGetM(empty), 0u);
  EXPECT_EQ(mxGetN(empty), 0u);
  mxDestroyArray(empty);
}

TEST_F(HostTest, SparseArrays) {
  mxArray* s = mxCreateSparse_730(3, 4, 5, mxCOMPLEX);
  EXPECT_TRUE(mxIsSparse(s));
  EXPECT_TRUE(mxIsDouble(s));
  EXPECT_TRUE(mxIsComplex(s));
  // Counts the full 3 x 4 extent, not the stored values; the room for those is nzmax, 5.
  EXPECT_EQ(mxGetNumberOfElements(s), 12u);
  EXPECT_EQ(mxGetNzmax(s), 5u);
  EXPECT_NE(mxGetPr(s), nullptr);
  EXPECT_EQ(mxGetData(s), mxGetPr(s));
  EXPECT_NE(mxGetPi(s), nullptr);
  size_t* jc = mxGetJc_730(s);
  size_t* ir = mxGetIr_730(s);
  ASSERT_NE(jc, nullptr);
  // Four columns need five entries: column j spans jc[j] up to jc[j + 1]. With zeros throughout,
  // the new array stores nothing.
  for (int j = 0; j <= 4; ++j) EXPECT_EQ(jc[j], 0u);
  // Column 1 (0-based) holds rows 0 and 2.
  jc[2] = jc[3] = jc[4] = 2;
  ir[0] = 0;
  ir[1] = 2;
  // The second stored value. Its row is ir[1], and jc[1] = 0 with jc[2] = 2 place it in column 1.
  mxGetPr(s)[1] = 4.5;
  // The 32-bit view shows the same, and writes through it come back.
  int* jc32 = mxGetJc_700(s);
  EXPECT_EQ(jc32[4], 2);
  EXPECT_EQ(mxGetIr_700(s)[1], 2);
  jc32[4] = 2;
  // Moves the second entry from row 2 to row 1. The 64-bit read that follows must already show the
  // change, although the two views have elements of different width.
  mxGetIr_700(s)[1] = 1;
  EXPECT_EQ(mxGetIr_730(s)[1], 1u);
  EXPECT_EQ(mxGetJc(s)[3], 2);

  // Duplicated after the write through the 32-bit view, so the copy must contain that change too.
  mxArray* copy = mxDuplicateArray(s);
  EXPECT_EQ(mxGetIr_730(copy)[1], 1u);
  EXPECT_EQ(mxGetPr(copy)[1], 4.5);
  mxDestroyArray(copy);
  mxDestroyArray(s);

  mxArray* z = mxCreateSparse_730(0, 0, 0, mxREAL);  // room for one value all the same
  EXPECT_EQ(mxGetNzmax(z), 1u);
  EXPECT_EQ(mxGetNumberOfElements(z), 0u);
  mxDestroyArray(z);

  // A sparse output goes through the call with its index vectors.
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        plhs[0] = mxCreateSparse_700(2, 2, 1, mxREAL);
        // The entries 0, 0, 1 leave column 0 empty and give column 1 one value: 9 at row 1.
        int* jc = mxGetJc_700(plhs[0]);
        jc[1] = 0;
        jc[2] = 1;
        mxGetIr_700(plhs[0])[0] = 1;
        mxGetPr(plhs[0])[0] = 9;
      },
      1, {});
  EXPECT_TRUE(r.misuse.empty()) << misuseText(r);
  ASSERT_NE(r.outputs[0], nullptr);
  // Written inside the call through the 32-bit view and read here through the 64-bit one, so the
  // change must survive the end of the call.
  EXPECT_EQ(mxGetJc_730(r.outputs[0])[2], 1u);
  EXPECT_EQ(mxGetIr_730(r.outputs[0])[0], 1u);
}

TEST_F(HostTest, CellAndStructArrays) {
  mxArray* x = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray* prhs[]) {
        mxArray* c = mxCreateCellMatrix_730(1, 3);
        plhs[0] = c;
        mxSetCell_730(c, 0, mxCreateString("one"));
        mxSetCell_700(c, 1, const_cast<mxArray*>(prhs[0]));  // an input goes in as a copy
        EXPECT_NE(mxGetCell_730(c, 1), prhs[0]);
        EXPECT_EQ(mxGetCell_730(c, 2), nullptr);
        // Reading one past the last index just gives null. Writing past the end is what gets
        // reported, hence the single report below.
        EXPECT_EQ(mxGetCell_730(c, 3), nullptr);
        mxSetCell_730(c, 7, nullptr);  // beyond the cell: misuse, ignored
        // With no fields the list of names may be null; the struct still has its one element.
        plhs[1] = mxCreateStructMatrix(1, 1, 0, nullptr);
        const char* names[] = {"a", "b"};
        plhs[2] = mxCreateStructMatrix(2, 1, 2, names);
      },
      3, {x});
  // Destroyed while r is alive: the cell holds its own copy, which is read further down.
  mxDestroyArray(x);
  EXPECT_FALSE(r.failed) << r.error;
  EXPECT_EQ(r.misuse.size(), 1u) << misuseText(r);
  mxArray* c = r.outputs[0];
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(mxIsCell(c));
  EXPECT_STREQ(mxGetClassName(c), "cell");
  ASSERT_NE(mxGetCell_730(c, 0), nullptr);
  EXPECT_TRUE(mxIsChar(mxGetCell_730(c, 0)));
  EXPECT_TRUE(mxIsDouble(mxGetCell_700(c, 1)));
  EXPECT_TRUE(mxIsStruct(r.outputs[1]));
  EXPECT_STREQ(mxGetClassName(r.outputs[1]), "struct");
  EXPECT_EQ(mxGetNumberOfElements(r.outputs[1]), 1u);
  EXPECT_EQ(mxGetM(r.outputs[2]), 2u);

  // A destroyed element leaves its slot empty.
  mxDestroyArray(mxGetCell_730(c, 0));
  // The slot must not keep the old address, or destroying the cell later with r would release the
  // string a second time.
  EXPECT_EQ(mxGetCell_730(c, 0), nullptr);
}

// --- nesting ---------------------------------------------------------------------

void innerModule(int, mxArray* plhs[], int, const mxArray*[]) {
  plhs[0] = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  mxGetPr(plhs[0])[0] = 3;
  // A loose block of the inner call. It must be released and counted there, not in the call around
  // it.
  mxMalloc(1);
  mexPrintf("inner");
}

TEST_F(HostTest, NestedCallThroughAHostFunction) {
  // A host function that itself runs a module: the inner call's result
  // belongs to the outer call.
  ownhost::registerFunction("twice", [](int, mxArray* plhs[], int, mxArray*[]) {
    CallResult inner = callModule(innerModule, 1, {});
    EXPECT_EQ(inner.blocksReleased, 1u);
    EXPECT_EQ(inner.printed, "inner");
    plhs[0] = inner.outputs[0];
    // Without this the destructor of inner would destroy the array that plhs[0] now hands to the
    // outer call.
    inner.outputs[0] = nullptr;  // taken over
  });
  CallResult r = callModule(
      [](int, mxArray* plhs[], int, const mxArray*[]) {
        mxArray* out[1] = {nullptr};
        mexCallMATLAB(1, out, 0, nullptr, "twice");
        plhs[0] = out[0];
        // Overwrites out[0], which is harmless: the first result is already in plhs[0]. The second
        // is left for the end of the call.
        mexCallMATLAB(1, out, 0, nullptr, "twice");  // dropped: released with the call
      },
      1, {});
  EXPECT_FALSE(r.failed) << r.error;
  EXPECT_TRUE(r.misuse.empty()) << misuseText(r);
  ASSERT_NE(r.outputs[0], nullptr);
  EXPECT_EQ(mxGetScalar(r.outputs[0]), 3.0);
}

// --- loading modules ------------------------------------------------------------

TEST_F(HostTest, LoadsAModuleFile) {
  ownhost::MexFunction entry = ownhost::loadModule(UNIT_MODULE_DIR, "tinymodule");
  ASSERT_NE(entry, nullptr);
  // Spelling out the extension must lead to the same entry as leaving it off, so both forms share
  // one loaded module.
  EXPECT_EQ(ownhost::loadModule(UNIT_MODULE_DIR, "tinymodule", ".mexa64"), entry);  // cached
  mxArray* x = mxCreateDoubleMatrix_730(1, 1, mxREAL);
  mxGetPr(x)[0] = 41;
  {
    // The inner scope lets both results go before the input is destroyed.
    CallResult r = callModule(entry, 1, {x});
    EXPECT_FALSE(r.failed) << r.error;
    ASSERT_NE(r.outputs[0], nullptr);
    EXPECT_EQ(mxGetScalar(r.outputs[0]), 42.0);
    EXPECT_EQ(r.printed, "tiny 42\n");
    // The same loaded entry called without an input: its own usage error must arrive as the error
    // of the call.
    CallResult e = callModule(entry, 1, {});
    EXPECT_TRUE(e.failed);
    EXPECT_EQ(e.error, "Usage: y = tinymodule(x)");
  }
  mxDestroyArray(x);
}

TEST_F(HostTest, LoadFailures) {
  try {
    ownhost::loadModule(UNIT_MODULE_DIR, "nosuchmodule");
    FAIL();
  } catch (const std::runtime_error& e) {
    // The message must hold the file name with the extension the loader added, so that the file it
    // looked for can be identified.
    EXPECT_NE(std::string(e.what()).find("nosuchmodule.mexa64"), std::string::npos) << e.what();
  }
  try {
    // Here it is the entry point that cannot be found, so the message has to name mexFunction.
    ownhost::loadModule(UNIT_MODULE_DIR, "noentry");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("mexFunction"), std::string::npos) << e.what();
  }
}

}  // namespace
