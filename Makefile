# make run: install what the build needs, build, start Hollimar.
# make test: install, build, run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# Until Hollimar exists this is the newest program there is.
RUN_PROGRAM ?= $(firstword $(wildcard $(BUILD)/bin/hollimar $(BUILD)/bin/cordexin $(BUILD)/bin/ferrimot))

.PHONY: all deps configure build run test clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@prog="$(RUN_PROGRAM)"; prog=$${prog:-$$(ls $(BUILD)/bin/hollimar $(BUILD)/bin/cordexin $(BUILD)/bin/ferrimot 2>/dev/null | head -n 1)}; \
	if [ -z "$$prog" ]; then echo "No program has been built yet."; exit 1; fi; \
	echo "Starting $$prog"; exec "$$prog"

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j $(JOBS)

clean:
	rm -rf $(BUILD)
