# The two set-up commands: `make demo` and `make test`. Both configure and build
# into build/ first, installing missing build dependencies where they can.
# `make fuzz` runs the fuzz targets for FUZZ_SECONDS.
BUILD := build
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS := 60
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps test demo bench fuzz clean

all: build

deps:
	@sh .ci/deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz: deps
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

demo: build
	sh demo/run $(BUILD)

bench: build
	bench/run $(BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
