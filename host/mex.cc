// libmex: errors, printing, calls into host functions, workspace variables.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "host/internal.h"

using namespace ownhost::detail;

namespace {

// Formats the arguments into text as printf does; returns the length, or a
// negative value (and no text) where the format fails.
int formatText(std::string& text, const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  char buffer[512];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (length < 0) {
    va_end(again);
    return length;
  }
  if (size_t(length) < sizeof buffer) {
    text.assign(buffer, size_t(length));
  } else {
    text.resize(size_t(length) + 1);
    std::vsnprintf(&text[0], text.size(), format, again);
    text.resize(size_t(length));
  }
  va_end(again);
  return length;
}

}  // namespace

void mexErrMsgTxt(const char* text) { ownhost::raiseError(text ? text : ""); }

void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
  std::string message;
  if (format) {
    va_list args;
    va_start(args, format);
    formatText(message, format, args);
    va_end(args);
  }
  ownhost::raiseError(message, identifier ? identifier : "");
}

int mexPrintf(const char* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  std::string text;
  const int length = formatText(text, format, args);
  va_end(args);
  if (length >= 0) print(text);
  return length;
}

int mexCallMATLAB(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[], const char* name) {
  if (!name) ownhost::raiseError("mexCallMATLAB: no function name.");
  ownhost::HostFunction function;
  if (!findFunction(name, &function))
    ownhost::raiseError(std::string("mexCallMATLAB: undefined function '") + name + "'.", "Octave:undefined-function");
  if (nlhs < 0) nlhs = 0;
  if (nrhs < 0) nrhs = 0;
  std::vector<mxArray*> inputs(prhs, prhs + (prhs ? nrhs : 0));
  inputs.resize(size_t(nrhs), nullptr);
  inputs.push_back(nullptr);
  std::vector<mxArray*> outputs(size_t(std::max(nlhs, 1)), nullptr);
  function(nlhs, outputs.data(), nrhs, inputs.data());

  // The caller gets arrays of its own: an input or any array the function
  // did not make for this call is handed back as a copy.
  Scope* scope = creationScope();
  const uint64_t here = scope ? scope->id : 0;
  std::vector<const mxArray*> given;
  auto fresh = [&](const mxArray* a) {
    return a->scope == here && !a->parent && !a->pinned &&
           std::find(inputs.begin(), inputs.end(), a) == inputs.end() &&
           std::find(given.begin(), given.end(), a) == given.end();
  };
  for (int k = 0; k < nlhs; ++k) {
    mxArray* a = outputs[size_t(k)];
    if (!a || !isLiveArray(a)) {
      plhs[k] = nullptr;
      continue;
    }
    plhs[k] = fresh(a) ? a : duplicateArray(a);
    given.push_back(a);
  }
  // With no outputs asked for, a result in the first slot is dropped.
  if (nlhs == 0 && outputs[0] && isLiveArray(outputs[0]) && fresh(outputs[0])) destroyArray(outputs[0]);
  return 0;
}

mxArray* mexGetVariable(const char* workspace, const char* name) {
  if (!workspace || !name) return nullptr;
  return copyVariable(workspace, name);
}

int mexPutVariable(const char* workspace, const char* name, const mxArray* value) {
  if (!workspace || !name || !*name || !value || !isWorkspaceName(workspace) || !isLiveArray(value)) return 1;
  ownhost::putVariable(workspace, name, value);
  return 0;
}
