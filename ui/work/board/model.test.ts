import { describe, expect, it } from "vitest";
import { boardTask, ptText } from "../tasks/testing";
import { defaultColumns, type BoardColumn } from "../tasks";
import {
  applyColumnOrder,
  applyRemoteMove,
  archivedCards,
  columnDropTarget,
  groupByColumn,
  headerColours,
  headerTextColour,
  mergeRefresh,
  moveColumnBefore,
  newCard,
  NO_ARCHIVE_QUERY,
  NO_FILTERS,
  overviewRows,
  postLine,
  publicationDue,
  restorableDays,
  shownCards,
  trashCards,
  visibleColumns,
} from "./model";

const NOW = new Date(2026, 11, 16, 12, 0, 0).getTime();
const COLUMNS = defaultColumns(ptText);
const CUSTOM: BoardColumn = { id: "cstm_cliente", label: "Com cliente", color: "#111111" };
const keys = (columns: readonly BoardColumn[]) => columns.map((c) => c.id);

describe("columns shown and cards grouped by column", () => {
  it("drops hidden columns and SCHEDULED without the Instagram feature", () => {
    const columns = [...COLUMNS.map((c) => (c.id === "APPROVED" ? { ...c, hidden: true } : c)), CUSTOM];
    expect(keys(visibleColumns(columns, false))).toEqual(["REQUESTED", "IN_CREATION", "IN_APPROVAL", "IN_REVISION", "POSTED", "cstm_cliente"]);
    expect(keys(visibleColumns(columns, true))).toContain("SCHEDULED");
  });

  it.each([
    ["a custom column while it is shown", { status: "IN_CREATION", boardColumnKey: "cstm_cliente" }, true, "cstm_cliente"],
    ["its status column when the custom column is hidden", { status: "IN_CREATION", boardColumnKey: "cstm_cliente" }, false, "IN_CREATION"],
    ["its status column when the custom column is gone", { status: "POSTED", boardColumnKey: "cstm_gone" }, true, "POSTED"],
  ])("a card sits in %s", (_case, over, customShown, expected) => {
    const columns = customShown ? [...COLUMNS, CUSTOM] : COLUMNS;
    const groups = groupByColumn([boardTask({ id: "a", ...over })], columns);
    expect([...groups].filter(([, cards]) => cards.length > 0).map(([key]) => key)).toEqual([expected]);
  });

  it("a card of a hidden standard column is in no group at all, and the list order is kept", () => {
    const shown = visibleColumns(
      COLUMNS.map((c) => (c.id === "APPROVED" ? { ...c, hidden: true } : c)),
      true,
    );
    const tasks = [boardTask({ id: "x", status: "REQUESTED" }), boardTask({ id: "hid", status: "APPROVED" }), boardTask({ id: "y", status: "REQUESTED" })];
    const groups = groupByColumn(tasks, shown);
    expect([...groups.values()].flat().map((t) => t.id)).toEqual(["x", "y"]);
    expect(groups.has("APPROVED")).toBe(false);
  });
});

