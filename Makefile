# Thin wrapper around CMake; see README.md.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

# The programs and their manual pages: make, make demo and make install build these and
# nothing else.
PRODUCTS = varnmain varninst ts940sim varnmry varnspot manual_pages package_documents

.PHONY: all deps configure test test-normal test-asan test-fuzz lint format-check fuzz fuzz-run fuzz-configure demo bench install package clean

all: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target $(PRODUCTS)

# What building needs; each other purpose names its own (scripts/install-deps).
deps:
	@scripts/install-deps build

# A new build folder builds the programs alone, which needs no test packages; one that
# the tests have configured keeps them.
configure:
	@[ -f $(BUILD)/CMakeCache.txt ] || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_TESTS=OFF >/dev/null

test:
	@scripts/install-deps test speech-test fuzz package lint format
	$(MAKE) format-check test-normal lint test-asan test-fuzz

test-normal:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVARNEL_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The limits of .clang-tidy on function size and complexity, over the compile database of
# the tests' build folder; two cores take about a minute and a half.
lint:
	@scripts/install-deps lint
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_TESTS=ON >/dev/null
	@scripts/lint $(BUILD) $(JOBS)

# Fails on any tracked C++ file that clang-format would change.
format-check:
	@scripts/install-deps format
	@scripts/format-check

# The fuzz targets in their own clang build: make test replays each one's corpus and a
# fixed number of new inputs; make fuzz runs each for FUZZ_SECONDS.
fuzz-configure:
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVARNEL_FUZZ=ON >/dev/null

test-fuzz: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz:
	@scripts/install-deps fuzz
	$(MAKE) fuzz-run

fuzz-run: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

demo: all
	@scripts/demo

bench:
	@scripts/install-deps bench
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVARNEL_TESTS=OFF >/dev/null
	cmake --build build-bench -j $(JOBS) --target varnel_bench
	build-bench/bin/varnel_bench

# The Debian package, built in a folder of its own without the tests, and passed by
# lintian with no error and no warning. MAINTAINER sets its Maintainer field.
package:
	@scripts/install-deps package
	@cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVARNEL_TESTS=OFF \
	  $(if $(MAINTAINER),-DVARNEL_MAINTAINER="$(MAINTAINER)",-UVARNEL_MAINTAINER) >/dev/null
	cmake --build build-package -j $(JOBS)
	rm -f build-package/*.deb
	cd build-package && cpack -G DEB
	lintian --fail-on error,warning build-package/*.deb
	@ls build-package/*.deb

install: all
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-bench build-package
