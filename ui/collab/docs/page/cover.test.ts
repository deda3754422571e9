import { describe, expect, it } from "vitest";
import { coverFileProblem, galleryGradient, COVER_GALLERY } from "./cover";

describe("cover pictures", () => {
  it.each([
    [{ type: "image/png", size: 3_145_728 }, null],
    [{ type: "image/jpeg", size: 3_145_729 }, "Imagem muito grande (máx. 3 MB). Use uma imagem menor ou um link."],
    [{ type: "application/pdf", size: 10 }, "Selecione um arquivo de imagem."],
  ])("a file %o is %s", (file, problem) => {
    expect(coverFileProblem(file)).toBe(problem);
  });

  it("an unknown gallery id draws the first gradient", () => {
    expect(galleryGradient("nao-existe")).toBe(COVER_GALLERY[0].css);
    expect(galleryGradient("menta")).toBe(COVER_GALLERY[7].css);
  });
});
