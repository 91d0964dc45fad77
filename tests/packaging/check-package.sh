#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks what it holds and declares.
# usage: check-package.sh BUILD_DIR    (exit 77: no dpkg-deb on this machine, skipped)
set -euo pipefail
build="$1"
command -v dpkg-deb >/dev/null || { echo "dpkg-deb missing: skipped"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=("$work"/ursa_*_amd64.deb)
[ -f "${deb[0]}" ] || { echo "no ursa_<version>_amd64.deb was made"; ls "$work"; exit 1; }
echo "package: $(basename "${deb[0]}")"

fail=0
expect() { grep -qxF "$1" "$work/files" || { echo "missing in the package: $1"; fail=1; }; }

dpkg-deb -c "${deb[0]}" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/ursa /usr/bin/ursa-db /usr/bin/ursa-plan /usr/bin/ursa-report \
         /usr/share/applications/cz.nodla.ursa.desktop \
         /usr/share/icons/hicolor/scalable/apps/ursa.svg \
         /usr/share/metainfo/cz.nodla.ursa.metainfo.xml \
         /usr/share/man/man1/ursa.1.gz /usr/share/man/man1/ursa-db.1.gz \
         /usr/share/man/man1/ursa-plan.1.gz /usr/share/man/man1/ursa-report.1.gz \
         /usr/share/doc/ursa/examples/ursa-plan.service /usr/share/doc/ursa/examples/ursa-plan.timer \
         /usr/share/doc/ursa/examples/ursa-backup.service /usr/share/doc/ursa/examples/ursa-backup.timer \
         /usr/share/doc/ursa/examples/default-ursa \
         /usr/share/doc/ursa/copyright /usr/share/doc/ursa/changelog.gz; do
  expect "$f"
done
for size in 16 24 32 48 64 128 256; do
  expect "/usr/share/icons/hicolor/${size}x${size}/apps/ursa.png"
done
# Nothing of the build or of the tests travels along.
if grep -E '/(tests?|bench|include)/|tst_|\.a$' "$work/files"; then
  echo "the package holds files that are not the program's"; fail=1
fi

depends="$(dpkg-deb -f "${deb[0]}" Depends)"
echo "Depends: $depends"
for d in libqt6widgets6 libqt6printsupport6 libfbclient2 firebird3.0-server-core fonts-liberation2 qt6-translations-l10n adduser; do
  grep -q "$d" <<<"$depends" || { echo "not declared: $d"; fail=1; }
done

dpkg-deb -x "${deb[0]}" "$work/root"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/cz.nodla.ursa.desktop" || fail=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$work/root/usr/share/metainfo/cz.nodla.ursa.metainfo.xml" || fail=1
fi
for page in "$work"/root/usr/share/man/man1/*.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || true)"
  [ -z "$warnings" ] || { echo "$(basename "$page"): $warnings"; fail=1; }
done
# Debian's own checks: no error or warning, and none of the notes on binaries built without
# hardening or left with sections a stripped program does not need.
command -v lintian >/dev/null || { echo "lintian missing (scripts/install-deps installs it)"; exit 1; }
lintian_status=0
lintian --display-info --fail-on error,warning "${deb[0]}" >"$work/lintian" 2>"$work/lintian.err" || lintian_status=$?
cat "$work/lintian"
if [ "$lintian_status" -ne 0 ]; then
  echo "lintian found errors or warnings (exit $lintian_status)"; cat "$work/lintian.err"; fail=1
fi
if grep -E 'hardening-no-|binary-has-unneeded-section' "$work/lintian" >/dev/null; then
  echo "the programs lack hardening or carry unneeded sections"; fail=1
fi
# _FORTIFY_SOURCE leaves a mark in a program only where a call could overflow (lintian's note
# on the programs is overridden for that reason): in an optimised build every compile command
# carries it, with the stack protector.
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
case "$build_type" in
  Release | RelWithDebInfo | MinSizeRel)
    commands="$(grep '"command":' "$build/compile_commands.json")"
    for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
      unhardened="$(grep -vcF -- "$flag" <<<"$commands" || true)"
      [ "$unhardened" -eq 0 ] || { echo "$unhardened compile commands without $flag"; fail=1; }
    done ;;
  *) echo "a $build_type build: fortified functions need an optimised one (the package's is Release)" ;;
esac
exit "$fail"
