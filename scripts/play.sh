#!/usr/bin/env bash
# Builds the game and starts it in this terminal. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target belmara
exec ./build/src/app/belmara "$@"
