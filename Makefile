# Builds everything with CMake; see README.md.
BUILD := build
SANITIZE_BUILD := build-asan
JOBS ?= $(shell nproc)

.PHONY: all deps build octave-package demo check check-sanitize bench fuzz fuzz-seeds soak clean
FUZZ_SECONDS ?= 600
FUZZ_SEED ?= 0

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

# ctest shows no output of a skipped test: its reason is repeated here.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@grep -h '^skipped: ' $(BUILD)/Testing/Temporary/LastTest.log || true

# The same tests in an AddressSanitizer + UndefinedBehaviorSanitizer build.
check-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Speed and accuracy against Octave, glibc and MPFR: writes docs/benchmarks.md
# and its charts (several minutes; not part of check).
bench: build
	bench/run.sh

# Every module group fuzzed for FUZZ_SECONDS (build-fuzz/; scripts/fuzz.sh).
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_SEED=$(FUZZ_SEED) JOBS=$(JOBS) scripts/fuzz.sh

# Rewrites the checked-in seed corpus from the case files.
fuzz-seeds: build
	$(BUILD)/bin/make_fuzz_seeds tests/fuzz/corpus tests/cases/*.cases

# Every form of every module, in both Octave folders: memory must not grow
# (scripts/soak.sh; SOAK_CALLS calls per form).
SOAK_CALLS ?= 100000
SOAK_PARALLEL ?= 1
soak: build
	SOAK_PARALLEL=$(SOAK_PARALLEL) scripts/soak.sh $(SOAK_CALLS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
