# The two commands of the README:
#   make run    set up, build and start the application (simulated instrument)
#   make test   set up, build and pass every test
# Both install the Debian packages they need when they are missing.

BUILD      ?= build
GENERATOR  ?= Ninja
CMAKE_ARGS ?=
RUN_ARGS   ?= --simulate
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev \
    juce-modules-source libasound2-dev libfreetype-dev libfontconfig1-dev \
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev \
    libpng-dev libjpeg-dev zlib1g-dev libflac-dev libvorbis-dev \
    fonts-liberation lv2-dev lilv-utils xvfb xdotool imagemagick \
    python3 clang-format ccache jalv jackd2
FUZZ_PACKAGES := clang libclang-rt-14-dev
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 30

.PHONY: all deps configure build run test test-asan fuzz bench format format-check snapshots clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] && [ ! -f $(BUILD)/Makefile ]; then \
	  cmake -S . -B $(BUILD) -G "$(GENERATOR)" $(CMAKE_ARGS); \
	fi

build: configure
	cmake --build $(BUILD) --target Toren toren-sim

run: build
	./$(BUILD)/bin/Toren $(RUN_ARGS)

test: configure
	cmake --build $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -LE asan

test-asan: configure
	cmake -S . -B $(BUILD) -DTOREN_BUILD_ASAN=ON
	cmake --build $(BUILD) --target toren_tests_asan
	ctest --test-dir $(BUILD) --output-on-failure -L asan

bench: configure
	cmake --build $(BUILD) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done
	python3 bench/startup.py $(BUILD) && python3 bench/idle.py $(BUILD)

fuzz: deps
	@missing=""; for p in $(FUZZ_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi
	cmake -S . -B $(BUILD)-fuzz -G "$(GENERATOR)" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DTOREN_BUILD_FUZZERS=ON -DTOREN_BUILD_PLUGIN=OFF
	cmake --build $(BUILD)-fuzz --target fuzzers
	tests/fuzz/run-fuzzers.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

format:
	find app core model library ui sim tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check: deps
	find app core model library ui sim tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

snapshots: configure
	cmake --build $(BUILD) --target toren_tests
	TOREN_UPDATE_SNAPSHOTS=1 ./$(BUILD)/tests/toren_tests --gtest_filter='*Snapshot*'

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz
