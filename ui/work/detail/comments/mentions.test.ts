import { describe, expect, it } from "vitest";
import { activeMention, insertMention, mentionedIds, mentionRuns, mentionSuggestions } from "./mentions";

const ATENDIMENTO = { id: "u-at", name: "Atendimento" };
const ANA = { id: "u-ana", name: "Ana" };
const ANA_PAULA = { id: "u-ap", name: "Ana Paula" };
const CONCEICAO = { id: "u-co", name: "Conceição Luz" };
const MEMBERS = [ATENDIMENTO, ANA, ANA_PAULA, CONCEICAO];

describe("mentionedIds", () => {
  it.each([
    ["at the start", "@Atendimento veja isso", ["u-at"]],
    ["after a space", "oi @Atendimento", ["u-at"]],
    ["right after a letter is an e-mail-like text, not a mention", "x@Atendimento", []],
    ["after an opening parenthesis", "(@Atendimento)", ["u-at"]],
    ["after punctuation and quotes", 'ok,@Ana "@Atendimento"', ["u-ana", "u-at"]],
    ["the longest name wins", "@Ana Paula pode?", ["u-ap"]],
    ["a name running into more letters is not that member", "@Anabela chegou", []],
    ["each member once, in order", "@Ana e @Atendimento e @Ana", ["u-ana", "u-at"]],
    ["case must match the name as inserted", "@atendimento", []],
    ["a line break counts as a space", "linha\n@Conceição Luz", ["u-co"]],
  ])("%s", (_case, text, ids) => {
    expect(mentionedIds(text, MEMBERS)).toEqual(ids);
  });
});

it("mentionRuns marks exactly the mentioned names and keeps every character", () => {
  const text = "Oi @Ana Paula, veja com x@Ana e (@Atendimento).";
  const runs = mentionRuns(text, MEMBERS);
  expect(runs.map((r) => r.text).join("")).toBe(text);
  expect(runs.filter((r) => r.mention).map((r) => r.text)).toEqual(["@Ana Paula", "@Atendimento"]);
});

describe("composer suggestions", () => {
  it.each([
    ["@ at the start", "@an", 3, { at: 0, query: "an" }],
    ["@ after a space", "oi @", 4, { at: 3, query: "" }],
    ["@ after a letter", "oi@an", 5, undefined],
    ["no @ before the caret", "oi ana", 6, undefined],
    ["a line break ends it", "@ana\nx", 6, undefined],
  ])("activeMention: %s", (_case, text, caret, expected) => {
    expect(activeMention(text, caret)).toEqual(expected);
  });

  it("matches names ignoring case and accents, at most eight", () => {
    expect(mentionSuggestions("CONCEICAO", MEMBERS)).toEqual([CONCEICAO]);
    expect(mentionSuggestions("ana", MEMBERS)).toEqual([ANA, ANA_PAULA]);
    const many = Array.from({ length: 12 }, (_, i) => ({ id: `m${i}`, name: `Designer ${i}` }));
    expect(mentionSuggestions("des", many)).toHaveLength(8);
  });

  it("inserting replaces the typed text with @name and a space, caret after it", () => {
    const text = "oi @an resto";
    expect(insertMention(text, 6, { at: 3, query: "an" }, "Ana Paula")).toEqual({ text: "oi @Ana Paula  resto", caret: 14 });
  });
});
