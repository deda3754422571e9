// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { workspaceApi } from "./api";
import { cached, clearCache } from "../http/cache";
import { STORAGE_KEYS, WORKSPACE_EVENT } from "../constants";
import { getActiveWorkspace, setActiveWorkspace } from "./activeWorkspace";

let fetchSpy: MockInstance<typeof fetch>;
function answerWith(...bodies: unknown[]) {
  for (const body of bodies) fetchSpy.mockImplementationOnce(async () => new Response(JSON.stringify(body), { status: 200 }));
}
function sent(call: number): { url: string; method: string | undefined; body: unknown } {
  const [url, init] = fetchSpy.mock.calls[call]!;
  return { url: String(url), method: init?.method, body: init?.body };
}

const AURORA = { id: "ws-aurora", name: "Estúdio Aurora", slug: "aurora", kind: "AGENCY" };
const SOLAR = { id: "ws-solar", name: "Marca Solar", slug: "solar", kind: "CLIENT" };

beforeEach(() => {
  localStorage.clear();
  clearCache();
  fetchSpy = vi.spyOn(globalThis, "fetch");
});
afterEach(() => fetchSpy.mockRestore());

describe("workspace operations", () => {
  it("bootstrap with a stored id that is no longer in the list picks the first workspace and stores it", async () => {
    localStorage.setItem(STORAGE_KEYS.workspace, "ws-deleted");
    answerWith([{ workspace: null, via: [] }, { workspace: SOLAR, via: ["member:OWNER"] }, { workspace: AURORA, via: ["member:OWNER"] }]);
    await expect(workspaceApi.bootstrapWorkspace()).resolves.toEqual(SOLAR);
    expect(localStorage.getItem(STORAGE_KEYS.workspace)).toBe("ws-solar");
    expect(getActiveWorkspace()).toEqual(SOLAR);
  });

  it("a created workspace becomes the active one and is announced", async () => {
    const heard: unknown[] = [];
    const listener = (event: Event) => heard.push((event as CustomEvent).detail);
    window.addEventListener(WORKSPACE_EVENT, listener);
    answerWith(AURORA);
    await workspaceApi.createWorkspace({ name: "Estúdio Aurora", kind: "AGENCY", signupInviteToken: "s1" });
    window.removeEventListener(WORKSPACE_EVENT, listener);
    expect(sent(0)).toEqual({ url: "http://localhost:3001/workspaces", method: "POST", body: JSON.stringify({ name: "Estúdio Aurora", kind: "AGENCY", signupInviteToken: "s1" }) });
    expect(localStorage.getItem(STORAGE_KEYS.workspace)).toBe("ws-aurora");
    expect(heard).toEqual([AURORA]);
  });

  it("an update of the active workspace refreshes the stored record; of another one it does not", async () => {
    setActiveWorkspace(AURORA);
    answerWith({ ...AURORA, name: "Aurora Novo" }, { ...SOLAR, name: "Solar Novo" });
    await workspaceApi.updateWorkspace("ws-aurora", { name: "Aurora Novo" });
    await workspaceApi.updateWorkspaceLogo("ws-solar", null);
    expect(getActiveWorkspace()?.name).toBe("Aurora Novo");
    expect(sent(1)).toMatchObject({ url: "http://localhost:3001/workspaces/ws-solar/logo", method: "PATCH", body: '{"themeLogoUrl":null}' });
  });

  it("deleting sends the typed name and clears every cached answer", async () => {
    const stale = vi.fn(async () => "fresh");
    await cached("tasks:ws-aurora", 60_000, async () => "old");
    answerWith({ ok: true });
    await workspaceApi.deleteWorkspace("ws-aurora", "Estúdio Aurora");
    expect(sent(0)).toEqual({ url: "http://localhost:3001/workspaces/ws-aurora", method: "DELETE", body: '{"confirm":"Estúdio Aurora"}' });
    await expect(cached("tasks:ws-aurora", 60_000, stale)).resolves.toBe("fresh");
  });

  it("a failed deletion keeps the cache", async () => {
    await cached("tasks:ws-aurora", 60_000, async () => "kept");
    fetchSpy.mockImplementationOnce(async () => new Response(JSON.stringify({ message: "Digite o nome exato do workspace para confirmar." }), { status: 400 }));
    await expect(workspaceApi.deleteWorkspace("ws-aurora", "x")).rejects.toThrow("Digite o nome exato do workspace para confirmar.");
    await expect(cached("tasks:ws-aurora", 60_000, async () => "reloaded")).resolves.toBe("kept");
  });

  it("encodes user text in paths and sends {} for POSTs without fields", async () => {
    answerWith({ taken: false }, { ok: true }, { ok: true }, { token: "t1" });
    await workspaceApi.checkWorkspaceName("Ação & Cia?");
    await workspaceApi.requestWorkspaceAccess("a/b");
    await workspaceApi.approveAccessRequest("ws-aurora", "ar-1");
    await expect(workspaceApi.createInvite("ws-aurora", { role: "DESIGNER" })).resolves.toBe("t1");
    expect(sent(0).url).toBe("http://localhost:3001/workspaces/check-name?name=A%C3%A7%C3%A3o%20%26%20Cia%3F");
    expect(sent(1)).toEqual({ url: "http://localhost:3001/workspaces/by-slug/a%2Fb/access-request", method: "POST", body: "{}" });
    expect(sent(2)).toEqual({ url: "http://localhost:3001/workspaces/ws-aurora/access-requests/ar-1/approve", method: "POST", body: "{}" });
    expect(sent(3).body).toBe('{"role":"DESIGNER"}');
  });
});
