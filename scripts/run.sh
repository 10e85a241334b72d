#!/usr/bin/env bash
# Fresh machine to running program: install packages, build the program's
# own targets (no tests or benchmarks), start it from its program folder (the
# build lays a fresh database there when none exists).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_INSTALL:-0}" != "1" ]; then bash scripts/install-deps.sh; fi
bash scripts/build.sh vantrel_program
exec build/program/vantrel "$@"
