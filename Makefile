# make test builds the portable build (build/) and runs every test;
# make run and make bench use a build tuned to this machine (build-native/).
BUILD ?= build
NATIVE_BUILD ?= build-native
JOBS ?= $(shell nproc)
# Extra cmake arguments for the configure step, e.g. from .ci/run.
CMAKE_ARGS ?=
PREFIX ?= /usr/local

.PHONY: all setup configure build native run test bench install clean

all: build

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

native: setup
	@cmake -S . -B $(NATIVE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVO_NATIVE_ARCH=ON \
		-DBUILD_TESTING=OFF -DKVO_BUILD_BENCH=ON $(CMAKE_ARGS) > /dev/null
	@cmake --build $(NATIVE_BUILD) -j $(JOBS)

run: native
	@bash scripts/run $(NATIVE_BUILD)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: native
	@bash scripts/bench $(NATIVE_BUILD)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(NATIVE_BUILD)
