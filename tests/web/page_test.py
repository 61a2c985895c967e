#!/usr/bin/python3
"""The web build's page in Debian's Chromium, played as a person plays it (Selenium).

usage: page_test.py CASE --site DIR --tool TESSELUX_POS --desktop-save HELPER --shots DIR

The page is served from DIR by a plain static server (no headers of its own: the page
isolates itself). The oracle of every picture is the desktop tool's render of the same
position; the oracle of a saved file is the desktop game's own save of the same acts.
Screenshots of each case go to the shots folder.
"""
import argparse
import base64
import functools
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ARGS = None
START_TILT, START_SPIN = 20.0, -20.0


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(what, condition, seconds=10.0):
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """A plain static web server of the site on a free port of the loopback."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium_path():
    return os.environ.get("TL_CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"


def start_browser(profile, extra=(), downloads=None):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium_path()
    flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--disable-quic", "--window-size=900,800",
             f"--user-data-dir={profile}", *extra]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium will not start as root otherwise
    for flag in flags:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver_path = os.environ.get("TL_CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    if downloads:
        driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": downloads})
    return driver


# Compares the page's GL canvas with a 405 x 405 render of the tool: the view shows the
# viewport's lower 386 rows. A pixel differs if a channel is off by more than 3; it differs
# "loosely" if, besides, neither picture has its colour within one pixel of it in the other
# (where two drivers rasterize an edge a pixel apart, or a line that lies in its face's
# plane loses a pixel to the face).
COMPARE = """
const [data, done] = [arguments[0], arguments[arguments.length - 1]];
const image = new Image();
image.onload = () => {
  const W = 405, H = 386;
  const pixels = (source, top) => {
    const c = document.createElement("canvas");
    c.width = source.width; c.height = source.height;
    const x = c.getContext("2d");
    x.drawImage(source, 0, 0);
    return x.getImageData(0, top, W, H).data;
  };
  const d = pixels(image, 19), w = pixels(document.querySelector("canvas.gl"), 0);
  const near = (a, i, b, j) => Math.abs(a[i] - b[j]) <= 3 && Math.abs(a[i + 1] - b[j + 1]) <= 3 &&
    Math.abs(a[i + 2] - b[j + 2]) <= 3;
  const around = (a, b, x, y) => {
    for (let dy = -1; dy <= 1; ++dy) for (let dx = -1; dx <= 1; ++dx) {
      const u = x + dx, v = y + dy;
      if (u >= 0 && u < W && v >= 0 && v < H && near(a, (y * W + x) * 4, b, (v * W + u) * 4)) return true;
    }
    return false;
  };
  let exact = 0, loose = 0;
  for (let y = 0; y < H; ++y) for (let x = 0; x < W; ++x) {
    const i = (y * W + x) * 4;
    if (near(w, i, d, i)) continue;
    ++exact;
    if (!around(w, d, x, y) || !around(d, w, x, y)) ++loose;
  }
  done({exact, loose, total: W * H});
};
image.onerror = () => done(null);
image.src = data;
"""

# The bounds the first picture met on this machine: 1.4 % of the pixels off by a pixel's
# shift at edges, 0.05 % beyond. Another position is 5 % off and more.
EXACT_LIMIT = 0.03
LOOSE_LIMIT = 0.003


class Game:
    """The page in a browser, and what a person does there."""

    def __init__(self, name, extra=()):
        self.name = name
        self.work = tempfile.mkdtemp(prefix="tl-web-")
        self.downloads = os.path.join(self.work, "downloads")
        os.makedirs(self.downloads)
        os.makedirs(ARGS.shots, exist_ok=True)
        self.server = Server(ARGS.site)
        self.driver = start_browser(os.path.join(self.work, "profile"), extra, self.downloads)
        self.driver.set_script_timeout(30)

    def close(self):
        try:
            for entry in self.driver.get_log("browser"):
                if entry.get("level") in ("SEVERE",):
                    print("browser:", entry.get("message"))
        except Exception:
            pass
        self.driver.quit()
        self.server.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url=None):
        self.driver.get(url or self.server.url)
        wait_for("the first frame",
                 lambda: self.js("return typeof TL !== 'undefined' && (TL.frames > 0 || TL.failed !== null)"), 30)
        check(self.js("return TL.failed") is None, f"the page failed: {self.js('return TL.failed')}")
        self.settle()

    def frames(self):
        return self.js("return TL.frames")

    def settle(self, quiet=0.3):
        """Until no frame has been painted for `quiet` seconds (a turn is over)."""
        last, since = self.frames(), time.monotonic()
        while time.monotonic() - since < quiet:
            time.sleep(0.05)
            now = self.frames()
            if now != last:
                last, since = now, time.monotonic()

    def shot(self, label):
        path = os.path.join(ARGS.shots, f"{self.name}-{label}.png")
        self.driver.find_element(By.CSS_SELECTOR, ".window").screenshot(path)
        return path

    def canvas(self):
        return self.driver.find_element(By.CSS_SELECTOR, "canvas.gl")

    def compare(self, position):
        png = render(position)
        data = "data:image/png;base64," + base64.b64encode(png).decode()
        result = self.js_async(COMPARE, data)
        check(result is not None, "the oracle's picture did not load")
        return result

    def js_async(self, script, *args):
        return self.driver.execute_async_script(script, *args)

    def expect_picture(self, position, what):
        result = self.compare(position)
        print(f"{what}: {result['exact']} pixels off ({result['exact'] / result['total']:.2%}), "
              f"{result['loose']} beyond a pixel's shift")
        check(result["exact"] <= EXACT_LIMIT * result["total"] and
              result["loose"] <= LOOSE_LIMIT * result["total"],
              f"{what}: the picture is not the desktop's ({result})")

    def click_view(self, right, dx=0, dy=-10):
        actions = ActionChains(self.driver).move_to_element_with_offset(self.canvas(), dx, dy)
        (actions.context_click() if right else actions.click()).perform()

    def turn(self, right):
        """A click on the lit face, and the turn's ten frames to its end."""
        before = self.frames()
        self.click_view(right)
        wait_for("the turn's ten frames", lambda: self.frames() - before >= 10)
        self.settle()
        return self.frames() - before

    def key(self, *keys):
        """Keys to the page as it has the focus (sending them to an element clicks it first)."""
        for k in keys:
            ActionChains(self.driver).send_keys(k).perform()

    def choose(self, menu, item):
        titles = self.driver.find_elements(By.CSS_SELECTOR, ".menutitle")
        title = next(t for t in titles if t.text == menu)
        ActionChains(self.driver).click(title).perform()
        rows = wait_for(f"the {menu} menu", lambda: [
            r for r in self.driver.find_elements(By.CSS_SELECTOR, ".menu:not([hidden]) .item")
            if r.text == item])
        ActionChains(self.driver).click(rows[0]).perform()

    def bar(self, vertical):
        return self.driver.find_element(
            By.CSS_SELECTOR, ".scrollbar.vertical" if vertical else ".scrollbar.horizontal")

    def bar_value(self, vertical):
        return float(self.bar(vertical).get_attribute("aria-valuenow"))

    def alert(self):
        boxes = self.driver.find_elements(By.CSS_SELECTOR, ".alert")
        return boxes[0] if boxes else None


