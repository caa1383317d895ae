#!/usr/bin/env bash
# Installs the Debian packages that are not there yet, then configures and
# builds in build/.
#   setup.sh run   the program only: scripts/packages-run.txt, no tests
#   setup.sh test  the program, tests and benchmarks: both package lists
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
    run) lists=(scripts/packages-run.txt) tests=OFF ;;
    test) lists=(scripts/packages-run.txt scripts/packages-test.txt) tests=ON ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
while read -r package; do
    case "$package" in ''|'#'*) continue ;; esac
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done < <(cat "${lists[@]}")

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A build tree that already has its tests keeps them when the program alone
# is built in it: the quick test loop goes on working after scripts/run.sh.
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "$tests" = ON ] || [ ! -f build/CMakeCache.txt ]; then
    options+=("-DHIBIMAKER_TESTS=$tests" "-DHIBIMAKER_BENCH=$tests")
fi
cmake -S . -B build "${options[@]}" >/dev/null
if [ "$tests" = ON ]; then
    cmake --build build -j"$(nproc)"
else
    cmake --build build -j"$(nproc)" --target hibimaker
fi
