#!/usr/bin/env bash
# Drives the browser window like a user, under a private X server: a page served on 127.0.0.1
# holds a PNG, an animated GIF, a JPG and one picture used twice. The window opens it from the
# address typed in, F2 offers its pictures, "生成图标" makes them icons of the open library.
# Checks the icons saved in the library, and that the server saw each picture asked for once:
# the pictures come from what the browser loaded.
#   drive-web-page.sh BIN_DIR [SHOTS_DIR]   (SHOTS_DIR: where to keep pictures of the windows)
set -euo pipefail
source "$(dirname "$0")/drive-common.sh"
shots=${2:-}
samples="$(cd "$(dirname "$0")/../../.." && pwd)/shared/corpus/generated/samples"
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; drive_cleanup' EXIT

site="$work/site"
mkdir -p "$site"
if [ -f "$samples/gif_anim3_im.gif" ]; then
  cp "$samples/gif_anim3_im.gif" "$site/anim.gif"
else
  convert -delay 20 -size 24x24 xc:red xc:blue xc:yellow -loop 0 "$site/anim.gif"
fi
[ "$(identify "$site/anim.gif" | wc -l)" -gt 1 ] || fail "the GIF is not animated"
convert -size 40x30 xc:'#ff0000' "$site/red.png"
convert -size 48x48 gradient:blue-yellow "$site/photo.jpg"
convert -size 32x32 xc:'#00c000' "$site/twice.png"
cat >"$site/index.html" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Pictures</title></head><body>
<p><img src="red.png"> <img src="anim.gif"> <img src="photo.jpg"></p>
<p><img src="twice.png"> <img src="/twice.png"></p>
</body></html>
HTML

# A server that writes down every request it gets, on a free port.
python3 - "$site" "$work/requests.log" "$work/port" <<'PY' &
import functools, http.server, sys
site, log, port_file = sys.argv[1:4]
class Logging(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        with open(log, "a") as out:
            out.write(self.path + "\n")
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Logging, directory=site))
with open(port_file + ".tmp", "w") as out:
    out.write(str(server.server_address[1]))
import os; os.rename(port_file + ".tmp", port_file)
server.serve_forever()
PY
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the page server did not start"
address="http://127.0.0.1:$(cat "$work/port")/index.html"

start_x
start_program "$work"
key F7
wait_title "^从WEB页面中提取图标\$"
browser=$(window_of "^从WEB页面中提取图标\$")
xdotool windowfocus --sync "$browser"
sleep 0.5
# The address box has the focus when the window opens.
xdotool type --delay 20 "$address"
key Return
for _ in $(seq 100); do
  [ "$(grep -cE '^/(red.png|anim.gif|photo.jpg|twice.png)$' "$work/requests.log" 2>/dev/null)" -ge 4 ] && break
  sleep 0.1
done
sleep 1
wait_count "$browser" ff0000 1000 || fail "the page is not shown in the browser"
[ -z "$shots" ] || import -window "$browser" "$shots/web-browser.png"

key F2
wait_title "^生成图标\$"
dialog=$(window_of "^生成图标\$")
sleep 1
[ -z "$shots" ] || import -window "$dialog" "$shots/web-images.png"
# Four pictures shown: the one used twice once. Each cell shows its picture's colours.
[ "$(count "$dialog" ff0000)" -ge 1000 ] || fail "the PNG is not offered"
[ "$(count "$dialog" 00c000)" -ge 900 ] || fail "the picture used twice is not offered"
[ "$(count "$dialog" 00c000)" -lt 2048 ] || fail "the picture used twice is offered twice"
xdotool windowfocus --sync "$dialog"
key alt+e   # 生成图标(&E); closing the browser window after it is the dialog's default
wait_gone "^生成图标\$"
wait_gone "^从WEB页面中提取图标\$"

xdotool windowfocus --sync "$window"
sleep 0.5
wait_count "$window" ff0000 1000 || fail "the icons were not added to the library's grid"
refocus
key ctrl+s
wait_title "保存图标库"
xdotool type --delay 20 "$work/web.icl"
key Return
wait_title "晶墨 4.0 -- web.icl"
refocus
key alt+F4
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done

listing=$("$bin/glyphary-cli" list "$work/web.icl")
echo "$listing"
[ "$(echo "$listing" | wc -l)" -eq 4 ] || fail "the library should hold four icons, one per picture shown"
for name in red anim photo twice; do
  echo "$listing" | grep -q " $name: " || fail "no icon named $name"
done

# Each picture was fetched once, when the page was shown; extracting asked for none again.
cat "$work/requests.log"
for picture in red.png anim.gif photo.jpg twice.png; do
  [ "$(grep -c "^/$picture\$" "$work/requests.log")" -eq 1 ] || fail "$picture was asked for more than once"
done
grep -q "^HistURL0=$address\$" "$GLYPHARY_HOME/glyphary.ini" || fail "the address was not kept in the history"
echo "web page drive passed"
