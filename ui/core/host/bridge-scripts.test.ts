// @vitest-environment jsdom
// The scripts the desktop host injects into every page (src/bridge/scripts),
// run as the host runs them: the files' own text, evaluated in a fresh page
// before anything else, with a stand-in for WebKit's message handler.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, describe, expect, test, vi } from "vitest";

// Paths, not URL objects: under jsdom the global URL is not Node's.
const scriptsDir = join(dirname(fileURLToPath(import.meta.url)), "../../../src/bridge/scripts");
const source = (name: string) => readFileSync(join(scriptsDir, name), "utf8");
const bridgeScript = source("bridge.js");
const pageScripts = [source("drag_region.js"), source("opener_links.js"), source("notification.js")];

const KEY = "4f1c0ffee";

interface HostChannel {
  id: number;
  onmessage: (message: unknown) => void;
  toJSON(): string;
}

interface HostInternals {
  invoke(cmd: string, args?: unknown, options?: unknown): Promise<unknown>;
  transformCallback(callback: (payload: unknown) => void, once?: boolean): number;
  unregisterCallback(id: number): void;
  metadata: { currentWindow: { label: string } };
  runCallback(id: number, payload: unknown): void;
  Channel: new (onmessage?: (message: unknown) => void) => HostChannel;
}

interface EventInternals {
  unregisterListener(event: string, eventId: number): void;
}

interface PageNotification {
  readonly permission: string;
  requestPermission(callback?: (permission: string) => void): Promise<string>;
  new (title?: string, options?: Record<string, unknown>): { title: string; body: string };
}

interface PageGlobals {
  eval(script: string): unknown;
  console: Console;
  MouseEvent: typeof MouseEvent;
  TypeError: TypeErrorConstructor;
  webkit?: { messageHandlers: Record<string, { postMessage(message: unknown): Promise<unknown> }> };
  Notification?: PageNotification | { permission: string };
  __HOST_INTERNALS__: HostInternals;
  __HOST_EVENT_PLUGIN_INTERNALS__: EventInternals;
}

interface Posted {
  request: { cmd: string; args: Record<string, unknown>; key: string };
  text: unknown;
  answer(reply: unknown): void;
  fail(reason: unknown): void;
}

interface Page {
  win: Window & PageGlobals;
  doc: Document;
  host: HostInternals;
  posted: Posted[];
  // Settles the oldest unanswered request as the host would.
  answer(reply: unknown): Promise<void>;
}

const frames: HTMLIFrameElement[] = [];
afterEach(() => {
  for (const frame of frames.splice(0)) frame.remove();
});

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

// A fresh page (its own window and globals) with the host's scripts in it.
function loadPage(options: { transport?: boolean; nativePermission?: string; body?: string } = {}): Page {
  const frame = document.createElement("iframe");
  document.body.appendChild(frame);
  frames.push(frame);
  const win = frame.contentWindow as unknown as Window & PageGlobals;
  const posted: Posted[] = [];
  if (options.transport !== false) {
    win.webkit = {
      messageHandlers: {
        talvora: {
          postMessage(text: unknown) {
            return new Promise((resolve, reject) => {
              posted.push({ request: JSON.parse(String(text)), text, answer: resolve, fail: reject });
            });
          },
        },
      },
    };
  }
  if (options.nativePermission !== undefined) win.Notification = { permission: options.nativePermission };
  win.document.body.innerHTML = options.body ?? "";

  win.eval(`${bridgeScript.trimEnd()}(${JSON.stringify({ handler: "talvora", label: "main", key: KEY })});`);
  for (const script of pageScripts) win.eval(script);

  return {
    win,
    doc: win.document,
    host: win.__HOST_INTERNALS__,
    posted,
    async answer(reply: unknown) {
      const next = posted.find((p) => !("settled" in p));
      if (next === undefined) throw new Error("no request waits for an answer");
      Object.assign(next, { settled: true });
      next.answer(reply);
      await settle();
    },
  };
}

