# The two set-up commands: `make demo` and `make test`. Both configure and build
# into build/ first, installing missing build dependencies where they can;
# `make test`, `make package`, `make fuzz` and `make bench` also the tools
# they use.
# `make install` and `make package` install the build or make its Debian
# package. `make test` then runs the suite again built with the address and undefined
# behaviour sanitizers (build-asan/), builds the tree with clang++ and warnings
# as errors (build-clang/), and runs every fuzz target for 10 seconds where
# clang is at hand; `make fuzz` runs the fuzz targets for FUZZ_SECONDS.
# `make format` formats the C++ sources as .clang-format says.
BUILD := build
ASAN_BUILD := build-asan
CLANG_BUILD := build-clang
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS := 60
JOBS := $(shell nproc 2>/dev/null || echo 2)
SANITIZERS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# Leaks are left to the fuzz run: the programs end by exit(), and a program
# traced by a test (strace) cannot be checked for them.
SANITIZER_OPTIONS := ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

PREFIX := /usr/local


.PHONY: all build deps test-deps bench-deps test test-sanitized test-clang format demo bench fuzz install uninstall package clean

all: build

deps:
	@sh .ci/deps

test-deps:
	@sh .ci/deps test

bench-deps:
	@sh .ci/deps bench

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: test-deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-sanitized
	$(MAKE) --no-print-directory test-clang
	fuzz/run --if-available $(FUZZ_BUILD) 10 $(JOBS)

# Warnings are the plain build's to report: other optimisations warn otherwise.
$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBBSTOOLS_WERROR=OFF \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_CXX_FLAGS=$(SANITIZERS)"

# The format check is the plain run's: the sources are the same.
test-sanitized: $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_OPTIONS) ctest --output-on-failure -j $(JOBS) -LE style

# The whole tree, tests included, built by clang++ with -Wall -Wextra -Werror;
# skipped where clang++ is missing.
test-clang:
	@if command -v clang++ >/dev/null 2>&1; then \
	    cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
	        -DBBSTOOLS_WERROR=ON >/dev/null && \
	    cmake --build $(CLANG_BUILD) -j $(JOBS) && echo "clang++ build: no warnings"; \
	else echo "clang++ build skipped: clang++ is not installed"; fi

# Every C++ source git holds, formatted in place.
format:
	@command -v clang-format >/dev/null 2>&1 || \
	    { echo "make format needs clang-format: apt-get install clang-format" >&2; exit 1; }
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

fuzz: test-deps
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

# The demo's build output goes to BUILD/build.log; a failing build shows its
# error lines (else the log's end) and names the log.
demo:
	@mkdir -p $(BUILD)
	@echo "Building bbstools; the build's output goes to $(BUILD)/build.log"
	@$(MAKE) --no-print-directory build >$(BUILD)/build.log 2>&1 || { \
	    { grep -i -E -A3 'error|fail|install them' $(BUILD)/build.log || \
	      tail -n 30 $(BUILD)/build.log; } | head -n 60; \
	    echo "The build failed; its whole output is in $(BUILD)/build.log" >&2; exit 1; }
	@sh demo/run $(BUILD)/demo $(BUILD)/bin

# `make install PREFIX=/usr DESTDIR=/tmp/stage`: the programs, pages, guides
# and examples under DESTDIR/PREFIX.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what the last `make install` put in place, as BUILD/install_manifest.txt
# lists it; give the DESTDIR the install was given.
uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P packaging/uninstall.cmake

# The Debian package, build/bbstools_VERSION_ARCH.deb (install it with dpkg -i).
package: test-deps build
	cd $(BUILD) && cpack -G DEB

bench: bench-deps build
	bench/run $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(FUZZ_BUILD)
