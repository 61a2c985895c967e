// The page's side of the web screen (platform/web/WebScreen.cpp): it lays out each window
// the program shows (title bar, menu bar, GL canvases, scroll bars), its alerts and file
// panels, and hands the user's acts to the program (the tl_web_* functions of
// WebEvents.cpp). Everything here runs on the page's thread; the program calls TL.*.
"use strict";

const TL = (() => {
  const windows = new Map(); // id -> {root, content, menus}
  const bars = new Map(); // id -> scroll bar state
  const alerts = new Map(); // id -> element
  const panels = new Map(); // id -> {element, input}
  let title = "Tesse-Lux";
  let status = null;
  let openMenu = null; // {win, index, active}
  let running = false;

  // ---- start ----

  function say(text, kind) {
    if (!status) status = document.getElementById("status");
    status.textContent = text;
    status.className = kind || "";
    status.hidden = !text;
  }

  function fail(text) {
    say(text, "notice");
    TL.failed = text;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  // The game's threads share memory, which the browser gives only to a cross-origin
  // isolated page. A plain static host sends no such headers: the service worker (sw.js)
  // adds them, and takes effect once the page is loaded again under it.
  async function isolate() {
    if (window.crossOriginIsolated) {
      sessionStorage.removeItem("tl-isolating");
      return true;
    }
    const needs = `${title} needs cross-origin isolation for the threads of the game`;
    const headers = "Cross-Origin-Opener-Policy: same-origin and " +
      "Cross-Origin-Embedder-Policy: require-corp";
    if (location.protocol === "file:") {
      fail(`${needs}, which a page opened from the disk cannot have: serve its folder with ` +
           "a web server (any static one will do), over https or from localhost.");
      return false;
    }
    if (!window.isSecureContext || !("serviceWorker" in navigator)) {
      fail(`${needs}: open it over https or from localhost, where its service worker gives ` +
           `it, or serve it with the headers ${headers}.`);
      return false;
    }
    if (sessionStorage.getItem("tl-isolating")) {
      sessionStorage.removeItem("tl-isolating");
      fail(`${needs}, and this browser did not give it under the page's service worker ` +
           `(are cookies and site data allowed for this site?). Serving the page with the ` +
           `headers ${headers} gives it too.`);
      return false;
    }
    try {
      const registration = await navigator.serviceWorker.register("sw.js");
      const worker = registration.installing || registration.waiting || registration.active;
      if (worker && worker.state !== "activated") {
        await new Promise((resolve) => worker.addEventListener("statechange", () => {
          if (worker.state === "activated") resolve();
        }));
      }
    } catch (e) {
      fail(`${needs}, and its service worker, which gives it, could not start ` +
           `(${e.message.replace(/\.$/, "")}).`);
      return false;
    }
    sessionStorage.setItem("tl-isolating", "1");
    location.reload();
    return false;
  }

  async function boot(program, name) {
    title = name || title;
    TL.loadStart = performance.now();
    if (!hasWebGL2()) {
      fail(`${title} needs WebGL 2, which this browser does not offer (or has turned off).`);
      return;
    }
    if (!(await isolate())) return;
    window.Module = {
      onExit(code) { ended(code); },
      onAbort(what) { fail(`${title} stopped: ${what}`); },
      printErr(text) { console.warn(text); },
    };
    const script = document.createElement("script");
    script.src = program;
    script.onerror = () => fail(`${title} could not be loaded (${program}).`);
    document.body.appendChild(script);
  }

  function started() {
    running = true;
    say("");
  }

  function ended(code) {
    running = false;
    for (const id of [...windows.keys()]) closeWindow(id);
    for (const id of [...panels.keys()]) hidePanel(id);
    say(`${title} has ended${code ? ` (status ${code})` : ""}. Reload the page to play again.`,
        "ended");
    TL.ended = true;
  }

  function noWebGL() {
    fail(`${title} could not get a WebGL 2 context for its drawing.`);
  }

  // ---- calls into the program ----

  function call(name, types, args) {
    if (!running || !window.Module) return;
    Module.ccall(`tl_web_${name}`, null, types, args);
  }

  // ---- windows ----

  function el(tag, className, parent) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (parent) parent.appendChild(e);
    return e;
  }

  function place(e, v) {
    e.style.left = `${v.left}px`;
    e.style.top = `${v.top}px`;
    e.style.width = `${v.width}px`;
    e.style.height = `${v.height}px`;
  }

  function showWindow(w) {
    const root = el("section", "window", document.getElementById("desk"));
    root.id = `tl-window-${w.id}`;
    root.setAttribute("aria-label", w.title);
    const bar = el("header", "titlebar", root);
    el("span", "title", bar).textContent = w.title;
    if (w.closable) {
      const close = el("button", "close", bar);
      close.title = "Close";
      close.setAttribute("aria-label", "Close");
      close.textContent = "\u00d7";
      close.addEventListener("click", () => call("close", ["number"], [w.id]));
    }
    const content = el("div", "content", root);
    content.style.width = `${w.width}px`;
    content.style.height = `${w.height}px`;
    // No browser menu over the window: the right button turns the cube.
    root.addEventListener("contextmenu", (e) => e.preventDefault());
    const entry = { id: w.id, root, content, menus: [] };
    windows.set(w.id, entry);
    for (const v of w.views) addView(w.id, v);
  }

  function addView(windowId, v) {
    const w = windows.get(windowId);
    if (!w) return;
    if (v.kind === "menubar") return addMenuBar(w, v);
    if (v.kind === "scrollbar") return addScrollBar(w, v);
    const e = el(v.kind === "gl" ? "canvas" : "div", `view ${v.kind}`, w.content);
    e.id = `tl-view-${v.id}`;
    place(e, v);
    if (v.kind === "gl") {
      e.width = v.width;
      e.height = v.height;
    }
    e.addEventListener("mousedown", (event) => {
      event.preventDefault();
      closeMenus();
      const pressed = { 0: 1, 1: 4, 2: 2 }[event.button] || 0;
      const rect = e.getBoundingClientRect();
      const x = Math.floor(((event.clientX - rect.left) * v.width) / rect.width);
      const y = Math.floor(((event.clientY - rect.top) * v.height) / rect.height);
      call("mouse_down", ["number", "number", "number", "number", "number"],
           [v.id, event.buttons | pressed, x, y, Math.max(1, event.detail)]);
    });
  }

  function closeWindow(id) {
    const w = windows.get(id);
    if (!w) return;
    if (openMenu && openMenu.win === w) closeMenus();
    w.root.remove();
    windows.delete(id);
    for (const [barId, b] of bars) if (b.win === id) bars.delete(barId);
  }

  // ---- menus ----

  function addMenuBar(w, v) {
    const bar = el("nav", "menubar", w.content);
    place(bar, { ...v, height: v.height });
    bar.setAttribute("role", "menubar");
    v.menus.forEach((menu, index) => {
      const titleEl = el("div", "menutitle", bar);
      titleEl.textContent = menu.label;
      titleEl.setAttribute("role", "menuitem");
      const list = el("div", "menu", w.content);
      list.setAttribute("role", "menu");
      list.hidden = true;
      const items = [];
      for (const item of menu.items) {
        if (item.separator) {
          el("div", "separator", list);
          continue;
        }
        const row = el("div", "item", list);
        row.textContent = item.label;
        row.setAttribute("role", "menuitem");
        if (!item.enabled) row.classList.add("disabled");
        row.addEventListener("mouseenter", () => highlight(items.indexOf(entry)));
        row.addEventListener("mouseup", () => choose(entry));
        row.addEventListener("mousedown", (e) => e.preventDefault());
        const entry = { row, item };
        items.push(entry);
      }
      w.menus.push({ title: titleEl, list, items });
      titleEl.addEventListener("mousedown", (e) => {
        e.preventDefault();
        if (openMenu && openMenu.win === w && openMenu.index === index) closeMenus();
        else showMenu(w, index, -1);
      });
      titleEl.addEventListener("mouseenter", () => {
        if (openMenu && openMenu.win === w && openMenu.index !== index) showMenu(w, index, -1);
      });
    });
  }

  function showMenu(w, index, active) {
    closeMenus();
    const menu = w.menus[index];
    menu.title.classList.add("open");
    menu.list.style.left = `${menu.title.offsetLeft}px`;
    menu.list.style.top = `${menu.title.offsetTop + menu.title.offsetHeight}px`;
    menu.list.hidden = false;
    openMenu = { win: w, index, active: -1 };
    highlight(active);
  }

  function highlight(active) {
    if (!openMenu) return;
    const menu = openMenu.win.menus[openMenu.index];
    menu.items.forEach((entry, i) => entry.row.classList.toggle("active", i === active));
    openMenu.active = active;
  }

  function closeMenus() {
    if (!openMenu) return;
    const menu = openMenu.win.menus[openMenu.index];
    menu.title.classList.remove("open");
    menu.list.hidden = true;
    openMenu = null;
  }

  function choose(entry) {
    if (!entry || !entry.item.enabled) return;
    closeMenus();
    call("menu_chosen", ["number"], [entry.item.id]);
  }

  // The keyboard while a menu is open, as on the desktop: the menus hold it.
  function menuKey(event) {
    const w = openMenu.win;
    const menu = w.menus[openMenu.index];
    const next = (from, step) => {
      const n = menu.items.length;
      for (let k = 1; k <= n; ++k) {
        const i = (((from + step * k) % n) + n) % n;
        if (menu.items[i].item.enabled) return i;
      }
      return from;
    };
    switch (event.key) {
      case "ArrowDown": highlight(next(openMenu.active, 1)); break;
      case "ArrowUp": highlight(next(openMenu.active < 0 ? 0 : openMenu.active, -1)); break;
      case "ArrowRight":
      case "ArrowLeft": {
        const n = w.menus.length;
        const index = (openMenu.index + (event.key === "ArrowRight" ? 1 : -1) + n) % n;
        showMenu(w, index, 0);
        break;
      }
      case "Enter":
      case " ": choose(menu.items[openMenu.active]); break;
      case "Escape":
      case "F10": closeMenus(); break;
      default: break;
    }
  }

  // ---- scroll bars ----

  // Laid out as the desktop's: an arrow at each end as long as the bar is thick, the
  // trough between, and a thumb of 8 % of the trough (at least half the thickness).
  function addScrollBar(w, v) {
    const root = el("div", `scrollbar ${v.vertical ? "vertical" : "horizontal"}`, w.content);
    root.id = `tl-view-${v.id}`;
    place(root, v);
    const less = el("div", "arrow less", root);
    const more = el("div", "arrow more", root);
    const thumb = el("div", "thumb", root);
    root.setAttribute("role", "scrollbar");
    root.setAttribute("aria-orientation", v.vertical ? "vertical" : "horizontal");
    root.setAttribute("aria-valuemin", v.min);
    root.setAttribute("aria-valuemax", v.max);
    const b = { id: v.id, win: w.id, v, root, less, more, thumb, min: v.min, max: v.max,
                value: v.value, held: null, heldValue: null, timer: null };
    bars.set(v.id, b);
    layoutBar(b);
    root.addEventListener("mousedown", (e) => pressBar(b, e));
    root.addEventListener("wheel", (e) => {
      const delta = v.vertical ? e.deltaY : e.deltaX;
      e.preventDefault();
      if (delta) call("scroll_step", ["number", "number", "number"], [b.id, Math.sign(delta), 0]);
    }, { passive: false });
  }

  function track(b) {
    const v = b.v;
    const length = v.vertical ? v.height : v.width;
    const across = v.vertical ? v.width : v.height;
    const arrows = length >= 3 * across ? across : 0;
    const start = arrows, len = length - 2 * arrows;
    let s = Math.round(0.08 * len);
    s = Math.max(s, Math.floor(across / 2) + 1);
    const range = b.max - b.min;
    const f = range ? Math.min(1, Math.max(0, (b.value - b.min) / range)) : 0.5;
    return { start, len, thumb: start + Math.round(f * (len - s)), size: s, across, arrows };
  }

  function layoutBar(b) {
    const t = track(b);
    const set = (e, at, size) => {
      if (b.v.vertical) {
        Object.assign(e.style, { left: "0px", top: `${at}px`, width: `${t.across}px`, height: `${size}px` });
      } else {
        Object.assign(e.style, { top: "0px", left: `${at}px`, height: `${t.across}px`, width: `${size}px` });
      }
    };
    set(b.less, 0, t.arrows);
    set(b.more, t.start + t.len, t.arrows);
    set(b.thumb, t.thumb, t.size);
    b.less.hidden = b.more.hidden = !t.arrows;
    b.root.setAttribute("aria-valuenow", b.value);
  }

  function partAt(b, event) {
    const rect = b.root.getBoundingClientRect();
    const scale = b.v.vertical ? rect.height / b.v.height : rect.width / b.v.width;
    const p = (b.v.vertical ? event.clientY - rect.top : event.clientX - rect.left) / scale;
    const t = track(b);
    if (p < t.start) return "less";
    if (p >= t.start + t.len) return "more";
    if (p < t.thumb) return "before";
    if (p >= t.thumb + t.size) return "after";
    return "thumb";
  }

  function step(b) {
    switch (b.held) {
      case "less": case "more":
        call("scroll_step", ["number", "number", "number"], [b.id, b.held === "less" ? -1 : 1, 0]);
        break;
      case "before": case "after":
        // Toward the pointer: no further once the thumb has reached it.
        if (partAt(b, b.pointer) !== b.held) return;
        call("scroll_step", ["number", "number", "number"], [b.id, b.held === "before" ? -1 : 1, 1]);
        break;
      default: break;
    }
  }

  function pressBar(b, event) {
    event.preventDefault();
    closeMenus();
    if (event.button !== 0 || b.held) return;
    b.held = partAt(b, event);
    b.pointer = { clientX: event.clientX, clientY: event.clientY };
    const move = (e) => {
      b.pointer = { clientX: e.clientX, clientY: e.clientY };
      if (b.held === "thumb") drag(b, e);
    };
    const release = () => {
      window.removeEventListener("mousemove", move);
      window.removeEventListener("mouseup", release);
      clearTimeout(b.timer);
      clearInterval(b.timer);
      const was = b.held;
      b.held = null;
      if (was === "thumb" && b.heldValue !== null) {
        b.value = b.heldValue;
        b.heldValue = null;
        layoutBar(b);
      }
    };
    window.addEventListener("mousemove", move);
    window.addEventListener("mouseup", release);
    if (b.held === "thumb") {
      const t = track(b);
      const rect = b.root.getBoundingClientRect();
      const scale = b.v.vertical ? rect.height / b.v.height : rect.width / b.v.width;
      const p = (b.v.vertical ? event.clientY - rect.top : event.clientX - rect.left) / scale;
      b.grab = p - t.thumb;
      b.heldValue = null;
      return;
    }
    // The desktop's pace for a held arrow or trough: again after half a second, then 20 a second.
    step(b);
    b.timer = setTimeout(() => { b.timer = setInterval(() => step(b), 50); }, 500);
  }

  // Whole units, as the desktop's bars give a drag.
  function drag(b, event) {
    const t = track(b);
    const rect = b.root.getBoundingClientRect();
    const scale = b.v.vertical ? rect.height / b.v.height : rect.width / b.v.width;
    const p = (b.v.vertical ? event.clientY - rect.top : event.clientX - rect.left) / scale;
    const room = t.len - t.size;
    const f = room > 0 ? Math.min(1, Math.max(0, (p - b.grab - t.start) / room)) : 0;
    const value = Math.round(b.min + f * (b.max - b.min));
    if (value === b.value) return;
    b.value = value;
    layoutBar(b);
    call("scroll_drag", ["number", "number"], [b.id, value]);
  }

  // The program moved the bar; while the user holds the thumb, it shows where the user
  // puts it, and the program's last value once let go.
  function scrollBarMoved(id, value) {
    const b = bars.get(id);
    if (!b) return;
    if (b.held === "thumb") {
      b.heldValue = value;
      return;
    }
    b.value = value;
    layoutBar(b);
  }

  // ---- keys ----

  const keyBytes = {
    ArrowLeft: "\x1c", ArrowRight: "\x1d", ArrowUp: "\x1e", ArrowDown: "\x1f",
    Enter: "\n", Tab: "\t", Escape: "\x1b", Backspace: "\b", Delete: "\x7f",
    Home: "\x01", End: "\x04", PageUp: "\x0b", PageDown: "\x0c", Insert: "\x05",
  };

  function modifiers(e) {
    return (e.shiftKey ? 0x1 : 0) | (e.altKey ? 0x2 : 0) | (e.ctrlKey ? 0x4 : 0) | (e.metaKey ? 0x40 : 0);
  }

  function focusedWindow() {
    let last = null;
    for (const w of windows.values()) last = w;
    return last;
  }

  document.addEventListener("keydown", (e) => {
    if (!running) return;
    if (alerts.size) return alertKey(e);
    if (e.target instanceof HTMLInputElement) return; // a panel's name field
    if (openMenu) {
      e.preventDefault();
      return menuKey(e);
    }
    const w = focusedWindow();
    if (!w) return;
    if (e.key === "F10") {
      e.preventDefault();
      if (w.menus.length) showMenu(w, 0, 0);
      return;
    }
    let bytes = keyBytes[e.key];
    if (!bytes && /^F\d+$/.test(e.key)) bytes = "\x10";
    if (!bytes && [...e.key].length === 1) {
      if (e.ctrlKey || e.metaKey) return; // the browser's own shortcuts
      bytes = e.key;
    }
    if (!bytes) return;
    e.preventDefault();
    call("key_down", ["number", "string", "number"], [w.id, bytes, modifiers(e)]);
  });

  document.addEventListener("mousedown", (e) => {
    if (openMenu && !e.target.closest(".menu, .menutitle")) closeMenus();
  });

  // ---- alerts ----

  const alertIcons = { 1: "info", 2: "idea", 3: "warning", 4: "stop" };

  function showAlert(a) {
    closeMenus();
    const w = windows.get(a.window) || focusedWindow();
    const cover = el("div", "cover", w ? w.root : document.getElementById("desk"));
    const box = el("div", "alert", cover);
    box.setAttribute("role", "alertdialog");
    box.setAttribute("aria-modal", "true");
    el("header", "titlebar", box).textContent = a.title;
    const body = el("div", "body", box);
    if (alertIcons[a.type]) el("div", `icon ${alertIcons[a.type]}`, body);
    const text = el("p", "text", body);
    text.textContent = a.text;
    const row = el("div", "buttons", box);
    a.buttons.forEach((label, i) => {
      const button = el("button", i === a.buttons.length - 1 ? "default" : "", row);
      button.textContent = label;
      button.addEventListener("click", () => call("alert_answered", ["number", "number"], [a.id, i]));
    });
    alerts.set(a.id, { cover, count: a.buttons.length });
    row.lastChild.focus();
  }

  // Return answers with the last button, Escape an alert of one button; nothing else gets
  // past an open alert.
  function alertKey(e) {
    const [id, a] = [...alerts.entries()].pop();
    e.preventDefault();
    if (e.key === "Enter") call("alert_answered", ["number", "number"], [id, a.count - 1]);
    if (e.key === "Escape" && a.count === 1) call("alert_answered", ["number", "number"], [id, 0]);
  }

  function closeAlert(id) {
    const a = alerts.get(id);
    if (!a) return;
    a.cover.remove();
    alerts.delete(id);
  }

  // ---- file panels ----

  function panelBox(id, heading) {
    const w = focusedWindow();
    const box = el("div", "panel", w ? w.root : document.getElementById("desk"));
    box.id = `tl-panel-${id}`;
    box.setAttribute("role", "dialog");
    el("header", "titlebar", box).textContent = heading;
    return box;
  }

  // Non-modal, as the desktop's panels: the game goes on while it is open.
  function showSavePanel(id, name) {
    if (panels.has(id)) return panels.get(id).input.focus();
    const box = panelBox(id, "Save");
    const form = el("form", "body", box);
    const label = el("label", "", form);
    label.textContent = "Save the position as ";
    const input = el("input", "", label);
    input.type = "text";
    input.value = name;
    input.spellcheck = false;
    const note = el("p", "note", form);
    note.textContent = "The browser puts it with your downloads.";
    const row = el("div", "buttons", form);
    const cancel = el("button", "", row);
    cancel.type = "button";
    cancel.textContent = "Cancel";
    const save = el("button", "default", row);
    save.type = "submit";
    save.textContent = "Save";
    const update = () => { save.disabled = input.value === ""; };
    input.addEventListener("input", update);
    update();
    form.addEventListener("submit", (e) => {
      e.preventDefault();
      if (input.value === "") return;
      const typed = input.value;
      hidePanel(id);
      call("panel_save", ["number", "string"], [id, typed]);
    });
    const dismiss = () => {
      hidePanel(id);
      call("panel_cancel", ["number"], [id]);
    };
    cancel.addEventListener("click", dismiss);
    input.addEventListener("keydown", (e) => {
      if (e.key === "Escape") {
        e.preventDefault();
        dismiss();
      }
    });
    panels.set(id, { element: box, input });
    input.focus();
    input.select();
  }

  // The browser's own file picker. A browser opens it only in answer to the user's act:
  // if the menu's click no longer counts as one, the panel asks for one more.
  function showOpenPanel(id) {
    if (panels.has(id)) return;
    const input = el("input", "picker", document.body);
    input.type = "file";
    input.id = `tl-open-${id}`;
    const entry = { element: input, input };
    panels.set(id, entry);
    input.addEventListener("change", async () => {
      const file = input.files[0];
      hidePanel(id);
      if (!file) return call("panel_cancel", ["number"], [id]);
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (!running) return;
      const at = Module._malloc(Math.max(1, bytes.length));
      if (!at) {  // beyond the program's memory: nothing is loaded
        say(`${file.name} is too large to load here (${bytes.length} bytes).`, "notice");
        return call("panel_cancel", ["number"], [id]);
      }
      say("");
      Module.HEAPU8.set(bytes, at);
      call("panel_open", ["number", "string", "number", "number"], [id, file.name, at, bytes.length]);
      Module._free(at);
    });
    input.addEventListener("cancel", () => {
      hidePanel(id);
      call("panel_cancel", ["number"], [id]);
    });
    try {
      input.showPicker();
    } catch (e) {
      const box = panelBox(id, "Load");
      const body = el("div", "body", box);
      el("p", "", body).textContent = "Load a position file";
      const row = el("div", "buttons", body);
      const cancel = el("button", "", row);
      cancel.textContent = "Cancel";
      const pick = el("button", "default", row);
      pick.textContent = "Choose a file…";
      pick.addEventListener("click", () => input.click());
      cancel.addEventListener("click", () => {
        hidePanel(id);
        call("panel_cancel", ["number"], [id]);
      });
      entry.box = box;
      pick.focus();
    }
  }

  function hidePanel(id) {
    const p = panels.get(id);
    if (!p) return;
    p.element.remove();
    if (p.box) p.box.remove();
    panels.delete(id);
  }

  function hidePanels() {
    for (const id of [...panels.keys()]) hidePanel(id);
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/x-tesselux-position" }));
    const a = el("a", "", document.body);
    a.href = url;
    a.download = name;
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    TL.downloads.push(name);
  }

  // ---- what a test or a benchmark reads ----

  function framePainted(viewId) {
    TL.frames += 1;
    if (TL.firstFrame === null) TL.firstFrame = performance.now();
  }

  return {
    boot, started, noWebGL, showWindow, addView, closeWindow, scrollBarMoved, showAlert,
    closeAlert, showSavePanel, showOpenPanel, hidePanel, hidePanels, download, framePainted,
    frames: 0, firstFrame: null, loadStart: 0, downloads: [], ended: false, failed: null,
  };
})();