describe("bridge script", () => {
  test("defines the host objects for the page, which cannot replace them", () => {
    const { win, host } = loadPage();
    expect("__HOST_INTERNALS__" in win).toBe(true);
    expect("__HOST_EVENT_PLUGIN_INTERNALS__" in win).toBe(true);
    expect(host.metadata.currentWindow.label).toBe("main");
    expect(Object.keys(host).sort()).toEqual(["invoke", "metadata", "transformCallback", "unregisterCallback"]);

    expect(Reflect.set(win, "__HOST_INTERNALS__", {})).toBe(false);
    expect(Reflect.set(host, "invoke", () => Promise.resolve("forged"))).toBe(false);
    expect(win.__HOST_INTERNALS__).toBe(host);
  });

  test("posts the request as JSON text with the key and settles with the host's answer", async () => {
    const { host, posted, answer } = loadPage();
    const version = host.invoke("plugin:app|version");
    const nothing = host.invoke("plugin:window|minimize", { label: "main", skipped: undefined });
    const refused = host.invoke("plugin:window|set_title", { label: "main", value: "x" });

    expect(posted.map((p) => p.request)).toEqual([
      { cmd: "plugin:app|version", args: {}, key: KEY },
      { cmd: "plugin:window|minimize", args: { label: "main" }, key: KEY },
      { cmd: "plugin:window|set_title", args: { label: "main", value: "x" }, key: KEY },
    ]);
    expect(typeof posted[0]?.text).toBe("string");

    const outcomes = Promise.allSettled([version, nothing, refused]);
    await answer({ ok: "0.1.48" });
    await answer({ ok: null });
    await answer({ error: 'operation "plugin:window|set_title" is not permitted' });
    expect(await outcomes).toEqual([
      { status: "fulfilled", value: "0.1.48" },
      { status: "fulfilled", value: null },
      { status: "rejected", reason: 'operation "plugin:window|set_title" is not permitted' },
    ]);
  });

  test("rejects with a text when the transport fails or the host gives no answer", async () => {
    const { host, posted, answer } = loadPage();
    const outcomes = Promise.allSettled([host.invoke("plugin:app|name"), host.invoke("plugin:app|name")]);
    // WebKit answers undefined when the host dropped the reply unanswered.
    await answer(undefined);
    posted[1]?.fail(new Error("handler went away"));
    expect(await outcomes).toEqual([
      { status: "rejected", reason: "the host gave no answer" },
      { status: "rejected", reason: "handler went away" },
    ]);

    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    await expect(host.invoke("plugin:event|emit", cyclic)).rejects.toEqual(expect.any(String));

    const offline = loadPage({ transport: false });
    await expect(offline.host.invoke("plugin:app|version")).rejects.toBe("the host bridge is not available");
  });

  test("runs registered callbacks by id, once-only ones a single time", () => {
    const { win, host } = loadPage();
    const reported = vi.spyOn(win.console, "error").mockImplementation(() => {});
    const heard: unknown[] = [];
    const every = host.transformCallback((payload) => heard.push(["every", payload]));
    const once = host.transformCallback((payload) => heard.push(["once", payload]), true);
    const failing = host.transformCallback(() => {
      throw new Error("page bug");
    });
    expect(new Set([every, once, failing]).size).toBe(3);

    host.runCallback(every, 1);
    host.runCallback(once, 2);
    host.runCallback(once, 3);
    expect(() => host.runCallback(failing, 4)).not.toThrow();
    expect(reported).toHaveBeenCalledTimes(1);
    host.runCallback(123456, 5);
    host.unregisterCallback(every);
    host.runCallback(every, 6);
    expect(heard).toEqual([
      ["every", 1],
      ["once", 2],
    ]);
  });

  test("keeps listeners by the host's listener id so the page can drop one", async () => {
    const { win, host, posted, answer } = loadPage();
    const sizes: unknown[] = [];
    const handler = host.transformCallback((event) => sizes.push(event));
    const listening = host.invoke("plugin:event|listen", {
      event: "host://resize",
      target: { kind: "Window", label: "main" },
      handler,
    });
    expect(posted[0]?.request.args.handler).toBe(handler);
    await answer({ ok: 7 });
    await expect(listening).resolves.toBe(7);

    host.runCallback(handler, { event: "host://resize", id: 7, payload: { width: 800, height: 600 } });
    win.__HOST_EVENT_PLUGIN_INTERNALS__.unregisterListener("host://resize", 7);
    host.runCallback(handler, { event: "host://resize", id: 7, payload: { width: 1, height: 1 } });
    expect(sizes).toEqual([{ event: "host://resize", id: 7, payload: { width: 800, height: 600 } }]);
  });

  test("channels deliver messages in index order, hold early ones and end once", () => {
    const { host, posted } = loadPage();
    const received: unknown[] = [];
    const channel = new host.Channel((message) => received.push(message));
    void host.invoke("plugin:updater|download_and_install", { onEvent: channel, rid: 1 });
    expect(posted[0]?.request.args.onEvent).toBe(`__CHANNEL__:${channel.id}`);

    const deliver = (packet: unknown) => host.runCallback(channel.id, packet);
    deliver({ index: 2, message: "Finished" });
    deliver({ index: 1, message: "Progress" });
    expect(received).toEqual([]);
    deliver({ index: 3, end: true });
    deliver({ index: 0, message: "Started" });
    expect(received).toEqual(["Started", "Progress", "Finished"]);

    // After the end the callback is gone: late or repeated packets do nothing.
    deliver({ index: 4, message: "late" });
    deliver({ index: 0, message: "again" });
    expect(received).toEqual(["Started", "Progress", "Finished"]);
  });

  test("channels ignore repeated and malformed packets", () => {
    const { host } = loadPage();
    const received: unknown[] = [];
    const channel = new host.Channel();
    channel.onmessage = (message) => received.push(message);
    for (const packet of [null, "x", { index: "0", message: "text index" }, { index: 0, message: "a" }, { index: 0, message: "dup" }, { index: 1.5, message: "half" }, { index: 1, message: "b" }]) {
      host.runCallback(channel.id, packet);
    }
    expect(received).toEqual(["a", "b"]);
  });

  // The page's own sequencer (channel.ts) and the injected script order packets
  // alike; one table through both catches either copy drifting.
  test.each<[string, unknown[]]>([
    ["in order", [{ index: 0, message: "a" }, { index: 1, message: "b" }, { index: 2, end: true }]],
    ["reversed", [{ index: 2, end: true }, { index: 1, message: "b" }, { index: 0, message: "a" }]],
    ["a repeated early index keeps its first copy", [{ index: 1, message: "first" }, { index: 1, message: "second" }, { index: 0, message: "a" }]],
    ["a repeated delivered index is dropped", [{ index: 0, message: "a" }, { index: 0, message: "again" }, { index: 1, message: "b" }]],
    ["an empty packet takes no turn", [{ index: 0 }, { index: 0, message: "a" }, { index: 1, message: "b" }]],
    ["an empty message is still a message", [{ index: 0, message: null }, { index: 1, message: "" }]],
    ["nothing after the end", [{ index: 0, message: "a" }, { index: 1, end: true }, { index: 2, message: "late" }, { index: 1, message: "again" }]],
    ["malformed indexes", [{ index: -1, message: "neg" }, { index: 0.5, message: "half" }, { index: "0", message: "text" }, { index: 0, message: "a" }]],
  ])("injected channel and page sequencer agree: %s", async (_case, packets) => {
    const { ChannelSequencer } = await import("./channel");
    const sequencer = new ChannelSequencer();
    const fromSequencer = packets.flatMap((packet) => sequencer.push(packet).deliver);

    const { host } = loadPage();
    const fromScript: unknown[] = [];
    const channel = new host.Channel((message) => fromScript.push(message));
    for (const packet of packets) host.runCallback(channel.id, packet);

    expect(fromScript).toEqual(fromSequencer);
  });
});

