import { describe, expect, it, vi, type Mock } from "vitest";
import { deferred } from "../../core/testing/deferred";
import { ptText, record } from "../tasks/testing";
import type { TaskRecord } from "../tasks";
import { BoardController, type BoardApi } from "./boardStore";

/** A controller over a fake server and a hand-wound clock. */
function setup(records: TaskRecord[], over: Partial<BoardApi> = {}) {
  let now = new Date(2026, 11, 16, 12, 0, 0).getTime();
  const timers: { at: number; run: () => void }[] = [];
  let server = records;
  const api = {
    listTasks: vi.fn(async () => server),
    getBoardColumns: vi.fn(async () => ({ columns: [], roles: {} })),
    createTask: vi.fn(),
    updateTask: vi.fn(async (id: string) => server.find((r) => r.id === id)!),
    createBoardColumn: vi.fn(),
    updateBoardColumn: vi.fn(),
    deleteBoardColumn: vi.fn(),
    reorderBoardColumns: vi.fn(async () => ({ columns: [], roles: {} })),
    ...over,
  } as unknown as { [K in keyof BoardApi]: Mock<BoardApi[K]> };
  const emitCardMove = vi.fn();
  const emitReorder = vi.fn();
  const board = new BoardController({
    api,
    listClients: async () => [{ id: "c1", name: "Padaria", igUsername: "padaria" }],
    now: () => now,
    later: (run, ms) => {
      const timer = { at: now + ms, run };
      timers.push(timer);
      return () => timers.splice(timers.indexOf(timer), 1);
    },
    t: ptText,
    instagram: () => true,
    emitCardMove,
    emitReorder,
  });
  const tick = (ms: number) => {
    now += ms;
    for (const timer of timers.filter((each) => each.at <= now)) {
      timers.splice(timers.indexOf(timer), 1);
      timer.run();
    }
  };
  const statusOf = (id: string) => board.store.get().tasks.find((t) => t.id === id)?.status;
  return { board, api, emitCardMove, emitReorder, tick, statusOf, setServer: (next: TaskRecord[]) => (server = next) };
}

const flush = () => new Promise((done) => setTimeout(done, 0));

describe("moving a card", () => {
  it("to its own column sends nothing", async () => {
    const { board, api } = setup([record({ id: "a", status: "IN_CREATION" })]);
    await board.load("ws");
    expect(board.moveCard("a", "IN_CREATION")).toBe("same");
    expect(api.updateTask).not.toHaveBeenCalled();
  });

  it("to Agendado without platforms is refused: notice, no change, no save, nothing sent", async () => {
    const { board, api, emitCardMove, statusOf } = setup([record({ id: "a", status: "APPROVED" })]);
    await board.load("ws");
    expect(board.moveCard("a", "SCHEDULED")).toBe("refused");
    await flush();
    expect(board.store.get().notice).toBe("Marque ao menos uma rede social (ex.: Instagram) em Plataformas antes de agendar.");
    expect(statusOf("a")).toBe("APPROVED");
    expect(api.updateTask).not.toHaveBeenCalled();
    expect(emitCardMove).not.toHaveBeenCalled();
  });

  it("saves the whole card with the new status and tells the others only after the save", async () => {
    const { board, api, emitCardMove, statusOf } = setup([record({ id: "a", status: "REQUESTED", meta: { clients: ["Padaria"] } })]);
    await board.load("ws");
    board.moveCard("a", "IN_APPROVAL");
    expect(statusOf("a")).toBe("IN_APPROVAL");
    expect(emitCardMove).not.toHaveBeenCalled();
    await flush();
    expect(api.updateTask).toHaveBeenCalledWith("a", expect.objectContaining({ status: "IN_APPROVAL", meta: expect.objectContaining({ clients: ["Padaria"], boardColumnKey: null }) }));
    expect(emitCardMove).toHaveBeenCalledWith("a", "IN_APPROVAL", "IN_APPROVAL");
  });

  it("to a custom column saves no status and sends none", async () => {
    const { board, api, emitCardMove } = setup([record({ id: "a", status: "REQUESTED" })]);
    await board.load("ws");
    board.set({ columns: [...board.store.get().columns, { id: "cstm_x", label: "X", color: "#000000" }] });
    board.moveCard("a", "cstm_x");
    await flush();
    expect(api.updateTask.mock.calls[0]![1]).toMatchObject({ status: "REQUESTED", meta: { boardColumnKey: "cstm_x" } });
    expect(emitCardMove).toHaveBeenCalledWith("a", "cstm_x", undefined);
  });

  it("a failed save puts the card back, drops its protection and tells no one", async () => {
    const { board, emitCardMove, statusOf } = setup([record({ id: "a", status: "REQUESTED" })], {
      updateTask: vi.fn(async () => Promise.reject(new Error("500"))),
    });
    await board.load("ws");
    board.moveCard("a", "APPROVED");
    expect(statusOf("a")).toBe("APPROVED");
    await flush();
    expect(statusOf("a")).toBe("REQUESTED");
    expect(board.store.get().protections).toEqual({});
    expect(emitCardMove).not.toHaveBeenCalled();
  });

  it("a warning (blocked card) is shown and the move still happens", async () => {
    const { board, statusOf } = setup([record({ id: "a", meta: { blockedBy: ["b"] } }), record({ id: "b", title: "Roteiro", status: "REQUESTED" })]);
    await board.load("ws");
    expect(board.moveCard("a", "IN_CREATION")).toBe("moved");
    expect(board.store.get().notice).toBe("Este card ainda está bloqueado por Roteiro");
    expect(statusOf("a")).toBe("IN_CREATION");
  });
});

