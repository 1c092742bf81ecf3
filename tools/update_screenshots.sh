#!/usr/bin/env bash
# Draws the screenshot tests' reference pictures anew (tests/data/screenshots/*.png) with the test build.
# Run it after a change meant to alter what the game looks like, look at the pictures, commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=ON -DGAME_TESTS=ON \
      -DGAME_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/test -j "$(nproc 2>/dev/null || echo 2)" --target screenshots_tests
UPDATE_SCREENSHOTS=1 ./build/test/screenshots_tests --gtest_brief=1
