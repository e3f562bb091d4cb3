#!/usr/bin/env bash
# Builds the release preset and starts the game in a window. Arguments go to forgeline.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target forgeline
exec build/release/app/forgeline "$@"
