#!/usr/bin/env bash
# Fetches the source of a Debian source package into a folder, with Debian's patches applied:
#   bash scripts/fetch-debian-source.sh PACKAGE FOLDER
# apt-get source needs deb-src entries. They are derived here from the machine's own apt sources
# (the deb entries of /etc/apt/sources.list and /etc/apt/sources.list.d), in a private apt
# configuration under build/apt, so that the system's apt set-up is left as it is.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: bash scripts/fetch-debian-source.sh PACKAGE FOLDER" >&2
  exit 2
fi
package=$1
target=$2
cd "$(dirname "$0")/.."
apt_dir=$PWD/build/apt
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
  "$apt_dir/unpack"

# deb822 files: every stanza that offers binary packages offers their sources as well.
for file in /etc/apt/sources.list.d/*.sources; do
  [ -e "$file" ] || continue
  sed -E 's/^Types:.*$/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
done
# One-line entries.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$file" ] || continue
  sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$file" \
    >>"$apt_dir/sources.list.d/derived.list"
done
cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list.d/derived.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "$(id -un)";
CONF
export APT_CONFIG=$apt_dir/apt.conf
apt-get update -q >/dev/null
# The index may name a version that the archive no longer (or not yet) serves: the newest version
# that can be fetched is taken, and named.
versions=()
while read -r version; do
  # Inserted in Debian's own order of versions, newest first.
  i=0
  while [ $i -lt ${#versions[@]} ] && dpkg --compare-versions "${versions[$i]}" ge "$version"; do
    i=$((i + 1))
  done
  versions=("${versions[@]:0:$i}" "$version" "${versions[@]:$i}")
done < <(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -u)
if [ ${#versions[@]} -eq 0 ]; then
  echo "fetch-debian-source: the apt sources list no source package $package" >&2
  exit 1
fi
fetched=""
for version in "${versions[@]}"; do
  if (cd "$apt_dir/unpack" && apt-get source -q "$package=$version" >"$apt_dir/source.log" 2>&1)
  then
    fetched=$version
    break
  fi
  echo "fetch-debian-source: $package $version is listed but could not be fetched" >&2
  find "$apt_dir/unpack" -mindepth 1 -delete
done
if [ -z "$fetched" ]; then
  echo "fetch-debian-source: no listed version of $package could be fetched:" >&2
  tail -n 5 "$apt_dir/source.log" >&2
  exit 1
fi

unpacked=$(find "$apt_dir/unpack" -mindepth 1 -maxdepth 1 -type d | head -n 1)
if [ -z "$unpacked" ]; then
  echo "fetch-debian-source: apt-get source $package unpacked nothing" >&2
  exit 1
fi
rm -rf "$target"
mkdir -p "$(dirname "$target")"
mv "$unpacked" "$target"
rm -rf "$apt_dir"
echo "$package $fetched: source in $target"