describe("moves from others and the 15 s refresh", () => {
  it("a remote move is applied and highlighted for 1.4 s; a refresh 5 s later with the old status does not undo it, one 10 s later does", async () => {
    const { board, tick, statusOf } = setup([record({ id: "a", status: "REQUESTED" })]);
    await board.load("ws");
    board.receiveCardMove("a", "IN_REVISION");
    expect(statusOf("a")).toBe("IN_REVISION");
    expect(Object.keys(board.store.get().movedByOther)).toEqual(["a"]);
    tick(1400);
    expect(board.store.get().movedByOther).toEqual({});

    tick(3600);
    await board.refresh();
    expect(statusOf("a")).toBe("IN_REVISION");
    tick(5000);
    await board.refresh();
    expect(statusOf("a")).toBe("REQUESTED");
  });

  it("an unknown card from others changes nothing", async () => {
    const { board } = setup([record({ id: "a" })]);
    await board.load("ws");
    const before = board.store.get().tasks;
    board.receiveCardMove("zzz", "POSTED");
    expect(board.store.get().tasks).toBe(before);
    expect(board.store.get().movedByOther).toEqual({});
  });

  it("the refresh waits while a card is dragged or a dialog is open, and keeps hidden columns hidden", async () => {
    const { board, api } = setup([record({ id: "a" })]);
    await board.load("ws");
    api.listTasks.mockClear();
    board.set({ draggedCardId: "a" });
    await board.refresh();
    board.set({ draggedCardId: undefined, dialog: { kind: "newColumn" } });
    await board.refresh();
    expect(api.listTasks).not.toHaveBeenCalled();

    board.set({ dialog: undefined });
    board.setColumnHidden("APPROVED", true);
    api.getBoardColumns.mockResolvedValue({
      columns: [{ id: "9", key: "APPROVED", name: "Aprovado", color: "#059669", countsAsActive: true, countsAsDone: false }],
      roles: {},
    });
    await board.refresh();
    expect(api.listTasks).toHaveBeenCalledWith("ws", true);
    expect(board.store.get().columns).toEqual([{ id: "APPROVED", dbId: "9", label: "Aprovado", color: "#059669", hidden: true }]);
  });

  it("a scheduled card reported posted gets the just-posted highlight for 2.6 s", async () => {
    const { board, tick, setServer } = setup([record({ id: "a", status: "SCHEDULED" })]);
    await board.load("ws");
    setServer([record({ id: "a", status: "POSTED" })]);
    await board.refresh();
    expect(Object.keys(board.store.get().justPosted)).toEqual(["a"]);
    tick(2600);
    expect(board.store.get().justPosted).toEqual({});
  });
});

