# A thin wrapper over CMake, so that nobody needs to know CMake to start:
#   make          install what the program needs and build it
#   make run      the same, then start it
#   make test     install what testing needs, build everything, run every test
#   make web      install what the page needs, build it, serve it on 127.0.0.1:$(WEB_PORT)
#   make scorm    the exercise as a SCORM 1.2 package (SCORM_KIND, SCORM_SOLID, SCORM_TASKS, SCORM_PASS, SCORM_LANG,
#                 SCORM_SHOW_ME, SCORM_NEW_EXERCISE or SCORM_CONFIG)
#   make h5p      the exercise as an H5P content type, with content made with it
#   make bench    the benchmarks, in build folders of their own
#   make package  the Debian package
#   make clean    remove every build folder
# Extra CMake options go in CMAKE_ARGS; they take effect whenever given, and
# an option with spaces is quoted inside it: CMAKE_ARGS="'-DCMAKE_CXX_FLAGS=-O2 -g'".
#
# The build folders are the Makefile's own: neither the environment nor the
# command line can point them (and make clean) anywhere else.
override BUILD       := build
override BENCH_BUILD := build-bench
override WEB_BUILD   := build-web
WEB_PORT    ?= 8000
WEB_NAME    ?=
CMAKE_ARGS  ?=
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)

# Configures $(1) with the options $(2), through $(3) if given (emcmake).
# It runs every time: that is quick, takes CMAKE_ARGS whenever they are
# given, and retries a configure that failed last time instead of building
# on its remains.
configure = $(3) cmake -S . -B $(1) $(2) $(CMAKE_ARGS) || \
	{ echo "Configuring $(1) failed; fix the cause above and run make again, or 'make clean' to start afresh."; exit 1; }
# The tests stay off in a first configure by a target that needs no
# GoogleTest; a build folder that has them keeps them, unbuilt.
tests_off_at_first = $(if $(wildcard $(1)/CMakeCache.txt),,-DVELTRANO_TESTS=OFF)

# Emscripten's optimizer needs acorn, which Debian keeps with its Node
# modules; a Node from elsewhere does not look there by itself.
export NODE_PATH ?= /usr/share/nodejs
GTEST_WASM = $(WEB_BUILD)/googletest-install/lib/cmake/GTest

.PHONY: all program run test test-build web web-page web-test-build scorm h5p bench package words clean

all: program

program:
	scripts/install-deps run
	@$(call configure,$(BUILD),$(call tests_off_at_first,$(BUILD)))
	cmake --build $(BUILD) -j $(JOBS) --target veltrano

run: program
	$(BUILD)/veltrano

test-build:
	scripts/install-deps test
	@$(call configure,$(BUILD),-DVELTRANO_TESTS=ON -DVELTRANO_WEB_PAGE="$(CURDIR)/$(WEB_BUILD)/page")
	cmake --build $(BUILD) -j $(JOBS)

# Every suite of both trees runs, whatever fails first; what failed or did
# not run is listed at the end, and either makes the target fail.
test: test-build web-test-build tests/web/node_modules/.package-lock.json
	scripts/run-tests $(JOBS) $(BUILD) $(WEB_BUILD)

# The page alone, as `make web` serves it.
web-page:
	scripts/install-deps web
	@$(call configure,$(WEB_BUILD),$(call tests_off_at_first,$(WEB_BUILD)),emcmake)
	cmake --build $(WEB_BUILD) -j $(JOBS) --target veltrano

web: web-page
	scripts/serve-page $(if $(WEB_NAME),--name "$(WEB_NAME)") $(WEB_BUILD)/page "$(WEB_PORT)"