describe("filters", () => {
  const tasks = [
    boardTask({ id: "mine-urgent", assignees: ["m1"], urgent: true, clients: ["Padaria"] }),
    boardTask({ id: "mine", assignees: ["m1"], clients: ["Loja"] }),
    boardTask({ id: "other", assignees: ["m2"], urgent: true, clients: ["Padaria"] }),
    boardTask({ id: "archived", archived: true, assignees: ["m1"] }),
    boardTask({ id: "deleted", deletedAt: new Date(NOW - 1000).toISOString(), assignees: ["m1"] }),
    boardTask({ id: "planning", planning: true, assignees: ["m1"] }),
  ];
  it.each([
    ["nothing", NO_FILTERS, ["mine-urgent", "mine", "other"]],
    ["one member", { ...NO_FILTERS, memberId: "m1" }, ["mine-urgent", "mine"]],
    ["urgent only", { ...NO_FILTERS, urgentOnly: true }, ["mine-urgent", "other"]],
    ["one client", { ...NO_FILTERS, client: { kind: "client" as const, name: "Padaria" } }, ["mine-urgent", "other"]],
    ["all three", { client: { kind: "client" as const, name: "Padaria" }, memberId: "m2", urgentOnly: true }, ["other"]],
  ])("with %s, only active cards that pass are shown", (_case, filters, expected) => {
    expect(shownCards(tasks, filters, NOW).map((t) => t.id)).toEqual(expected);
  });

  it("the trash honours the client filter only, newest deletion first, and forgets cards deleted 7 days ago", () => {
    const days = (n: number) => new Date(NOW - n * 86_400_000).toISOString();
    const trash = [
      boardTask({ id: "old", deletedAt: days(3), clients: ["Padaria"], urgent: false }),
      boardTask({ id: "new", deletedAt: days(1), clients: ["Padaria"] }),
      boardTask({ id: "gone", deletedAt: days(8), clients: ["Padaria"] }),
      boardTask({ id: "loja", deletedAt: days(1), clients: ["Loja"] }),
    ];
    expect(trashCards(trash, { kind: "client", name: "Padaria" }, NOW).map((t) => t.id)).toEqual(["new", "old"]);
    expect([restorableDays(days(0.5), NOW), restorableDays(days(3.2), NOW), restorableDays(days(9), NOW)]).toEqual([7, 4, 0]);
  });

  it("the archive searches title and clients, filters by format and by a whole-day date range", () => {
    const archived = [
      boardTask({ id: "a", title: "Natal", archived: true, date: "2026-12-10", format: "Feed, Story" }),
      boardTask({ id: "b", title: "Promo", archived: true, date: "2026-12-12", postTime: "23:30", clients: ["Padaria Sol"], format: "Reels" }),
      boardTask({ id: "c", title: "Velho", archived: true, date: "2026-11-01" }),
    ];
    const query = (over: Partial<typeof NO_ARCHIVE_QUERY>) => archivedCards(archived, NO_FILTERS, { ...NO_ARCHIVE_QUERY, ...over }, NOW).map((t) => t.id);
    expect(query({})).toEqual(["b", "a", "c"]);
    expect(query({ search: "padaria" })).toEqual(["b"]);
    expect(query({ format: "Story" })).toEqual(["a"]);
    expect(query({ from: "2026-12-10", to: "2026-12-12" })).toEqual(["b", "a"]);
  });
});

describe("refresh against recent moves", () => {
  const local = [boardTask({ id: "a", status: "IN_APPROVAL" }), boardTask({ id: "b", status: "SCHEDULED" })];
  const server = [boardTask({ id: "a", status: "REQUESTED", title: "Novo título" }), boardTask({ id: "b", status: "POSTED" })];

  it("a card moved 5 s ago keeps its column but takes the server's other fields", () => {
    const result = mergeRefresh(local, server, { a: NOW - 5000 }, NOW);
    expect(result.tasks[0]).toMatchObject({ status: "IN_APPROVAL", title: "Novo título" });
    expect(result.protections).toEqual({ a: NOW - 5000 });
  });

  it("a move 9 s or more ago loses to the server and its protection goes", () => {
    const result = mergeRefresh(local, server, { a: NOW - 9000 }, NOW);
    expect(result.tasks[0]!.status).toBe("REQUESTED");
    expect(result.protections).toEqual({});
  });

  it("an unchanged card keeps its object, a changed one is replaced", () => {
    const same = [boardTask({ id: "a", status: "IN_APPROVAL", clients: ["Padaria"] }), boardTask({ id: "b", status: "SCHEDULED" })];
    const fresh = [boardTask({ id: "a", status: "IN_APPROVAL", clients: ["Padaria"] }), boardTask({ id: "b", status: "SCHEDULED", clients: ["Loja"] })];
    const result = mergeRefresh(same, fresh, {}, NOW);
    expect(result.tasks[0]).toBe(same[0]);
    expect(result.tasks[1]).toBe(fresh[1]);
  });

  it("a SCHEDULED card the server reports POSTED is marked just posted", () => {
    expect(mergeRefresh(local, server, {}, NOW).justPosted).toEqual(["b"]);
  });

  it("the publication watch fires only for a SCHEDULED card whose post moment has come", () => {
    const due = boardTask({ status: "SCHEDULED", postDate: "2026-12-16", postTime: "11:59" });
    const later = boardTask({ status: "SCHEDULED", postDate: "2026-12-16", postTime: "12:01" });
    expect([publicationDue([later], NOW), publicationDue([later, due], NOW), publicationDue([{ ...due, status: "APPROVED" }], NOW)]).toEqual([
      false,
      true,
      false,
    ]);
  });
});

