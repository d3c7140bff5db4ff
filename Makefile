# make run: install what the build needs, build, start Hollimar.
# make test: install, build, run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
RUN_PROGRAM ?= $(BUILD)/bin/hollimar

.PHONY: all deps configure build run test clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@echo "Starting $(RUN_PROGRAM)"; exec "$(RUN_PROGRAM)"

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j $(JOBS)

clean:
	rm -rf $(BUILD)
