# Entry points: make run, make test, make bench, make package. Each installs what is missing
# first.
.PHONY: run test bench deps build-debug build-release clean format check-format tidy package

deps:
	@scripts/install-deps.sh

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

test: build-debug
	@ctest --preset debug

run: build-release
	@scripts/run.sh build/release/bin

bench: build-release
	@scripts/install-deps.sh sd perl time ripgrep
	@bench/run_all.sh build/release/bin

# The Debian package, from a release build installed under /usr: build/package/tagfeger_*.deb.
package: deps
	@cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DTAGFEGER_WARNINGS_AS_ERRORS=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build build/package
	@cd build/package && cpack

clean:
	rm -rf build

format: deps
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

check-format: deps
	@scripts/check-format.sh

# clang-tidy on the files that the last commit and the working tree change (on a branch: all that
# it changes against origin/main); TIDY_ALL=1 checks them all. It needs the debug build's compile
# database and moc output.
tidy: build-debug
	@scripts/check-tidy.sh