const TITLE_BAR = `
  <div id="bar" data-host-drag-region="true">
    <span id="bar-text">Talvora</span>
    <button id="menu"><span id="menu-label">Menu</span></button>
    <div id="deep" data-host-drag-region="deep">
      <span id="deep-child">x</span>
      <a id="deep-link" href="/board">b</a>
      <a id="deep-anchor">no address</a>
      <div id="deep-tab" tabindex="0">t</div>
      <div id="deep-untabbable" tabindex="-1">u</div>
      <div id="deep-role" role="menuitem">r</div>
      <input id="deep-input">
      <div id="deep-editable" contenteditable="true"><span id="deep-editable-child">e</span></div>
      <div id="deep-off" data-host-drag-region="false"><span id="deep-off-child">f</span></div>
      <button id="deep-own-button" data-host-drag-region>own</button>
    </div>
  </div>
  <div id="outside">o</div>`;

describe("drag-region script", () => {
  const START = "plugin:window|start_dragging";
  const TOGGLE = "plugin:window|internal_toggle_maximize";
  const cases: [string, string, { button?: number; detail?: number }, string | null][] = [
    ["the bar's empty part", "bar", {}, START],
    ["a double press on the bar", "bar", { detail: 2 }, TOGGLE],
    ["the secondary button", "bar", { button: 2 }, null],
    ["a child of a shallow region", "bar-text", {}, null],
    ["a button in the bar", "menu", {}, null],
    ["the text inside a button", "menu-label", {}, null],
    ["a deep region itself", "deep", {}, START],
    ["a child of a deep region", "deep-child", {}, START],
    ["a double press inside a deep region", "deep-child", { detail: 2 }, TOGGLE],
    ["a link", "deep-link", {}, null],
    ["an anchor without address", "deep-anchor", {}, START],
    ["an element in the tab order", "deep-tab", {}, null],
    ["an element out of the tab order", "deep-untabbable", {}, START],
    ["an element with a clickable role", "deep-role", {}, null],
    ["an input", "deep-input", {}, null],
    ["editable content", "deep-editable-child", {}, null],
    ["a region switched off", "deep-off-child", {}, null],
    ["the switched-off element itself", "deep-off", {}, null],
    ["a button that carries the attribute", "deep-own-button", {}, START],
    ["outside any region", "outside", {}, null],
  ];

  test.each(cases)("%s", async (_why, id, init, expected) => {
    const { win, doc, posted } = loadPage({ body: TITLE_BAR });
    const target = doc.getElementById(id);
    if (target === null) throw new Error(`no element ${id}`);
    target.dispatchEvent(new win.MouseEvent("mousedown", { bubbles: true, button: 0, detail: 1, ...init }));
    await settle();
    expect(posted.map((p) => p.request.cmd)).toEqual(expected === null ? [] : [expected]);
    if (expected !== null) expect(posted[0]?.request.args).toEqual({ label: "main" });
  });
});

