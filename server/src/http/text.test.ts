import { describe, expect, it } from "vitest";
import { cleanText } from "./text.ts";

const NAME = { min: 1, max: 60 };

describe("typed text", () => {
  it.each([
    ["surrounding blanks", "  Estúdio Aurora ", NAME, "Estúdio Aurora"],
    ["a decomposed accent, stored composed", "Estu\u0301dio", NAME, "Estúdio"],
    ["an emoji with joiners", "Arte 👩‍🎨", NAME, "Arte 👩‍🎨"],
    ["line breaks in a multi-line field", "linha 1\nlinha 2\ttab", { max: 100, multiline: true }, "linha 1\nlinha 2\ttab"],
    ["blanks kept where they must match exactly", " Aurora ", { max: 60, keepBlanks: true }, " Aurora "],
  ])("accepts %s", (_case, input, rules, stored) => {
    expect(cleanText(input, rules)).toEqual({ ok: true, text: stored });
  });

  it.each([
    ["a lone high surrogate", "Aurora\uD800", "contém caracteres inválidos."],
    ["a lone low surrogate", "\uDC00Aurora", "contém caracteres inválidos."],
    ["a zero-width space", "Estúdio Aurora\u200B", "contém caracteres invisíveis ou de controle."],
    ["a zero-width joiner between letters", "Au\u200Drora", "contém caracteres invisíveis ou de controle."],
    ["a right-to-left mark", "\u200FAurora", "contém caracteres invisíveis ou de controle."],
    ["a right-to-left override", "Aurora\u202Egpj.exe", "contém caracteres invisíveis ou de controle."],
    ["a NUL", "Aurora\u0000", "contém caracteres invisíveis ou de controle."],
    ["a soft hyphen", "Auro\u00ADra", "contém caracteres invisíveis ou de controle."],
    ["a byte-order mark inside", "Au\uFEFFrora", "contém caracteres invisíveis ou de controle."],
    ["a Hangul filler", "\u3164", "contém caracteres invisíveis ou de controle."],
    ["a line break in a one-line field", "Estúdio\nAurora", "contém caracteres invisíveis ou de controle."],
    ["only blanks where text is required", "   ", "é obrigatório."],
    ["too many characters after cleaning", "x".repeat(61), "deve ter no máximo 60 caracteres."],
  ])("refuses %s", (_case, input, problem) => {
    expect(cleanText(input, NAME)).toEqual({ ok: false, problem });
  });

  it("counts characters, not UTF-16 units", () => {
    expect(cleanText("😀".repeat(60), NAME).ok).toBe(true);
  });
});
