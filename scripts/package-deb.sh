#!/usr/bin/env bash
# The README's package command: installs what is missing and makes the suite's Debian binary
# package from this tree with Debian's own tooling (debhelper, over the suite's CMake build with
# its tests left out), for the Debian release it runs on:
#   bash scripts/package-deb.sh   prints the path of the package, build/deb/<name>_<version>_<arch>.deb
# The tree is copied into build/deb/src and built there, so that everything the build writes,
# the package included, stays in build/deb; its log is build/deb/build.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh deb

# The package's version is the changelog's; it must be the project's own.
project_version=$(sed -nE 's/^project\([^)]* VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
package_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ "${package_version%-*}" != "$project_version" ]; then
  echo "package-deb.sh: debian/changelog is at $package_version, CMakeLists.txt at" \
    "$project_version: add a changelog entry for $project_version" >&2
  exit 1
fi

out=build/deb
rm -rf -- "$out"
mkdir -p "$out/src"
# The tree as it stands, without build/: from git where this is a checkout (tracked files and
# new ones that are not ignored), else every file.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done | tar -c --null -T - -f - | tar -x -C "$out/src" -f -
else
  tar -c --exclude=./build --exclude=./.git -f - . | tar -x -C "$out/src" -f -
fi
if ! (cd "$out/src" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "package-deb.sh: the package build failed; its log is $out/build.log" >&2
  exit 1
fi
package=$(dpkg-parsechangelog -l debian/changelog -S Source)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
echo "$out/${package}_${package_version#*:}_${arch}.deb"
