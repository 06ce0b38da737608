#!/usr/bin/env bash
# The Debian 13 lane: a fresh Debian 13 root made with debootstrap, this repository's HEAD cloned
# into it, and the README's two commands run there from nothing, the run command with its keys
# fed from here:
#   bash scripts/test-debian13.sh            runs the lane (as root, or through sudo)
#   bash scripts/test-debian13.sh --wanted   succeeds when this host should run it: a Debian 12
#                                            host, so that inside the lane it does not recur
# The archive is the one the machine's own apt sources name for its release, taken here at run
# time. The root lives in build/debian13/root and is removed however the lane ends; the packages
# it downloads stay in build/debian13/cache for the next run. The root sees /proc, /sys, /dev,
# a /dev/shm and a /tmp of its own (Xvfb and chromium need them) only in a private mount and
# process namespace, so nothing is mounted on the host and nothing outlives the lane.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --wanted ]; then
  # shellcheck disable=SC1091
  . /etc/os-release
  [ "${ID:-}" = debian ] && [ "${VERSION_ID:-}" = 12 ]
  exit
fi
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=CI bash "$0" "$@"
fi

lane=$PWD/build/debian13
root=$lane/root
cache=$lane/cache
release=trixie

# The archive of the host's own release and its security archive, from its deb entries: deb822
# stanzas (Types, URIs, Suites) and one-line entries ("deb [options] URI SUITE COMPONENT...").
# shellcheck disable=SC1091
host_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
archive_for() {
  local suite=$1
  {
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -e "$file" ] || continue
      awk -v suite="$suite" '
        /^[[:space:]]*$/ { if (deb && uri != "" && found) print uri; deb = 0; uri = ""; found = 0; next }
        tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
        tolower($1) == "uris:" { uri = $2 }
        tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
        END { if (deb && uri != "" && found) print uri }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -e "$file" ] || continue
      sed -E 's/\[[^]]*\]//' "$file" | awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2 }'
    done
  } | head -n 1
}
archive=$(archive_for "$host_release")
security=$(archive_for "$host_release-security")
if [ -z "$archive" ]; then
  echo "test-debian13.sh: the apt sources name no archive for $host_release" >&2
  exit 1
fi

cleanup() {
  if [ -d "$root" ]; then
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
cleanup
mkdir -p "$cache/debootstrap" "$cache/apt/partial"

started=$(date +%s)
echo "Debian 13: debootstrap from the archive that the apt sources name for $host_release"
debootstrap --variant=minbase --include=git,ca-certificates --cache-dir="$cache/debootstrap" \
  "$release" "$root" "$archive" >"$lane/debootstrap.log" 2>&1 ||
  { tail -n 20 "$lane/debootstrap.log" >&2; exit 1; }
{
  echo "deb $archive $release main"
  echo "deb $archive $release-updates main"
  [ -z "$security" ] || echo "deb $security $release-security main"
} >"$root/etc/apt/sources.list"
git clone -q "$PWD" "$root/src/project"
# The root trusts the certificate authorities that this machine adds to Debian's own, so that
# what reaches a registry from here (npm, for the browser test's driver) reaches it from there.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null 2>&1
fi
echo "Debian 13: root ready in $(($(date +%s) - started)) s; the README's commands follow"

# The run command finds no display in the root, so it shows the console programs, each ending on
# the Enter fed here, and says how to see the window programs' pages.
inside='
set -euo pipefail
cd /src/project
echo "--- bash scripts/run.sh"
printf "\n%.0s" $(seq 20) | bash scripts/run.sh
echo "--- bash scripts/test.sh (as the lane runs it: bash scripts/test.sh --debian13-lane)"
bash scripts/test.sh --debian13-lane
'
# The variables that tell programs where those authorities are, for the programs that do not
# read Debian's store by themselves (node); their paths are the same in the root.
certificate_settings=()
for name in NODE_EXTRA_CA_CERTS SSL_CERT_FILE SSL_CERT_DIR CURL_CA_BUNDLE GIT_SSL_CAINFO; do
  [ -z "${!name:-}" ] || certificate_settings+=("$name=${!name}")
done
# In the background, so that an interrupt reaches this script at once: it ends the namespace's
# first process (--kill-child), and with it every process of the lane, before the root goes.
unshare --mount --pid --fork --kill-child --propagation private bash -c '
  set -euo pipefail
  root=$1 cache=$2 inside=$3
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mount --bind "$cache/apt" "$root/var/cache/apt/archives"
  shift 3
  exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" "$@" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "$inside"
' lane "$root" "$cache" "$inside" "${certificate_settings[@]}" </dev/null &
lane_pid=$!
trap 'kill -TERM "$lane_pid" 2>/dev/null; wait "$lane_pid" || true; exit 130' INT
trap 'kill -TERM "$lane_pid" 2>/dev/null; wait "$lane_pid" || true; exit 143' TERM
status=0
wait "$lane_pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "Debian 13: failed (status $status) after $(($(date +%s) - started)) s" >&2
  exit "$status"
fi
echo "Debian 13: passed in $(($(date +%s) - started)) s"
