#!/usr/bin/env bash
# Installs what is missing, builds, and plays roofjump in the folder that
# holds its pictures and sounds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root/build/assets"
exec "$root/build/roofjump"
