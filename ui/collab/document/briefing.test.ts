import { describe, expect, it } from "vitest";
import {
  briefingToCanonical,
  canonicalToBriefing,
  canonicalToBriefingImages,
  canonicalToPlainText,
  newBriefingId,
  plainTextToCanonical,
  type BriefingBlock,
} from "./briefing";
import { textSegment } from "./richText";
import type { CanonicalBlock } from "./types";

function counter(prefix: string) {
  let n = 0;
  return () => `${prefix}${++n}`;
}
const seg = (text: string) => textSegment(text);
const para = (id: string, text: string, children?: CanonicalBlock[]): CanonicalBlock => ({
  id,
  type: "paragraph",
  data: { rich_text: text ? [seg(text)] : [], color: "default" },
  ...(children ? { children } : {}),
});

describe("briefing blocks → canonical", () => {
  it("maps each kind, gives new ids, turns a table into lines and drops pictures without an address", () => {
    const briefing: BriefingBlock[] = [
      { id: "b1", type: "h1", text: "Campanha" },
      { id: "b2", type: "h2", text: "Meta" },
      { id: "b3", type: "h3", text: "" },
      { id: "b4", type: "bullet", text: "item" },
      { id: "b5", type: "numbered", text: "passo" },
      { id: "b6", type: "todo", text: "aprovar", checked: true },
      { id: "b7", type: "text", text: "corpo" },
      { id: "b8", type: "image", text: "", image: { url: "https://x.test/a.png", name: "a.png", kind: "external", downloadUrl: "https://x.test/a.png" } },
      { id: "b9", type: "image", text: "", image: { url: "", name: "vazia", kind: "external", downloadUrl: "" } },
      { id: "b10", type: "table", text: "", columns: ["Peça", "Data"], rows: [["Feed", "10/01"], ["Story", "11/01"]] },
    ];
    const out = briefingToCanonical(briefing, { newId: counter("c") });
    const rt = (text: string) => ({ rich_text: text ? [seg(text)] : [], color: "default" });
    expect(out).toEqual([
      { id: "c1", type: "heading_1", data: rt("Campanha") },
      { id: "c2", type: "heading_2", data: rt("Meta") },
      { id: "c3", type: "heading_3", data: rt("") },
      { id: "c4", type: "bulleted_list_item", data: rt("item") },
      { id: "c5", type: "numbered_list_item", data: rt("passo") },
      { id: "c6", type: "to_do", data: { ...rt("aprovar"), checked: true } },
      { id: "c7", type: "paragraph", data: rt("corpo") },
      { id: "c8", type: "image", data: { type: "external", external: { url: "https://x.test/a.png" }, name: "a.png" } },
      { id: "c9", type: "paragraph", data: rt("Peça | Data\nFeed | 10/01\nStory | 11/01") },
    ]);
    expect(out[0]?.data.rich_text).toEqual([
      { type: "text", text: { content: "Campanha", link: null }, plain_text: "Campanha", href: null, annotations: { bold: false, italic: false, strikethrough: false, underline: false, code: false, color: "default" } },
    ]);
  });
});

describe("canonical → briefing blocks", () => {
  const doc: unknown[] = [
    { id: "h", type: "heading_2", data: { rich_text: [seg("Título"), seg(" 2")] } },
    para("p", "pai", [{ id: "t", type: "to_do", data: { rich_text: [seg("filho")], checked: true } }, para("pp", "neto")]),
    { id: "q", type: "quote", data: { rich_text: [{ type: "mention", plain_text: "@Ana", href: null }] } },
    { id: "i1", type: "image", data: { type: "file", file: { url: "data:image/png;base64,AAA=" } } },
    { id: "i2", type: "image", data: { type: "external", external: { url: "" } } },
    { id: "i3", type: "image", data: { url: "https://x.test/b.jpg", name: "b.jpg" } },
    { id: "tb", type: "table", data: { table_width: 2 }, children: [{ id: "r", type: "table_row", data: { cells: [[seg("a")], [seg("b")]] } }] },
    { id: "d", type: "divider", data: {} },
    "lixo",
  ];

  it("walks children after their parent and maps each type", () => {
    const out = canonicalToBriefing(doc, { newId: counter("b") });
    expect(out.map(({ id: _id, ...rest }) => rest)).toEqual([
      { type: "h2", text: "Título 2" },
      { type: "text", text: "pai" },
      { type: "todo", text: "filho", checked: true },
      { type: "text", text: "neto" },
      { type: "text", text: "@Ana" },
      { type: "image", text: "", image: { url: "data:image/png;base64,AAA=", name: "imagem", kind: "upload", downloadUrl: "data:image/png;base64,AAA=" } },
      { type: "image", text: "", image: { url: "https://x.test/b.jpg", name: "b.jpg", kind: "external", downloadUrl: "https://x.test/b.jpg" } },
      { type: "text", text: "" },
      { type: "text", text: "a | b" },
      { type: "text", text: "" },
    ]);
    expect(new Set(out.map((b) => b.id)).size).toBe(out.length);
  });

  it("gives one empty text block for an empty document", () => {
    expect(canonicalToBriefing([], { newId: () => "b1" })).toEqual([{ id: "b1", type: "text", text: "" }]);
  });

  it("writes plain text one line per block, files as [imagem: …], without dividers or empty blocks", () => {
    const withFiles = [...doc, { id: "v", type: "video", data: { type: "external", external: { url: "https://x.test/v.mp4" } } }, para("e", "")];
    expect(canonicalToPlainText(withFiles)).toBe(
      ["Título 2", "pai", "filho", "neto", "@Ana", "[imagem: data:image/png;base64,AAA=]", "[imagem: b.jpg]", "a | b", "[imagem: https://x.test/v.mp4]"].join("\n"),
    );
  });

  it("lists the briefing images of every picture with an address, nested ones included", () => {
    const nested = [para("p", "x", [{ id: "i", type: "image", data: { type: "external", external: { url: "https://x.test/n.png" }, name: "n" } }]), ...doc];
    expect(canonicalToBriefingImages(nested).map((i) => [i.name, i.kind])).toEqual([
      ["n", "external"],
      ["imagem", "upload"],
      ["b.jpg", "external"],
    ]);
  });
});

describe("plain text → canonical", () => {
  it("makes one paragraph per line, empty lines included", () => {
    const out = plainTextToCanonical("um\r\n\ndois", { newId: counter("p") });
    expect(out).toEqual([para("p1", "um"), para("p2", ""), para("p3", "dois")]);
  });
});

describe("briefing ids", () => {
  it("are b + time in base 36 + a running counter, never repeating", () => {
    const a = newBriefingId(1_700_000_000_000);
    const b = newBriefingId(1_700_000_000_000);
    expect(a).toMatch(new RegExp(`^b${(1_700_000_000_000).toString(36)}[0-9a-z]+$`));
    expect(a).not.toBe(b);
  });
});