# The exercise as a SCORM 1.2 package: which kind (any, match, name,
# entries), how many tasks, how many solved make a pass, or a JSON file of them.
SCORM_KIND   ?=
SCORM_SOLID  ?=
SCORM_TASKS  ?=
SCORM_PASS   ?=
SCORM_LANG   ?=
SCORM_CONFIG ?=
SCORM_SHOW_ME ?=
SCORM_NEW_EXERCISE ?=
scorm: web-page
	cmake -DPAGE="$(CURDIR)/$(WEB_BUILD)/page" -DOUT="$(CURDIR)/$(WEB_BUILD)/veltrano-exercise-scorm12.zip" -DNODE=node \
		-DCONFIG="$(SCORM_CONFIG)" -DKIND="$(SCORM_KIND)" -DSOLID="$(SCORM_SOLID)" -DTASKS="$(SCORM_TASKS)" -DPASS="$(SCORM_PASS)" \
		-DLANG="$(SCORM_LANG)" -DSHOW_ME="$(SCORM_SHOW_ME)" -DNEW_EXERCISE="$(SCORM_NEW_EXERCISE)" -P cmake/scorm_package.cmake

# The exercise as an H5P content type, and content made with it.
h5p: web-page
	cmake --build $(WEB_BUILD) -j $(JOBS) --target veltrano_h5p

# What the page and the exercise show and say in each language, for its
# teachers to read again: pictures at 390 and 1280 px and the sentences.
words: web-page tests/web/node_modules/.package-lock.json
	cd tests/web && node word_sheets.js "$(CURDIR)/$(WEB_BUILD)/page" "$(CURDIR)/docs/words"

# The page and the unit tests built to WebAssembly, against a GoogleTest
# built from Debian's sources with the same compiler.
web-test-build: $(GTEST_WASM)/GTestConfig.cmake
	@$(call configure,$(WEB_BUILD),-DVELTRANO_TESTS=ON -DGTest_DIR="$(CURDIR)/$(GTEST_WASM)",emcmake)
	cmake --build $(WEB_BUILD) -j $(JOBS)

$(GTEST_WASM)/GTestConfig.cmake:
	scripts/install-deps test
	emcmake cmake -S /usr/src/googletest -B $(WEB_BUILD)/googletest -DBUILD_GMOCK=OFF \
		-DCMAKE_INSTALL_PREFIX="$(CURDIR)/$(WEB_BUILD)/googletest-install"
	cmake --build $(WEB_BUILD)/googletest -j $(JOBS) --target install

# The browser tests' driver, exactly as the lockfile has it.
tests/web/node_modules/.package-lock.json: tests/web/package-lock.json
	scripts/install-deps test
	cd tests/web && npm ci --no-audit --no-fund --ignore-scripts

# Lighthouse for the page's figures, exactly as the lockfile has it.
bench/node_modules/.package-lock.json: bench/package-lock.json
	scripts/install-deps test
	cd bench && npm ci --no-audit --no-fund --ignore-scripts

# The benchmarks, the page's among them, in folders of their own.
bench: tests/web/node_modules/.package-lock.json bench/node_modules/.package-lock.json
	scripts/install-deps all
	@$(call configure,$(BENCH_BUILD)-web,-DVELTRANO_TESTS=OFF -DVELTRANO_BENCH=ON,emcmake)
	cmake --build $(BENCH_BUILD)-web -j $(JOBS) --target veltrano web_floor
	@$(call configure,$(BENCH_BUILD),-DVELTRANO_TESTS=OFF -DVELTRANO_BENCH=ON -DVELTRANO_WEB_BUILD="$(CURDIR)/$(BENCH_BUILD)-web")
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cmake --build $(BENCH_BUILD) --target bench

# The program, its man page and desktop files, and the package made of them.
package:
	scripts/install-deps package
	@$(call configure,$(BUILD),$(call tests_off_at_first,$(BUILD)))
	cmake --build $(BUILD) -j $(JOBS) --target veltrano veltrano_docs
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf ./$(BUILD) ./$(BENCH_BUILD) ./$(BENCH_BUILD)-web ./$(WEB_BUILD)
