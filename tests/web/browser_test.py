#!/usr/bin/env python3
"""The browser build played in headless Chromium through the DevTools protocol.

  browser_test.py --web BUILD_WEB --game DESKTOP_SPRINKLES --out DIR [--chromium PATH]

Serves BUILD_WEB on 127.0.0.1, loads the page in a fresh browser profile, waits for the splash,
taps through the map and level 1's popup, takes the tutorial's Next and drags the taught swap with
touch events, and compares screenshots of the canvas with the desktop game's headless screenshots
of the same taps (allowing for font rasterisation). Then it reloads the page and checks that the
progress (the save file, and the lives the hidden page stored) was kept in the browser's storage. Fails on any console
error. Prints the download size and the times to the splash and to a playable board.
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from png_check import read_png  # noqa: E402

# Level 1's board: a cell is 0.96 world units of 664 / 8.64 pixels around (360, 710.4).
CELL = 0.96 * 664 / 8.64


def cell(row, col):
    return round(360 + (col - 4) * CELL), round((342.8 + 1078) / 2 + (row - 3) * CELL)


# What both games are shown: (wait before, action, screenshot name). Taps and the drag are in
# design pixels, which are the page's pixels at 720 x 1280.
STEPS = [
    (1.0, None, "splash"),
    (0.0, ("tap", 360, 900), None),
    (2.5, None, "map"),
    (0.0, ("tap", 360, 1085), None),
    (1.5, None, "popup"),
    (0.0, ("tap", 360, 997), None),
    (3.6, None, "tutorial"),
    (0.0, ("tap", 500, 667), None),
    (1.0, ("drag",) + cell(0, 5) + cell(1, 5), None),
    (3.0, None, "swapped"),
]
SOUND_STATE = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
# Screens the log names after each tap, which the browser run waits for.
SCREEN_AFTER_TAP = {(360, 900): "Screen Map", (360, 997): "Screen Play"}


class Page:
    """One page target of the browser, spoken to over the DevTools protocol."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def pump(self, seconds):
        """Collects events for a while."""
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.01, end - time.time()))
            try:
                self.events.append(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(60)

    def console_lines(self):
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                args = e["params"].get("args", [])
                yield e["params"]["type"], " ".join(str(a.get("value", "")) for a in args), e["params"]["timestamp"]

    def wait_for_line(self, text, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            for _, line, stamp in self.console_lines():
                if line == text:
                    return stamp
            self.pump(0.1)
        raise AssertionError(f"the page never logged {text!r}; it logged: {[l for _, l, _ in self.console_lines()]}")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise AssertionError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.pump(0.08)
        self.touch("touchEnd", x, y)

    def drag(self, x1, y1, x2, y2, seconds=0.3):
        self.touch("touchStart", x1, y1)
        steps = 12
        for i in range(1, steps + 1):
            self.pump(seconds / steps)
            self.touch("touchMove", x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
        self.touch("touchEnd", x2, y2)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
            self.pump(0.05)

    def screenshot(self, path):
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": 0, "y": 0, "width": 720, "height": 1280, "scale": 1})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))


def differing_fraction(a, b, tolerance=48):
    """Fraction of pixels of two screenshots that differ by more than tolerance in a channel."""
    wa, ha, bpa, ra = read_png(a)
    wb, hb, bpb, rb = read_png(b)
    assert (wa, ha) == (wb, hb) == (720, 1280), f"{a} is {wa} x {ha}, {b} is {wb} x {hb}"
    differ = 0
    for y in range(0, ha, 2):
        for x in range(0, wa, 2):
            pa, pb = ra[y][x * bpa:x * bpa + 3], rb[y][x * bpb:x * bpb + 3]
            if max(abs(pa[i] - pb[i]) for i in range(3)) > tolerance:
                differ += 1
    return differ / ((ha // 2) * (wa // 2))


def cell_colours(path):
    """The mean colour of the middle of every cell of level 1's 7 x 9 board."""
    _, _, bpp, rows = read_png(path)
    half = round(CELL * 0.3)
    means = {}
    for row in range(7):
        for col in range(9):
            x0, y0 = cell(row, col)
            sums, n = [0, 0, 0], 0
            for y in range(y0 - half, y0 + half, 2):
                for x in range(x0 - half, x0 + half, 2):
                    for i in range(3):
                        sums[i] += rows[y][x * bpp + i]
                    n += 1
            means[(row, col)] = [v / n for v in sums]
    return means


def different_cells(a, b, tolerance=24):
    """Cells of level 1's board whose pieces differ in colour between two screenshots (pieces
    that pulse or settle at another moment of their animation still count as the same)."""
    ca, cb = cell_colours(a), cell_colours(b)
    return [k for k in ca if max(abs(ca[k][i] - cb[k][i]) for i in range(3)) > tolerance]


def desktop_reference(game, out):
    """The desktop game's headless screenshots of the same steps, with a fresh data folder."""
    lines = []
    for wait, action, shot in STEPS:
        if wait:
            lines.append(f"wait {wait}")
        if action and action[0] == "tap":
            lines.append(f"tap {action[1]} {action[2]}")
        elif action:
            lines.append("drag {} {} {} {} 0.3".format(*action[1:]))
        if shot:
            lines.append(f"screenshot {out}/desktop-{shot}.png")
    lines.append("quit")
    script = os.path.join(out, "desktop.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([game, "--headless", "--seed", "1", "--ads", "off", "--data-dir", os.path.join(out, "desktop-data"),
                    "--script", script], check=True, stderr=subprocess.DEVNULL, timeout=120)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(chromium, profile):
    # Without the sandbox, which containers and root cannot provide: it only ever loads our own page
    # from 127.0.0.1.
    args = [chromium, "--headless=new", "--no-sandbox", "--disable-gpu", "--remote-debugging-port=0",
            f"--user-data-dir={profile}", "--window-size=720,1280", "--autoplay-policy=document-user-activation-required", "--no-first-run", "--no-default-browser-check",
            "about:blank"]
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    for _ in range(300):
        if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
            break
        time.sleep(0.1)
    port = open(port_file).read().split("\n")[0]
    for _ in range(100):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        pages = [t for t in targets if t["type"] == "page"]
        if pages:
            return browser, pages[0]["webSocketDebuggerUrl"]
        time.sleep(0.1)
    raise AssertionError("the browser opened no page")


def console_errors(page):
    errors = [line for kind, line, _ in page.console_lines() if kind == "error"]
    errors += [e["params"]["entry"]["text"] for e in page.events
               if e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "error"]
    errors += [e["params"]["exceptionDetails"]["text"] for e in page.events if e.get("method") == "Runtime.exceptionThrown"]
    return errors


def open_page(page, url, errors):
    """Loads the page afresh; the errors the last one logged are kept."""
    errors += console_errors(page)
    page.events.clear()
    page.call("Page.navigate", url=url)


def report_size(web):
    total_raw = total_gz = 0
    rows = []
    for name in ("index.html", "sprinkles.js", "sprinkles.wasm", "sprinkles.data"):
        data = open(os.path.join(web, name), "rb").read()
        gz = len(gzip.compress(data, 6))
        rows.append(f"  {name:16} {len(data) / 1e6:6.2f} MB, {gz / 1e6:5.2f} MB gzip")
        total_raw += len(data)
        total_gz += gz
    print("download:\n" + "\n".join(rows) + f"\n  {'total':16} {total_raw / 1e6:6.2f} MB, {total_gz / 1e6:5.2f} MB gzip")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    options = parser.parse_args()
    out = os.path.abspath(options.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    report_size(options.web)
    desktop_reference(os.path.abspath(options.game), out)

    server = serve(os.path.abspath(options.web))
    url = f"http://127.0.0.1:{server.server_address[1]}/?seed=1&ads=off"
    profile = tempfile.mkdtemp(prefix="sprinkles-browser-")
    browser, target = start_browser(options.chromium, profile)
    failures = []
    try:
        page = Page(target)
        for domain in ("Page", "Runtime", "Log"):
            page.call(f"{domain}.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=720, height=1280, deviceScaleFactor=1, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        errors = []
        open_page(page, url, errors)
        origin = None
        for wait, action, shot in STEPS:
            if origin is None:
                splash = page.wait_for_line("Screen Splash")
                origin = page.evaluate("performance.timeOrigin")
                print(f"page load to the splash: {(splash - origin) / 1000:.2f} s")
            if wait:
                page.pump(wait)
            if action and action[0] == "tap":
                if (action[1], action[2]) == (360, 900):
                    # As on a phone, sound waits for the first tap.
                    print(f"sound before the first tap: {page.evaluate(SOUND_STATE)}")
                page.tap(action[1], action[2])
                if (action[1], action[2]) == (360, 997):
                    tapped = time.time()
                if screen := SCREEN_AFTER_TAP.get((action[1], action[2])):
                    page.wait_for_line(screen)
                    if screen == "Screen Play":
                        print(f"the Play button to a playable board: {time.time() - tapped:.2f} s")
                    if screen == "Screen Map":
                        sound = page.evaluate(SOUND_STATE)
                        print(f"sound after the first tap: {sound}")
                        if sound != "running":
                            failures.append(f"sound is {sound} after the first tap")
            elif action:
                page.drag(*action[1:])
            if shot:
                page.screenshot(os.path.join(out, f"browser-{shot}.png"))
                mine, theirs = os.path.join(out, f"browser-{shot}.png"), os.path.join(out, f"desktop-{shot}.png")
                fraction = differing_fraction(mine, theirs)
                print(f"{shot}: {fraction * 100:.2f} % of the pixels differ from the desktop's")
                if shot == "swapped":
                    # The pieces move after a swap: the board must hold the same pieces as the desktop's.
                    cells = different_cells(mine, theirs)
                    if cells:
                        failures.append(f"after the swap these cells differ from the desktop's board: {cells}")
                elif fraction > 0.03:
                    failures.append(f"{shot} differs from the desktop's screenshot in {fraction * 100:.1f} % of its pixels")
        # The player switches to another tab: the hidden game pauses, which stores the life spent
        # on level 1, and the data folder is copied to IndexedDB in the background.
        read_prefs = "JSON.parse(FS.readFile('/libsdl/sprinkles/preferences.json', {encoding: 'utf8'}))"
        page.evaluate("Module.onStorageSynced = ok => console.log('storage synced ' + ok); 1")
        other = page.call("Target.createTarget", url="about:blank")["targetId"]
        page.wait_for_line("storage synced true", 10)
        lives = page.evaluate(read_prefs)
        save = page.evaluate("Array.from(FS.readFile('/libsdl/sprinkles/donut.dat'))")
        page.call("Target.closeTarget", targetId=other)
        open_page(page, url, errors)
        page.wait_for_line("Screen Splash")
        kept = page.evaluate(read_prefs)
        saved = page.evaluate("FS.analyzePath('/libsdl/sprinkles/donut.dat').exists && "
                              "Array.from(FS.readFile('/libsdl/sprinkles/donut.dat'))") == save
        life = kept.get("string_life", {}).get("int")
        print(f"after the reload: donut.dat {'kept' if saved else 'missing'}, lives {life}")
        if not saved:
            failures.append("the save file did not outlast the reload unchanged")
        page.pump(1.0)
        # What the hidden game stored (the lives and the time it left) is what the reloaded one reads.
        if kept != lives or "string_exit_date_time" not in kept:
            failures.append(f"the preferences changed over the reload: {lives} before, {kept} after")
        # The map again. A laptop's mouse works like a finger: a click on level 1 opens its popup,
        # a click on the popup's close button shuts it.
        page.pump(1.0)
        page.tap(360, 900)
        page.wait_for_line("Screen Map")
        page.pump(2.0)
        shots = {name: os.path.join(out, f"browser-{name}.png") for name in ("reloaded-map", "clicked", "closed", "dragged")}
        page.screenshot(shots["reloaded-map"])
        page.click(360, 1085)
        page.pump(1.5)
        page.screenshot(shots["clicked"])
        if differing_fraction(shots["reloaded-map"], shots["clicked"]) < 0.2:
            failures.append("a mouse click on level 1 opened nothing")
        page.click(624, 237)
        page.pump(1.5)
        page.screenshot(shots["closed"])
        # A finger drags the map: it scrolls, and the page itself neither scrolls nor zooms.
        page.drag(360, 400, 360, 900, 0.4)
        page.pump(1.5)
        page.screenshot(shots["dragged"])
        scrolled = differing_fraction(shots["closed"], shots["dragged"])
        print(f"the map dragged: {scrolled * 100:.1f} % of the pixels changed")
        if scrolled < 0.1:
            failures.append(f"dragging the map moved only {scrolled * 100:.1f} % of its pixels")
        if page.evaluate("[window.scrollX, window.scrollY, window.visualViewport.scale].join()") != "0,0,1":
            failures.append("the page scrolled or zoomed under the finger")
        # A damaged save in the browser's storage is set aside, as on the desktop, not overwritten.
        page.evaluate("FS.writeFile('/libsdl/sprinkles/donut.dat', 'not a save'); "
                      "new Promise(done => { Module.onStorageSynced = done; Module.sprinklesSyncStorage(); })")
        open_page(page, url, errors)
        page.wait_for_line("Screen Splash")
        page.pump(1.0)
        aside = [f for f in page.evaluate("FS.readdir('/libsdl/sprinkles')") if f.startswith("donut.dat.damaged-")]
        print(f"a damaged save set aside as: {aside}")
        if len(aside) != 1 or page.evaluate(f"FS.readFile('/libsdl/sprinkles/{aside[0]}', {{encoding: 'utf8'}})") != "not a save":
            failures.append("a damaged save was not set aside with its contents")
        warnings = [line for kind, line, _ in page.console_lines() if kind == "warning"]
        warnings += [e["params"]["entry"]["text"] for e in page.events
                     if e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "warning"]
        if warnings:
            print(f"console warnings: {warnings}")
        errors += console_errors(page)
        if errors:
            failures.append(f"console errors: {errors}")
    finally:
        browser.terminate()
        browser.wait(timeout=30)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
