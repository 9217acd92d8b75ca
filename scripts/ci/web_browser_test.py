#!/usr/bin/env python3
"""The web build in headless Chromium (software WebGL 2), driven over the DevTools
protocol on a pipe: for each screen (540 x 960 at pixel ratio 1, and a phone's 1080 x 2340
at pixel ratio 3) the served page loads, the bot plays level 1 to its end screen, and
screenshots are checked for the sky, the platform and the HUD; the settings survive a
reload (and a damaged entry is set aside); touches drag one letter onto its twin and merge
them while a second finger is down as well; and once the service worker has the files,
the page starts with the server gone.

    web_browser_test.py SITE_DIR OUT_DIR [--chromium PATH] [--only 540x960]

Writes the screenshots and a summary (summary.json: frame times, sizes) to OUT_DIR.
Exit status 0 when every check passed; each failure is one line on standard error.
"""
import argparse
import fcntl
import json
import os
import queue
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "web_serve.py")
SCREENS = [(540, 960, 1), (1080, 2340, 3)]
FRESH_PLAYER = [{"t": 0, "setting": "ORVELLA_TUTORIAL", "int": 1},
                {"t": 0, "setting": "ORVELLA_SAVED_LEVEL", "int": 1}]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("web_browser: FAILED: " + message, file=sys.stderr, flush=True)
    return condition


# --- the DevTools protocol over --remote-debugging-pipe (fd 3 in, fd 4 out, NUL framed)

class Browser:
    def __init__(self, chromium, profile, log_path):
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()

        def plumb():
            a = fcntl.fcntl(to_chrome_r, fcntl.F_DUPFD, 10)
            b = fcntl.fcntl(from_chrome_w, fcntl.F_DUPFD, 10)
            os.dup2(a, 3)
            os.dup2(b, 4)

        args = [chromium, "--headless=new", "--remote-debugging-pipe", "--user-data-dir=" + profile,
                "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--mute-audio",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                "--disable-features=Translate,MediaRouter", "--password-store=basic", "about:blank"]
        self.log = open(log_path, "wb")
        self.proc = subprocess.Popen(args, preexec_fn=plumb, close_fds=False, stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.next_id = 1
        self.replies = {}
        self.events = queue.Queue()
        self.lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        self.session = None

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self.from_chrome, 1 << 16)
            if not chunk:
                with self.lock:
                    self.replies[None] = "closed"
                    self.lock.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self.lock:
                        self.replies[message["id"]] = message
                        self.lock.notify_all()
                else:
                    self.events.put(message)

    def call(self, method, params=None, session=True, timeout=60):
        with self.lock:
            ident = self.next_id
            self.next_id += 1
        message = {"id": ident, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_chrome, json.dumps(message).encode() + b"\0")
        deadline = time.time() + timeout
        with self.lock:
            while ident not in self.replies:
                if None in self.replies:
                    raise RuntimeError("the browser went away during " + method)
                left = deadline - time.time()
                if left <= 0:
                    raise RuntimeError(method + " got no answer")
                self.lock.wait(left)
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise RuntimeError(method + ": " + reply["error"].get("message", str(reply["error"])))
        return reply.get("result", {})

    def attach(self):
        targets = self.call("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime"):
            self.call(domain + ".enable")

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            raise RuntimeError("page script failed: " + json.dumps(result["exceptionDetails"])[:300])
        return result["result"].get("value")

    def wait_for(self, expression, timeout, every=0.5):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(every)
        return None

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


# --- PNG reading, for the pixel measures

