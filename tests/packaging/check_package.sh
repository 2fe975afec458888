#!/usr/bin/env bash
# Checks of the Debian package, one step per CTest test:
#   build              cpack on this build tree into $VEXR_PACKAGE_OUT
#   contents           the file list, the computed dependencies, versions
#   lintian            no errors; every warning explained in packaging/README.md
#   unpacked_programs  the programs run from an unpacked copy
#   desktop_entry      the menu entry, its icon and the AppStream metadata
#   completion         bash completion of vexr-cli
# Environment (set by tests/packaging/CMakeLists.txt): VEXR_BUILD,
# VEXR_SOURCE, VEXR_VERSION, VEXR_PACKAGE_OUT, VEXR_CPACK.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (scripts/install-deps.sh installs it)"; }

step="${1:?usage: $0 STEP}"
out="${VEXR_PACKAGE_OUT:?}"
need dpkg-deb
deb="$out/vexr-programmer_${VEXR_VERSION:?}_$(dpkg --print-architecture).deb"

unpacked=""
unpack() {
  unpacked="$(mktemp -d)"
  trap 'rm -rf "$unpacked"' EXIT
  dpkg-deb -x "$deb" "$unpacked"
}

if [ "$step" != build ]; then
  [ -f "$deb" ] || fail "no package $deb (the packaging_build test makes it)"
fi

case "$step" in
build)
  cpack="${VEXR_CPACK:-cpack}"
  need "$cpack"
  rm -rf "$out"
  mkdir -p "$out"
  if ! "$cpack" --config "${VEXR_BUILD:?}/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    fail "cpack failed"
  fi
  [ -f "$deb" ] || { ls -l "$out"; fail "cpack wrote no $deb"; }
  echo "built $deb"
  ;;

contents)
  files="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|')"
  missing=0
  for f in \
    /usr/bin/vexr-programmer /usr/bin/vexr-cli /usr/bin/vexr-radiosim \
    /usr/share/applications/vexr-programmer.desktop \
    /usr/share/icons/hicolor/scalable/apps/vexr-programmer.svg \
    /usr/share/icons/hicolor/48x48/apps/vexr-programmer.png \
    /usr/share/icons/hicolor/256x256/apps/vexr-programmer.png \
    /usr/share/metainfo/com.corvane.vexr_programmer.metainfo.xml \
    /usr/share/man/man1/vexr-programmer.1.gz /usr/share/man/man1/vexr-cli.1.gz \
    /usr/share/man/man1/vexr-radiosim.1.gz \
    /usr/share/bash-completion/completions/vexr-cli \
    /usr/share/doc/vexr-programmer/copyright /usr/share/doc/vexr-programmer/changelog.gz \
    /usr/share/doc/vexr-programmer/cli-json.md.gz; do
    grep -qxF "$f" <<<"$files" || { echo "missing: $f" >&2; missing=1; }
  done
  [ "$missing" = 0 ] || fail "files missing from the package"
  stray="$(grep -vE '^/(usr/?)?$|^/usr/(bin|share)(/|$)' <<<"$files" || true)"
  [ -z "$stray" ] || fail "files outside /usr/bin and /usr/share: $stray"
  headers="$(grep -E '\.(h|a|cmake)$' <<<"$files" || true)"
  [ -z "$headers" ] || fail "build files in the package: $headers"

  owners="$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)"
  [ "$owners" = "root/root" ] || fail "files not owned by root: $owners"

  depends="$(dpkg-deb -f "$deb" Depends)"
  for lib in libc6 libqt6core6 libqt6widgets6 libqt6serialport6; do
    grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
  done

  unpack
  changelog_version="$(zcat "$unpacked/usr/share/doc/vexr-programmer/changelog.gz" | head -n 1 | sed -E 's/^[^ ]+ \(([^)]+)\).*/\1/')"
  [ "$changelog_version" = "$VEXR_VERSION" ] || fail "changelog's latest entry is $changelog_version, the package $VEXR_VERSION"
  release="$(grep -oE '<release version="[^"]+"' "$unpacked/usr/share/metainfo/com.corvane.vexr_programmer.metainfo.xml" | head -n 1 | cut -d'"' -f2)"
  [ "$release" = "$VEXR_VERSION" ] || fail "AppStream's latest release is $release, the package $VEXR_VERSION"

  for size in 48 256; do
    file "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/vexr-programmer.png" | grep -q "PNG image data, $size x $size," \
      || fail "the ${size}x${size} icon is not a $size px PNG"
  done

  for page in vexr-programmer vexr-cli vexr-radiosim; do
    text="$(zcat "$unpacked/usr/share/man/man1/$page.1.gz")"
    grep -qiE "^\.TH \"?$page\"? \"?1\"?" <<<"$text" || fail "$page.1 has no .TH line for $page(1)"
    grep -qE "^\.SH \"?NAME" <<<"$text" || fail "$page.1 has no NAME section"
    grep -qE "^$page \\\\- " <<<"$text" || fail "$page.1's NAME line does not name $page"
  done
  cli_page="$(zcat "$unpacked/usr/share/man/man1/vexr-cli.1.gz")"
  for option in port baud accept-fcc; do
    # groff writes every hyphen as "\-".
    grep -qF -- "\\-\\-${option//-/\\-}" <<<"$cli_page" || fail "vexr-cli.1 does not describe --$option"
  done
  echo "$(wc -l <<<"$files") entries; Depends: $depends"
  ;;

lintian)
  need lintian
  # lintian warns when it runs as root (as CI does) and checks the same;
  # that notice is not about the package.
  # It fails here only when it cannot check at all; the tags decide below.
  report="$(lintian --fail-on none --info --display-level '>=warning' "$deb" 2>&1)" \
    || { echo "$report"; fail "lintian could not check the package"; }
  report="$(grep -v 'running with root privileges' <<<"$report" || true)"
  echo "$report"
  if grep -qE '^E: ' <<<"$report"; then
    fail "lintian reports errors"
  fi
  readme="$VEXR_SOURCE/packaging/README.md"
  unexplained=0
  for tag in $(grep -E '^W: ' <<<"$report" | awk '{print $3}' | sort -u); do
    grep -qF "\`$tag\`" "$readme" || { echo "warning $tag is not explained in packaging/README.md" >&2; unexplained=1; }
  done
  [ "$unexplained" = 0 ] || fail "unexplained lintian warnings"
  ;;

