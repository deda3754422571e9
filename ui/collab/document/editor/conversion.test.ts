import { describe, expect, it } from "vitest";
import { classBReason, COLOR_CONFLICT_REASON, notEditableReason } from "../fidelity";
import { textSegment } from "../richText";
import type { Annotations, CanonicalBlock } from "../types";
import { editorToCanonical } from "./fromEditor";
import { canonicalToEditor } from "./toEditor";
import type { EditorBlock } from "./types";

const plain: Annotations = { bold: false, italic: false, strikethrough: false, underline: false, code: false, color: "default" };
const seg = (text: string, a: Partial<Annotations> = {}, link: string | null = null) => textSegment(text, { ...plain, ...a }, link);
const block = (id: string, type: string, data: Record<string, unknown>, children?: CanonicalBlock[]): CanonicalBlock =>
  children ? { id, type, data, children } : { id, type, data };
const withoutStatus = (blocks: CanonicalBlock[]): CanonicalBlock[] =>
  blocks.map(({ status: _status, children, ...rest }) => (children ? { ...rest, children: withoutStatus(children) } : rest));
const editorBlock = (id: string, type: string, props: Record<string, unknown> = {}, content?: unknown, children: unknown[] = []) => ({
  id,
  type,
  props,
  content,
  children,
});

// Every block the editor edits natively, written the way the conversion writes it back.
const keptDocument: CanonicalBlock[] = [
  block("p1", "paragraph", {
    rich_text: [
      seg("Olá ", { bold: true, font: "Georgia, serif", fontSize: "18px" }),
      seg("mundo", { italic: true, underline: true, strikethrough: true, code: true, color: "red" }, "https://exemplo.test/a"),
      seg(" fim", { color: "blue_background" }),
    ],
    color: "green_background",
    alignment: "center",
    lineHeight: "1.5",
    marginTop: "8",
    marginBottom: "16",
  }),
  block("h1", "heading_1", { rich_text: [seg("Título")], color: "default", is_toggleable: false }),
  block("h2", "heading_2", { rich_text: [seg("Sub")], color: "purple", is_toggleable: false, alignment: "right" }),
  block("h3", "heading_3", { rich_text: [seg("Seção")], color: "default", is_toggleable: false }),
  block("b1", "bulleted_list_item", { rich_text: [seg("item")], color: "default" }, [
    block("n1", "numbered_list_item", { rich_text: [seg("um")], color: "default", alignment: "justify" }),
  ]),
  block("t1", "to_do", { rich_text: [seg("feito")], color: "default", checked: true }),
  block("t2", "to_do", { rich_text: [], color: "default", checked: false }),
  block("g1", "toggle", { rich_text: [seg("abre")], color: "default" }, [block("q1", "quote", { rich_text: [seg("citação")], color: "gray" })]),
  block("c1", "code", { rich_text: [seg("const a = 1;")], language: "typescript", caption: [] }),
  block("co1", "callout", { rich_text: [seg("atenção")], icon: { type: "emoji", emoji: "⚠️" }, color: "yellow_background" }),
  block("co2", "callout", { rich_text: [seg("sem ícone")], icon: null, color: "default" }),
  block("e1", "equation", { expression: "E = mc^2" }),
  block("d1", "divider", {}),
  block("bm1", "bookmark", { url: "https://exemplo.test/artigo", caption: [seg("leia")] }),
  block("em1", "embed", { url: "https://video.exemplo.test/v/1", caption: [] }),
  block("i1", "image", {
    type: "file",
    file: { url: "https://cdn.exemplo.test/a.png" },
    assetId: "asset-1",
    name: "a.png",
    caption: [seg("legenda")],
    width: 320,
    alignment: "center",
  }),
  block("i2", "image", { type: "external", external: { url: "data:image/png;base64,iVBORw0KGgo=" } }),
  block("v1", "video", { type: "external", external: { url: "https://exemplo.test/v.mp4" }, name: "v.mp4" }),
  block("a1", "audio", { type: "external", external: { url: "https://exemplo.test/a.mp3" } }),
  block("f1", "file", { type: "file", file: { url: "https://exemplo.test/f.zip" }, name: "f.zip" }),
  block("pdf1", "pdf", { type: "external", external: { url: "https://exemplo.test/d.pdf" } }),
  block("pl1", "zezozudevPageLink", { pageId: "page-9", title: "Outra página", icon: "📄" }),
  block("pb1", "pageBreak", {}),
  block("tb1", "table", { table_width: 2, has_column_header: true, has_row_header: false, columnWidths: [1500, 3000], tableWidthTwips: 4500 }, [
    block("tb1:row:0", "table_row", { cells: [[seg("Nome", { bold: true })], [seg("Valor")]], cellAligns: ["left", "center"] }),
    block("tb1:row:1", "table_row", { cells: [[seg("a")], []] }),
  ]),
];

