#!/usr/bin/env bash
# Fresh machine to running program: install packages, build, start it from
# its program folder (the build lays a fresh database there when none exists).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_INSTALL:-0}" != "1" ]; then bash scripts/install-deps.sh; fi
bash scripts/build.sh
exec build/program/vantrel "$@"
