// @vitest-environment jsdom
// The page-side wrappers against the host's real bridge script (the same text
// the host injects), with a stand-in for WebKit's message handler: what the
// host receives, and what the page does with the host's callbacks.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, describe, expect, it } from "vitest";
import { Channel } from "./channel";
import { eventPluginInternals, hostInternals, type HostInternals } from "./internals";
import { currentWindow } from "./window";

const bridgeScript = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "../../../src/bridge/scripts/bridge.js"), "utf8");

interface Posted {
  cmd: string;
  args: Record<string, unknown>;
  reply(answer: unknown): void;
}

interface HostPage {
  win: Window;
  internals: HostInternals;
  posted: Posted[];
  /** Runs a page callback the way the host does: by evaluating a script in the page. */
  runCallback(id: number, payload: unknown): void;
}

const frames: HTMLIFrameElement[] = [];
afterEach(() => {
  for (const frame of frames.splice(0)) frame.remove();
});

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function hostPage(): HostPage {
  const frame = document.createElement("iframe");
  document.body.appendChild(frame);
  frames.push(frame);
  const win = frame.contentWindow as Window & { eval(script: string): unknown; webkit?: unknown };
  const posted: Posted[] = [];
  win.webkit = {
    messageHandlers: {
      talvora: {
        postMessage(text: string) {
          return new Promise((resolve) => {
            const request = JSON.parse(text) as { cmd: string; args: Record<string, unknown> };
            posted.push({ ...request, reply: resolve });
          });
        },
      },
    },
  };
  win.eval(`${bridgeScript.trimEnd()}(${JSON.stringify({ handler: "talvora", label: "main", key: "k" })});`);
  const internals = hostInternals(win);
  if (!internals) throw new Error("the bridge script defined no internals");
  return {
    win,
    internals,
    posted,
    runCallback(id, payload) {
      win.eval(`window.__HOST_INTERNALS__.runCallback(${id}, ${JSON.stringify(payload)})`);
    },
  };
}

describe("page-side wrappers over the host's bridge script", () => {
  it("finds the injected objects only where the host put them", () => {
    const { win } = hostPage();
    expect(hostInternals(win)?.metadata.currentWindow.label).toBe("main");
    expect(eventPluginInternals(win)).toBeDefined();
    expect(hostInternals(window)).toBeUndefined();
  });

  it("a channel reaches the host as its id and its messages come back in index order", async () => {
    const page = hostPage();
    const received: unknown[] = [];
    const channel = new Channel(page.internals, (message) => received.push(message));
    const call = page.internals.invoke("plugin:updater|download_and_install", { onEvent: channel, rid: 3 });

    expect(page.posted[0]).toMatchObject({ cmd: "plugin:updater|download_and_install", args: { onEvent: `__CHANNEL__:${channel.id}`, rid: 3 } });
    page.runCallback(channel.id, { index: 1, message: { event: "Progress", data: { chunkLength: 10 } } });
    page.runCallback(channel.id, { index: 2, end: true });
    page.runCallback(channel.id, { index: 0, message: { event: "Started", data: { contentLength: 10 } } });
    page.posted[0]!.reply({ ok: null });
    await call;

    expect(received).toEqual([
      { event: "Started", data: { contentLength: 10 } },
      { event: "Progress", data: { chunkLength: 10 } },
    ]);
    // After the end marker the page has forgotten the callback.
    page.runCallback(channel.id, { index: 3, message: "late" });
    expect(received).toHaveLength(2);
  });

  it("resize events reach the subscriber until it unsubscribes", async () => {
    const page = hostPage();
    const sizes: unknown[] = [];
    const subscribing = currentWindow(page.internals).onResized((event) => sizes.push(event.payload));
    const listenRequest = page.posted[0]!;
    expect(listenRequest).toMatchObject({
      cmd: "plugin:event|listen",
      args: { event: "host://resize", target: { kind: "Window", label: "main" }, handler: expect.any(Number) },
    });
    listenRequest.reply({ ok: 41 });
    const unlisten = await subscribing;

    const handler = listenRequest.args.handler as number;
    page.runCallback(handler, { event: "host://resize", id: 41, payload: { width: 1280, height: 800 } });
    expect(sizes).toEqual([{ width: 1280, height: 800 }]);

    const stopping = unlisten();
    await settle();
    expect(page.posted[1]).toMatchObject({ cmd: "plugin:event|unlisten", args: { event: "host://resize", eventId: 41 } });
    page.posted[1]!.reply({ ok: null });
    await stopping;
    page.runCallback(handler, { event: "host://resize", id: 41, payload: { width: 1, height: 1 } });
    expect(sizes).toHaveLength(1);
  });

  it("a refusal reaches the caller as the host's error text", async () => {
    const page = hostPage();
    const minimize = currentWindow(page.internals).minimize();
    page.posted[0]!.reply({ error: 'operation "plugin:window|minimize" is not permitted' });
    await expect(minimize).rejects.toBe('operation "plugin:window|minimize" is not permitted');
  });
});