describe("remote moves and column orders", () => {
  it("a remote move sets the column by the key and ignores unknown cards", () => {
    const tasks = [boardTask({ id: "a", status: "REQUESTED", boardColumnKey: "cstm_x" })];
    expect(applyRemoteMove(tasks, "a", "APPROVED")[0]).toMatchObject({ status: "APPROVED", boardColumnKey: null });
    expect(applyRemoteMove(tasks, "a", "cstm_y")[0]).toMatchObject({ status: "REQUESTED", boardColumnKey: "cstm_y" });
    expect(applyRemoteMove(tasks, "zzz", "APPROVED")).toBe(tasks);
  });

  it("an order naming two columns puts them first and keeps the other five in their order; unknown keys are skipped", () => {
    expect(keys(applyColumnOrder(COLUMNS, ["POSTED", "nope", "IN_APPROVAL"]))).toEqual([
      "POSTED",
      "IN_APPROVAL",
      "REQUESTED",
      "IN_CREATION",
      "IN_REVISION",
      "APPROVED",
      "SCHEDULED",
    ]);
    expect(applyColumnOrder(COLUMNS, ["REQUESTED", "IN_CREATION"])).toBe(COLUMNS);
    expect(applyColumnOrder(COLUMNS, "junk" as unknown as unknown[])).toBe(COLUMNS);
  });

  it("a dragged column goes before the first column whose middle is right of the pointer, or last", () => {
    const middles = [
      { id: "REQUESTED", middle: 128 },
      { id: "IN_CREATION", middle: 392 },
      { id: "IN_APPROVAL", middle: 656 },
    ];
    expect([columnDropTarget(middles, 10), columnDropTarget(middles, 400), columnDropTarget(middles, 900)]).toEqual([
      "REQUESTED",
      "IN_APPROVAL",
      undefined,
    ]);
    expect(keys(moveColumnBefore(COLUMNS, "POSTED", "REQUESTED")).slice(0, 2)).toEqual(["POSTED", "REQUESTED"]);
    expect(keys(moveColumnBefore(COLUMNS, "REQUESTED", undefined)).at(-1)).toBe("REQUESTED");
    expect(moveColumnBefore(COLUMNS, "REQUESTED", "REQUESTED")).toBe(COLUMNS);
    expect(moveColumnBefore(COLUMNS, "REQUESTED", "IN_CREATION")).toBe(COLUMNS);
  });
});

describe("card details", () => {
  it.each([
    ["#ffffff", "#1c1c1c"],
    ["#d97706", "#ffffff"],
    ["#fde047", "#1c1c1c"],
    [undefined, "#ffffff"],
  ])("header on %s is written in %s", (colour, text) => {
    expect(headerTextColour(colour)).toBe(text);
  });

  it("a header keeps its colour unless white text on it would be hard to read", () => {
    expect(headerColours("#2563eb")).toEqual({ background: "#2563eb", text: "#ffffff" });
    expect(headerColours("#fde047")).toEqual({ background: "#fde047", text: "#1c1c1c" });
    const green = headerColours("#059669");
    expect(green.text).toBe("#ffffff");
    expect(green.background).not.toBe("#059669");
    expect(headerColours(green.background)).toEqual(green);
  });

  it.each([
    ["no platform", { status: "SCHEDULED", postDate: "2026-12-20", socials: [] }, { kind: "none" }],
    ["scheduled far away", { status: "SCHEDULED", postDate: "2026-12-20", socials: ["Instagram"] }, { kind: "scheduled" }],
    ["in the last day", { status: "SCHEDULED", postDate: "2026-12-17", postTime: "10:30", socials: ["Instagram"] }, { kind: "countdown", left: "22:30:00" }],
    ["past its time", { status: "SCHEDULED", postDate: "2026-12-16", postTime: "12:00", socials: ["Instagram"] }, { kind: "publishing" }],
    ["another status", { status: "APPROVED", postDate: "2026-12-20", socials: ["Instagram"] }, { kind: "post" }],
  ])("post line with %s", (_case, over, expected) => {
    expect(postLine(boardTask(over), NOW)).toMatchObject(expected);
  });

  it("a new card takes a status column's key as status and a custom column as its column", () => {
    const today = new Date(NOW);
    expect(newCard("A", "IN_APPROVAL", ["m1"], today)).toMatchObject({ status: "IN_APPROVAL", boardColumnKey: null, date: "2026-12-16", assignees: ["m1"] });
    expect(newCard("B", "cstm_x", [], today)).toMatchObject({ status: "REQUESTED", boardColumnKey: "cstm_x", type: "SOCIAL", urgent: false });
  });

  it("the overview counts per client and per visible column", () => {
    const tasks = [
      boardTask({ id: "1", clients: ["Padaria"], status: "REQUESTED", urgent: true }),
      boardTask({ id: "2", clients: ["Padaria"], status: "POSTED" }),
      boardTask({ id: "3", clients: ["Loja"], status: "REQUESTED" }),
    ];
    const [padaria] = overviewRows(["Padaria"], tasks, COLUMNS);
    expect(padaria).toEqual({ name: "Padaria", urgent: 1, total: 2, perColumn: [1, 0, 0, 0, 0, 0, 1] });
  });
});
