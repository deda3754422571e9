// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { setModuleLocale } from "../i18n/locale";
import { getActiveWorkspaceId, setActiveWorkspace } from "../workspace/activeWorkspace";
import { renderAt } from "../workspace/testing";
import type { Workspace } from "../workspace/types";
import { InboxView } from "./InboxPage";
import { item } from "./testing";
import type { InboxItem } from "./types";
import type { InboxPageDeps } from "./useInboxPage";

const AURORA: Workspace = { id: "ws-a", name: "Estúdio Aurora", kind: "AGENCY" };
const SOLAR: Workspace = { id: "ws-s", name: "Marca Solar", kind: "AGENCY" };
const NOW = new Date(2026, 11, 16, 15, 0);
const today = (hour: number) => new Date(2026, 11, 16, hour).toISOString();

/** A fake inbox server: `items` is what the list answers; every operation is a spy. */
function fakeDeps(items: InboxItem[], archive: InboxItem[] = []) {
  const api = {
    list: vi.fn(async (archived?: boolean) => (archived ? archive : items).map((i) => ({ ...i }))),
    read: vi.fn(async (_id: string): Promise<unknown> => ({})),
    readAll: vi.fn(async (): Promise<unknown> => ({})),
    archive: vi.fn(async (_id: string): Promise<unknown> => ({})),
    respondInvite: vi.fn(async (_id: string, _accept: boolean): Promise<unknown> => ({})),
  };
  const deps: InboxPageDeps = { api, listWorkspaces: vi.fn(async () => [AURORA, SOLAR]), now: () => NOW };
  return { api, deps };
}

function open(deps: InboxPageDeps) {
  return renderAt("/inbox", <InboxView {...deps} />);
}

const rows = () => screen.queryAllByTestId("inbox-body").map((body) => body.textContent);
const card = (key: string) => screen.getByTestId(`card-${key}`).textContent;
const chip = (name: RegExp) => screen.getAllByRole("button", { name }).find((b) => b.hasAttribute("aria-pressed") && b.closest("[role=group]"))!;

beforeEach(() => {
  setModuleLocale("pt");
  localStorage.clear();
  setActiveWorkspace(AURORA);
});
afterEach(cleanup);

describe("inbox page", () => {
  it("marks what was unread as read on opening, but keeps it under Não lidas while the page is open", async () => {
    const { api, deps } = fakeDeps([
      item({ id: "a", body: "Post 1", createdAt: today(9) }),
      item({ id: "b", body: "Post 2", createdAt: today(10) }),
      item({ id: "c", body: "Post 3", createdAt: today(11) }),
      item({ id: "old", body: "Lido", createdAt: today(8), readAt: today(8) }),
    ]);
    open(deps);
    await screen.findByText("Post 1");
    await waitFor(() => expect(api.readAll).toHaveBeenCalledOnce());
    expect(card("unread")).toBe("3");
    fireEvent.click(chip(/^Não lidas/));
    expect(rows()).toEqual(["Post 1", "Post 2", "Post 3"]);
    expect(api.read).not.toHaveBeenCalled();
  });

  it("marks one item read, and on a failing read keeps it as it was and shows the message", async () => {
    const { api, deps } = fakeDeps([item({ id: "a", body: "Post 1" }), item({ id: "b", body: "Post 2" })]);
    api.readAll.mockRejectedValueOnce(new Error("offline"));
    api.read.mockImplementation(async (id: string) => {
      if (id === "b") throw new Error("Sem permissão");
      return {};
    });
    open(deps);
    await screen.findByText("Post 1");
    expect(screen.queryByRole("alert")).toBeNull();

    const markButtons = () => screen.getAllByTestId("inbox-row").map((row) => within(row).queryByRole("button", { name: "Marcar como lida" }));
    fireEvent.click(markButtons()[0]!);
    await waitFor(() => expect(card("unread")).toBe("1"));
    expect(api.read).toHaveBeenCalledWith("a");

    fireEvent.click(markButtons()[1]!);
    expect((await screen.findByRole("alert")).textContent).toBe("Sem permissão");
    expect(card("unread")).toBe("1");
    expect(markButtons()[1]).not.toBeNull();
  });

  it("marks everything read", async () => {
    const { api, deps } = fakeDeps([item({ body: "Post 1" }), item({ body: "Post 2" })]);
    open(deps);
    await screen.findByText("Post 1");
    await waitFor(() => expect(card("unread")).toBe("2"));
    fireEvent.click(screen.getAllByRole("button", { name: "Marcar todas como lidas" })[0]!);
    await waitFor(() => expect(card("unread")).toBe("0"));
    expect(api.readAll).toHaveBeenCalledTimes(2);
  });

  it("archives read items one by one and keeps those the server refused", async () => {
    const { api, deps } = fakeDeps([
      item({ id: "a", body: "Lido 1", readAt: today(1) }),
      item({ id: "b", body: "Lido 2", readAt: today(1) }),
      item({ id: "c", body: "Lido 3", readAt: today(1) }),
    ]);
    api.archive.mockImplementation(async (id: string) => {
      if (id === "b") throw new Error("falhou");
      return {};
    });
    open(deps);
    await screen.findByText("Lido 1");
    fireEvent.click(screen.getAllByRole("button", { name: "Arquivar lidas" })[0]!);
    await waitFor(() => expect(screen.queryByText("Lido 1")).toBeNull());
    expect(api.archive.mock.calls.map(([id]) => id)).toEqual(["a", "b", "c"]);
    expect(screen.getByText("Lido 2")).toBeTruthy();
    expect(screen.queryByText("Lido 3")).toBeNull();
  });

  it("collapses four assignments by one person today into one row", async () => {
    const assign = (n: number) => item({ type: "task.assigned", actorName: "Ana Lima", body: `Post ${n}`, workspaceId: "ws-a", createdAt: today(10), readAt: today(10) });
    const { deps } = fakeDeps([assign(1), assign(2), assign(3), assign(4)]);
    open(deps);
    const run = await screen.findByRole("button", { name: /Ana Lima atribuiu 4 tarefas a você/ });
    expect(screen.getByText("Hoje")).toBeTruthy();
    expect(rows()).toEqual([]);
    fireEvent.click(run);
    expect(rows()).toHaveLength(4);
  });

  it("shows a failing list's message and the empty state", async () => {
    const { api, deps } = fakeDeps([]);
    api.list.mockRejectedValueOnce(new Error("[503] Manutenção"));
    open(deps);
    expect((await screen.findByRole("alert")).textContent).toBe("[503] Manutenção");
    expect(screen.getByText("Nenhuma mensagem por aqui.")).toBeTruthy();
  });
});

