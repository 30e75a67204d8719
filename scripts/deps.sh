#!/bin/sh
# Makes sure the Debian packages that a make target needs are installed:
#
#   scripts/deps.sh [--installed] GROUP...
#
#   demo, package  make demo, make octave-package: the compiler, CMake and
#                  Octave with its headers
#   check          make build, check, check-sanitize, dist and soak: demo's,
#                  GoogleTest, MPFR, GMP, MPC, the OpenBLAS with 64-bit
#                  integers, Google Benchmark, and the windows group
#   windows        the Windows builds and their tests: the mingw-w64 cross
#                  compilers (with Windows' own threads), Wine (64-bit, and
#                  32-bit from the i386 architecture) and a reader of PE files
#   bench          make bench: check's, and gnuplot for the charts
#   fuzz           make fuzz: the compiler, CMake, and Debian's clang with
#                  its sanitizer and libFuzzer runtimes
#   acceptance     make acceptance: package's, and the Octave packages whose
#                  test blocks it runs (statistics, mapping, signal, geometry)
#   all            every group (make deps)
#
# Run as root, it installs the missing packages with apt-get; otherwise it
# names them, prints the command that installs them and fails. With
# --installed it only tells, by its exit status, whether they are all
# installed. DEPS_DRY_RUN=1 prints the commands that root would run instead
# of running them.
set -eu

BUILD_TOOLS="g++ make cmake"
OCTAVE="octave liboctave-dev"
TEST_LIBRARIES="libgtest-dev libmpfr-dev libgmp-dev libmpc-dev libopenblas64-dev libbenchmark-dev"
WINDOWS="g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 wine wine64 wine32:i386 python3-pefile"
CHARTS="gnuplot-nox"
CLANG="clang-14 libclang-rt-14-dev"
OCTAVE_PACKAGES="octave-statistics octave-mapping octave-signal octave-geometry"

packages_of() {
  case $1 in
    demo|package) echo "$BUILD_TOOLS $OCTAVE" ;;
    check) echo "$BUILD_TOOLS $OCTAVE $TEST_LIBRARIES $WINDOWS" ;;
    windows) echo "$WINDOWS" ;;
    bench) echo "$BUILD_TOOLS $OCTAVE $TEST_LIBRARIES $WINDOWS $CHARTS" ;;
    fuzz) echo "$BUILD_TOOLS $CLANG" ;;
    acceptance) echo "$BUILD_TOOLS $OCTAVE $OCTAVE_PACKAGES" ;;
    all) echo "$BUILD_TOOLS $OCTAVE $TEST_LIBRARIES $WINDOWS $CHARTS $CLANG $OCTAVE_PACKAGES" ;;
    *)
      echo "scripts/deps.sh: unknown group '$1' (demo, package, check, windows, bench, fuzz, acceptance, all)" >&2
      exit 2
      ;;
  esac
}

only_check=no
if [ "${1:-}" = "--installed" ]; then
  only_check=yes
  shift
fi
if [ $# -eq 0 ]; then
  echo "usage: scripts/deps.sh [--installed] demo|package|check|windows|bench|fuzz|acceptance|all..." >&2
  exit 2
fi

wanted=""
for group in "$@"; do
  wanted="$wanted $(packages_of "$group")"
done

missing=""
for package in $wanted; do
  case " $missing " in
    *" $package "*) continue ;;
  esac
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [ "$status" != "installed" ]; then
    missing="$missing $package"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi
if [ $only_check = yes ]; then
  exit 1
fi

# The command that installs them; 32-bit Wine comes from the i386
# architecture, which dpkg must know first.
command="apt-get update && apt-get install -y --no-install-recommends$missing"
case "$missing " in
  *":i386 "*)
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      command="dpkg --add-architecture i386 && $command"
    fi
    ;;
esac

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages:$missing" >&2
  echo "Install them as root with:" >&2
  echo "  $command" >&2
  exit 1
fi

echo "Installing Debian packages:$missing"
if [ "${DEPS_DRY_RUN:-0}" = 1 ]; then
  echo "$command"
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
sh -c "$command"
