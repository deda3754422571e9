import { describe, expect, it } from "vitest";
import { ptText } from "../../tasks/testing";
import type { CatalogueCategory } from "../../tasks";
import {
  assigneeToggle,
  blockerChange,
  clientChange,
  dueDateChange,
  formatToggle,
  platformToggle,
  postDateChange,
  postTimeChange,
  titleChange,
  typeForFormats,
  urgencyChange,
  type FieldChange,
} from "./changes";

const t = ptText;
const names: Record<string, string> = { m1: "Ana", m2: "Bruno" };
const nameOf = (id: string) => names[id] ?? id;

const CATEGORIES: CatalogueCategory[] = [
  { name: "Plataformas", services: [{ name: "Reels" }] },
  { name: "Impressos", hidden: true, services: [{ name: "Feed" }] },
  { name: "Vídeo", services: [{ name: "Reels" }, { name: "Motion" }] },
  { name: "Redes Sociais", services: [{ name: "Feed" }, { name: "Story" }, { name: "Reels" }] },
];

describe("field changes: what the host receives and what the log says", () => {
  it.each<[string, FieldChange | undefined, FieldChange | undefined]>([
    ["client chosen", clientChange("Padaria", t), { fields: { clients: ["Padaria"] }, log: 'Cliente definido como "Padaria"' }],
    ["client cleared", clientChange(undefined, t), { fields: { clients: [] }, log: 'Cliente definido como "—"' }],
    ["assignee added", assigneeToggle(["m1"], "m2", nameOf, t), { fields: { assignees: ["m1", "m2"] }, log: "Responsáveis: Ana, Bruno" }],
    ["last assignee removed", assigneeToggle(["m1"], "m1", nameOf, t), { fields: { assignees: [] }, log: "Responsáveis: nenhum" }],
    ["urgent", urgencyChange(true, t), { fields: { urgent: true }, log: "Marcada como Urgente" }],
    ["normal", urgencyChange(false, t), { fields: { urgent: false }, log: "Marcada como Normal" }],
    ["post date is also the display date", postDateChange("2026-12-24", t), { fields: { postDate: "2026-12-24", date: "2026-12-24" }, log: "Data de postagem definida para 24/12/2026" }],
    ["emptied post date changes nothing", postDateChange("", t), undefined],
    ["due date", dueDateChange("2027-01-05", t), { fields: { dueAt: "2027-01-05" }, log: "Prazo de entrega definido para 05/01/2027" }],
    ["emptied due date changes nothing", dueDateChange("", t), undefined],
    ["post time", postTimeChange("09:30", t), { fields: { postTime: "09:30" }, log: "Horário de postagem: 09:30" }],
    ["post time removed", postTimeChange("", t), { fields: { postTime: "" }, log: "Horário de postagem removido" }],
    ["platform added", platformToggle(["Instagram"], "TikTok", t), { fields: { socials: ["Instagram", "TikTok"] }, log: "Redes sociais: Instagram, TikTok" }],
    ["last platform removed", platformToggle(["Instagram"], "Instagram", t), { fields: { socials: [] }, log: "Redes sociais: —" }],
    ["blocker added", blockerChange(["a"], { id: "b", title: "Logo" }, true, t), { fields: { blockedBy: ["a", "b"] }, log: 'Bloqueio adicionado: "Logo"' }],
    ["blocker added twice stays once", blockerChange(["b"], { id: "b", title: "Logo" }, true, t), { fields: { blockedBy: ["b"] }, log: 'Bloqueio adicionado: "Logo"' }],
    ["blocker removed", blockerChange(["a", "b"], { id: "a", title: "Site" }, false, t), { fields: { blockedBy: ["b"] }, log: 'Bloqueio removido: "Site"' }],
  ])("%s", (_name, change, expected) => {
    expect(change).toEqual(expected);
  });

  it.each([
    ["  Novo título  ", "Novo título"],
    ["   ", undefined],
    ["Post", undefined],
    [" Post ", undefined],
  ])("the title %j commits %j over 'Post'", (draft, expected) => {
    expect(titleChange("Post", draft)).toBe(expected);
  });
});

describe("formats and the card type", () => {
  it.each<[string, string[], string | undefined]>([
    ["the first category in catalogue order that holds a chosen format gives the type", ["Story", "Reels"], "VIDEO"],
    ["a format only in the social category", ["Story"], "SOCIAL"],
    ["hidden categories and the platform list give no type", ["Feed"], "SOCIAL"],
    ["a format in no category gives none", ["Banner"], undefined],
    ["nothing chosen gives none", [], undefined],
  ])("%s", (_name, chosen, type) => {
    expect(typeForFormats(chosen, CATEGORIES)).toBe(type);
  });

  it("toggling writes the formats joined by comma and saves the type only when it changes", () => {
    expect(formatToggle({ format: "Feed", type: "SOCIAL" }, "Story", CATEGORIES, t)).toEqual({ fields: { format: "Feed, Story" }, log: "Formatos: Feed, Story" });
    expect(formatToggle({ format: "Feed", type: "SOCIAL" }, "Motion", CATEGORIES, t)).toEqual({ fields: { format: "Feed, Motion", type: "VIDEO" }, log: "Formatos: Feed, Motion" });
    expect(formatToggle({ format: "Feed, Story", type: "SOCIAL" }, "Feed", CATEGORIES, t).fields).toEqual({ format: "Story" });
  });

  it("removing the last format logs a dash and keeps the type", () => {
    expect(formatToggle({ format: "Motion", type: "VIDEO" }, "Motion", CATEGORIES, t)).toEqual({ fields: { format: "" }, log: "Formatos: —" });
  });
});