def read_png(data):
    """RGB rows of an 8-bit RGB or RGBA PNG (what Chromium writes)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6), "only 8-bit RGB or RGBA"
        elif name == b"IDAT":
            idat += body
        at += 12 + length
    channels = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(b for j, b in enumerate(line) if j % 4 != 3))
        previous = line
    return width, height, rows


def region_stats(image, x0, y0, x1, y1, step=4):
    """Mean colour of a box (fractions of the picture) and its share of bright, near-white
    pixels (text)."""
    width, height, rows = image
    total, count, white = [0, 0, 0], 0, 0
    for y in range(int(y0 * height), int(y1 * height), step):
        row = rows[y]
        for x in range(int(x0 * width), int(x1 * width), step):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            total[0] += r
            total[1] += g
            total[2] += b
            count += 1
            if r > 225 and g > 225 and b > 225:
                white += 1
    count = max(count, 1)
    return [c / count for c in total], white / count


def is_sky(colour):
    r, g, b = colour
    return b > 120 and b > r + 25 and b >= g


# --- the page

def page_url(base, query):
    return base + "?" + urllib.parse.urlencode(query)


def script_text(lines):
    return "\n".join(json.dumps(line) for line in lines)


def snapshots(every, until, start=0.0):
    lines, i = [], 0
    while start + i * every <= until + 1e-9:
        lines.append({"t": round(start + i * every, 3), "snapshot": "s%d" % i})
        i += 1
    return lines


TRACE = "(function(){try{return FS.readFile('/run/trace.jsonl',{encoding:'utf8'})}catch(e){return ''}})()"


def trace_lines(browser):
    text = browser.evaluate(TRACE) or ""
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def game_log(browser):
    return browser.evaluate("orvellaLog.join('\\n')") or ""


def settings_in_storage(browser):
    return browser.evaluate("""(function(){var o={};for(var i=0;i<localStorage.length;++i){var k=localStorage.key(i);
        o[k]=localStorage.getItem(k);}return o;})()""")


def screenshot(browser, path):
    import base64
    data = base64.b64decode(browser.call("Page.captureScreenshot", {"format": "png"})["data"])
    with open(path, "wb") as out:
        out.write(data)
    return read_png(data)


def check_play_picture(image, label):
    width, height, _ = image
    # Left of the platform's far end, below the HUD's panels.
    sky, _ = region_stats(image, 0.0, 0.17, 0.12, 0.35)
    check(is_sky(sky), f"{label}: the top of the picture is not sky (mean colour {sky})")
    # The platform runs down the middle of the lower half: not sky-coloured, and unlike
    # the sky above it.
    platform, _ = region_stats(image, 0.3, 0.55, 0.7, 0.75)
    check(not is_sky(platform) and sum(abs(a - b) for a, b in zip(platform, sky)) > 60,
          f"{label}: no platform below the sky (mean colour {platform}, sky {sky})")
    # The HUD: light text along the top of the screen.
    _, text = region_stats(image, 0.0, 0.0, 1.0, 0.14, step=2)
    check(text > 0.004, f"{label}: no HUD text along the top ({100 * text:.2f} % light pixels)")
    return {"sky": [round(c) for c in sky], "platform": [round(c) for c in platform],
            "hudLightShare": round(text, 4)}


def play_level_one(browser, base, size, out, to_end=True):
    width, height, ratio = size
    label = f"{width}x{height}"
    browser.call("Emulation.setDeviceMetricsOverride", {
        "width": width // ratio, "height": height // ratio, "deviceScaleFactor": ratio, "mobile": True,
        "screenWidth": width // ratio, "screenHeight": height // ratio})
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    # From the home screen, as a player starts.
    script = FRESH_PLAYER + [{"t": 2, "press": "PlayButton"}] + snapshots(2.0, 900.0)
    browser.navigate(page_url(base, {"autoplay": "", "seed": "3", "trace": "", "script": script_text(script)}))
    started = browser.wait_for("typeof orvellaLog !== 'undefined' && typeof FS !== 'undefined' && "
                               "document.getElementById('loading').classList.contains('done')", 60)
    if not check(started, f"{label}: the page did not start within 60 s: {game_log(browser)[-600:]}"):
        return {}
    summary = {"canvas": browser.evaluate("[document.getElementById('canvas').width, "
                                          "document.getElementById('canvas').height]")}
    check(summary["canvas"] == [width, height],
          f"{label}: the canvas is {summary['canvas']}, not the screen at its pixel ratio")
    # Frame costs over play, from 5 s in (after the first frames' uploads).
    browser.wait_for("(function(){var l=" + TRACE + ".split('\\n').filter(Boolean);return l.length>=6})()", 60)
    browser.evaluate("UTF8ToString(_orvella_frame_stats(1))")
    # Software WebGL draws a phone's screen at a few frames a second, and past 10 a second
    # game time runs slower than real time (frame times are clamped): minutes at 1080 x 2340.
    limit = 300 if width * height <= 540 * 960 else 900
    shot_taken, end, deadline = False, None, time.time() + limit
    while time.time() < deadline and end is None and (to_end or not shot_taken):
        time.sleep(2.0)
        lines = trace_lines(browser)
        playing = [line for line in lines if (line.get("session") or {}).get("state") == "Ingame_Playing"
                   and line.get("view") == "INGAME_VIEW" and line.get("targets")]
        if not shot_taken and len(playing) >= 3:
            summary["play"] = check_play_picture(screenshot(browser, os.path.join(out, f"play-{label}.png")),
                                                 label + " in play")
            shot_taken = True
        end = next((line for line in lines if line.get("view") == "ENDGAME_VIEW"), None)
    stats = json.loads(browser.evaluate("UTF8ToString(_orvella_frame_stats(0))"))
    summary["frames"] = stats
    if not to_end:
        check(shot_taken, f"{label}: no frame of play was seen in {limit} s")
        summary["result"] = "in play (not played to its end)"
        return summary
    if not check(end is not None, f"{label}: level 1 did not reach its end screen in {limit} s: "
                                  f"{json.dumps(trace_lines(browser)[-1:])[:500]}"):
        return summary
    check(shot_taken, f"{label}: no frame of play was seen")
    events = [e for line in trace_lines(browser) for e in line.get("events", [])]
    summary["result"] = "won" if "Ingame_CompleteLevel" in events else "lost"
    summary["gameSeconds"] = end["t"]
    check(end["session"]["level"] == 1, f"{label}: the end screen is not level 1's")
    time.sleep(1.5)  # the end screen's panel comes in
    end_picture = screenshot(browser, os.path.join(out, f"end-{label}.png"))
    sky, _ = region_stats(end_picture, 0.0, 0.16, 0.12, 0.3)
    summary["endSkyEdge"] = [round(c) for c in sky]
    return summary


def settings_survive_reload(browser, base, label):
    before = settings_in_storage(browser)
    kept = {k: v for k, v in before.items() if k.startswith("orvella.settings.")}
    check(json.loads(kept.get("orvella.settings.ORVELLA_TUTORIAL", "{}")) == {"i": 1},
          f"{label}: the tutorial setting is not in the browser's storage: {kept}")
    browser.evaluate("localStorage.setItem('orvella.settings.ORVELLA_BROKEN', '{\"i\":')")
    browser.navigate(page_url(base, {"trace": "", "script": script_text([{"t": 0, "snapshot": "start"}])}))
    line = browser.wait_for("(function(){var t=" + TRACE + ";return t?JSON.parse(t.split('\\n')[0]):null})()", 60)
    if not check(line, f"{label}: the reloaded page wrote no trace: {game_log(browser)[-600:]}"):
        return
    stored = {"orvella.settings." + k: json.dumps({"i": v} if isinstance(v, int) else {"s": v},
                                                  separators=(",", ":"))
              for k, v in line["settings"].items()}
    check(stored == kept, f"{label}: after a reload the game reads {stored}, not what was stored {kept}")
    after = settings_in_storage(browser)
    aside = [k for k in after if k.startswith("orvella.damaged.ORVELLA_BROKEN.")]
    check(len(aside) == 1 and after.get(aside[0]) == '{"i":' and "orvella.settings.ORVELLA_BROKEN" not in after,
          f"{label}: the damaged entry was not set aside: {sorted(after)}")
    check("ORVELLA_BROKEN" in game_log(browser), f"{label}: no warning about the damaged entry")
    browser.evaluate("Object.keys(localStorage).filter(k => k.startsWith('orvella.damaged.'))"
                     ".forEach(k => localStorage.removeItem(k))")


def touch(browser, kind, points):
    browser.call("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                                      for i, (x, y) in points]})


def drag_and_merge(browser, base, label):
    # The script's clock is the page's real time. On a slow machine (two cores, software
    # WebGL at a phone's size: two frames a second) the drag alone takes half a minute, so
    # the trace outlasts every wait below (a pair, the drag, the merge): a merge after its
    # last line would go unseen.
    script = FRESH_PLAYER + snapshots(0.25, 40.0) + snapshots(1.0, 300.0, start=41.0)
    browser.navigate(page_url(base, {"seed": "3", "scene": "Ingame", "trace": "", "script": script_text(script)}))
    pair = None
    deadline = time.time() + 60
    while time.time() < deadline and pair is None:
        time.sleep(0.5)
        lines = trace_lines(browser)
        # The board takes touches once the level's start has played (a few seconds).
        if not lines or (lines[-1].get("session") or {}).get("state") != "Ingame_Playing" or lines[-1]["t"] < 5:
            continue
        letters = [l for l in lines[-1]["letters"] if l["active"]]
        for i, a in enumerate(letters):
            twin = next((b for b in letters[i + 1:] if b["type"] == a["type"]), None)
            if twin:
                pair = (a, twin, len(letters), len(lines))
                break
    if not check(pair, f"{label}: no two equal letters on the board to merge"):
        return
    a, b, count, seen = pair
    where = lambda l: json.loads(browser.evaluate(f"UTF8ToString(_orvella_world_to_page({l['x']},0,{l['z']}))"))
    start, goal = where(a), where(b)
    other = (start[0], start[1] - 120)
    # A frame passes after each event, as between a finger's moves: the game reads one
    # pointer state a frame, and a press moved on before any frame saw it would miss.
    frames = lambda n: browser.evaluate("new Promise(r => { var k = %d; var f = () => --k ? "
                                        "requestAnimationFrame(f) : r(1); requestAnimationFrame(f); })" % n)
    browser.evaluate("window.mostTouches = 0; document.getElementById('canvas').addEventListener('touchmove', "
                     "e => { mostTouches = Math.max(mostTouches, e.touches.length); }, true); 1")
    touch(browser, "touchStart", [(1, start)])
    frames(3)
    for step in range(1, 13):
        f = step / 12
        point = (start[0] + (goal[0] - start[0]) * f, start[1] + (goal[1] - start[1]) * f)
        # A second finger lands and moves (it stays down, still, until the end): the drag
        # holds on.
        if step == 4:
            touch(browser, "touchStart", [(1, point), (2, other)])
        elif step == 6:
            touch(browser, "touchMove", [(1, point), (2, (other[0] + 40, other[1]))])
        else:
            touch(browser, "touchMove", [(1, point)])
        frames(2)
    frames(2)
    touch(browser, "touchEnd", [])
    released = len(trace_lines(browser))
    check(browser.evaluate("mostTouches") == 2, f"{label}: the second finger never reached the page")
    # At the few frames a second of software WebGL at a phone's size, the merge's flight
    # takes several seconds of real time.
    merged = None
    deadline = time.time() + 60
    while time.time() < deadline and merged is None:
        time.sleep(0.5)
        lines = trace_lines(browser)
        for line in lines[seen:]:
            if "merge_letter" in line.get("sounds", []):
                merged = line
                break
    if not merged:
        lines = trace_lines(browser)
        # A trace that ended before the release shows nothing of it: say so.
        ended = " (no trace line after the release)" if len(lines) <= released else ""
        check(False, f"{label}: dragging {a['type']} onto its twin merged nothing{ended} "
                     f"(from {start} to {goal}; last line at t {lines[-1]['t']:.1f} s): "
                     f"{json.dumps(lines[-1]['letters'])}")
        return
    time.sleep(0.5)
    after = [l for l in trace_lines(browser)[-1]["letters"] if l["active"]]
    next_type = chr(ord(a["type"]) + 1)
    check(any(l["type"] == next_type and abs(l["x"] - b["x"]) < 0.5 and abs(l["z"] - b["z"]) < 0.5 for l in after),
          f"{label}: no {next_type} where the two {a['type']} met: {json.dumps(after)}")


def starts_offline(browser, base, server, label):
    ready = browser.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 60)
    if not check(ready, f"{label}: the service worker never became active"):
        return
    # The files are kept once the worker has installed; a load under its control proves it.
    browser.navigate(page_url(base, {}))
    check(browser.wait_for("!!navigator.serviceWorker.controller", 30),
          f"{label}: the page is not under its service worker")
    server.terminate()
    server.wait()
    browser.navigate(page_url(base, {"trace": "", "script": script_text(snapshots(0.5, 3.0))}))
    line = browser.wait_for("(function(){var t=" + TRACE + ".split('\\n').filter(Boolean);"
                            "return t.length>=3?JSON.parse(t[t.length-1]):null})()", 60)
    check(line and line.get("scene"), f"{label}: the page did not start without its server: "
                                      f"{game_log(browser)[-600:]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("out")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--only", help="one screen, WIDTHxHEIGHT")
    parser.add_argument("--full", action="store_true",
                        help="play level 1 to its end screen at every screen, not only the first: "
                             "software WebGL takes up to a quarter of an hour at a phone's full size")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    summary = {}
    screens = [s for s in SCREENS if not options.only or f"{s[0]}x{s[1]}" == options.only]
    for index, size in enumerate(screens):
        label = f"{size[0]}x{size[1]}"
        with tempfile.TemporaryDirectory(prefix="orvella-browser-") as work:
            port_file = os.path.join(work, "port")
            server = subprocess.Popen([sys.executable, SERVE, options.site, "--port", "0", "--port-file",
                                       port_file, "--quiet"], stdout=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(port_file) and open(port_file).read().strip():
                    break
                time.sleep(0.05)
            base = "http://127.0.0.1:%s/" % open(port_file).read().strip()
            browser = Browser(options.chromium, os.path.join(work, "profile"),
                              os.path.join(options.out, f"chromium-{label}.log"))
            try:
                browser.attach()
                summary[label] = play_level_one(browser, base, size, options.out,
                                                to_end=options.full or index == 0)
                settings_survive_reload(browser, base, label)
                drag_and_merge(browser, base, label)
                if index == 0:
                    starts_offline(browser, base, server, label)
                with open(os.path.join(options.out, f"page-{label}.log"), "w") as out:
                    out.write(game_log(browser))
            except Exception as e:  # the browser went away, a page script failed
                check(False, f"{label}: {e}")
            finally:
                browser.close()
                if server.poll() is None:
                    server.terminate()
                    server.wait()
    with open(os.path.join(options.out, "summary.json"), "w") as out:
        json.dump(summary, out, indent=1)
    print(json.dumps(summary, indent=1))
    if failures:
        print(f"web_browser: {len(failures)} check(s) failed", file=sys.stderr)
        return 1
    print("web_browser: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
