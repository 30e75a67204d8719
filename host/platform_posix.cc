// The own host on Linux: modules are .mexa64 files opened with dlopen.
#include <dlfcn.h>
#include <unistd.h>

#include <vector>

#include "host/platform.h"

namespace ownhost {
namespace platform {

std::string moduleSuffix() { return ".mexa64"; }
std::string moduleEntryName() { return "mexFunction"; }

void* openLibrary(const std::string& path, std::string& why) {
  // Clears an older error, so that the text read below belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at its first call;
  // RTLD_LOCAL keeps one module's mexFunction out of symbol lookup for libraries loaded later.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    why = reason ? reason : path + ": cannot be loaded";
  }
  return library;
}

void* librarySymbol(void* library, const std::string& name) { return dlsym(library, name.c_str()); }

void closeLibrary(void* library) { dlclose(library); }

bool hostsUseDoublePrecision() { return false; }

std::string defaultModuleDirectory() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "mexa64";
  // readlink writes no terminating zero, so the length bounds the string.
  const std::string exe(buffer.data(), static_cast<size_t>(length));
  const size_t slash = exe.rfind('/');
  const std::string binDir = slash == std::string::npos ? "." : exe.substr(0, slash);
  // /opt/build/bin/mexhost gives /opt/build/bin/../mexa64.
  return binDir + "/../mexa64";
}

}  // namespace platform
}  // namespace ownhost
