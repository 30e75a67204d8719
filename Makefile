# Builds everything with CMake; see README.md.
BUILD := build
SANITIZE_BUILD := build-asan
JOBS ?= $(shell nproc)

.PHONY: all deps build octave-package acceptance demo check check-sanitize dist bench fuzz fuzz-seeds soak clean
FUZZ_SECONDS ?= 600
FUZZ_SEED ?= 0

# build/ with everything: the host, the modules for every host, the Octave
# package, the tests, the benchmarks' tools and the Windows files.
FULL_CONFIGURATION := -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=ON -DWINDOWS_BUILDS=ON
# make demo and make octave-package need only the host, the modules and the
# package: where the packages of the tests are not installed, they configure
# build/ without the tests, the benchmarks' tools and the Windows files.
LIGHT_CONFIGURATION := -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DWINDOWS_BUILDS=OFF
DEMO_CONFIGURATION = $$(scripts/deps.sh --installed check && echo '$(FULL_CONFIGURATION)' || echo '$(LIGHT_CONFIGURATION)')

all: build

# Each target first makes sure that the Debian packages it needs are
# installed: deps-GROUP runs scripts/deps.sh GROUP; make deps installs the
# packages of every target.
deps: deps-all
deps-%:
	@scripts/deps.sh $*

build: deps-check
	cmake -S . -B $(BUILD) $(FULL_CONFIGURATION)
	cmake --build $(BUILD) -j $(JOBS)

# The Octave package build/pkg/exactmex-VERSION.tar.gz (see README.md).
octave-package: deps-package
	cmake -S . -B $(BUILD) $(DEMO_CONFIGURATION)
	cmake --build $(BUILD) --target octave_package

# Octave's own test blocks, and those of the Debian packages octave-statistics,
# octave-mapping, octave-signal and octave-geometry, with Octave's functions,
# with the package's default set and with every module (scripts/acceptance.sh;
# half an hour or more, not part of check).
acceptance: deps-acceptance octave-package
	JOBS=$(JOBS) scripts/acceptance.sh $(BUILD)

demo: deps-demo
	cmake -S . -B $(BUILD) $(DEMO_CONFIGURATION)
	cmake --build $(BUILD) -j $(JOBS) --target mexhost all_modules
	@scripts/demo.sh $(BUILD)/bin/mexhost

# ctest shows no output of a skipped test: its reason is repeated here.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@grep -h '^skipped: ' $(BUILD)/Testing/Temporary/LastTest.log || true

# The same tests in an AddressSanitizer + UndefinedBehaviorSanitizer build.
check-sanitize: deps-check
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Speed and accuracy against Octave, glibc and MPFR: writes docs/benchmarks.md
# and its charts (several minutes; not part of check).
bench: deps-bench build
	bench/run.sh

# The release archives in build/dist: the Windows zips, the Linux modules,
# the Octave package and SHA256SUMS (cmake/Dist.cmake).
dist: build
	cmake --build $(BUILD) --target dist

# Every module group fuzzed for FUZZ_SECONDS (build-fuzz/; scripts/fuzz.sh).
fuzz: deps-fuzz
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
