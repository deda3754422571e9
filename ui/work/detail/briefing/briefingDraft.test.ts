import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { BriefingDraft } from "./briefingDraft";
import { briefingEditorBlocks, briefingHeadings, briefingValuesOf, wordCount } from "./briefingValues";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

it("passes an edit on 1000 ms after the last change, reading it once", () => {
  const pass = vi.fn();
  const draft = new BriefingDraft<string>(pass);
  draft.change(() => "a");
  vi.advanceTimersByTime(600);
  const read = vi.fn(() => "ab");
  draft.change(read);
  vi.advanceTimersByTime(999);
  expect(pass).not.toHaveBeenCalled();
  vi.advanceTimersByTime(1);
  expect(pass.mock.calls).toEqual([["ab"]]);
  expect(read).toHaveBeenCalledTimes(1);
});

it("closing less than a second after typing passes the edit on at once, and only once", () => {
  const pass = vi.fn();
  const draft = new BriefingDraft<string>(pass);
  draft.change(() => "digitado");
  vi.advanceTimersByTime(300);
  draft.flush();
  expect(pass.mock.calls).toEqual([["digitado"]]);
  vi.advanceTimersByTime(5000);
  draft.flush();
  expect(pass).toHaveBeenCalledTimes(1);
});

it("the editor opens on the document, else on the plain text line by line, and its values round-trip", () => {
  const fromText = briefingEditorBlocks({ briefing: "Linha 1\nLinha 2" });
  expect(briefingValuesOf(fromText).briefing).toBe("Linha 1\nLinha 2");
  const doc = [
    { id: "1", type: "h1" as const, text: "Objetivo" },
    { id: "2", type: "text" as const, text: "Vender pão" },
    { id: "3", type: "image" as const, text: "", image: { url: "data:image/png;base64,AAA", name: "ref.png" } },
  ];
  const values = briefingValuesOf(briefingEditorBlocks({ briefing: "ignorado", briefingDoc: doc }));
  expect(values.briefing).toBe("Objetivo\nVender pão\n[imagem: ref.png]");
  expect(values.briefingImages.map((i) => i.url)).toEqual(["data:image/png;base64,AAA"]);
  expect(values.briefingDoc.map((b) => b.type)).toEqual(["h1", "text", "image"]);
});

it("the index lists headings of levels 1 to 3 with their level; counts words", () => {
  const doc = [
    { id: "1", type: "h1" as const, text: "Objetivo" },
    { id: "2", type: "text" as const, text: "x" },
    { id: "3", type: "h3" as const, text: "Tom" },
    { id: "4", type: "h2" as const, text: " " },
    { id: "5", type: "h2" as const, text: "Cores" },
  ];
  expect(briefingHeadings(doc)).toEqual([
    { index: 0, level: 1, text: "Objetivo" },
    { index: 1, level: 3, text: "Tom" },
    { index: 3, level: 2, text: "Cores" },
  ]);
  expect([wordCount(undefined), wordCount(" uma "), wordCount("duas  palavras\nmais")]).toEqual([0, 1, 3]);
});
