// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { STORAGE_KEYS } from "../../core/constants";
import { clearCache } from "../../core/http/cache";
import { setModuleLocale } from "../../core/i18n/locale";
import { setActiveWorkspace } from "../../core/workspace/activeWorkspace";
import { fakeApi, renderAt, type Handler } from "../../core/workspace/testing";
import type { StorageAsset, StorageOverview } from "./api";
import { leaveTo } from "./leavePage";
import StoragePage from "./StoragePage";

vi.mock("./leavePage", () => ({ leaveTo: vi.fn() }));

const WS = { id: "ws1", name: "Estúdio Aurora", slug: "aurora", kind: "AGENCY" };

function asset(id: string, fields: Partial<StorageAsset> = {}): StorageAsset {
  return { id, fileName: `${id}.png`, type: "IMAGE", sizeMb: 1, createdAt: "2026-12-01", storageKey: `ws/ws1/${id}`, ...fields };
}

/** A small stand-in of the server's storage routes, with assets that move between the lists. */
function storageServer(options: { pct?: number; failDelete?: string; buy?: unknown } = {}) {
  const assets = [asset("a", { sizeMb: 3 }), asset("b", { sizeMb: 2 }), asset("lock", { sizeMb: 9, protected: true })];
  const overview: StorageOverview = {
    usage: { usedMb: 14, maxLimitGb: 5, pct: options.pct ?? 10, plansAvailable: [{ gb: 50, priceCents: 1990 }], subscription: null },
    config: { providerType: "NATIVE", byocActive: false },
  };
  const handler: Handler = (method, path) => {
    if (method === "GET" && path === "/workspaces/ws1/storage") return { body: overview };
    if (method === "GET" && path === "/workspaces/ws1/storage/assets") return { body: assets.filter((a) => !a.deletedAt) };
    if (method === "GET" && path === "/workspaces/ws1/storage/assets?trash=1") return { body: assets.filter((a) => a.deletedAt) };
    const del = /^\/storage\/assets\/([^/]+)$/.exec(path);
    if (method === "DELETE" && del) {
      if (del[1] === options.failDelete) return { status: 409, body: { message: "Ativo em uso por uma tarefa." } };
      assets.find((a) => a.id === del[1])!.deletedAt = "2026-12-10";
      return { body: { ok: true } };
    }
    const restore = /^\/storage\/assets\/([^/]+)\/restore$/.exec(path);
    if (method === "POST" && restore) {
      assets.find((a) => a.id === restore[1])!.deletedAt = null;
      return { body: { ok: true } };
    }
    if (method === "POST" && path === "/workspaces/ws1/storage/plan") return { body: options.buy ?? { applied: true } };
    return undefined;
  };
  return handler;
}

let fetchSpy: MockInstance<typeof fetch>;

beforeEach(() => {
  setModuleLocale("pt");
  localStorage.clear();
  clearCache();
  localStorage.setItem(STORAGE_KEYS.token, "tok");
  setActiveWorkspace(WS);
});
afterEach(() => {
  cleanup();
  fetchSpy?.mockRestore();
  vi.mocked(leaveTo).mockClear();
  localStorage.clear();
});

const row = (id: string) => document.querySelector(`tr[data-asset-id="${id}"]`) as HTMLElement;
const box = (id: string) => within(row(id)).getByRole("checkbox") as HTMLInputElement;

describe("storage page", () => {
  it("selects all but the protected asset, moves two to the trash and restores one", async () => {
    fetchSpy = fakeApi(storageServer());
    renderAt("/storage", <StoragePage />);
    expect(await screen.findByText("Armazenamento Gerenciado (plano da plataforma)")).toBeTruthy();
    expect(screen.getByRole("tab", { name: "Ativos (3)" })).toBeTruthy();

    fireEvent.click(screen.getByLabelText("Selecionar todos"));
    expect([box("a").checked, box("b").checked, box("lock").checked]).toEqual([true, true, false]);
    expect(box("lock").disabled).toBe(true);

    fireEvent.click(screen.getByRole("button", { name: "Mover para lixeira (2)" }));
    expect((await screen.findByRole("status")).textContent).toContain("2 ativos movidos para a lixeira");
    await screen.findByRole("tab", { name: "Lixeira (2)" });
    expect(screen.getByRole("tab", { name: "Ativos (1)" })).toBeTruthy();
    const deletes = fetchSpy.mock.calls.filter(([, init]) => init?.method === "DELETE").map(([input]) => new URL(String(input)).pathname);
    expect(deletes.sort()).toEqual(["/storage/assets/a", "/storage/assets/b"]);

    fireEvent.click(screen.getByRole("tab", { name: "Lixeira (2)" }));
    expect(screen.getByText("2 ativos na lixeira")).toBeTruthy();
    fireEvent.click(within(row("a")).getByRole("button", { name: "Restaurar" }));
    await waitFor(() => expect(screen.getByRole("status").textContent).toContain("Ativo restaurado"));
    await screen.findByRole("tab", { name: "Lixeira (1)" });
  });

  it("shows the first failure instead of the toast when one of the moves fails", async () => {
    fetchSpy = fakeApi(storageServer({ failDelete: "b" }));
    renderAt("/storage", <StoragePage />);
    await screen.findByRole("tab", { name: "Ativos (3)" });
    fireEvent.click(screen.getByLabelText("Selecionar todos"));
    fireEvent.click(screen.getByRole("button", { name: "Mover para lixeira (2)" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Ativo em uso por uma tarefa.");
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("turns the usage amber with 'Quase no limite' at 90 %", async () => {
    fetchSpy = fakeApi(storageServer({ pct: 90 }));
    renderAt("/storage", <StoragePage />);
    expect(await screen.findByText("Quase no limite")).toBeTruthy();
    expect(screen.getByText("90% utilizado")).toBeTruthy();
  });

  it.each([
    ["a payment address leaves the page for it", { checkoutUrl: "http://localhost:3001/storage/checkout/s1", applied: false }, "Redirecionando para o pagamento…", true],
    ["an applied plan confirms it", { applied: true }, "Armazenamento contratado e ativado.", false],
    ["a pending plan says so", { applied: false }, "Assinatura criada — aguardando a confirmação do pagamento.", false],
  ])("buying: %s", async (_name, buy, text, leaves) => {
    fetchSpy = fakeApi(storageServer({ buy }));
    renderAt("/storage", <StoragePage />);
    fireEvent.click(await screen.findByRole("button", { name: "Contratar" }));
    const dialog = screen.getByRole("dialog", { name: "Contratar armazenamento mensal" });
    expect(dialog.textContent?.replace(/\s/g, " ")).toContain("Você vai assinar 50 GB por R$ 19,90/mês no cartão");
    fireEvent.click(within(dialog).getByRole("button", { name: "Confirmar assinatura" }));
    expect(await screen.findByText(text)).toBeTruthy();
    expect(vi.mocked(leaveTo).mock.calls).toEqual(leaves ? [["http://localhost:3001/storage/checkout/s1"]] : []);
  });
});
