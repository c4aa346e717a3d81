#!/usr/bin/env bash
# The launcher and the AppStream metainfo as written in the source tree: both validators must
# accept them without errors or warnings, and the two must name the same program.
#
#     check-metadata.sh <data folder> <component id> <version>
set -euo pipefail
data="$1"
id="$2"
version="$3"
desktop="$data/$id.desktop"
metainfo="$data/$id.metainfo.xml"
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
need() {
    command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (Debian package $2)" >&2; exit 1; }
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream

# desktop-file-validate exits 0 on warnings and hints; a hint such as a missing main category
# hides the program in a catch-all menu, so any remark fails.
complaints="$(desktop-file-validate "$desktop" 2>&1 || true)"
[ -z "$complaints" ] || fail "desktop-file-validate: $complaints"

# appstreamcli fails on errors and warnings; the network checks (screenshot addresses) are off.
# It passes a file with remarks of the info level (a missing content rating is one), so any
# remark fails here; only the pedantic ones, which it does not show, are let through.
report="$(appstreamcli validate --no-net --explain "$metainfo" 2>&1)" || report+=$'\nE: failed'
if grep -qE '^[IWE]: ' <<<"$report"; then
    fail "appstreamcli rejects $metainfo:"
    echo "$report" >&2
fi

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
[ "$(key Exec)" = varoziz ] || fail "Exec must start the installed varoziz: $(key Exec)"
[ "$(key Icon)" = varoziz ] || fail "Icon must name the installed varoziz icon: $(key Icon)"
[ "$(key Terminal)" = false ] || fail "the launcher must not open a terminal"
# Qt names the window class after the application name.
[ "$(key StartupWMClass)" = Varoziz ] || fail "StartupWMClass must be Varoziz"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release entry for $version"
exit "$failed"