describe("canonical → editor → canonical", () => {
  it("keeps every kept property of the natively edited types", () => {
    const back = editorToCanonical(canonicalToEditor({ content: keptDocument }));
    expect(withoutStatus(back)).toEqual(keptDocument);
  });

  it("gives every converted block its status: editable types are clean, exportable and editable", () => {
    const back = editorToCanonical(canonicalToEditor({ content: keptDocument }));
    for (const b of back) expect(b.status).toEqual({ editable: true, exportable: true, lossyReasons: [] });
  });

  it("shows table widths in editor pixels (twips / 15) and writes the twips back", () => {
    const [table] = canonicalToEditor({ content: [keptDocument.find((b) => b.id === "tb1")] });
    expect(table?.content).toMatchObject({ type: "tableContent", columnWidths: [100, 200] });
    expect(table?.props).toMatchObject({ tableWidth: 2, hasColumnHeader: true, tableWidthTwips: 4500, cellAligns: JSON.stringify([["left", "center"], null]) });
    expect(editorToCanonical([table])[0]?.data.columnWidths).toEqual([1500, 3000]);
  });

  it("maps spacing, alignment and colour onto the editor's properties", () => {
    const [p] = canonicalToEditor({ content: [keptDocument[0]] });
    expect(p?.props).toEqual({
      textColor: "default",
      backgroundColor: "green",
      textAlignment: "center",
      lineHeight: "1.5",
      spaceBefore: "8",
      spaceAfter: "16",
    });
    expect(p?.content).toEqual([
      { type: "text", text: "Olá ", styles: { bold: true, font: "Georgia, serif", fontSize: "18px" } },
      {
        type: "link",
        href: "https://exemplo.test/a",
        content: [{ type: "text", text: "mundo", styles: { italic: true, underline: true, strike: true, code: true, textColor: "red" } }],
      },
      { type: "text", text: " fim", styles: { backgroundColor: "blue" } },
    ]);
  });
});