unpacked_programs)
  unpack
  bin="$unpacked/usr/bin"
  export XDG_CONFIG_HOME="$unpacked/config" HOME="$unpacked/home" QT_QPA_PLATFORM=offscreen
  for program in vexr-programmer vexr-cli vexr-radiosim; do
    if ldd "$bin/$program" | grep -q 'not found'; then
      ldd "$bin/$program"
      fail "$program needs a library that is not on this machine"
    fi
  done
  version="$("$bin/vexr-cli" --version)"
  [ "$version" = "vexr-cli $VEXR_VERSION" ] || fail "vexr-cli --version said: $version"
  help="$("$bin/vexr-cli" --help)"
  grep -q '^Usage: .*vexr-cli' <<<"$help" || fail "vexr-cli --help has no usage line: $help"
  grep -q 'download --port N' <<<"$help" || fail "vexr-cli --help does not describe download"
  help="$("$bin/vexr-radiosim" --help)"
  grep -q '^Usage: .*vexr-radiosim' <<<"$help" || fail "vexr-radiosim --help has no usage line: $help"
  grep -q -- '--fault' <<<"$help" || fail "vexr-radiosim --help does not describe --fault"
  echo "vexr-cli and vexr-radiosim run from the unpacked package ($version)"
  ;;

desktop_entry)
  need desktop-file-validate
  need appstreamcli
  unpack
  entry="$unpacked/usr/share/applications/vexr-programmer.desktop"
  report="$(desktop-file-validate "$entry" 2>&1)" || { echo "$report"; fail "desktop-file-validate failed"; }
  # Hints are suggestions; warnings and errors are faults.
  if grep -qE ': (warning|error): ' <<<"$report"; then
    echo "$report"
    fail "desktop-file-validate warns"
  fi
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  [ -n "$icon" ] || fail "the menu entry has no Icon="
  for f in scalable/apps/$icon.svg 48x48/apps/$icon.png 256x256/apps/$icon.png; do
    [ -f "$unpacked/usr/share/icons/hicolor/$f" ] || fail "the entry's icon $icon has no $f"
  done
  exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  [ -x "$unpacked/usr/bin/$exec_program" ] || fail "the entry starts $exec_program, which the package lacks"

  metainfo="$unpacked/usr/share/metainfo/com.corvane.vexr_programmer.metainfo.xml"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the AppStream metadata"
  grep -qF '<launchable type="desktop-id">vexr-programmer.desktop</launchable>' "$metainfo" \
    || fail "the AppStream metadata does not launch the installed menu entry"
  ;;

