# SPDX-License-Identifier: MIT
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)
# Installed to /usr like every Debian package, so that the program, its
# manual page and the .deb name the same folders.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
# Inside `make test` the three trees share one job server of JOBS slots;
# on their own, each build takes JOBS jobs.
BUILD_JOBS = $(if $(findstring jobserver,$(MAKEFLAGS)),,-j $(JOBS))

.PHONY: deps configure build run check test test-plain test-sanitize test-fuzz package bench screen-reader-check clean

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) > /dev/null

build: configure
	+@cmake --build $(BUILD_DIR) $(BUILD_JOBS)

run: build
	$(BUILD_DIR)/src/starquill

# The edit-compile-test loop: the normal build and its tests only.
check: test-plain

# The whole suite: the normal build, the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a short run of each fuzz target from
# its committed corpus. The three trees build side by side, so that one
# tree's last links and test runs overlap another's compiling.
test:
	+@$(MAKE) --no-print-directory --output-sync=recurse -j $(JOBS) test-plain test-sanitize test-fuzz

test-plain: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(ASAN_DIR) $(CMAKE_FLAGS) -DSTARQUILL_SANITIZE=ON > /dev/null
	+@cmake --build $(ASAN_DIR) $(BUILD_JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The program under the real screen reader (Orca), driven by keys in a
# private X session; about three and a half minutes, so not part of
# `make test`. Run it before every change to a window.
screen-reader-check: build
	@sh scripts/install-deps.sh --screen-reader
	python3 tests/accessibility/screen_reader_check.py $(BUILD_DIR)/src/starquill

# Timings against same-run baselines; not part of the test suite.
bench: build
	@sh scripts/install-deps.sh --bench
	sh bench/run_benchmarks.sh $(BUILD_DIR)

test-fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_FLAGS) -DSTARQUILL_FUZZ=ON > /dev/null
	+@cmake --build $(FUZZ_DIR) $(BUILD_JOBS) --target fuzzers
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS) -L fuzz

# The .deb, checked by lintian (installed here only, it is a large set).
package: build
	@sh scripts/install-deps.sh --packaging
	cd $(BUILD_DIR) && cpack -G DEB
	lintian --fail-on error --tag-display-limit 0 $(BUILD_DIR)/starquill_*.deb

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