describe("opener link script", () => {
  const links = `
    <a id="blank" href="https://talvora.app/ajuda" target="_blank"><span id="blank-text">Ajuda</span></a>
    <a id="inside" href="/board">Quadro</a>
    <a id="web" href="https://talvora.app/">site</a>
    <a id="mail" href="mailto:suporte@talvora.app" target="_blank">mail</a>
    <a id="phone" href="tel:+5511999999999" target="_BLANK">tel</a>
    <a id="file" href="file:///etc/passwd" target="_blank">file</a>
    <a id="script" href="javascript:void(0)" target="_blank">js</a>
    <a id="empty" href="" target="_blank">empty</a>
    <a id="handled" href="https://talvora.app/x" target="_blank">handled by the page</a>`;

  const cases: [string, string, MouseEventInit, string | null][] = [
    ["a new-window link to a web address", "blank", {}, "https://talvora.app/ajuda"],
    ["a click on the text inside it", "blank-text", {}, "https://talvora.app/ajuda"],
    ["the same link with Alt held", "blank", { altKey: true }, null],
    ["the same link with Meta held", "blank", { metaKey: true }, null],
    ["the middle button", "blank", { button: 1 }, null],
    ["a link inside the program", "inside", {}, null],
    ["an in-window web link", "web", {}, null],
    ["an in-window web link with Ctrl", "web", { ctrlKey: true }, "https://talvora.app/"],
    ["an in-window web link with Shift", "web", { shiftKey: true }, "https://talvora.app/"],
    ["a mail address", "mail", {}, "mailto:suporte@talvora.app"],
    ["a telephone number", "phone", {}, "tel:+5511999999999"],
    ["a file address", "file", {}, null],
    ["a script address", "script", {}, null],
    ["an empty address", "empty", {}, null],
    ["a click the page handled", "handled", {}, null],
  ];

  test.each(cases)("%s", async (_why, id, init, expected) => {
    const { win, doc, posted } = loadPage({ body: links });
    doc.getElementById("handled")?.addEventListener("click", (event) => event.preventDefault());
    let openedInside = true;
    // Runs after the host's listener: records its verdict, then keeps the
    // test page from navigating.
    win.addEventListener("click", (event) => {
      openedInside = !event.defaultPrevented;
      event.preventDefault();
    });
    doc.getElementById(id)?.dispatchEvent(
      new win.MouseEvent("click", { bubbles: true, cancelable: true, button: 0, ...init }),
    );
    await settle();
    if (expected === null) {
      expect(posted).toEqual([]);
    } else {
      expect(posted.map((p) => p.request)).toEqual([{ cmd: "plugin:opener|open_url", args: { url: expected }, key: KEY }]);
      expect(openedInside).toBe(false);
    }
  });
});

