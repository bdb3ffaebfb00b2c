# make run   installs what is missing, builds and starts Corvane
# make test  installs what is missing, builds and runs every test
#            (normal build in the default locale, en_US.UTF-8 and de_DE.UTF-8,
#            then a build with AddressSanitizer and UndefinedBehaviorSanitizer;
#            first it checks that no source folder includes one that
#            includes it back: tools/foldergraph.py)
# make bench builds and runs the speed benchmark (not part of make test)

BUILD ?= build
ASAN_BUILD ?= build-asan
SANITIZE = -fsanitize=address,undefined -fno-omit-frame-pointer
TEST_LOCALES = en_US.UTF-8 de_DE.UTF-8
PACKAGES = cmake g++ ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite \
  qt6-image-formats-plugins libqt6svg6 libsodium-dev libcurl4-openssl-dev libsqlite3-dev libcups2-dev \
  fonts-liberation2 fonts-symbola poppler-utils vsftpd openssl xvfb xauth \
  cups printer-driver-cups-pdf locales python3 python3-aiosmtpd
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test bench build build-asan locales deps clean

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

# The locales the suite also runs in, generated when missing.
locales: deps
	@missing=""; for l in $(TEST_LOCALES); do \
	  n=$$(echo $$l | sed 's/UTF-8/utf8/'); \
	  locale -a 2>/dev/null | grep -qx "$$n" || missing="$$missing $$l"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Generating locales:$$missing"; \
	  for l in $$missing; do \
	    $(SUDO) sed -i -E "s/^# *($$l UTF-8)/\1/" /etc/locale.gen; \
	    grep -q "^$$l UTF-8" /etc/locale.gen || echo "$$l UTF-8" | $(SUDO) tee -a /etc/locale.gen >/dev/null; \
	  done; \
	  $(SUDO) locale-gen >/dev/null; \
	fi

# The same program and tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in a folder of its own.
build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" > /dev/null
	cmake --build $(ASAN_BUILD) --parallel

# Every run goes on after a failure; make test fails when any run failed.
test: build build-asan locales
	@rc=0; \
	echo "=== which source folders include which ==="; \
	python3 tools/foldergraph.py src || rc=1; \
	tests/runsuite.sh $(BUILD) || rc=1; \
	for l in $(TEST_LOCALES); do tests/runsuite.sh $(BUILD) $$l || rc=1; done; \
	tests/runsuite.sh $(ASAN_BUILD) || rc=1; \
	exit $$rc

bench: build
	cmake --build $(BUILD) --target corvane_bench && $(BUILD)/bench/corvane_bench
	cmake --build $(BUILD) --target corvane_bench_messages && $(BUILD)/bench/corvane_bench_messages

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