describe("canonical → editor details", () => {
  it.each<[string, unknown, { textColor: string; backgroundColor: string }]>([
    ["absent", undefined, { textColor: "default", backgroundColor: "default" }],
    ["default", "default", { textColor: "default", backgroundColor: "default" }],
    ["a background", "pink_background", { textColor: "default", backgroundColor: "pink" }],
    ["a text colour", "brown", { textColor: "brown", backgroundColor: "default" }],
  ])("colour %s", (_name, color, expected) => {
    const [p] = canonicalToEditor({ content: [block("x", "paragraph", { rich_text: [], color })] });
    expect(p?.props).toMatchObject(expected);
  });

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ["unset values", { lineHeight: "default", marginTop: "0", marginBottom: "" }, { lineHeight: "default", spaceBefore: "0", spaceAfter: "0" }],
    ["a numeric line height", { lineHeight: 1.15, marginTop: "4" }, { lineHeight: "1.15", spaceBefore: "4", spaceAfter: "0" }],
  ])("spacing with %s", (_name, data, expected) => {
    const [p] = canonicalToEditor({ content: [block("x", "paragraph", { rich_text: [], color: "default", ...data })] });
    expect(p?.props).toMatchObject(expected);
  });

  it("writes mentions and equations as plain runs and leaves empty runs out", () => {
    const [p] = canonicalToEditor({
      content: [
        block("x", "paragraph", {
          rich_text: [
            { type: "mention", plain_text: "@Ana", href: null },
            { type: "equation", plain_text: "", href: null, equation: { expression: "x^2" } },
            seg(""),
          ],
        }),
      ],
    });
    expect(p?.content).toEqual([
      { type: "text", text: "@Ana", styles: {} },
      { type: "text", text: "x^2", styles: {} },
    ]);
  });

  it("turns other types into read-only boxes with their class, preview and editable children", () => {
    const longText = "x".repeat(300);
    const [raw] = canonicalToEditor({
      content: [
        {
          id: "s1",
          type: "synced_block",
          notionId: "n-1",
          data: { rich_text: [seg(longText)] },
          children: [block("s1c", "paragraph", { rich_text: [seg("dentro")], color: "default" })],
        },
      ],
    });
    expect(raw).toMatchObject({ id: "s1", type: "notionRaw", props: { notionType: "synced_block", notionFidelity: "B", notionId: "n-1" } });
    expect(raw?.props.preview).toBe("x".repeat(280));
    expect(raw?.children.map((c) => c.type)).toEqual(["paragraph"]);
    const [captionOnly] = canonicalToEditor({ content: [block("u", "link_preview", { url: "https://x.test", caption: [seg("só legenda")] })] });
    expect(captionOnly?.props).toMatchObject({ preview: "só legenda", notionFidelity: "B" });
    const [unknown] = canonicalToEditor({ content: [block("k", "ai_block", {})] });
    expect(unknown?.props).toMatchObject({ notionFidelity: "C", preview: "" });
  });

  it("skips entries that are not blocks", () => {
    const content = [null, 7, { id: 1, type: "paragraph" }, { id: "ok", type: "divider", data: {} }, { id: "no-type" }];
    expect(canonicalToEditor({ content }).map((b) => b.id)).toEqual(["ok"]);
    expect(canonicalToEditor({ content: undefined })).toEqual([]);
  });
});

