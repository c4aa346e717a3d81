#!/usr/bin/env bash
# Builds the libFuzzer targets into build/fuzz with clang. Exits 3 when clang is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$compiler" ]; then
    echo "clang is not installed: the fuzz targets cannot be built" >&2
    exit 3
fi
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$compiler" "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j "${VAROZIZ_FUZZ_JOBS:-$(nproc)}"
