# Steps the screenshot scripts share, sourced by them: finding a window by its title, giving it
# keys, writing a picture of the screen. They need `out` (the folder the pictures go to) and
# `shots` (the script's name, for its messages).

# The window whose title contains NAME, once it is on screen (up to 20 s).
wait_for() {
  local wid=""
  for _ in $(seq 1 100); do
    wid="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)"
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.2
  done
  echo "$shots: no window \"$1\" appeared" >&2
  return 1
}
# Keys to the window whose title contains NAME, given the keyboard focus first.
keys_to() {
  local wid
  wid="$(wait_for "$1")"
  shift
  xdotool windowfocus --sync "$wid"
  sleep 0.3
  xdotool key --delay 80 "$@"
  sleep 0.6
}
shot() { sleep 0.8; import -window root "$out/$1"; echo "wrote $out/$1"; }