describe("editor → canonical fidelity", () => {
  it("brings a synced block back unchanged with its status recomputed, keeping earlier reasons once", () => {
    const synced: CanonicalBlock = {
      id: "s1",
      type: "synced_block",
      notionId: "n-1",
      data: { synced_from: { block_id: "b-0" } },
      status: { editable: false, exportable: true, lossyReasons: ["motivo do import", classBReason("synced_block")] },
    };
    const [box] = canonicalToEditor({ content: [synced] });
    expect(box?.props.notionFidelity).toBe("B");
    const [back] = editorToCanonical([box]);
    expect(back).toEqual({
      ...synced,
      status: {
        editable: false,
        exportable: true,
        lossyReasons: ["motivo do import", classBReason("synced_block"), notEditableReason("synced_block")],
      },
    });
  });

  it("keeps edits made to the children of a read-only box", () => {
    const [box] = canonicalToEditor({
      content: [{ id: "s1", type: "synced_block", data: {}, children: [block("c", "paragraph", { rich_text: [seg("antes")], color: "default" })] }],
    });
    const edited = { ...box!, children: [{ ...box!.children[0]!, content: [{ type: "text", text: "depois", styles: {} }] }] };
    const [back] = editorToCanonical([edited]);
    expect(back?.children?.[0]?.data.rich_text).toEqual([seg("depois")]);
  });

  it.each<[string, unknown]>([
    ["not JSON", "{não é json"],
    ["empty", ""],
    ["JSON that is not a block", "[1,2]"],
  ])("recovers a read-only box whose canonical text is %s as unsupported", (_name, canonical) => {
    const props = { canonical, notionType: "x" };
    const [back] = editorToCanonical([editorBlock("r1", "notionRaw", props)]);
    expect(back).toEqual({
      id: "r1",
      type: "unsupported",
      data: {},
      raw: { recoveredFrom: "notionRaw", props },
      status: {
        editable: false,
        exportable: false,
        lossyReasons: [
          "classe C: 'unsupported' opaco — preserva só id/tipo/posição",
          "'unsupported' sem edição nativa no editor → exibido como bloco read-only (notionRaw)",
          "notionRaw sem props.canonical — bloco recuperado como 'unsupported'",
        ],
      },
    });
  });

  it("clamps a heading of level 5 to heading_3 with the reason", () => {
    const [h] = editorToCanonical([editorBlock("h", "heading", { level: 5 }, [{ type: "text", text: "Fundo", styles: {} }])]);
    expect(h).toMatchObject({ type: "heading_3", data: { is_toggleable: false, rich_text: [seg("Fundo")] } });
    expect(h?.status?.lossyReasons).toEqual(["heading level 5 não existe no Notion → clampado p/ H3"]);
  });

  it("stores only the background when a paragraph has both colours, with one reason", () => {
    const both = { textColor: "red", backgroundColor: "yellow" };
    const [p] = editorToCanonical([editorBlock("p", "paragraph", both, [{ type: "text", text: "cor", styles: both }])]);
    expect(p?.data.color).toBe("yellow_background");
    expect((p?.data.rich_text as { annotations: Annotations }[])[0]?.annotations.color).toBe("yellow_background");
    expect(p?.status?.lossyReasons).toEqual([COLOR_CONFLICT_REASON]);
  });

  it("gives every run of a link its own segment carrying the link; an empty link gives one empty segment", () => {
    const link = {
      type: "link",
      href: "https://exemplo.test",
      content: [
        { type: "text", text: "a", styles: { bold: true } },
        { type: "text", text: "b", styles: { italic: true } },
        { type: "text", text: "c", styles: { textColor: "red" } },
      ],
    };
    const [p] = editorToCanonical([editorBlock("p", "paragraph", {}, [link, { type: "link", href: "mailto:a@b.test", content: [] }])]);
    expect(p?.data.rich_text).toEqual([
      seg("a", { bold: true }, "https://exemplo.test"),
      seg("b", { italic: true }, "https://exemplo.test"),
      seg("c", { color: "red" }, "https://exemplo.test"),
      seg("", {}, "mailto:a@b.test"),
    ]);
  });

  it("keeps an unknown editor block as unsupported with what it held", () => {
    const [u] = editorToCanonical([editorBlock("u", "columnList", { x: 1 }, undefined, [editorBlock("c", "divider")])]);
    expect(u).toMatchObject({
      type: "unsupported",
      raw: { blockNoteType: "columnList", props: { x: 1 }, content: null },
      children: [{ id: "c", type: "divider" }],
    });
    expect(u?.status?.lossyReasons).toContain("bloco BlockNote 'columnList' não mapeado → preservado como 'unsupported'");
  });

  it("drops entries that are not records with a string id and type, at every depth", () => {
    const doc = [null, "x", { id: "a" }, { type: "paragraph" }, editorBlock("ok", "divider", {}, undefined, [{ id: 3, type: "divider" }, editorBlock("kid", "pageBreak")])];
    const out = editorToCanonical(doc);
    expect(out.map((b) => b.id)).toEqual(["ok"]);
    expect(out[0]?.children?.map((b) => b.id)).toEqual(["kid"]);
  });

  it("reads cells given as cell records, and counts columns from the rows once one is added", () => {
    const table: EditorBlock = {
      id: "t",
      type: "table",
      props: { tableWidth: 2 },
      content: {
        type: "tableContent",
        columnWidths: [100, undefined, 50],
        rows: [{ cells: [{ type: "tableCell", content: [{ type: "text", text: "a", styles: {} }] }, [], []] }],
      },
      children: [],
    };
    const [back] = editorToCanonical([table]);
    expect(back?.data).toEqual({ table_width: 3, has_column_header: false, has_row_header: false, columnWidths: [1500, 0, 750] });
    expect(back?.children?.[0]).toEqual({ id: "t:row:0", type: "table_row", data: { cells: [[seg("a")], [], []] } });
  });

  it("writes a file block as pdf when its canonical type was pdf, and as external without an address", () => {
    const [pdf, file] = editorToCanonical([
      editorBlock("a", "file", { url: "https://x.test/d.pdf", notionType: "pdf", notionFileMode: "file" }),
      editorBlock("b", "file", { url: "", notionFileMode: "file", previewWidth: 0 }),
    ]);
    expect(pdf).toMatchObject({ type: "pdf", data: { type: "file", file: { url: "https://x.test/d.pdf" } } });
    expect(file?.data).toEqual({ type: "external", external: { url: "" } });
  });
});

