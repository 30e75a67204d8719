// What the own host does differently on each platform: loading module files
// and finding their entry, the floating-point precision a host leaves to its
// modules, and where mexhost looks for modules. platform_posix.cc and
// platform_windows.cc implement it; the build compiles the one that fits.
#ifndef HOST_PLATFORM_H
#define HOST_PLATFORM_H

#include <string>

namespace ownhost {
namespace platform {

// The file suffix of modules for this host (".mexa64", ".dll", ".mexw64").
std::string moduleSuffix();
// The exported name of a module's entry ("mexFunction", or "_mexFunction"
// in the 32-bit Windows modules).
std::string moduleEntryName();

// Opens the library at `path`; null, with the reason in `why`, when it
// cannot be opened.
void* openLibrary(const std::string& path, std::string& why);
// The address of an exported name of an open library, or null.
void* librarySymbol(void* library, const std::string& name);
void closeLibrary(void* library);

// Whether hosts of this platform leave the x87 unit in 53-bit precision
// (Windows) rather than 64-bit (Linux) when they call a module.
bool hostsUseDoublePrecision();

// Where mexhost looks for modules unless told: build/mexa64 beside
// build/bin on Linux, the folder of mexhost.exe itself on Windows.
std::string defaultModuleDirectory();

}  // namespace platform
}  // namespace ownhost

#endif  // HOST_PLATFORM_H
