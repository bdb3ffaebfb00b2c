# make run   installs what is missing, builds and starts Corvane
# make test  installs what is missing, builds and runs every test
# make bench builds and runs the speed benchmark (not part of make test)

BUILD ?= build
PACKAGES = cmake g++ ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite \
  qt6-image-formats-plugins libqt6svg6 libsodium-dev libcurl4-openssl-dev libsqlite3-dev \
  fonts-liberation2 poppler-utils vsftpd openssl xvfb xauth python3-aiosmtpd
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test bench build deps clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# Configured every time: subsystem folders are found by globbing.
build: deps
	cmake -S . -B $(BUILD) -G Ninja > /dev/null
	cmake --build $(BUILD) --parallel

run: build
	$(BUILD)/src/app/corvane

test: build
	@tmp=$$(mktemp -d); \
	export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$$tmp/config XDG_DATA_HOME=$$tmp/data XDG_RUNTIME_DIR=$$tmp/run; \
	mkdir -p $$XDG_CONFIG_HOME $$XDG_DATA_HOME $$XDG_RUNTIME_DIR; chmod 700 $$XDG_RUNTIME_DIR; \
	cd $(BUILD) && ctest -j$$(nproc) --output-on-failure; rc=$$?; rm -rf $$tmp; exit $$rc

bench: build
	cmake --build $(BUILD) --target corvane_bench && $(BUILD)/bench/corvane_bench

clean:
	rm -rf $(BUILD)
