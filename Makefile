# Talvora Desktop. `make run` sets up, builds and starts the program;
# `make test` sets up, builds and runs every test.
SHELL := /bin/bash
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup ui host package run test test-host test-ui test-e2e bench clean

all: host

setup:
	@scripts/setup.sh

ui: setup
	npm run build

# The host packs dist/ into the executable, so the UI is built first.
host: ui
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target talvora

# The Debian package, made from the release build above (scripts/package-deb.sh).
package: host
	@scripts/package-deb.sh $(BUILD)

# The UI is built against the local API server that scripts/run.sh starts.
run: export PUBLIC_API_URL = http://localhost:3001
run: host
	@scripts/run.sh $(BUILD)/talvora

test: setup
	@scripts/test.sh

bench: host
	@bench/run.sh

clean:
	rm -rf $(BUILD) build-* dist
