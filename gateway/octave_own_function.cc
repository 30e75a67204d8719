// Octave's own function files, found and loaded once (see
// gateway/octave_own_function.h). Written against Octave's C++ interface,
// which the MEX interface does not reach: loading a function from a named
// file, and a function handle bound to the function loaded.
#include "gateway/octave_own_function.h"

#include <octave/oct.h>
#include <octave/defaults.h>
#include <octave/ov-fcn-handle.h>
#include <octave/parse.h>
#ifndef EXACTMEX_OCTAVE_NATIVE
#include <octave/mxarray.h>
#endif

#include <map>
#include <string>

namespace octave_own_function {
namespace {

// Loads NAME.m from the folders of Octave's own function files, the tree
// that Octave's default load path is made of; whatever the load path and
// the current directory hold now.
octave_value load(const std::string& name) {
  const std::string folders = octave::feval("genpath", ovl(octave::config::fcn_file_dir()), 1)(0).string_value();
  const octave_value file = octave::feval("file_in_path", ovl(folders, name + ".m"), 1)(0);
  if (!file.is_string()) {
    error_with_id("Octave:undefined-function", "%s: Octave has no function file %s.m of its own to hand the call to",
                  name.c_str(), name.c_str());
  }
  const octave_value function = octave::load_fcn_from_file(file.string_value(), "", "", "", name);
  if (!function.is_defined()) {
    error_with_id(("exactmex:" + name + ":cannotLoad").c_str(), "%s: cannot load %s", name.c_str(),
                  file.string_value().c_str());
  }
  return function;
}

// What is loaded, by name, kept for the life of the process: neither the
// table nor what it holds is ever destroyed, since that would happen when
// Octave unloads the module or after its interpreter has gone at exit.
template <class Value>
std::map<std::string, Value>& loaded() {
  static auto* const table = new std::map<std::string, Value>();
  return *table;
}

}  // namespace

#ifdef EXACTMEX_OCTAVE_NATIVE
octave_value function(const char* name) {
  auto& functions = loaded<octave_value>();
  auto found = functions.find(name);
  if (found == functions.end()) found = functions.emplace(name, load(name)).first;
  return found->second;
}
#else
void* handle(const char* name) {
  auto& handles = loaded<mxArray*>();
  auto found = handles.find(name);
  if (found == handles.end()) {
    // Made outside the MEX call's own arrays, so that Octave does not
    // release it when the call ends. A handle holds no planes: the layout
    // of complex values (interleaved or not) does not matter to it.
    const octave_value bound(new octave_fcn_handle(load(name), name));
    found = handles.emplace(name, new mxArray(false, bound)).first;
  }
  return found->second;
}
#endif

}  // namespace octave_own_function