def tool(*args):
    return subprocess.run([ARGS.tool, *args], check=True, capture_output=True).stdout


def render(position):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "picture.png")
        tool("render", position, "-o", out)
        with open(out, "rb") as f:
            return f.read()


def position(folder, name, moves=None, tilt=START_TILT, spin=START_SPIN):
    """A position file: the solved cube with moves applied, seen at these angles."""
    path = os.path.join(folder, name)
    tool("new", path)
    if moves:
        tool("apply", path, moves)
    with open(path, "r+b") as f:
        f.seek(5)
        f.write(struct.pack("<ff", tilt, spin))
    return path


# ---- the cases ----

def first_picture(game):
    game.open()
    game.shot("start")
    game.expect_picture(position(game.work, "start.pos"), "the first picture")
    size = game.js("const c = document.querySelector('canvas.gl'), r = c.getBoundingClientRect();"
                   "const w = document.querySelector('.content').getBoundingClientRect();"
                   "return [c.width, c.height, r.width, r.height, w.width, w.height]")
    check(size == [406, 386, 406, 386, 421, 421],
          f"the view and window are {size}, not a 406 x 386 picture in 421 x 421 pixels")
    check(game.bar_value(True) == START_TILT and game.bar_value(False) == START_SPIN,
          "the bars do not show the start angles")
    off = shown_off(game, 1)
    check(off == 0, f"the screen does not show the canvas's picture as it is ({off} pixels)")


