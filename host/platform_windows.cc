// The own host on Windows: modules are libraries opened with LoadLibrary.
// The build names the module suffix and the entry's exported name of the
// target (HOST_MODULE_SUFFIX, HOST_MODULE_ENTRY): ".dll" and "_mexFunction"
// for 32-bit Windows, ".mexw64" and "mexFunction" for 64-bit.
#include <windows.h>

#include <vector>

#include "host/platform.h"

namespace ownhost {
namespace platform {

std::string moduleSuffix() { return HOST_MODULE_SUFFIX; }
std::string moduleEntryName() { return HOST_MODULE_ENTRY; }

namespace {
std::string systemMessage(DWORD code) {
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  return message;
}
}  // namespace

void* openLibrary(const std::string& path, std::string& why) {
  // No error dialog for a missing library; the reason goes to the caller.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE library = LoadLibraryA(path.c_str());
  const DWORD error = GetLastError();
  SetErrorMode(previous);
  if (!library) why = path + ": cannot be loaded: " + systemMessage(error);
  return reinterpret_cast<void*>(library);
}

void* librarySymbol(void* library, const std::string& name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name.c_str()));
}

void closeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

bool hostsUseDoublePrecision() { return true; }

std::string defaultModuleDirectory() {
  std::vector<char> buffer(MAX_PATH * 4);
  const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), DWORD(buffer.size()));
  if (length == 0 || length >= buffer.size()) return ".";
  const std::string exe(buffer.data(), length);
  const size_t slash = exe.find_last_of("\\/");
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace platform
}  // namespace ownhost
