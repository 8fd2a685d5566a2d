# SPDX-License-Identifier: MIT
# The three trees are the presets of CMakePresets.json: default (build/),
# sanitize (build-asan/) and fuzz (build-fuzz/).
JOBS ?= $(shell nproc)
# Inside `make test` the three trees share one job server of JOBS slots;
# on their own, each build takes JOBS jobs.
BUILD_JOBS = $(if $(findstring jobserver,$(MAKEFLAGS)),,-j $(JOBS))

.PHONY: deps build run check test test-sanitize test-fuzz package bench screen-reader-check clean

deps:
	@sh scripts/install-deps.sh

build: deps
	@cmake --preset default > /dev/null
	+@cmake --build --preset default $(BUILD_JOBS)

# The program and what it needs; no test is built.
run: deps
	@cmake --preset default > /dev/null
	+@cmake --build --preset default $(BUILD_JOBS) --target starquill
	build/src/starquill

# The edit-compile-test loop: the normal tree and its tests only.
check: build
	ctest --preset default -j $(JOBS)

# The whole suite: the normal tree, the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a short run of each fuzz target from
# its committed corpus. The three trees build side by side, so that one
# tree's last links and test runs overlap another's compiling.
test:
	+@$(MAKE) --no-print-directory --output-sync=recurse -j $(JOBS) check test-sanitize test-fuzz

test-sanitize: deps
	@cmake --preset sanitize > /dev/null
	+@cmake --build --preset sanitize $(BUILD_JOBS)
	ctest --preset sanitize -j $(JOBS)

test-fuzz: deps
	@cmake --preset fuzz > /dev/null
	+@cmake --build --preset fuzz $(BUILD_JOBS)
	ctest --preset fuzz -j $(JOBS)

# The program under the real screen reader (Orca), driven by keys in a
# private X session; about three and a half minutes, so not part of
# `make test`. Run it before every change to a window.
screen-reader-check: build
	@sh scripts/install-deps.sh --screen-reader
	python3 tests/accessibility/screen_reader_check.py build/src/starquill

# Timings against same-run baselines; not part of the test suite.
bench: build
	@sh scripts/install-deps.sh --bench
	sh bench/run_benchmarks.sh build

# The .deb, checked by lintian (installed here only, it is a large set).
package: build
	@sh scripts/install-deps.sh --packaging
	cd build && cpack -G DEB
	lintian --fail-on error --tag-display-limit 0 build/starquill_*.deb

clean:
	rm -rf build build-asan build-fuzz