def shown_off(game, scale):
    """How many pixels of the canvas as the screen shows it are not the canvas's own
    picture enlarged `scale` times, each pixel a square."""
    own = os.path.join(game.work, "own.png")
    with open(own, "wb") as f:
        f.write(base64.b64decode(game.js(
            "return document.querySelector('canvas.gl').toDataURL('image/png')").split(",")[1]))
    enlarged = os.path.join(game.work, "enlarged.png")
    subprocess.run(["convert", own, "-scale", f"{100 * scale}%", enlarged], check=True)
    shown = os.path.join(game.work, "shown.png")
    game.canvas().screenshot(shown)
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "2%", enlarged, shown, "null:"],
                            capture_output=True, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (ValueError, IndexError):
        raise Failure(f"the screen's picture cannot be compared: {result.stderr.strip()}")


def first_picture_enlarged(game):
    """At twice the pixels the 1x picture is enlarged, each pixel a square of four."""
    game.open()
    check(game.js("return devicePixelRatio") == 2, "the browser does not run at 2x")
    game.shot("2x")
    off = shown_off(game, 2)
    print(f"2x: the screen shows the 1x picture enlarged but for {off} pixels")
    check(off == 0, f"at 2x the picture is not the 1x one enlarged ({off} pixels)")


def right_click_turns(game):
    game.open()
    game.js("window.addEventListener('contextmenu', e => { window.menuRefused = e.defaultPrevented; })")
    drawn = game.turn(right=True)
    game.shot("turned")
    check(drawn == 10, f"a turn drew {drawn} frames, not 10")
    check(game.js("return window.menuRefused") is True, "the browser's own menu was not held back")
    game.expect_picture(position(game.work, "f.pos", "F"), "after a right click (F)")
    unturned = game.compare(position(game.work, "start.pos"))
    print(f"against the unturned cube: {unturned['loose']} pixels off beyond a pixel's shift")
    check(unturned["loose"] > 5 * LOOSE_LIMIT * unturned["total"],
          "the turned picture also passes for the unturned one")
    game.turn(right=False)
    game.expect_picture(position(game.work, "back.pos"), "after a left click (F')")


def arrow_keys_move_the_view(game):
    game.open()
    game.key(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
    wait_for("the keys", lambda: (game.bar_value(True), game.bar_value(False)) == (30, -5))
    game.settle()
    game.shot("keys")
    game.expect_picture(position(game.work, "keys.pos", tilt=30, spin=-5), "after 2 x down, 3 x right")
    check((game.bar_value(True), game.bar_value(False)) == (30, -5), "the bars did not follow the keys")
    # F10 opens the menu bar, whose menus hold the keys until Escape closes them.
    game.key(Keys.F10)
    check(game.js("return !document.querySelector('.menu').hidden"), "F10 opened no menu")
    game.shot("f10")
    game.key(Keys.ARROW_DOWN, Keys.ESCAPE)
    check(game.js("return [...document.querySelectorAll('.menu')].every(m => m.hidden)"),
          "Escape did not close the menu")
    check(game.bar_value(True) == 30, "a key went to the game while a menu was open")
    game.key(Keys.ARROW_UP)
    wait_for("the keys to reach the game after the menu", lambda: game.bar_value(True) == 25)


def scroll_bars_move_the_view(game):
    game.open()
    vertical, horizontal = game.bar(True), game.bar(False)
    more = vertical.find_element(By.CSS_SELECTOR, ".more")
    ActionChains(game.driver).click(more).perform()
    wait_for("an arrow's step", lambda: game.bar_value(True) == 21)
    # The trough below the thumb: a big step toward the pointer.
    ActionChains(game.driver).move_to_element_with_offset(vertical, 0, 150).click().perform()
    wait_for("a trough's step", lambda: game.bar_value(True) == 31)
    less = horizontal.find_element(By.CSS_SELECTOR, ".less")
    ActionChains(game.driver).click(less).perform()
    wait_for("the other bar's arrow", lambda: game.bar_value(False) == -21)
    # The thumb dragged 100 pixels right: 100 of the trough's 350 free pixels, of 360 degrees.
    thumb = horizontal.find_element(By.CSS_SELECTOR, ".thumb")
    ActionChains(game.driver).click_and_hold(thumb).move_by_offset(100, 0).release().perform()
    wait_for("the drag", lambda: game.bar_value(False) > 70)
    game.settle()
    spin = game.bar_value(False)
    game.shot("bars")
    game.expect_picture(position(game.work, "bars.pos", tilt=31, spin=spin), f"at tilt 31, spin {spin}")
    # An arrow held down steps again and again, as on the desktop.
    ActionChains(game.driver).click_and_hold(more).pause(1.2).release().perform()
    game.settle()
    check(game.bar_value(True) >= 31 + 5, f"a held arrow stepped to {game.bar_value(True)} only")


def help_and_about(game):
    game.open()
    game.choose("Help", "About...")
    box = wait_for("the About alert", game.alert)
    game.shot("about")
    check("Quorb's cube." in box.text and "Enjoy" in box.text, f"the About alert says {box.text!r}")
    game.key(Keys.RETURN)
    wait_for("the alert to close", lambda: game.alert() is None)
    game.choose("Help", "Help")
    box = wait_for("the Help alert", game.alert)
    game.shot("help")
    text = box.find_element(By.CSS_SELECTOR, ".text").text
    check(text.startswith("Use scrollbars or arrow keys to turn\nthe Cube. When some edge"),
          f"the Help alert says {text!r}")
    frames = game.frames()
    game.key(Keys.ARROW_DOWN)  # the alert holds the keys: the game does not move
    time.sleep(0.3)
    check(game.frames() == frames and game.alert() is not None, "a key got past the open alert")
    game.key(Keys.ESCAPE)
    wait_for("Escape to close the alert", lambda: game.alert() is None)
    game.settle()
    check(game.bar_value(True) == START_TILT, "the key pressed during the alert moved the view")


def save_downloads_the_desktops_bytes(game):
    game.open()
    game.turn(right=True)
    game.key(Keys.ARROW_DOWN)
    wait_for("the key", lambda: game.bar_value(True) == START_TILT + 5)
    game.settle()
    game.choose("Game", "Save")
    field = wait_for("the save panel", lambda: game.driver.find_elements(By.CSS_SELECTOR, ".panel input"))[0]
    game.shot("save-panel")
    field.send_keys("turned.pos", Keys.RETURN)
    saved = os.path.join(game.downloads, "turned.pos")
    wait_for("the download", lambda: os.path.exists(saved) and os.path.getsize(saved) == 325)
    desktop = os.path.join(game.work, "desktop")
    os.makedirs(desktop)
    subprocess.run([ARGS.desktop_save, desktop, "turned.pos", "right", "down"], check=True)
    with open(saved, "rb") as a, open(os.path.join(desktop, "turned.pos"), "rb") as b:
        web, desk = a.read(), b.read()
    check(web == desk, "the download is not the desktop game's save of the same acts")
    print(f"saved: {len(web)} bytes, the desktop game's own")
    check(not game.driver.find_elements(By.CSS_SELECTOR, ".panel"), "the save panel stayed open")


def load(game, path):
    game.driver.execute_cdp_cmd("Page.setInterceptFileChooserDialog", {"enabled": True})
    game.choose("Game", "Load")
    picker = wait_for("the file picker", lambda: game.driver.find_elements(By.CSS_SELECTOR, "input[type=file]"))[0]
    picker.send_keys(path)


def load_shows_the_scramble(game):
    game.open()
    scramble = os.path.join(game.work, "scramble.pos")
    tool("scramble", scramble, "--seed", "42")
    load(game, scramble)
    with open(scramble, "rb") as f:
        tilt, spin = struct.unpack("<ff", f.read(13)[5:13])
    wait_for("the file's view on the bars",
             lambda: (game.bar_value(True), game.bar_value(False)) == (tilt, spin))
    game.settle(0.5)
    game.shot("loaded")
    game.expect_picture(scramble, "the loaded scramble")


def wrong_file_alerts(game):
    game.open()
    wrong = os.path.join(game.work, "notes.txt")
    with open(wrong, "wb") as f:
        f.write(b"QX-tl not a position" + bytes(320))
    load(game, wrong)
    box = wait_for("the game's alert", game.alert)
    game.shot("wrong-file")
    check(box.find_element(By.CSS_SELECTOR, ".text").text == "Wrong file !!!!!!",
          f"the alert says {box.text!r}")
    check(box.find_elements(By.CSS_SELECTOR, ".icon.stop"), "the alert is not a stop alert")
    box.find_element(By.TAG_NAME, "button").click()
    wait_for("the alert to close", lambda: game.alert() is None)
    game.expect_picture(position(game.work, "start.pos"), "after the refused file")
    # A file larger than the program's memory: the page says so and the game goes on.
    huge = os.path.join(game.work, "huge.pos")
    with open(huge, "wb") as f:
        f.truncate(48 << 20)
    load(game, huge)
    wait_for("the page's notice", lambda: "too large" in game.driver.find_element(By.ID, "status").text)
    game.shot("huge-file")
    game.key(Keys.ARROW_DOWN)
    wait_for("the game to go on", lambda: game.bar_value(True) == START_TILT + 5)


def exit_ends_the_game(game):
    # "Exit", then in a new game the window's close box: the same road to the end.
    for how in ("exit", "close-box"):
        game.open()
        if how == "exit":
            game.choose("Game", "Exit")
        else:
            game.driver.find_element(By.CSS_SELECTOR, ".window .close").click()
        wait_for(f"the end by {how}", lambda: game.js("return TL.ended"))
        status = game.driver.find_element(By.ID, "status")
        check("has ended" in status.text and status.is_displayed(),
              f"after {how} the page says {status.text!r}")
        check(not game.driver.find_elements(By.CSS_SELECTOR, ".window"), f"the window stayed ({how})")
        game.driver.save_screenshot(os.path.join(ARGS.shots, f"{game.name}-{how}.png"))


def says_what_the_browser_lacks(_):
    # No WebGL at all.
    game = Game("no-webgl", extra=["--disable-3d-apis"])
    try:
        game.driver.get(game.server.url)
        wait_for("the notice", lambda: game.js("return typeof TL !== 'undefined' && TL.failed"))
        text = game.driver.find_element(By.ID, "status").text
        game.driver.save_screenshot(os.path.join(ARGS.shots, "no-webgl.png"))
        check("WebGL 2" in text, f"without WebGL the page says {text!r}")
    finally:
        game.close()
    # Opened from the disk: no service worker can isolate the page.
    game = Game("no-isolation")
    try:
        game.driver.get("file://" + os.path.join(os.path.abspath(ARGS.site), "index.html"))
        wait_for("the notice", lambda: game.js("return typeof TL !== 'undefined' && TL.failed"))
        text = game.driver.find_element(By.ID, "status").text
        game.driver.save_screenshot(os.path.join(ARGS.shots, "no-isolation.png"))
        check("cross-origin isolation" in text, f"without isolation the page says {text!r}")
    finally:
        game.close()


CASES = {
    "FirstPicture": first_picture,
    "FirstPictureEnlarged": first_picture_enlarged,
    "RightClickTurns": right_click_turns,
    "ArrowKeysMoveTheView": arrow_keys_move_the_view,
    "ScrollBarsMoveTheView": scroll_bars_move_the_view,
    "HelpAndAbout": help_and_about,
    "SaveDownloadsTheDesktopsBytes": save_downloads_the_desktops_bytes,
    "LoadShowsTheScramble": load_shows_the_scramble,
    "WrongFileAlerts": wrong_file_alerts,
    "ExitEndsTheGame": exit_ends_the_game,
    "SaysWhatTheBrowserLacks": says_what_the_browser_lacks,
}
OWN_BROWSER = {"SaysWhatTheBrowserLacks"}
EXTRA = {"FirstPictureEnlarged": ["--force-device-scale-factor=2"]}


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--site", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--desktop-save", required=True)
    parser.add_argument("--shots", required=True)
    ARGS = parser.parse_args()
    game = None if ARGS.case in OWN_BROWSER else Game(ARGS.case, EXTRA.get(ARGS.case, ()))
    try:
        CASES[ARGS.case](game)
    except Failure as failure:
        if game:
            try:
                game.driver.save_screenshot(os.path.join(ARGS.shots, f"{ARGS.case}-failed.png"))
            except Exception:
                pass
        print(f"FAILED: {failure}")
        return 1
    finally:
        if game:
            game.close()
    print(f"ok: {ARGS.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