describe("opening an item", () => {
  async function openDetails(fields: Partial<InboxItem>) {
    const found = item({ body: "Abrir este", readAt: today(1), ...fields });
    const { api, deps } = fakeDeps([found]);
    open(deps);
    fireEvent.click(await screen.findByText("Abrir este"));
    return { api, details: await screen.findByRole("complementary", { name: "Detalhes" }) };
  }

  it("follows a path of this program", async () => {
    const { details } = await openDetails({ workspaceId: "ws-a", ctaUrl: "/board?task=42" });
    fireEvent.click(within(details).getByRole("button", { name: "Abrir tarefa" }));
    expect(await screen.findByText("elsewhere /board")).toBeTruthy();
  });

  it("asks before switching to the item's workspace, then opens the link there", async () => {
    const { details } = await openDetails({ workspaceId: "ws-s", ctaUrl: "/board?task=7", ctaLabel: "Ver peça" });
    fireEvent.click(within(details).getByRole("button", { name: "Ver peça" }));
    const dialog = await screen.findByRole("dialog", { name: "Trocar de workspace?" });
    expect(dialog.textContent).toContain("Você está no workspace Estúdio Aurora. Esta notificação é do workspace Marca Solar. Deseja ir para lá?");
    fireEvent.click(within(dialog).getByRole("button", { name: "Ir para Marca Solar" }));
    expect(await screen.findByText("elsewhere /board")).toBeTruthy();
    expect(getActiveWorkspaceId()).toBe("ws-s");
  });

  it("sends an outside address through the external-link confirmation", async () => {
    const opened = vi.spyOn(window, "open").mockReturnValue(null);
    const { details } = await openDetails({ ctaUrl: "https://example.com/briefing" });
    fireEvent.click(within(details).getByRole("button", { name: "Abrir tarefa" }));
    const dialog = await screen.findByRole("dialog", { name: "Você está saindo do Talvora" });
    fireEvent.click(within(dialog).getByRole("button", { name: "Continuar" }));
    expect(opened).toHaveBeenCalledWith("https://example.com/briefing", "_blank", "noopener,noreferrer");
    opened.mockRestore();
  });

  it("never follows a javascript: address", async () => {
    const { details } = await openDetails({ ctaUrl: "javascript:alert(1)" });
    fireEvent.click(within(details).getByRole("button", { name: "Abrir tarefa" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.queryByText(/^elsewhere/)).toBeNull();
  });

  it("answers an invite from the details, archives it and reloads the workspaces", async () => {
    const { api, details } = await openDetails({ type: "workspace.invite", data: { invitationId: "inv-9" }, ctaUrl: "/board" });
    expect(within(details).queryByRole("button", { name: "Abrir tarefa" })).toBeNull();
    fireEvent.click(within(details).getByRole("button", { name: "Aceitar" }));
    await waitFor(() => expect(screen.queryByText("Abrir este")).toBeNull());
    expect(api.respondInvite).toHaveBeenCalledWith("inv-9", true);
    expect(api.archive).toHaveBeenCalledWith(expect.stringMatching(/^i\d+$/));
    expect(screen.queryByRole("complementary")).toBeNull();
  });
});
