// @vitest-environment jsdom
import { act, cleanup, createEvent, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { STORAGE_KEYS } from "../../core/constants";
import { deferred } from "../../core/testing/deferred";
import { setModuleLocale } from "../../core/i18n/locale";
import { LocaleProvider } from "../../core/i18n/LocaleProvider";
import { boardTask, record } from "../tasks/testing";
import type { BoardTask, StoredArt } from "../tasks";
import TaskDetail from "./TaskDetail";
import type { DetailApi } from "./useDetailData";

const WS = "ws-aurora";

function fakeApi(over: Partial<DetailApi> = {}): DetailApi {
  return {
    getTaskArt: vi.fn(async () => ({ images: ["/img/task/t1/f0?i=1"], storyImages: [], reelVideoUrl: null })),
    listTaskComments: vi.fn(async () => []),
    listTaskVersions: vi.fn(async () => [{ id: "v1", number: 1, title: "Primeiro", status: "REQUESTED", authorName: "Ana", createdAt: "2026-12-10T12:00:00.000Z" }]),
    restoreTaskVersion: vi.fn(async () => record({ id: "t1", title: "Primeiro" })),
    getBoardColumns: vi.fn(async () => ({ columns: [], roles: {} })),
    listClients: vi.fn(async () => []),
    ...over,
  };
}

function show(task: BoardTask, api = fakeApi(), onUpdate = vi.fn(), onClose = vi.fn()) {
  render(
    <LocaleProvider>
      <TaskDetail task={task} onClose={onClose} onUpdate={onUpdate} api={api} workspaceId={WS} canEditTitle />
    </LocaleProvider>,
  );
  return { api, onUpdate, onClose };
}

beforeEach(() => {
  setModuleLocale("pt");
  localStorage.clear();
  localStorage.setItem(STORAGE_KEYS.token, "token");
  localStorage.setItem(STORAGE_KEYS.role, "OWNER");
  // Members, catalogue and comments are not this test's subject: their loads fail quietly.
  vi.stubGlobal("fetch", vi.fn(async () => Promise.reject(new Error("offline"))));
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe("the task detail", () => {
  it("opening a card loads its art into the working copy without saving anything", async () => {
    const { api, onUpdate } = show(boardTask({ id: "t1" }));
    await waitFor(() => expect(api.getTaskArt).toHaveBeenCalledWith("t1"));
    await act(async () => undefined);
    expect(onUpdate).not.toHaveBeenCalled();
    // The loaded art travels with the next change.
    fireEvent.click(screen.getByRole("button", { name: "Urgente" }));
    expect(onUpdate).toHaveBeenCalledWith(expect.objectContaining({ id: "t1", urgent: true, images: ["/img/task/t1/f0?i=1"] }));
  });

  it("a field change hands the whole card to the host and writes its line to the local log", async () => {
    const { onUpdate } = show(boardTask({ id: "t1", title: "Post", clients: ["Padaria"] }));
    fireEvent.click(screen.getByRole("button", { name: "Urgente" }));
    expect(onUpdate).toHaveBeenLastCalledWith(expect.objectContaining({ title: "Post", clients: ["Padaria"], urgent: true }));
    fireEvent.click(screen.getByRole("tab", { name: "Histórico" }));
    expect(screen.getByTestId("history-log").textContent).toContain("Marcada como Urgente");
    expect(JSON.parse(localStorage.getItem("kestrel_history_t1")!)).toEqual([expect.objectContaining({ action: "Marcada como Urgente", actor: "Você" })]);
  });

  it("Escape leaves a focused field and a layer that handled it alone, and closes the dialog otherwise", () => {
    const { onClose } = show(boardTask({ id: "t1", title: "Post" }));
    fireEvent.click(screen.getByTestId("detail-title"));
    const field = screen.getByTestId("detail-title-input");
    fireEvent.keyDown(field, { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.queryByTestId("detail-title-input")).toBeNull();
    // A layer inside that took the Escape for itself keeps the dialog open.
    const tab = screen.getByRole("tab", { name: "Detalhes" });
    const handled = createEvent.keyDown(tab, { key: "Escape" });
    handled.preventDefault();
    fireEvent(tab, handled);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(tab, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("Escape on a focused list (no text typed there) closes the dialog", () => {
    const { onClose } = show(boardTask({ id: "t1", title: "Post" }));
    const list = screen.getAllByRole("combobox")[0]!;
    list.focus();
    fireEvent.keyDown(list, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("a failed save shows its message in the dialog and keeps the typed title", async () => {
    const onUpdate = vi.fn(() => Promise.reject(new Error("Sem conexão com o servidor.")));
    show(boardTask({ id: "t1", title: "Post" }), fakeApi(), onUpdate);
    fireEvent.click(screen.getByTestId("detail-title"));
    fireEvent.change(screen.getByTestId("detail-title-input"), { target: { value: "Post novo" } });
    fireEvent.keyDown(screen.getByTestId("detail-title-input"), { key: "Enter" });
    expect(await screen.findByText("Sem conexão com o servidor.")).toBeTruthy();
    expect(screen.getByTestId("detail-title").textContent).toBe("Post novo");
  });

  it("once a save answers, later saves name its uploaded pictures by their stored addresses; a picture removed meanwhile stays removed", async () => {
    const [a, b] = ["data:image/png;base64,QQ==", "data:image/png;base64,Qg=="];
    const stored = (n: number) => `https://api.test/img/task/t1/${n}?i=0123456789abcdef`;
    const first = deferred<StoredArt | undefined>();
    const onUpdate = vi.fn<(task: BoardTask) => void | Promise<StoredArt | undefined>>().mockReturnValueOnce(first.promise);
    show(boardTask({ id: "t1", images: [a, b], storyImages: [] }), fakeApi(), onUpdate);
    fireEvent.click(screen.getByRole("button", { name: "Urgente" }));
    // While that save is in flight, the second picture is removed.
    fireEvent.click(screen.getByRole("tab", { name: /^Briefing e ajustes/ }));
    fireEvent.click(within(screen.getByTestId("art-feed")).getAllByRole("button", { name: "Remover" })[1]!);
    expect(onUpdate).toHaveBeenLastCalledWith(expect.objectContaining({ images: [a] }));
    await act(async () => first.resolve({ images: new Map([[a, stored(0)], [b, stored(1)]]), storyImages: new Map(), revisions: new Map() }));
    fireEvent.click(screen.getByRole("tab", { name: "Detalhes" }));
    fireEvent.click(screen.getByRole("button", { name: "Normal" }));
    expect(onUpdate).toHaveBeenLastCalledWith(expect.objectContaining({ urgent: false, images: [stored(0)] }));
  });

  it("restoring a version hands the restored card to the host, logs it and loads the versions again", async () => {
    const { api, onUpdate } = show(boardTask({ id: "t1", title: "Terceiro" }));
    fireEvent.click(screen.getByRole("tab", { name: "Histórico" }));
    fireEvent.click(await screen.findByRole("button", { name: "Restaurar" }));
    fireEvent.click(screen.getByRole("button", { name: "Confirmar" }));
    await waitFor(() => expect(onUpdate).toHaveBeenCalledWith(expect.objectContaining({ id: "t1", title: "Primeiro" })));
    expect(screen.getByTestId("detail-title").textContent).toBe("Primeiro");
    expect(screen.getByTestId("history-log").textContent).toContain("Versão restaurada");
    await waitFor(() => expect(api.listTaskVersions).toHaveBeenCalledTimes(2));
  });

  it("a move made by someone else while the card is open is followed, so the next change does not undo it", () => {
    const task = boardTask({ id: "t1", status: "REQUESTED" });
    const onUpdate = vi.fn();
    const view = (shown: BoardTask) => (
      <LocaleProvider>
        <TaskDetail task={shown} onClose={vi.fn()} onUpdate={onUpdate} api={fakeApi()} workspaceId={WS} />
      </LocaleProvider>
    );
    const { rerender } = render(view(task));
    rerender(view({ ...task, status: "IN_APPROVAL" }));
    expect(screen.getByTestId("stage-button").textContent).toContain("Em Aprovação");
    fireEvent.click(screen.getByRole("button", { name: "Urgente" }));
    expect(onUpdate).toHaveBeenLastCalledWith(expect.objectContaining({ status: "IN_APPROVAL", urgent: true }));
  });

  it("a failed restore changes nothing and says nothing", async () => {
    const api = fakeApi({ restoreTaskVersion: vi.fn(async () => Promise.reject(new Error("no"))) });
    const { onUpdate } = show(boardTask({ id: "t1", title: "Terceiro" }), api);
    fireEvent.click(screen.getByRole("tab", { name: "Histórico" }));
    fireEvent.click(await screen.findByRole("button", { name: "Restaurar" }));
    fireEvent.click(screen.getByRole("button", { name: "Confirmar" }));
    expect(await screen.findByRole("button", { name: "Restaurar" })).toBeTruthy();
    expect(onUpdate).not.toHaveBeenCalled();
    expect(screen.queryByTestId("detail-notice")).toBeNull();
    expect(screen.getByTestId("detail-title").textContent).toBe("Terceiro");
  });
});
