# Thin front end over CMake. "make run" and "make test" are the two commands
# of the README; both install missing Debian packages first.

JOBS       ?= $(shell nproc)
RUN_DIR    := build/run
TEST_DIR   := build/test
BENCH_DIR  := build/bench
GENERATOR  := -G Ninja
XVFB       := xvfb-run -a -s "-screen 0 1280x1024x24"

# Compiler cache hits across clones in different folders (CI builds a fresh one).
export CCACHE_BASEDIR := $(CURDIR)
# Units built with a precompiled header are cached only with these (CMake's
# launcher sets them too, for builds run without make).
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: run test bench deps build-run build-test clean

deps:
	@scripts/install-deps

build-run: deps
	@cmake -S . -B $(RUN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZORP_BUILD_TESTS=OFF -DZORP_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)

run: build-run
	@if [ -x $(RUN_DIR)/bin/zorpide ]; then \
		exec scripts/run-ide $(RUN_DIR); \
	else \
		echo "Built the libraries in $(RUN_DIR); the zorpide program is not part of this build yet."; \
	fi

build-test: deps
	@scripts/timed build $(TEST_DIR)/timing-build.txt sh -c '\
		cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DZORP_SANITIZE=ON >/dev/null && \
		cmake --build $(TEST_DIR) -j $(JOBS)'

# Every test; GUI tests spread over a pool of virtual X servers that
# scripts/run-tests starts. Only a failed test that sends real input through
# the X server runs once more (a loaded virtual X server now and then drops or
# delays input); any other failure fails the run. The report at the end gives the time and CPU of the build and
# of the tests, the slowest tests and every test that needed its second run.
test: build-test
	@NO_AT_BRIDGE=1 scripts/timed tests $(TEST_DIR)/timing-tests.txt \
		scripts/run-tests $(TEST_DIR) $(JOBS); \
		rc=$$?; scripts/test-report $(TEST_DIR); exit $$rc

bench: deps
	@cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DZORP_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target bench
	@for b in $(BENCH_DIR)/bin/bench_*; do echo "== $$b"; NO_AT_BRIDGE=1 $(XVFB) $$b || exit 1; done

clean:
	rm -rf build
