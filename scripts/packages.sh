# Sourced by the scripts that build, test or demonstrate the tool chain: makes sure the
# Debian packages a script needs are there before anything is built.
#
#   need_packages SCRIPT ENTRY...
#
# An ENTRY is "package:probe" or "package:probe:optional": the probe is a command looked
# up on the PATH, or the absolute path of a file the package installs; an optional
# package only makes things quicker. As root with apt-get the missing packages are
# installed. Otherwise the one apt-get line that installs them is printed and SCRIPT
# stops, before any build, unless only optional packages are missing (a note names them).

# True when the probe of an entry finds its package.
package_present() {
  if [[ $1 == /* ]]; then
    [[ -e $1 ]]
  else
    command -v "$1" >/dev/null 2>&1
  fi
}

need_packages() {
  local script=$1 entry package probe kind
  local missing=() optional=()
  shift
  for entry in "$@"; do
    IFS=: read -r package probe kind <<<"$entry"
    package_present "$probe" && continue
    if [[ $kind == optional ]]; then optional+=("$package"); else missing+=("$package"); fi
  done
  ((${#missing[@]} + ${#optional[@]} > 0)) || return 0

  if [[ $(id -u) == 0 ]] && command -v apt-get >/dev/null 2>&1; then
    echo "$script: installing ${missing[*]} ${optional[*]}"
    if DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" "${optional[@]}" >/dev/null; then
      return 0
    fi
    ((${#missing[@]} == 0)) && return 0
    echo "$script: could not install ${missing[*]}" >&2
    exit 1
  fi
  if ((${#missing[@]} == 0)); then
    echo "$script: note: ${optional[*]} would make it quicker (apt-get install ${optional[*]})" >&2
    return 0
  fi
  echo "$script needs Debian packages that are not installed; install them with" >&2
  echo "  sudo apt-get install ${missing[*]} ${optional[*]}" >&2
  exit 1
}
