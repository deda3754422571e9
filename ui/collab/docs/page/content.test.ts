import { describe, expect, it } from "vitest";
import { openingContent, titleToSend } from "./content";

describe("page view content", () => {
  it.each([
    ["   ", "Plano", null],
    ["Plano", "Plano", null],
    ["  Plano  ", "Plano", null],
    [" Novo plano ", "Plano", "Novo plano"],
    ["x".repeat(250), "Plano", "x".repeat(200)],
  ])("title %j over stored %j sends %j", (draft, stored, sent) => {
    expect(titleToSend(draft, stored)).toBe(sent);
  });

  it("opens canonical content in the faithful view, older content in the editor, and an empty page in the editor", () => {
    const canonical = [{ id: "a", type: "paragraph", data: { rich_text: [], color: "default" } }];
    expect(openingContent({ canonicalContent: canonical, content: [{ id: "t", type: "text", text: "velho" }] })).toMatchObject({ mode: "canonical", faithful: true });
    const older = openingContent({ canonicalContent: [], content: [{ id: "t", type: "text", text: "velho" }] });
    expect(older.mode).toBe("older");
    expect(older.blocks[0]).toMatchObject({ type: "paragraph" });
    expect(openingContent({ canonicalContent: [], content: [{ id: "t", type: "text", text: "   " }, { id: "i", type: "image", text: "" }] })).toEqual({ mode: "canonical", blocks: [], faithful: false });
  });
});
