# A thin wrapper over CMake: `make run`, `make test`, `make bench`,
# `make package`, `make clean`. Extra CMake options go in CMAKE_ARGS.
BUILD      ?= build
CMAKE_ARGS ?=
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test bench package clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run:
	scripts/install-deps run
	$(MAKE) build
	$(BUILD)/veltrano

test:
	scripts/install-deps test
	$(MAKE) build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps all
	cmake -S . -B $(BUILD) -DVELTRANO_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(BUILD) --target bench

package:
	scripts/install-deps test
	$(MAKE) build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