describe("notification script", () => {
  test.each([
    ["granted", "granted"],
    ["default", "denied"],
    ["denied", "denied"],
    [undefined, "denied"],
  ])("starts from the webview's %s permission as %s without asking the host", (native, expected) => {
    const { win, posted } = loadPage({ nativePermission: native });
    expect((win.Notification as PageNotification).permission).toBe(expected);
    expect(posted).toEqual([]);
  });

  test("sends a constructed notification to the host with its title", async () => {
    const { win, posted } = loadPage();
    const Notification = win.Notification as PageNotification;
    const shown = new Notification("Nova tarefa", { body: "Cliente X", tag: "inbox" });
    expect(shown.title).toBe("Nova tarefa");
    expect(shown.body).toBe("Cliente X");
    expect(posted.map((p) => p.request)).toEqual([
      {
        cmd: "plugin:notification|notify",
        args: { options: { body: "Cliente X", tag: "inbox", title: "Nova tarefa" } },
        key: KEY,
      },
    ]);
    expect(() => new Notification()).toThrow(win.TypeError);
  });

  test.each([
    ["granted", "granted"],
    ["denied", "denied"],
    ["prompt", "default"],
    ["prompt-with-rationale", "default"],
  ])("stores the host's answer %s as %s", async (answer, stored) => {
    const page = loadPage();
    const Notification = page.win.Notification as PageNotification;
    const told: string[] = [];
    const asking = Notification.requestPermission((permission) => told.push(permission));
    expect(page.posted[0]?.request.cmd).toBe("plugin:notification|request_permission");
    await page.answer({ ok: answer });
    await expect(asking).resolves.toBe(stored);
    expect(Notification.permission).toBe(stored);
    expect(told).toEqual([stored]);
  });

  test("does not let the page set the permission", () => {
    const { win } = loadPage();
    const Notification = win.Notification as PageNotification;
    expect(Reflect.set(Notification, "permission", "granted")).toBe(false);
    expect(Notification.permission).toBe("denied");
  });
});
