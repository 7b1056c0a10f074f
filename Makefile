BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# The screen tests spend most of their time waiting on the interface (its
# animations and timers): CTest runs five of them a core, at most eight more
# than the cores (two cores: ten, which cut a run from 235 s to 174 s).
TEST_JOBS ?= $(shell n=$(JOBS); t=$$((n * 5)); [ $$t -gt $$((n + 8)) ] && t=$$((n + 8)); echo $$t)

.PHONY: all setup build run test bench clean

all: build

setup:
	@BUILD_DIR=$(BUILD_DIR) ./scripts/setup

build: setup
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/velbra-zevi

# A test that skips itself says why in skipped-tests.txt; CTest shows only
# what failed, so the reasons are printed after the run.
test: build
	@rm -f $(BUILD_DIR)/skipped-tests.txt
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(TEST_JOBS); status=$$?; \
	if [ -s $(BUILD_DIR)/skipped-tests.txt ]; then echo "Skipped, and why:"; cat $(BUILD_DIR)/skipped-tests.txt; fi; \
	exit $$status

clean:
	rm -rf $(BUILD_DIR)