describe("first load", () => {
  it("asks for the cards and the columns at once and shows the cards in the server's columns in one change", async () => {
    const tasks = deferred<TaskRecord[]>();
    const { board, api } = setup([], {
      listTasks: vi.fn(() => tasks.promise),
      getBoardColumns: vi.fn(async () => ({
        columns: [{ id: "9", key: "APPROVED", name: "Aprovado", color: "#059669", countsAsActive: true, countsAsDone: false }],
        roles: {},
      })),
    });
    const loading = board.load("ws");
    expect(api.getBoardColumns).toHaveBeenCalledWith("ws");
    const seen: { cards: number; columns: string[]; loading: boolean }[] = [];
    board.store.subscribe(() => {
      const state = board.store.get();
      seen.push({ cards: state.tasks.length, columns: state.columns.map((column) => column.id), loading: state.loading });
    });
    tasks.resolve([record({ id: "a", status: "APPROVED" })]);
    await loading;
    expect(seen).toEqual([{ cards: 1, columns: ["APPROVED"], loading: false }]);
  });
});

describe("columns", () => {
  it("a column drag shows and sends each new order, then saves the database ids once", async () => {
    const { board, api, emitReorder } = setup([]);
    await board.load("ws");
    board.set({ columns: board.store.get().columns.map((c, i) => ({ ...c, dbId: `d${i}` })), draggedColumn: "POSTED" });
    board.dragColumnBefore("POSTED", "REQUESTED");
    board.dragColumnBefore("POSTED", "REQUESTED");
    expect(emitReorder).toHaveBeenCalledTimes(1);
    expect(emitReorder.mock.calls[0]![0]).toEqual(["POSTED", "REQUESTED", "IN_CREATION", "IN_APPROVAL", "IN_REVISION", "APPROVED", "SCHEDULED"]);
    board.receiveColumnOrder(["APPROVED"]);
    expect(board.store.get().columns[0]!.id).toBe("POSTED");
    board.endColumnDrag();
    expect(api.reorderBoardColumns).toHaveBeenCalledWith("ws", ["d6", "d0", "d1", "d2", "d3", "d4", "d5"]);
  });

  it("without database ids the final order is not saved", async () => {
    const { board, api } = setup([]);
    await board.load("ws");
    board.set({ draggedColumn: "POSTED" });
    board.dragColumnBefore("POSTED", "REQUESTED");
    board.endColumnDrag();
    expect(api.reorderBoardColumns).not.toHaveBeenCalled();
  });
});

