# A thin wrapper over CMake, so that nobody needs to know CMake to start:
#   make run      install what running needs, build the program, start it
#   make test     install what testing needs, build everything, run every test
#   make web      install what the page needs, build it, serve it on 127.0.0.1:8000
#   make bench    the benchmarks, in build folders of their own
#   make package  the Debian package
#   make clean    remove every build folder
# Extra CMake options go in CMAKE_ARGS; they take effect whenever given.
BUILD       ?= build
BENCH_BUILD ?= build-bench
WEB_BUILD   ?= build-web
WEB_PORT    ?= 8000
CMAKE_ARGS  ?=
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)

# Configures $(1) with the options $(2), through $(3) if given (emcmake).
# It runs every time: that is quick, takes CMAKE_ARGS whenever they are
# given, and retries a configure that failed last time instead of building
# on its remains.
configure = $(3) cmake -S . -B $(1) $(2) $(CMAKE_ARGS) || \
	{ echo "Configuring $(1) failed; fix the cause above and run make again, or 'make clean' to start afresh."; exit 1; }

# Emscripten's optimizer needs acorn, which Debian keeps with its Node
# modules; a Node from elsewhere does not look there by itself.
export NODE_PATH ?= /usr/share/nodejs
GTEST_WASM = $(WEB_BUILD)/googletest-install/lib/cmake/GTest

.PHONY: all build run test web web-page web-build bench package clean

all: build

build:
	scripts/install-deps test
	@$(call configure,$(BUILD),-DVELTRANO_TESTS=ON -DVELTRANO_WEB_PAGE=$(abspath $(WEB_BUILD))/page)
	cmake --build $(BUILD) -j $(JOBS)

# The tests stay off in a first configure by `run`, whose packages have no
# GoogleTest; a build folder that has them keeps them, unbuilt.
run:
	scripts/install-deps run
	@$(call configure,$(BUILD),$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DVELTRANO_TESTS=OFF))
	cmake --build $(BUILD) -j $(JOBS) --target veltrano
	$(BUILD)/veltrano

test: build web-build tests/web/node_modules/.package-lock.json
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WEB_BUILD) --output-on-failure -j $(JOBS)

# The page alone, as `make web` serves it (tests stay off in a first configure).
web-page:
	scripts/install-deps web
	@$(call configure,$(WEB_BUILD),$(if $(wildcard $(WEB_BUILD)/CMakeCache.txt),,-DVELTRANO_TESTS=OFF),emcmake)
	cmake --build $(WEB_BUILD) -j $(JOBS) --target veltrano

web: web-page
	@echo "Serving the page at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops it)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/page

# The page and the unit tests built to WebAssembly, against a GoogleTest
# built from Debian's sources with the same compiler.
web-build: $(GTEST_WASM)/GTestConfig.cmake
	@$(call configure,$(WEB_BUILD),-DVELTRANO_TESTS=ON -DGTest_DIR=$(abspath $(GTEST_WASM)),emcmake)
	cmake --build $(WEB_BUILD) -j $(JOBS)

$(GTEST_WASM)/GTestConfig.cmake:
	scripts/install-deps web
	emcmake cmake -S /usr/src/googletest -B $(WEB_BUILD)/googletest -DBUILD_GMOCK=OFF \
		-DCMAKE_INSTALL_PREFIX=$(abspath $(WEB_BUILD))/googletest-install
	cmake --build $(WEB_BUILD)/googletest -j $(JOBS) --target install

# The browser tests' driver, exactly as the lockfile has it.
tests/web/node_modules/.package-lock.json: tests/web/package-lock.json
	scripts/install-deps web
	cd tests/web && npm ci --no-audit --no-fund

# The benchmarks, the page's among them, in folders of their own.
bench: tests/web/node_modules/.package-lock.json
	scripts/install-deps all
	@$(call configure,$(BENCH_BUILD)-web,-DVELTRANO_TESTS=OFF -DVELTRANO_BENCH=ON,emcmake)
	cmake --build $(BENCH_BUILD)-web -j $(JOBS) --target veltrano web_floor
	@$(call configure,$(BENCH_BUILD),-DVELTRANO_TESTS=OFF -DVELTRANO_BENCH=ON -DVELTRANO_WEB_BUILD=$(abspath $(BENCH_BUILD))-web)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cmake --build $(BENCH_BUILD) --target bench

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(BENCH_BUILD)-web $(WEB_BUILD)
