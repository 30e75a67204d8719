#!/bin/sh
# Makes sure the Debian packages that the build and the tests need are
# installed. Run as root, it installs the missing ones with apt-get; otherwise
# it names them and fails.
set -eu

PACKAGES="g++ make cmake libgtest-dev libmpfr-dev libgmp-dev octave liboctave-dev libopenblas64-dev libbenchmark-dev libmpc-dev gnuplot-nox clang-14 libclang-rt-14-dev"
# The Windows builds and their tests: the mingw-w64 cross compilers (with
# Windows' own threads), Wine (64-bit, and 32-bit from the i386
# architecture) and a reader of PE files.
WINDOWS_PACKAGES="g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 wine wine64 wine32:i386 python3-pefile"

missing=""
for package in $PACKAGES $WINDOWS_PACKAGES; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [ "$status" != "installed" ]; then
    missing="$missing $package"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages:$missing" >&2
  echo "Install them as root with: apt-get install$missing" >&2
  exit 1
fi

echo "Installing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
# 32-bit Wine comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing
