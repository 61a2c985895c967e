#!/usr/bin/python3
"""The web page's figures, in Debian's headless Chromium: for bench_web.sh, which runs it
beside the desktop game and prints both.

usage: bench_web.py load SITE      page load to the first cube pixel on the screen, and the
                                   bytes sent: a first visit (new profile: the service worker
                                   comes in and the page loads again under it), then a return
                                   visit in the same profile
       bench_web.py frames SITE N  the CPU that Chromium's processes spend on a frame, over N
                                   turns (right clicks 520 ms apart, ten frames each)
       bench_web.py floor SECONDS  the same for floor.html, a page that only clears a canvas
                                   like the game's, 20 times a second: the browser's own part
Prints "name value" lines.
"""
import functools
import gzip
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

# From the very start of each document: the time of the first animation frame after the
# first frame was painted, when the compositor puts it on the screen.
FIRST_PIXEL = """
(function watch() {
  requestAnimationFrame(() => {
    if (typeof TL !== "undefined" && TL.frames > 0) {
      window.firstPixelEpoch = performance.timeOrigin + performance.now();
      return;
    }
    watch();
  });
})();
"""


class CountingHandler(http.server.SimpleHTTPRequestHandler):
    sent = {}  # path -> bytes of the bodies sent
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        with self.lock:
            path = self.path.split("?")[0]
            self.sent[path] = self.sent.get(path, 0) + len(data)


class Server:
    def __init__(self, folder):
        handler = functools.partial(CountingHandler, directory=folder)
        self.folder = folder
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def take(self):
        with CountingHandler.lock:
            sent = dict(CountingHandler.sent)
            CountingHandler.sent.clear()
        return sent

    def gzipped(self, sent):
        """What a host that compresses (gzip -9) would have sent for the same files."""
        total = 0
        for path, count in sent.items():
            with open(os.path.join(self.folder, path.lstrip("/") or "index.html"), "rb") as f:
                data = f.read()
            total += len(gzip.compress(data, 9)) * round(count / max(1, len(data)))
        return total


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--disable-quic", "--window-size=900,800",
             f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    for flag in flags:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_PIXEL})
    return driver


def first_pixel_ms(driver, url):
    start = time.time() * 1000
    driver.get(url)
    end = time.monotonic() + 30
    while time.monotonic() < end:
        epoch = driver.execute_script("return window.firstPixelEpoch || null")
        if epoch:
            return epoch - start
        time.sleep(0.01)
    raise SystemExit("no cube pixel within 30 s")


def load(site):
    server = Server(site)
    profile = tempfile.mkdtemp(prefix="tl-bench-web-")
    driver = browser(profile)
    try:
        server.take()
        first = first_pixel_ms(driver, server.url)
        time.sleep(0.5)
        sent_first = server.take()
        driver.get("about:blank")
        again = first_pixel_ms(driver, server.url)
        time.sleep(0.5)
        sent_again = server.take()
        print(f"first_visit_ms {first:.0f}")
        print(f"return_visit_ms {again:.0f}")
        print(f"first_visit_bytes {sum(sent_first.values())}")
        print(f"first_visit_gzip_bytes {server.gzipped(sent_first)}")
        print(f"return_visit_bytes {sum(sent_again.values())}")
        print(f"files {' '.join(sorted(sent_first))}")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def descendants(root):
    children = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(parent, []).append(int(pid))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            found.append(child)
            todo.append(child)
    return found


def cpu_ns(pids):
    total = 0
    for pid in pids:
        try:
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def frames(site, turns):
    server = Server(site)
    profile = tempfile.mkdtemp(prefix="tl-bench-web-")
    driver = browser(profile)
    try:
        first_pixel_ms(driver, server.url)
        time.sleep(1)
        chromium = descendants(driver.service.process.pid)
        canvas = driver.find_element(By.CSS_SELECTOR, "canvas.gl")
        ActionChains(driver).move_to_element_with_offset(canvas, 0, -10).perform()
        painted = driver.execute_script("return TL.frames")
        before = cpu_ns(chromium)
        for _ in range(turns):
            ActionChains(driver).context_click().perform()
            time.sleep(0.52)
        time.sleep(0.6)
        after = cpu_ns(chromium)
        painted = driver.execute_script("return TL.frames") - painted
        print(f"frames {painted}")
        print(f"cpu_per_frame_ms {(after - before) / 1e6 / max(1, painted):.2f}")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def floor(seconds):
    server = Server(os.path.dirname(os.path.abspath(__file__)))
    profile = tempfile.mkdtemp(prefix="tl-bench-web-")
    driver = browser(profile)
    try:
        driver.get(server.url + "floor.html")
        time.sleep(1)
        chromium = descendants(driver.service.process.pid)
        painted = driver.execute_script("return TL.frames")
        before = cpu_ns(chromium)
        time.sleep(seconds)
        after = cpu_ns(chromium)
        painted = driver.execute_script("return TL.frames") - painted
        print(f"floor_frames {painted}")
        print(f"floor_cpu_per_frame_ms {(after - before) / 1e6 / max(1, painted):.2f}")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "load":
        load(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "frames":
        frames(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) >= 3 and sys.argv[1] == "floor":
        floor(float(sys.argv[2]))
    else:
        sys.exit(__doc__)