completion)
  framework=/usr/share/bash-completion/bash_completion
  [ -f "$framework" ] || fail "$framework is missing (package bash-completion)"
  unpack
  script="$unpacked/usr/share/bash-completion/completions/vexr-cli"
  # A stand-in for vexr-cli that lists two ports and chatters on stderr as
  # the real one does.
  stub="$unpacked/vexr-cli"
  printf '#!/bin/sh\n[ "$1" = ports ] || exit 2\nprintf "COM 7\\t/dev/ttyS6\\nCOM 33\\t/dev/ttyUSB0\\n"\necho "2 COM Port(s) found on this machine." >&2\n' >"$stub"
  chmod +x "$stub"
  mkdir -p "$unpacked/files/folder"
  touch "$unpacked/files/crew.VexRadioConfig" "$unpacked/files/notes.txt"
  # The serial servers the window keeps, with a key of another kind beside them.
  export XDG_CONFIG_HOME="$unpacked/completion-config"
  mkdir -p "$XDG_CONFIG_HOME/Corvane/TavoRadio"
  printf '[OPTIONS]\r\nCOMPort=COM 7\r\n[NETWORKPORTS]\r\nPort1=rfc2217://mast-3:4001\r\nNote=x\r\nport2=tcp://10.0.0.5:4000\r\n' \
    >"$XDG_CONFIG_HOME/Corvane/TavoRadio/Settings.ini"

  complete_line() { # word... (the last one is completed)
    (cd "$unpacked/files" && bash -c '
      source "$1"; source "$2"; shift 2
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
      COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      _vexr_cli "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      for word in "${COMPREPLY[@]}"; do echo "$word"; done | LC_ALL=C sort | tr "\n" " "' _ "$framework" "$script" "$@")
  }

  bad=0
  while IFS='|' read -r line expected; do
    read -ra words <<<"$line"
    # A trailing blank word completes from nothing.
    [ "${line: -1}" = " " ] && words+=("")
    words[0]="${words[0]/STUB/$stub}"
    got="$(complete_line "${words[@]}")"
    if [ "$got" != "$expected" ]; then
      echo "'$line': expected '$expected', got '$got'" >&2
      bad=1
    fi
  done <<'CASES'
vexr-cli |caster-test diff download export-csv import-csv link-check ports upload verify 
vexr-cli li|link-check 
vexr-cli link-check --|--baud --help --json 
vexr-cli link-check crew.VexRadioConfig |crew.VexRadioConfig folder 
STUB link-check port:7 port:3|33 
vexr-cli ca|caster-test 
vexr-cli download --w|--with-password 
vexr-cli caster-test --t|--timeout 
vexr-cli caster-test |crew.VexRadioConfig folder 
STUB caster-test port:3|33 
vexr-cli upload --per|--per-radio 
vexr-cli diff --i|--identity 
vexr-cli import-csv crew.VexRadioConfig |folder 
vexr-cli do|download 
vexr-cli --v|--version 
vexr-cli download --p|--port 
vexr-cli upload --a|--accept-fcc 
vexr-cli download --a|
vexr-cli download --port 7 --baud 1|115200 19200 
vexr-cli download --output |crew.VexRadioConfig folder notes.txt 
vexr-cli verify |crew.VexRadioConfig folder 
STUB upload crew.VexRadioConfig --port |33 7 rfc2217:// rfc2217://mast-3:4001 tcp:// tcp://10.0.0.5:4000 
STUB download --port rf|rfc2217:// rfc2217://mast-3:4001 
STUB download --port 33,t|33,tcp:// 33,tcp://10.0.0.5:4000 
STUB diff crew.VexRadioConfig port:|33 7 rfc2217:// rfc2217://mast-3:4001 tcp:// tcp://10.0.0.5:4000 
CASES
  [ "$bad" = 0 ] || fail "bash completion of vexr-cli"
  ;;

*)
  fail "unknown step $step"
  ;;
esac
