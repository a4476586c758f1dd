# Two commands do everything on a fresh machine:
#   make run    builds and starts the designer (make run-kv0: the dialog compiler)
#   make test   builds and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all setup configure build run run-kv0 test fuzz bench clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja:
	@$(MAKE) --no-print-directory setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/bin/mold ]; then $(BUILD)/bin/mold; else $(BUILD)/bin/tvdemo; fi

run-kv0: build
	$(BUILD)/bin/kv0

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz:
	@$(MAKE) --no-print-directory setup
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBUILD_FUZZERS=ON -DBUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	bash tests/fuzz/run.sh build-fuzz/tests/fuzz $${FUZZ_SECONDS:-20}

bench: build
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz
