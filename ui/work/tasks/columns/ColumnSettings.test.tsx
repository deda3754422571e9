// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { STORAGE_KEYS } from "../../../core/constants";
import { setModuleLocale } from "../../../core/i18n/locale";
import { LocaleProvider } from "../../../core/i18n/LocaleProvider";
import type { BoardColumnRecord, BoardColumnsAnswer, ColumnsApi } from "../api";
import { ColumnSettings } from "./ColumnSettings";

const WS = "ws-aurora";

function col(id: string, key: string, name: string, color = "#64748b"): BoardColumnRecord {
  return { id, key, name, color, countsAsActive: false, countsAsDone: false };
}
const COLUMNS = [
  col("1", "REQUESTED", "Solicitado"),
  col("2", "IN_CREATION", "Em Criação"),
  col("3", "SCHEDULED", "Agendado"),
  col("4", "POSTED", "Postado"),
];
const ANSWER: BoardColumnsAnswer = { columns: COLUMNS, roles: { intake: "REQUESTED", feedApprove: "POSTED" } };

type FakeApi = { [K in keyof ColumnsApi]: Mock<ColumnsApi[K]> };

function fakeApi(over: Partial<FakeApi> = {}): FakeApi {
  return {
    getBoardColumns: vi.fn(async () => ANSWER),
    updateBoardColumn: vi.fn(async () => ANSWER),
    reorderBoardColumns: vi.fn(async () => ANSWER),
    setBoardRoles: vi.fn(async () => ANSWER),
    ...over,
  };
}

function show(api: ColumnsApi, { instagram = false } = {}) {
  localStorage.setItem(STORAGE_KEYS.user, JSON.stringify({ id: "user-olivia", name: "Olívia", features: { instagram } }));
  render(
    <LocaleProvider>
      <ColumnSettings api={api} />
    </LocaleProvider>,
  );
}

const nameField = (name: string) => screen.findByRole("textbox", { name: `Nome da coluna ${name}` });
const row = (key: string) => document.querySelector<HTMLElement>(`[data-column="${key}"]`)!;

beforeEach(() => {
  setModuleLocale("pt");
  localStorage.clear();
  localStorage.setItem(STORAGE_KEYS.workspace, WS);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  localStorage.clear();
});

describe("Colunas do Kanban: loading", () => {
  it.each([
    [false, ["Solicitado", "Em Criação", "Postado"], false],
    [true, ["Solicitado", "Em Criação", "Agendado", "Postado"], true],
  ])("with the Instagram feature %s lists the columns and roles it allows", async (instagram, names, scheduledRole) => {
    show(fakeApi(), { instagram });
    await nameField("Solicitado");
    expect(screen.getAllByRole("textbox").map((field) => (field as HTMLInputElement).value)).toEqual(names);
    expect(screen.queryByRole("combobox", { name: "Post agendado é publicado" }) !== null).toBe(scheduledRole);
    expect((screen.getByRole("combobox", { name: "Quando um card é criado" }) as HTMLSelectElement).value).toBe("REQUESTED");
  });

  it.each([
    ["the error's message", new Error("[503] Manutenção"), "[503] Manutenção"],
    ["the fallback when it has none", "x", "Falha ao carregar as colunas."],
  ])("a failed load shows %s", async (_case, failure, text) => {
    show(fakeApi({ getBoardColumns: vi.fn(async () => Promise.reject(failure)) }));
    expect(await screen.findByText(text)).toBeTruthy();
  });

  it("without an active workspace says so and loads nothing", () => {
    localStorage.removeItem(STORAGE_KEYS.workspace);
    const api = fakeApi();
    show(api);
    expect(screen.getByText("Nenhum workspace ativo.")).toBeTruthy();
    expect(api.getBoardColumns).not.toHaveBeenCalled();
  });
});

describe("Colunas do Kanban: saving", () => {
  it("Enter saves the trimmed name once and shows the answer's columns", async () => {
    const renamed = { ...ANSWER, columns: COLUMNS.map((c) => (c.id === "2" ? { ...c, name: "Produção" } : c)) };
    const api = fakeApi({ updateBoardColumn: vi.fn(async () => renamed) });
    show(api);
    const field = await nameField("Em Criação");
    field.focus();
    fireEvent.change(field, { target: { value: "  Produção " } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(await nameField("Produção")).toBeTruthy();
    expect(api.updateBoardColumn.mock.calls).toEqual([[WS, "2", { name: "Produção" }]]);
    expect(await screen.findByText("Salvo ✓")).toBeTruthy();
  });

  it.each([
    ["empty", "   "],
    ["unchanged", "Em Criação "],
  ])("an %s name restores the stored one without a request", async (_case, typed) => {
    const api = fakeApi();
    show(api);
    const field = (await nameField("Em Criação")) as HTMLInputElement;
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.blur(field);
    expect(field.value).toBe("Em Criação");
    expect(api.updateBoardColumn).not.toHaveBeenCalled();
  });

  it("moving sends every column's id in the new order, the hidden SCHEDULED in its place; the ends are disabled", async () => {
    const api = fakeApi();
    show(api);
    await nameField("Solicitado");
    expect((within(row("REQUESTED")).getByRole("button", { name: "Mover para cima" }) as HTMLButtonElement).disabled).toBe(true);
    expect((within(row("POSTED")).getByRole("button", { name: "Mover para baixo" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(within(row("IN_CREATION")).getByRole("button", { name: "Mover para baixo" }));
    expect(await screen.findByText("Salvo ✓")).toBeTruthy();
    expect(api.reorderBoardColumns.mock.calls).toEqual([[WS, ["1", "4", "3", "2"]]]);
  });

  it("a chosen colour and a chosen role each send that one change", async () => {
    const api = fakeApi();
    show(api);
    fireEvent.change(await screen.findByLabelText("Cor da coluna Postado"), { target: { value: "#112233" } });
    await screen.findByText("Salvo ✓");
    fireEvent.change(screen.getByRole("combobox", { name: "Cliente pede alteração" }), { target: { value: "IN_CREATION" } });
    await act(async () => undefined);
    expect(api.updateBoardColumn.mock.calls).toEqual([[WS, "4", { color: "#112233" }]]);
    expect(api.setBoardRoles.mock.calls).toEqual([[WS, { requestChange: "IN_CREATION" }]]);
  });

  it.each([
    ["the error's message", new Error("Nome já usado por outra coluna."), "Nome já usado por outra coluna."],
    ["the fallback when it has none", { status: 500 }, "Não consegui salvar — tente de novo."],
  ])("a failed save shows %s and reloads the stored columns", async (_case, failure, text) => {
    const api = fakeApi({ updateBoardColumn: vi.fn(async () => Promise.reject(failure)) });
    show(api);
    const field = (await nameField("Postado")) as HTMLInputElement;
    fireEvent.change(field, { target: { value: "Publicado" } });
    fireEvent.blur(field);
    expect((await screen.findByRole("alert")).textContent).toBe(text);
    await vi.waitFor(() => expect(api.getBoardColumns).toHaveBeenCalledTimes(2));
    await vi.waitFor(async () => expect(((await nameField("Postado")) as HTMLInputElement).value).toBe("Postado"));
  });

  it('shows "Salvando…" while saving and "Salvo ✓" for 1800 ms', async () => {
    let finish: (answer: BoardColumnsAnswer) => void = () => undefined;
    const api = fakeApi({ setBoardRoles: vi.fn(() => new Promise<BoardColumnsAnswer>((resolve) => (finish = resolve))) });
    show(api);
    const select = await screen.findByRole("combobox", { name: "Quando um card é criado" });
    vi.useFakeTimers();
    fireEvent.change(select, { target: { value: "IN_CREATION" } });
    expect(screen.getByText("Salvando…")).toBeTruthy();
    expect((within(row("IN_CREATION")).getByRole("button", { name: "Mover para cima" }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => finish({ ...ANSWER, roles: { intake: "IN_CREATION" } }));
    expect(screen.getByText("Salvo ✓")).toBeTruthy();
    expect((select as HTMLSelectElement).value).toBe("IN_CREATION");
    act(() => vi.advanceTimersByTime(1799));
    expect(screen.queryByText("Salvo ✓")).not.toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByText("Salvo ✓")).toBeNull();
  });
});
