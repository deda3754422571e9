import { describe, expect, it } from "vitest";
import { applyMove, cardColumn, savedStatus, validateMove } from "./moves";
import { indexById } from "./predicates";
import { boardTask, ptText } from "./testing";

process.env.TZ = "America/Sao_Paulo";
// 16/12/2026 10:00 in São Paulo.
const NOW = Date.parse("2026-12-16T13:00:00.000Z");
const CONNECTED = new Set(["Marca Solar"]);

const ready = { socials: ["Instagram"], postDate: "2026-12-20", postTime: "18:00", clients: ["Marca Solar"] };
const blockerOpen = boardTask({ id: "b1", title: "Logo novo", status: "IN_CREATION" });
const blockerOpen2 = boardTask({ id: "b2", title: "Fotos", status: "REQUESTED" });
const blockerDone = boardTask({ id: "b3", title: "Paleta", status: "POSTED" });
const context = indexById([blockerOpen, blockerOpen2, blockerDone]);

describe("validateMove", () => {
  it.each([
    ["no platform", { ...ready, socials: [] }, "Marque ao menos uma rede social (ex.: Instagram) em Plataformas antes de agendar."],
    ["no post date", { ...ready, postDate: undefined }, "Preencha a data e o horário de postagem antes de agendar."],
    ["a post moment already past", { ...ready, postDate: "2026-12-15" }, "A data/horário de postagem (15/12/2026 18:00) já passou. Escolha um horário futuro."],
    ["a past moment exactly now", { ...ready, postDate: "2026-12-16", postTime: "10:00" }, "A data/horário de postagem (16/12/2026 10:00) já passou. Escolha um horário futuro."],
    ["a past date with a malformed time shows the date alone", { ...ready, postDate: "2026-12-10", postTime: "9:30" }, "A data/horário de postagem (10/12/2026) já passou. Escolha um horário futuro."],
    ["its only client has no connected account", { ...ready, clients: ["Padaria Sol"] }, 'O cliente "Padaria Sol" não está com uma conta de redes sociais vinculada, portanto, é incapaz de ser agendado.'],
    ["no client at all", { ...ready, clients: [" "] }, "Defina um cliente com conta de redes sociais vinculada para poder agendar este card."],
  ])("refuses SCHEDULED with %s", (_case, over, message) => {
    expect(validateMove(boardTask(over), "SCHEDULED", context, CONNECTED, ptText, NOW)).toEqual({ ok: false, message });
  });

  it("allows SCHEDULED when a later client is the connected one", () => {
    const task = boardTask({ ...ready, clients: ["Padaria Sol", "Marca Solar"] });
    expect(validateMove(task, "SCHEDULED", context, CONNECTED, ptText, NOW)).toEqual({ ok: true });
  });

  it.each([
    ["IN_CREATION with open blockers warns with their titles", "REQUESTED", ["b1", "b2", "b3", "gone"], "IN_CREATION", { ok: true, warning: "Este card ainda está bloqueado por Logo novo, Fotos" }],
    ["IN_APPROVAL with only finished blockers", "IN_CREATION", ["b3"], "IN_APPROVAL", { ok: true }],
    ["IN_REVISION ignores blockers", "REQUESTED", ["b1"], "IN_REVISION", { ok: true }],
    ["SCHEDULED to APPROVED interrupts the schedule", "SCHEDULED", [], "APPROVED", { ok: true, warning: "Agendamento interrompido." }],
    ["SCHEDULED to a custom column interrupts the schedule", "SCHEDULED", [], "cstm_revisao", { ok: true, warning: "Agendamento interrompido." }],
    ["SCHEDULED to POSTED passes quietly", "SCHEDULED", [], "POSTED", { ok: true }],
    ["any status to any other passes", "POSTED", [], "REQUESTED", { ok: true }],
  ])("%s", (_case, status, blockedBy, target, expected) => {
    expect(validateMove(boardTask({ status, blockedBy }), target, context, CONNECTED, ptText, NOW)).toEqual(expected);
  });
});

describe("applyMove and cardColumn", () => {
  const keys = new Set(["REQUESTED", "IN_CREATION", "cstm_revisao"]);

  it("a card in a custom column shows there while it is shown, else in its status column", () => {
    const moved = applyMove(boardTask({ status: "IN_CREATION" }), "cstm_revisao");
    expect([moved.status, moved.boardColumnKey]).toEqual(["IN_CREATION", "cstm_revisao"]);
    expect(cardColumn(moved, keys)).toBe("cstm_revisao");
    expect(cardColumn(moved, new Set(["REQUESTED", "IN_CREATION"]))).toBe("IN_CREATION");
  });

  it("moving to a status column sets the status and clears the custom column", () => {
    const moved = applyMove(boardTask({ status: "IN_CREATION", boardColumnKey: "cstm_revisao" }), "APPROVED");
    expect([moved.status, moved.boardColumnKey]).toEqual(["APPROVED", null]);
    expect(cardColumn(moved, keys)).toBe("APPROVED");
  });

  it("saves the status only when it is one of the seven", () => {
    expect(savedStatus({ status: "APPROVED" })).toBe("APPROVED");
    expect(savedStatus({ status: "ARCHIVED" })).toBeUndefined();
  });
});
