#!/bin/sh
# Makes sure the Debian packages that the build and the tests need are
# installed. Run as root, it installs the missing ones with apt-get; otherwise
# it names them and fails.
set -eu

PACKAGES="g++ make cmake libgtest-dev libmpfr-dev libgmp-dev octave liboctave-dev libopenblas64-dev clang-14 libclang-rt-14-dev"

missing=""
for package in $PACKAGES; do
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
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing
