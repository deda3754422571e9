import { describe, expect, it } from "vitest";
import { boardTask } from "../../tasks/testing";
import { brandKitOf, isEmptyKit } from "./brandKit";
import { recentEditables, sourceKind } from "./editables";

describe("brandKitOf", () => {
  it("keeps only showable logos, hex colours and downloadable fonts from the client's fields", () => {
    const kit = brandKitOf({
      name: "Padaria Sol",
      brandLogos: ["https://cdn.test/logo.png", "data:image/png;base64,AAA", "javascript:alert(1)", "data:text/html,<b>x</b>", 7],
      brandColors: ["#ff8800", "#abc", "red", "#12345", "url(x)"],
      brandFonts: ["https://cdn.test/Sol.woff2", "data:font/woff2;base64,AAA", "data:text/html;base64,AAA", "file:///etc/passwd"],
      brandPatterns: ["https://cdn.test/p.svg", "ftp://x/y.png"],
    });
    expect(kit).toEqual({
      logos: ["https://cdn.test/logo.png", "data:image/png;base64,AAA"],
      colors: ["#FF8800", "#ABC"],
      fonts: ["https://cdn.test/Sol.woff2", "data:font/woff2;base64,AAA"],
      patterns: ["https://cdn.test/p.svg"],
    });
  });

  it("a client without brand fields, or with junk in them, has an empty kit", () => {
    expect(isEmptyKit(brandKitOf(undefined))).toBe(true);
    expect(isEmptyKit(brandKitOf({ brandLogos: "https://x.test/a.png", brandColors: null }))).toBe(true);
  });
});

describe("recent editables", () => {
  it.each([
    ["https://files.test/base.psd", "PSD"],
    ["https://files.test/logo.AI?v=2", "AI"],
    ["https://www.canva.com/design/DAF/edit", "CANVA"],
    ["https://files.test/foto.png", undefined],
    ["javascript:alert('x.psd')", undefined],
    ["não é endereço", undefined],
  ])("sourceKind(%s) = %s", (address, kind) => {
    expect(sourceKind(address)).toBe(kind);
  });

  it("lists the client's approved source files, newest approval first, at most five", () => {
    const approved = (id: string, day: string, refs: string[], over = {}) =>
      boardTask({ id, title: `Card ${id}`, status: "APPROVED", clients: ["Padaria Sol"], feedApprovedAt: `2026-05-${day}T10:00:00.000Z`, references: refs, ...over });
    const tasks = [
      approved("a", "01", ["https://f.test/a.psd", "https://f.test/ref.png"]),
      approved("b", "03", ["https://f.test/b.ai"]),
      approved("c", "02", ["https://f.test/c.psd"], { status: "IN_CREATION" }),
      approved("d", "04", ["https://f.test/d.psd"], { clients: ["Marca Solar"] }),
      approved("e", "05", ["https://f.test/e1.fig", "https://f.test/e2.fig", "https://f.test/e3.fig", "https://f.test/e4.fig"]),
    ];
    const shown = recentEditables(tasks, "Padaria Sol");
    expect(shown.map((f) => f.name)).toEqual(["e1.fig", "e2.fig", "e3.fig", "e4.fig", "b.ai"]);
    expect(shown[4]).toMatchObject({ kind: "AI", taskId: "b" });
  });
});