describe("unsafe addresses and styles are dropped in both directions", () => {
  it("keeps the text of a javascript: link but not the link", () => {
    const [fromEditor] = editorToCanonical([
      editorBlock("p", "paragraph", {}, [{ type: "link", href: "javascript:alert(1)", content: [{ type: "text", text: "clique", styles: {} }] }]),
    ]);
    expect(fromEditor?.data.rich_text).toEqual([seg("clique")]);
    const [toEditor] = canonicalToEditor({ content: [block("p", "paragraph", { rich_text: [seg("clique", {}, " JavaScript:alert(1)")] })] });
    expect(toEditor?.content).toEqual([{ type: "text", text: "clique", styles: {} }]);
  });

  it.each<[string, EditorBlock, Record<string, unknown>]>([
    ["a data: embed", editorBlock("e", "notionEmbed", { url: "data:text/html,<script>1</script>" }) as EditorBlock, { url: "" }],
    ["a mailto: embed", editorBlock("e", "notionEmbed", { url: "mailto:a@b.test" }) as EditorBlock, { url: "" }],
    ["a javascript: bookmark", editorBlock("b", "notionBookmark", { url: "javascript:void 0" }) as EditorBlock, { url: "" }],
    ["a data: video", editorBlock("v", "video", { url: "data:video/mp4;base64,AAAA" }) as EditorBlock, { external: { url: "" } }],
    ["a javascript: picture", editorBlock("i", "image", { url: "javascript:alert(1)" }) as EditorBlock, { external: { url: "" } }],
  ])("drops %s coming from the editor", (_name, input, expected) => {
    expect(editorToCanonical([input])[0]?.data).toMatchObject(expected);
  });

  it("drops unsafe addresses coming from stored blocks", () => {
    const out = canonicalToEditor({
      content: [
        block("e", "embed", { url: "data:text/html,x" }),
        block("b", "bookmark", { url: "vbscript:x" }),
        block("f", "file", { type: "external", external: { url: "javascript:x" } }),
      ],
    });
    expect(out.map((b) => b.props.url)).toEqual(["", "", ""]);
  });

  it.each<[string, Record<string, unknown>]>([
    ["an expression() size", { fontSize: "expression(alert(1))" }],
    ["a url() font", { font: "url(https://x.test/f.woff)" }],
    ["a font that closes the declaration", { font: "Arial; background: red" }],
  ])("refuses %s in text styles", (_name, styles) => {
    const [p] = editorToCanonical([editorBlock("p", "paragraph", {}, [{ type: "text", text: "x", styles }])]);
    const annotations = (p?.data.rich_text as { annotations: Annotations }[])[0]?.annotations;
    expect(annotations).toEqual(plain);
    const [e] = canonicalToEditor({ content: [block("p", "paragraph", { rich_text: [seg("x", styles)] })] });
    expect(e?.content).toEqual([{ type: "text", text: "x", styles: {} }]);
  });
});
