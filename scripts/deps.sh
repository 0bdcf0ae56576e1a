#!/usr/bin/env bash
# Installs the Debian packages the build and the test command need, only when one is missing. When
# another install holds the package manager's lock, it waits for it (up to 10 minutes) instead of
# failing.
set -euo pipefail
pkgs=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
      libcurl4-openssl-dev libssl-dev openssl tzdata ca-certificates pkg-config libbullet-dev libbox2d-dev
      libcli11-dev clang-format)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
wait_limit=600
deadline=$((SECONDS + wait_limit))
# apt waits for the dpkg lock by itself when asked to; the package lists' lock of `update` is waited
# for here, by trying again while the failure is a held lock.
apt() {
  local out status
  while :; do
    set +e
    out=$($SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$wait_limit "$@" 2>&1)
    status=$?
    set -e
    if [ $status -eq 0 ]; then
      return 0
    fi
    if grep -q -E 'Could not get lock|Unable to lock|is another process using it' <<<"$out" &&
       [ $SECONDS -lt $deadline ]; then
      echo "Waiting for another install to release the package manager's lock..."
      sleep 5
      continue
    fi
    echo "$out" >&2
    return $status
  done
}
apt update -qq
apt install -y -qq "${missing[@]}"
