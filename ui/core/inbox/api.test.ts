import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { INBOX_EVENT, STORAGE_KEYS } from "../constants";
import { inboxApi } from "./api";

// The request layer reads the page's storage and location; a bare stand-in is enough here.
const heard = vi.fn();
let sent: { method: string; path: string; body: unknown }[] = [];
let status = 200;

beforeEach(() => {
  sent = [];
  status = 200;
  heard.mockReset();
  const target = new EventTarget();
  target.addEventListener(INBOX_EVENT, heard);
  vi.stubGlobal("window", Object.assign(target, { location: { pathname: "/inbox", hostname: "app.test", protocol: "https:" } }));
  vi.stubGlobal("localStorage", { getItem: (key: string) => (key === STORAGE_KEYS.token ? "tok" : null), setItem() {}, removeItem() {} });
  vi.stubGlobal(
    "fetch",
    vi.fn(async (input: string, init: RequestInit) => {
      const url = new URL(input);
      sent.push({ method: init.method ?? "GET", path: url.pathname + url.search, body: init.body === undefined ? undefined : JSON.parse(String(init.body)) });
      return new Response(JSON.stringify(status === 200 ? { unread: 4, prefs: { "task.assigned": { windows: false } } } : { message: "Não" }), { status });
    }),
  );
});
afterEach(() => vi.unstubAllGlobals());

describe("inbox API", () => {
  it.each([
    ["read", () => inboxApi.read("i 1"), "POST", "/me/inbox/i%201/read", {}],
    ["readAll", () => inboxApi.readAll(), "POST", "/me/inbox/read-all", {}],
    ["archive", () => inboxApi.archive("i2"), "POST", "/me/inbox/i2/archive", {}],
    ["respondInvite", () => inboxApi.respondInvite("inv", false), "POST", "/invites/inv/respond", { accept: false }],
  ])("%s sends its request and then tells the page the inbox changed", async (_name, call, method, path, body) => {
    await call();
    expect(sent).toEqual([{ method, path, body }]);
    expect(heard).toHaveBeenCalledOnce();
  });

  it("does not announce a change that failed", async () => {
    status = 403;
    await expect(inboxApi.readAll()).rejects.toThrow("Não");
    expect(heard).not.toHaveBeenCalled();
  });

  it("reads lists, the count and preferences without announcing anything", async () => {
    expect(await inboxApi.unread()).toBe(4);
    await inboxApi.list(true);
    await inboxApi.list();
    expect(await inboxApi.updateNotificationSettings({ "task.assigned": { windows: true } })).toEqual({ "task.assigned": { windows: false } });
    expect(sent.map((s) => `${s.method} ${s.path}`)).toEqual([
      "GET /me/inbox/unread-count",
      "GET /me/inbox?archived=1",
      "GET /me/inbox",
      "PUT /me/notification-settings",
    ]);
    expect(sent[3]!.body).toEqual({ prefs: { "task.assigned": { windows: true } } });
    expect(heard).not.toHaveBeenCalled();
  });
});
