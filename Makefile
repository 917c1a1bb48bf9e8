# Every target installs what is missing first (scripts/install-deps), so a
# fresh Debian machine needs nothing but these commands.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Each build folder is a preset of CMakePresets.json. The tests need
# GoogleTest; "make run" builds the program alone, without them, Qt Test or
# the tools, in a build folder of its own (the preset "run"), so that "make
# run" and "make test" never configure each other's.
PRESET ?= test
run: PRESET = run
BUILD = $(if $(filter run,$(PRESET)),build-run,build)

.PHONY: deps configure build test test-sanitize test-desktop run screenshot bench bench-smoke fuzz package clean

deps:
	@scripts/install-deps $(if $(filter test,$(PRESET)),test)

# Each make configures its preset's folder: CMake keeps what is configured
# already and takes any extra flags given.
configure: deps
	cmake --preset $(PRESET) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	./$(BUILD)/regression

# The window through the real accessibility bus (AT-SPI), driven from outside
# as a screen reader would, in a private X server and D-Bus session.
test-desktop: build
	@scripts/install-deps desktop
	tests/desktop/run $(BUILD)/regression

screenshot: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/screenshot $(BUILD)/window.png
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/screenshot $(BUILD)/window-example.png --example

# Everything built with AddressSanitizer and UndefinedBehaviorSanitizer, at -O0
# (so the engine's bit-exact tests also run unoptimised), and every test run.
test-sanitize: deps
	cmake --preset sanitize
	cmake --build build-sanitize -j $(JOBS)
	@# A test that aborts prints the sanitizer's own stack; Qt Test's attempt
	@# to attach gdb to it would hang the run instead.
	cd build-sanitize && QTEST_DISABLE_STACK_DUMP=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# ParseNumber, the pairs file reader, the paste reader and the reader's
# numbers against ParseNumber's under libFuzzer, each for
# FUZZ_SECONDS, from the seeds in fuzz/<target>_corpus; any finding fails.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps fuzz
	cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS)
	for target in parse_number pairs_file paste number_agreement; do \
	  mkdir -p build-fuzz/$${target}_corpus && \
	  build-fuzz/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    build-fuzz/$${target}_corpus fuzz/$${target}_corpus || exit 1; \
	done

# A Debian package of the program: build/lineare-regression_<version>_<arch>.deb
package: build
	@scripts/install-deps package
	cd $(BUILD) && cpack -G DEB
	appstreamcli validate --no-net desktop/io.github.lineare_regression.Regression.metainfo.xml
	desktop-file-validate desktop/io.github.lineare_regression.Regression.desktop
	lintian --fail-on error,warning $(BUILD)/lineare-regression_*.deb
	@# The program takes only the library whose checksum its build recorded:
	@# the package's, as installed, must be one of them.
	@unpacked=$$(mktemp -d) && dpkg-deb -x $(BUILD)/lineare-regression_*.deb $$unpacked && \
	  sum=$$(sha256sum $$(find $$unpacked -name 'libregression-distributions.so') | cut -d' ' -f1) && \
	  rm -rf $$unpacked && grep -q "$$sum" $(BUILD)/ui/distribution_checksums.cpp && \
	  echo "the packaged distribution library has a checksum the program takes"

# Benchmarks in a Release build of their own; not part of "make test".
# "make bench-smoke" runs each once, briefly, so that CI sees one that fails.
bench bench-smoke:
	@scripts/install-deps bench
	cmake --preset bench
	cmake --build build-bench -j $(JOBS)
	bench/run-all build-bench $(if $(filter bench-smoke,$@),--smoke)

clean:
	rm -rf $(BUILD) build-run build-bench build-sanitize build-fuzz
