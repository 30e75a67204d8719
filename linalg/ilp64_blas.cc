#include "linalg/ilp64_blas.h"

#include <dlfcn.h>

#include <string>

#include "gateway/hostlayer.h"

namespace ilp64 {
namespace {

constexpr const char* kLibrary = "libopenblas64.so.0";

// Local: the library's names stay out of the host's global scope. Deep: the
// library resolves its own names (dtrsm_ calls its own helpers) before the
// global scope, where the host's 32-bit BLAS defines the same ones. No
// delete: once loaded it stays, so a call does not load and unload it. The
// sanitizer runtime refuses deep binding; under it (the own host only, which
// has no other BLAS) the binding is local alone. GCC names the sanitizer
// by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define ILP64_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ILP64_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(ILP64_UNDER_ADDRESS_SANITIZER)
constexpr int kDeepBinding = 0;
#else
constexpr int kDeepBinding = RTLD_DEEPBIND;
#endif
constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE | kDeepBinding;

using DtrsmRoutine = void (*)(const char* side, const char* uplo, const char* transa, const char* diag,
                              const int64_t* m, const int64_t* n, const double* alpha, const double* a,
                              const int64_t* lda, double* b, const int64_t* ldb);

[[noreturn]] void failToLoad(const char* module, const char* what) {
  std::string message = module;
  message += ": cannot use the 64-bit-integer BLAS ";
  message += kLibrary;
  message += ": ";
  message += what != nullptr ? what : "unknown reason";
  hostlayer::fail(errorid::ofModule(module, "blasUnavailable").c_str(), message.c_str());
}

#ifdef EXACTMEX_REPORT_BLAS
// Test builds only: prints which library defines the routine that is called,
// and which one the host's global scope would have given.
void reportLibraries(void* routine) {
  Dl_info called{};
  dladdr(routine, &called);
  const std::string calledIn = std::string("dtrsm_ called in ") + (called.dli_fname != nullptr ? called.dli_fname : "?");
  hostlayer::print((calledIn + "\n").c_str());
  void* global = dlsym(RTLD_DEFAULT, "dtrsm_");
  Dl_info host{};
  if (global != nullptr) dladdr(global, &host);
  const std::string hostIn = std::string("host's dtrsm_ in ") + (host.dli_fname != nullptr ? host.dli_fname : "none");
  hostlayer::print((hostIn + "\n").c_str());
}
#endif

}  // namespace

void dtrsm(const char* module, char side, char uplo, char transa, char diag, int64_t m, int64_t n, double alpha,
           const double* a, int64_t lda, double* b, int64_t ldb) {
  void* library = dlopen(kLibrary, kLoadFlags);
  if (library == nullptr) failToLoad(module, dlerror());
  void* symbol = dlsym(library, "dtrsm_");
  if (symbol == nullptr) {
    const std::string reason = dlerror();
    dlclose(library);
    failToLoad(module, reason.c_str());
  }
#ifdef EXACTMEX_REPORT_BLAS
  reportLibraries(symbol);
#endif
  const auto routine = reinterpret_cast<DtrsmRoutine>(symbol);
  routine(&side, &uplo, &transa, &diag, &m, &n, &alpha, a, &lda, b, &ldb);
  dlclose(library);
}

}  // namespace ilp64