describe("saving a card changed in the task detail", () => {
  const card = (board: BoardController, id: string) => board.store.get().tasks.find((task) => task.id === id)!;

  it("shows the change at once and sends the title, status, whole meta and due date", async () => {
    const { board, api } = setup([record({ id: "a", dueAt: "2026-12-20T00:00:00.000Z", meta: { clients: ["Padaria"] } })]);
    await board.load("ws");
    const saved = board.saveTask({ ...card(board, "a"), title: "Novo título", urgent: true });
    expect(card(board, "a")).toMatchObject({ title: "Novo título", urgent: true });
    await saved;
    expect(api.updateTask).toHaveBeenCalledWith("a", {
      title: "Novo título",
      status: "REQUESTED",
      dueAt: "2026-12-20T00:00:00.000Z",
      meta: expect.objectContaining({ urgent: true, clients: ["Padaria"] }),
    });
  });

  it("sends one card's saves in order: changes made while one is in flight go once, the newest", async () => {
    const first = deferred<TaskRecord>();
    const { board, api } = setup([record({ id: "a" })], { updateTask: vi.fn().mockReturnValueOnce(first.promise).mockResolvedValue(record({ id: "a" })) });
    await board.load("ws");
    const base = card(board, "a");
    const saves = [board.saveTask({ ...base, title: "um" }), board.saveTask({ ...base, title: "dois" }), board.saveTask({ ...base, title: "três" })];
    expect(card(board, "a").title).toBe("três");
    expect(api.updateTask).toHaveBeenCalledTimes(1);
    first.resolve(record({ id: "a" }));
    await Promise.all(saves);
    expect(api.updateTask.mock.calls.map(([, body]) => body.title)).toEqual(["um", "três"]);
  });

  it("takes the stored addresses the save answered for its data: pictures, on the card and for the detail; the next save sends no bytes", async () => {
    const [a, b] = ["data:image/png;base64,QQ==", "data:image/png;base64,Qg=="];
    const stored = "https://api.test/img/task/a/0?i=0123456789abcdef";
    const first = deferred<TaskRecord>();
    const { board, api } = setup([record({ id: "a" })], { updateTask: vi.fn().mockReturnValueOnce(first.promise).mockResolvedValue(record({ id: "a" })) });
    await board.load("ws");
    const saving = board.saveTask({ ...card(board, "a"), images: [a] });
    // A picture added while the save is in flight stays as it is.
    board.replaceTask({ ...card(board, "a"), images: [a, b] });
    first.resolve(record({ id: "a", meta: { images: [stored] } }));
    expect((await saving)?.images).toEqual(new Map([[a, stored]]));
    expect(card(board, "a").images).toEqual([stored, b]);
    await board.saveTask({ ...card(board, "a"), title: "Depois" });
    expect(api.updateTask.mock.calls[1]![1].meta!.images).toEqual([stored, b]);
  });

  it.each([
    ["a move", (board: BoardController) => board.moveCard("a", "IN_CREATION")],
    ["an archive", (board: BoardController) => board.archive("a", true)],
  ])("%s's save also names the card's data: pictures by the addresses the answer stored them under", async (_, act) => {
    const picture = "data:image/png;base64,QQ==";
    const stored = "https://api.test/img/task/a/0?i=0123456789abcdef";
    const { board, api } = setup([record({ id: "a", status: "REQUESTED", meta: { images: [picture] } })], {
      updateTask: vi.fn(async () => record({ id: "a", meta: { images: [stored] } })),
    });
    await board.load("ws");
    act(board);
    await vi.waitFor(() => expect(card(board, "a").images).toEqual([stored]));
    expect(api.updateTask.mock.calls[0]![1].meta!.images).toEqual([picture]);
  });

  it("a failed save shows its message as the board's notice and rejects, and the card stays as typed", async () => {
    const { board } = setup([record({ id: "a", title: "Antes" })], { updateTask: vi.fn(async () => Promise.reject(new Error("Sem permissão para editar."))) });
    await board.load("ws");
    await expect(board.saveTask({ ...card(board, "a"), title: "Depois" })).rejects.toThrow("Sem permissão para editar.");
    expect(board.store.get().notice).toBe("Sem permissão para editar.");
    expect(card(board, "a").title).toBe("Depois");
  });

  it("a stage change is protected from the refresh and told to the others once saved; other changes are not told", async () => {
    const { board, emitCardMove } = setup([record({ id: "a", status: "REQUESTED" })]);
    await board.load("ws");
    await board.saveTask({ ...card(board, "a"), title: "Só o título" });
    expect(emitCardMove).not.toHaveBeenCalled();
    const moving = board.saveTask({ ...card(board, "a"), status: "IN_APPROVAL" });
    expect(board.store.get().protections.a).toBeDefined();
    expect(emitCardMove).not.toHaveBeenCalled();
    await moving;
    expect(emitCardMove).toHaveBeenCalledWith("a", "IN_APPROVAL", "IN_APPROVAL");
  });
});
