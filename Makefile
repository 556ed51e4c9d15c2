# A thin wrapper over CMake, so that nobody needs to know CMake to start:
#   make run      install what running needs, build the program, start it
#   make test     install what testing needs, build everything, run every test
#   make bench    the benchmarks, in their own build folder
#   make package  the Debian package
#   make clean    remove every build folder
# Extra CMake options go in CMAKE_ARGS; they take effect whenever given.
BUILD       ?= build
BENCH_BUILD ?= build-bench
CMAKE_ARGS  ?=
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)

# Configures $(1) with the options $(2). It runs every time: that is quick,
# takes CMAKE_ARGS whenever they are given, and retries a configure that
# failed last time instead of building on its remains.
configure = cmake -S . -B $(1) $(2) $(CMAKE_ARGS) || \
	{ echo "Configuring $(1) failed; fix the cause above and run make again, or 'make clean' to start afresh."; exit 1; }

.PHONY: all build run test bench package clean

all: build

build:
	scripts/install-deps test
	@$(call configure,$(BUILD),-DVELTRANO_TESTS=ON)
	cmake --build $(BUILD) -j $(JOBS)

# The tests stay off in a first configure by `run`, whose packages have no
# GoogleTest; a build folder that has them keeps them, unbuilt.
run:
	scripts/install-deps run
	@$(call configure,$(BUILD),$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DVELTRANO_TESTS=OFF))
	cmake --build $(BUILD) -j $(JOBS) --target veltrano
	$(BUILD)/veltrano

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps all
	@$(call configure,$(BENCH_BUILD),-DVELTRANO_TESTS=OFF -DVELTRANO_BENCH=ON)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cmake --build $(BENCH_BUILD) --target bench

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
