# Builds everything with CMake; see README.md.
BUILD := build
SANITIZE_BUILD := build-asan
JOBS ?= $(shell nproc)

.PHONY: all deps build octave-package demo check check-sanitize bench clean

all: build

deps:
	@scripts/deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

# The Octave package build/pkg/exactmex-VERSION.tar.gz (see README.md).
octave-package: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) --target octave_package

demo: build
	@scripts/demo.sh $(BUILD)/bin/mexhost

check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests in an AddressSanitizer + UndefinedBehaviorSanitizer build.
check-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Speed and accuracy against Octave, glibc and MPFR: writes docs/benchmarks.md
# and its charts (several minutes; not part of check).
bench: build
	bench/run.sh

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
