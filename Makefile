# make test builds the portable build (build/) and runs every test, then the
# same suite built with clang's address and undefined-behaviour sanitizers
# (build-asan/); make check is the first half alone. make run and make bench
# use a build tuned to this machine (build-native/); make fuzz runs each fuzz
# target for FUZZ_SECONDS (build-fuzz/). make package writes the Debian
# package kvo_VERSION_ARCH.deb here from build/.
#
# Only make setup, make test and make run install missing Debian packages
# (scripts/setup); configuring, building, installing and packaging never do,
# and CMake names the package of what is missing.
BUILD ?= build
NATIVE_BUILD ?= build-native
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# Extra cmake arguments for the configure step, e.g. from .ci/run.
CMAKE_ARGS ?=
# make install PREFIX=DIR DESTDIR=STAGE: DESTDIR is put before every path.
PREFIX ?= /usr/local
DESTDIR ?=

SANITIZE = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# Asserts on, light optimisation and line tables only: reports still name
# their lines, and the sanitizer builds stay quick.
SANITIZE_OPT = -O1 -gline-tables-only
# Any report fails the run; the only reports let through are those inside
# other libraries, listed with their reasons in the suppression files.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:suppressions=$(CURDIR)/tests/sanitizer/asan.supp \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all setup configure build native run check test asan fuzz bench install package clean

all: build

setup:
	@bash scripts/setup

configure:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# make run builds only the two programs, make bench the benchmarks too.
native: setup
	@cmake -S . -B $(NATIVE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVO_NATIVE_ARCH=ON \
		-DBUILD_TESTING=OFF -DKVO_BUILD_BENCH=OFF $(CMAKE_ARGS) > /dev/null
	@cmake --build $(NATIVE_BUILD) -j $(JOBS) --target kvo kvocount

run: native
	@bash scripts/run $(NATIVE_BUILD)

check: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test: setup
	@$(MAKE) --no-print-directory check asan

# The sanitizers need clang: it comes after CMAKE_ARGS, so it wins over a
# compiler named there.
asan:
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=$(SANITIZE_OPT)" \
		-DKVO_BUILD_BENCH=OFF \
		$(CMAKE_ARGS) -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS=$(SANITIZE)" \
		"-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE)" > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen \
		ctest --output-on-failure -j $(JOBS)

fuzz:
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=$(SANITIZE_OPT)" \
		-DBUILD_TESTING=OFF \
		-DKVO_BUILD_BENCH=OFF -DKVO_BUILD_FUZZ=ON $(CMAKE_ARGS) -DCMAKE_CXX_COMPILER=clang++ \
		"-DCMAKE_CXX_FLAGS=$(SANITIZE) -fsanitize=fuzzer-no-link" > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_count fuzz_profile fuzz_text fuzz_viewer
	@bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The portable build's kvocount is measured beside the tuned one.
bench: setup configure
	@cmake -S . -B $(NATIVE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVO_NATIVE_ARCH=ON \
		-DBUILD_TESTING=OFF -DKVO_BUILD_BENCH=ON $(CMAKE_ARGS) > /dev/null
	@cmake --build $(NATIVE_BUILD) -j $(JOBS)
	@cmake --build $(BUILD) -j $(JOBS) --target kvocount
	@bash scripts/bench $(NATIVE_BUILD) $(BUILD)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@rm -f $(BUILD)/kvo_*.deb
	@cd $(BUILD) && cpack -G DEB > /dev/null
	@cp $(BUILD)/kvo_*.deb .
	@echo "package: $$(cd $(BUILD) && ls kvo_*.deb)"

clean:
	rm -rf $(BUILD) $(NATIVE_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) kvo_*.deb
