import { describe, expect, it, vi } from "vitest";
import { listen } from "./events";
import { isPermissionGranted, sendNotification, type PageNotificationApi } from "./notification";
import { FakeHost } from "./testing/fakeHost";
import { currentWindow } from "./window";

function listeningHost(eventId = 7) {
  return new FakeHost().answer("plugin:event|listen", () => eventId).answer("plugin:event|unlisten", () => null);
}

describe("event listen and unlisten", () => {
  it("registers a callback, passes it by id with the target, and delivers the host's events to it", async () => {
    const host = listeningHost(7);
    const handler = vi.fn();
    await listen(host, "host://resize", { kind: "Window", label: "main" }, handler, undefined);

    const [args] = host.callsTo("plugin:event|listen");
    expect(args).toEqual({ event: "host://resize", target: { kind: "Window", label: "main" }, handler: expect.any(Number) });
    const payload = { event: "host://resize", id: 7, payload: { width: 1600, height: 900 } };
    host.callBack(args!.handler as number, payload);
    expect(handler).toHaveBeenCalledWith(payload);
  });

  it("unlisten forgets the listener on the page and in the host, once", async () => {
    const host = listeningHost(7);
    const pageListeners = { unregisterListener: vi.fn() };
    const unlisten = await listen(host, "host://resize", { kind: "Window", label: "main" }, vi.fn(), pageListeners);
    const handlerId = host.callsTo("plugin:event|listen")[0]!.handler as number;

    await unlisten();
    await unlisten();
    expect(pageListeners.unregisterListener).toHaveBeenCalledExactlyOnceWith("host://resize", 7);
    expect(host.callsTo("plugin:event|unlisten")).toEqual([{ event: "host://resize", eventId: 7 }]);
    expect(host.callBack(handlerId, {})).toBe(false);
  });

  it.each([
    ["refuses", () => {
      throw "not permitted";
    }],
    ["answers something that is not a listener id", () => "7"],
  ])("drops the page callback when the host %s", async (_name, answer) => {
    const host = new FakeHost().answer("plugin:event|listen", answer);
    await expect(listen(host, "host://resize", { kind: "Window", label: "main" }, vi.fn(), undefined)).rejects.toBeDefined();
    expect(host.callbacks.size).toBe(0);
  });
});

describe("current window", () => {
  it.each([
    ["minimize", "plugin:window|minimize"],
    ["toggleMaximize", "plugin:window|toggle_maximize"],
    ["close", "plugin:window|close"],
    ["isMaximized", "plugin:window|is_maximized"],
  ] as const)("%s sends %s with the window's label", async (method, operation) => {
    const host = new FakeHost().answer(operation, () => null);
    host.metadata.currentWindow.label = "other";
    await currentWindow(host)[method]();
    expect(host.calls).toEqual([{ operation, args: { label: "other" } }]);
  });

  it.each([
    [true, true],
    [false, false],
    [null, false],
  ])("isMaximized reads the host's answer %s as %s", async (answer, expected) => {
    const host = new FakeHost().answer("plugin:window|is_maximized", () => answer);
    expect(await currentWindow(host).isMaximized()).toBe(expected);
  });

  it("subscribes to resize events for its own label", async () => {
    const host = listeningHost();
    await currentWindow(host).onResized(vi.fn());
    expect(host.callsTo("plugin:event|listen")[0]).toMatchObject({ event: "host://resize", target: { kind: "Window", label: "main" } });
  });
});

function pageNotification(permission: NotificationPermission) {
  const constructed: unknown[][] = [];
  const api = class {
    static permission = permission;
    static requestPermission = vi.fn(async () => "granted" as NotificationPermission);
    constructor(...args: unknown[]) {
      constructed.push(args);
    }
  } as unknown as PageNotificationApi;
  return { api, constructed };
}

describe("notification wrappers", () => {
  it.each([
    ["granted", undefined, true, false],
    ["denied", undefined, false, false],
    ["default", true, true, true],
    ["default", false, false, true],
    ["default", null, null, true],
  ] as const)("with the page's permission %s (host: %s) answers %s", async (permission, hostAnswer, expected, asksHost) => {
    const host = new FakeHost().answer("plugin:notification|is_permission_granted", () => hostAnswer);
    expect(await isPermissionGranted(host, pageNotification(permission).api)).toBe(expected);
    expect(host.calls.length > 0).toBe(asksHost);
  });

  it("sends a text as the title and an object's title and body", () => {
    const { api, constructed } = pageNotification("granted");
    sendNotification("Nova tarefa", api);
    sendNotification({ title: "Prazo", body: "Amanhã" }, api);
    expect(constructed).toEqual([["Nova tarefa"], ["Prazo", { body: "Amanhã" }]]);
  });
});
