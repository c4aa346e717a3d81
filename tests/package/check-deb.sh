#!/usr/bin/env bash
# Builds the .deb from a finished build folder, unpacks it into a scratch root the way dpkg
# would install it, and checks what a desktop gets: the program, its catalogues, help and sounds
# where it looks for them, the launcher, the metainfo and the icons, and nothing else; and that
# the package asks for the libraries the program needs.
#
#     check-deb.sh <build folder> <source folder> <component id> <version>
set -euo pipefail
build="$1"
source="$2"
id="$3"
version="$4"

need() {
    command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (Debian package $2)" >&2; exit 1; }
}
need cpack cmake
need dpkg-shlibdeps dpkg-dev
need appstreamcli appstream
need desktop-file-validate desktop-file-utils
need readelf binutils

scratch="$(mktemp -d "${TMPDIR:-/tmp}/varoziz-deb.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

if ! log="$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" 2>&1)"; then
    echo "$log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
arch="$(dpkg --print-architecture)"
deb="$scratch/out/varoziz_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "FAIL: no $deb; cpack made: $(ls "$scratch/out")" >&2; exit 1; }

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = varoziz ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description="$(field Description)"
[ "$(echo "$description" | wc -l)" -gt 1 ] || fail "the description has no long text"
long_lines="$(echo "$description" | awk 'length > 80')"
[ -z "$long_lines" ] || fail "description lines over 80 characters: $long_lines"
# The Qt libraries, the sound libraries the sound module links and libical, which the
# calendar module links; each with a version, as dpkg-shlibdeps writes them.
depends="$(field Depends)"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
    libsdl2-2.0-0 libsdl2-mixer-2.0-0 libical3; do
    found=0
    while read -r entry; do
        [[ "$entry" == "$package (>= "*")" ]] && found=1
    done < <(echo "$depends" | sed 's/, */\n/g')
    [ "$found" -eq 1 ] || fail "Depends lacks $package: $depends"
done
# The Wayland platform plugin is loaded, not linked, so it is named by hand.
[[ ", $depends, " == *", qt6-wayland"[,\ ]* ]] || fail "Depends lacks qt6-wayland: $depends"
# The single-instance socket needs no Qt Network, and the pictures, rendered when the program
# is built, no Qt SVG.
[[ "$depends" != *libqt6network6* ]] || fail "Depends still names libqt6network6: $depends"
[[ "$depends" != *libqt6svg6* ]] || fail "Depends still names libqt6svg6: $depends"

# The files, exactly.
root="$scratch/root"
dpkg -x "$deb" "$root"
expected=(usr/bin/varoziz
    usr/lib/varoziz/varoziz_sound_sdl.so
    usr/lib/varoziz/varoziz_calendar_ical.so
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    usr/share/icons/hicolor/scalable/apps/varoziz.svg)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/varoziz.png")
done
for po in "$source"/locale/*.po; do
    expected+=("usr/share/varoziz/locale/$(basename "$po" .po)/LC_MESSAGES/default.mo")
done
for page in "$source"/help/*; do
    expected+=("usr/share/varoziz/help/$(basename "$page")")
done
sounds=(soft-chime.ogg bell.ogg two-tone.ogg)
for sound in "${sounds[@]}"; do
    expected+=("usr/share/varoziz/sounds/$sound")
done
want="$(printf '%s\n' "${expected[@]}" | sort)"
have="$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)"
if [ "$want" != "$have" ]; then
    fail "the package holds other files than expected:"
    diff <(echo "$want") <(echo "$have") >&2 || true
fi

[ -x "$root/usr/bin/varoziz" ] || fail "usr/bin/varoziz is not executable"
# The sound libraries are loaded with their module when the first sound plays, and libical
# with its module on the first import or export, never with the program itself; the program
# finds the modules at ../lib/varoziz from its own folder.
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
program_needs="$(needed "$root/usr/bin/varoziz")"
for library in libSDL2 libQt6Network libical; do
    if grep -q "^$library" <<<"$program_needs"; then
        fail "usr/bin/varoziz links $library: $(echo $program_needs)"
    fi
done
[ -f "$root/usr/bin/../lib/varoziz/varoziz_sound_sdl.so" ] || fail "no sound module at ../lib/varoziz"
module_needs="$(needed "$root/usr/lib/varoziz/varoziz_sound_sdl.so" 2>/dev/null || true)"
grep -q '^libSDL2_mixer' <<<"$module_needs" || fail "the sound module does not link SDL2_mixer"
calendar_needs="$(needed "$root/usr/lib/varoziz/varoziz_calendar_ical.so" 2>/dev/null || true)"
grep -q '^libical' <<<"$calendar_needs" || fail "the calendar module does not link libical"
# The program finds its catalogues and help in ../share/varoziz from its own folder.
[ -d "$root/usr/bin/../share/varoziz/locale" ] || fail "no catalogues beside ../share"
for page in "$source"/help/*; do
    cmp -s "$page" "$root/usr/share/varoziz/help/$(basename "$page")" \
        || fail "help page $(basename "$page") differs from its source"
done
for po in "$source"/locale/*.po; do
    mo="$root/usr/share/varoziz/locale/$(basename "$po" .po)/LC_MESSAGES/default.mo"
    [ -f "$mo" ] || continue
    # A compiled catalogue starts with the GNU magic number 0x950412de (either byte order).
    magic="$(od -An -tx1 -N4 "$mo" | tr -d ' \n')"
    [[ "$magic" = de120495 || "$magic" = 950412de ]] || fail "$mo is no compiled catalogue"
done
# The sounds made at build time: Ogg files the sound chooser finds at ../share/varoziz/sounds.
for sound in "${sounds[@]}"; do
    file="$root/usr/bin/../share/varoziz/sounds/$sound"
    [ -f "$file" ] || continue
    [ "$(head -c 4 "$file")" = OggS ] || fail "$sound is no Ogg file"
    [ "$(stat -c %s "$file")" -gt 4096 ] || fail "$sound is too short to be heard"
done
for size in "${sizes[@]}"; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/varoziz.png"
    [ -f "$png" ] || continue
    # The PNG header: signature, then width and height as big-endian 32-bit numbers.
    header="$(od -An -tx1 -N24 "$png" | tr -d ' \n')"
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$png is no PNG"
    [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] \
        || fail "$png is not ${size}x${size}"
done

# The installed launcher and metainfo, checked together as a desktop would see them.
complaints="$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1 || true)"
[ -z "$complaints" ] || fail "desktop-file-validate: $complaints"
report="$(appstreamcli validate-tree --no-net --explain "$root" 2>&1)" || report+=$'\nE: failed'
if grep -qE '^ *[IWE]: ' <<<"$report"; then
    fail "appstreamcli rejects the installed tree:"
    echo "$report" >&2
fi

[ "$failed" -eq 0 ] && echo "varoziz_${version}_${arch}.deb: layout and control fields as expected"
exit "$failed"
