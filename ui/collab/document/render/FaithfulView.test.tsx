// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { setModuleLocale } from "../../../core/i18n/locale";
import { LocaleProvider } from "../../../core/i18n/LocaleProvider";
import { classBReason } from "../fidelity";
import { textSegment } from "../richText";
import type { Annotations, CanonicalBlock } from "../types";
import { FaithfulView } from "./FaithfulView";

const plain: Annotations = { bold: false, italic: false, strikethrough: false, underline: false, code: false, color: "default" };
const seg = (text: string, link: string | null = null) => textSegment(text, { ...plain }, link);
const b = (id: string, type: string, data: Record<string, unknown> = {}, extra: Partial<CanonicalBlock> = {}): CanonicalBlock => ({ id, type, data, ...extra });

function show(blocks: unknown) {
  return render(
    <LocaleProvider>
      <MemoryRouter>
        <FaithfulView blocks={blocks} />
      </MemoryRouter>
    </LocaleProvider>,
  );
}

beforeEach(() => setModuleLocale("pt"));
afterEach(cleanup);

describe("faithful view", () => {
  it("says the document is empty", () => {
    show([]);
    expect(screen.getByText("Documento vazio.")).toBeTruthy();
  });

  it("opens safe links in a new tab and shows unsafe ones as text only", () => {
    const { container } = show([b("p", "paragraph", { rich_text: [seg("seguro", "https://exemplo.test"), seg(" perigoso", "javascript:alert(1)")] })]);
    const anchors = container.querySelectorAll("a");
    expect(anchors).toHaveLength(1);
    expect(anchors[0]?.getAttribute("href")).toBe("https://exemplo.test");
    expect(anchors[0]?.getAttribute("target")).toBe("_blank");
    expect(anchors[0]?.getAttribute("rel")).toBe("noopener noreferrer");
    expect(screen.getByText("perigoso", { exact: false }).tagName).toBe("SPAN");
  });

  it("marks lossy and class B/C blocks read-only with their reasons as the tooltip", () => {
    show([
      b("s", "synced_block", { rich_text: [seg("sincronizado")] }, { status: { editable: false, exportable: true, lossyReasons: [classBReason("synced_block"), "outro"] } }),
      b("u", "ai_block"),
      b("p", "paragraph", { rich_text: [seg("limpo")] }),
    ]);
    const badges = screen.getAllByText("somente leitura (Notion)");
    expect(badges.map((x) => x.getAttribute("title"))).toEqual([
      `${classBReason("synced_block")}\noutro`,
      "Bloco do Notion preservado em modo somente leitura",
    ]);
    expect(screen.getByText("sincronizado")).toBeTruthy();
    expect(screen.getByText("Bloco preservado sem render dedicado.")).toBeTruthy();
  });

  it("numbers consecutive numbered items and draws tables with headers and empty cells", () => {
    const { container } = show([
      b("n1", "numbered_list_item", { rich_text: [seg("um")] }),
      b("n2", "numbered_list_item", { rich_text: [seg("dois")] }),
      b("t", "table", { table_width: 2, has_column_header: true, has_row_header: true }, {
        children: [b("r0", "table_row", { cells: [[seg("A")], [seg("B")]] }), b("r1", "table_row", { cells: [[seg("x")], []] })],
      }),
    ]);
    expect(screen.getByText("1.")).toBeTruthy();
    expect(screen.getByText("2.")).toBeTruthy();
    expect([...container.querySelectorAll("th")].map((c) => c.textContent)).toEqual(["A", "B", "x"]);
    expect([...container.querySelectorAll("td")].map((c) => c.textContent)).toEqual(["—"]);
  });

  it("shows a cropped picture through its window, and a picture without an address as text", () => {
    const { container } = show([
      b("i", "image", { type: "external", external: { url: "https://x.test/a.png" }, crop: { left: 10, top: 10, right: 10, bottom: 10 } }),
      b("j", "image", { type: "external", external: { url: "javascript:alert(1)" }, name: "logo.png" }),
      b("k", "image", { type: "external", external: { url: "" } }),
    ]);
    const frame = container.querySelector<HTMLElement>("[data-crop-window]");
    expect([frame?.style.width, frame?.style.height]).toEqual(["384px", "288px"]);
    expect(container.querySelectorAll("img")).toHaveLength(1);
    expect(screen.getByText("Imagem — logo.png")).toBeTruthy();
    expect(screen.getByText("Imagem (sem prévia disponível)")).toBeTruthy();
  });

  it("links docs pages and labels structural blocks", () => {
    const { container } = show([
      b("pl", "zezozudevPageLink", { pageId: "a b", title: "", icon: "" }),
      b("lp", "link_to_page", { type: "database_id", database_id: "1234567890abcdef" }),
      b("cp", "child_page", { title: "" }),
      b("pb", "pageBreak"),
      b("e", "embed", { url: "data:text/html,x", caption: [] }),
    ]);
    expect(container.querySelector('a[href="/docs?page=a%20b"]')?.textContent).toContain("Página sem título");
    expect(screen.getByText("Link p/ banco de dados · 12345678…")).toBeTruthy();
    expect(screen.getByText("Página")).toBeTruthy();
    expect(container.querySelector('[data-page-break="true"]')?.textContent).toBe("Quebra de página");
    expect(container.querySelector('a[href^="data:"]')).toBeNull();
  });
});
