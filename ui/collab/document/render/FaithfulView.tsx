import type { ReactNode } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { AppLink } from "../../../core/shell/AppLink";
import { fileAddress, isRecord, readCanonicalBlocks } from "../blocks";
import { fidelityClass, storedReasons } from "../fidelity";
import { plainText, readRichText } from "../richText";
import { safeFileUrl, safeLinkUrl } from "../sanitize";
import type { CanonicalBlock } from "../types";
import { blockStyle, colorLook, cropFrame } from "./layout";
import { RichTextView } from "./RichTextView";

type Translate = ReturnType<typeof useTranslate>;

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function hasText(value: unknown): boolean {
  return readRichText(value).length > 0 && plainText(value) !== "";
}

function Children({ blocks, indent = true }: { blocks: unknown; indent?: boolean }) {
  const list = readCanonicalBlocks(blocks);
  if (list.length === 0) return null;
  return (
    <div className={indent ? "ml-6" : undefined}>
      <BlockList blocks={list} />
    </div>
  );
}

function ReadOnlyBadge({ block }: { block: CanonicalBlock }) {
  const t = useTranslate();
  const reasons = storedReasons(block.status);
  if (fidelityClass(block.type) === "A" && reasons.length === 0) return null;
  return (
    <span
      title={reasons.length ? reasons.join("\n") : t("Bloco do Notion preservado em modo somente leitura")}
      className="absolute right-0 top-0 rounded bg-amber-100 px-1.5 py-0.5 text-[10px] font-medium text-amber-800 dark:bg-amber-900/50 dark:text-amber-300"
    >
      {t("somente leitura (Notion)")}
    </span>
  );
}

function LinkCard({ label, name, address, caption }: { label: string; name?: string; address: string; caption?: unknown }) {
  const href = safeLinkUrl(address);
  return (
    <div className="my-1 rounded-lg border border-neutral-200 p-3 text-sm dark:border-neutral-700">
      <div className="text-xs font-medium uppercase tracking-wide text-neutral-500">{label}</div>
      {name ? <div className="font-medium">{name}</div> : null}
      {href ? (
        <a href={href} target="_blank" rel="noopener noreferrer" className="break-all text-violet-600 underline dark:text-violet-400">
          {address}
        </a>
      ) : (
        <span className="break-all text-neutral-500">{address}</span>
      )}
      {hasText(caption) ? (
        <div className="mt-1 text-neutral-500">
          <RichTextView value={caption} />
        </div>
      ) : null}
    </div>
  );
}

function ImageView({ data, t }: { data: Record<string, unknown>; t: Translate }) {
  const src = safeFileUrl(fileAddress(data), "image");
  const name = text(data.name);
  if (!src) {
    return (
      <div className="my-1 rounded-lg border border-dashed border-neutral-300 p-3 text-sm text-neutral-500 dark:border-neutral-700">
        {t("Imagem")}
        {name ? ` — ${name}` : ` ${t("(sem prévia disponível)")}`}
      </div>
    );
  }
  const frame = cropFrame(data);
  const caption = hasText(data.caption) ? (
    <figcaption className="mt-1 text-sm text-neutral-500">
      <RichTextView value={data.caption} />
    </figcaption>
  ) : null;
  if (frame) {
    return (
      <figure className="my-1">
        <div data-crop-window="" className="relative max-w-full overflow-hidden" style={{ width: frame.frameWidth, height: frame.frameHeight }}>
          <img
            src={src}
            alt={name}
            className="absolute max-w-none"
            style={{ width: frame.imageWidth, height: frame.imageHeight, left: -frame.offsetLeft, top: -frame.offsetTop }}
          />
        </div>
        {caption}
      </figure>
    );
  }
  const width = typeof data.width === "number" && data.width > 0 ? data.width : undefined;
  const height = typeof data.height === "number" && data.height > 0 ? data.height : undefined;
  return (
    <figure className="my-1">
      <img src={src} alt={name} width={width} height={height} className="max-w-full" />
      {caption}
    </figure>
  );
}

function TableView({ block }: { block: CanonicalBlock }) {
  const rows = readCanonicalBlocks(block.children).filter((r) => r.type === "table_row");
  const columnHeader = block.data.has_column_header === true;
  const rowHeader = block.data.has_row_header === true;
  return (
    <div className="my-2 overflow-x-auto">
      <table className="border-collapse text-sm">
        <tbody>
          {rows.map((row, r) => (
            <tr key={row.id}>
              {(Array.isArray(row.data.cells) ? row.data.cells : []).map((cell, c) => {
                const header = (columnHeader && r === 0) || (rowHeader && c === 0);
                const Cell = header ? "th" : "td";
                return (
                  <Cell
                    key={c}
                    className={`border border-neutral-300 px-2 py-1 text-left align-top dark:border-neutral-700 ${header ? "bg-neutral-50 font-semibold dark:bg-neutral-800" : ""}`}
                  >
                    {hasText(cell) ? <RichTextView value={cell} /> : "—"}
                  </Cell>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

// Each label is written out in a translate call so the dictionaries test can find it.
function fileLabel(type: string, t: Translate): string {
  if (type === "video") return t("Vídeo");
  if (type === "pdf") return t("PDF");
  if (type === "audio") return t("Áudio");
  return t("Arquivo");
}

function cardLabel(type: string, t: Translate): string {
  if (type === "embed") return t("Embed");
  if (type === "link_preview") return t("Link preview");
  return t("Bookmark");
}

function linkToPageLabel(kind: string, t: Translate): string {
  if (kind === "database_id") return t("Link p/ banco de dados");
  if (kind === "comment_id") return t("Link p/ comentário");
  return t("Link p/ página");
}

function blockBody(block: CanonicalBlock, number: number, t: Translate): ReactNode {
  const d = block.data;
  const colour = colorLook(d.color);
  const rich = <RichTextView value={d.rich_text} />;
  switch (block.type) {
    case "paragraph":
      return (
        <>
          <p className={`my-1 ${colour.className ?? ""}`} style={colour.style}>
            {hasText(d.rich_text) ? rich : "\u00a0"}
          </p>
          <Children blocks={block.children} />
        </>
      );
    case "heading_1":
    case "heading_2":
    case "heading_3": {
      const sizes = { heading_1: "text-3xl font-bold", heading_2: "text-2xl font-semibold", heading_3: "text-xl font-semibold" };
      const Tag = block.type === "heading_1" ? "h1" : block.type === "heading_2" ? "h2" : "h3";
      return (
        <>
          <Tag className={`mb-1 mt-4 ${sizes[block.type]} ${colour.className ?? ""}`} style={colour.style}>
            {rich}
          </Tag>
          <Children blocks={block.children} />
        </>
      );
    }
    case "bulleted_list_item":
    case "numbered_list_item":
      return (
        <div className="my-0.5 flex gap-2">
          <span className="shrink-0 select-none text-neutral-500">{block.type === "bulleted_list_item" ? "•" : `${number}.`}</span>
          <div className={`min-w-0 flex-1 ${colour.className ?? ""}`} style={colour.style}>
            {rich}
            <Children blocks={block.children} indent={false} />
          </div>
        </div>
      );
    case "to_do": {
      const checked = d.checked === true;
      return (
        <>
          <label className="my-0.5 flex items-start gap-2">
            <input type="checkbox" checked={checked} readOnly disabled className="mt-1" />
            <span className={checked ? "text-neutral-400 line-through" : colour.className} style={colour.style}>
              {rich}
            </span>
          </label>
          <Children blocks={block.children} />
        </>
      );
    }
    case "toggle":
      return (
        <details open className="my-1">
          <summary className={colour.className} style={colour.style}>
            {rich}
          </summary>
          <Children blocks={block.children} />
        </details>
      );
    case "quote":
      return (
        <blockquote className={`my-1 border-l-4 border-neutral-300 pl-3 dark:border-neutral-600 ${colour.className ?? ""}`} style={colour.style}>
          {rich}
          <Children blocks={block.children} indent={false} />
        </blockquote>
      );
    case "callout": {
      const icon = isRecord(d.icon) && d.icon.type === "emoji" && text(d.icon.emoji) ? text(d.icon.emoji) : "💡";
      const background = typeof d.color === "string" && d.color.endsWith("_background") ? colour : {};
      return (
        <div className={`my-1 flex gap-2 rounded-lg p-3 ${background.className ?? "bg-neutral-50 dark:bg-neutral-800/60"}`} style={background.style}>
          <span className="shrink-0">{icon}</span>
          <div className="min-w-0 flex-1">
            {rich}
            <Children blocks={block.children} indent={false} />
          </div>
        </div>
      );
    }
    case "code":
      return (
        <div className="my-2">
          <div className="text-xs text-neutral-500">{text(d.language) || "plain text"}</div>
          <pre className="overflow-x-auto rounded-lg bg-neutral-100 p-3 text-sm dark:bg-neutral-800">
            <code>{plainText(d.rich_text)}</code>
          </pre>
          {hasText(d.caption) ? (
            <div className="mt-1 text-sm text-neutral-500">
              <RichTextView value={d.caption} />
            </div>
          ) : null}
        </div>
      );
    case "equation":
      return <div className="my-2 font-mono">{text(d.expression) || "—"}</div>;
    case "divider":
      return <hr className="my-3 border-neutral-300 dark:border-neutral-700" />;
    case "pageBreak":
      return (
        <div data-page-break="true" className="my-3 border-t border-dashed border-neutral-400 pt-1 text-center text-xs text-neutral-500">
          {t("Quebra de página")}
        </div>
      );
    case "image":
      return (
        <>
          <ImageView data={d} t={t} />
          <Children blocks={block.children} />
        </>
      );
    case "video":
    case "pdf":
    case "audio":
    case "file":
      return <LinkCard label={fileLabel(block.type, t)} name={text(d.name)} address={fileAddress(d)} caption={d.caption} />;
    case "bookmark":
    case "embed":
    case "link_preview":
      return <LinkCard label={cardLabel(block.type, t)} address={text(d.url)} caption={d.caption} />;
    case "zezozudevPageLink":
      return (
        <AppLink
          href={`/docs?page=${encodeURIComponent(text(d.pageId))}`}
          className="my-1 inline-flex items-center gap-2 rounded px-1 hover:bg-neutral-100 dark:hover:bg-neutral-800"
        >
          <span>{text(d.icon) || "📄"}</span>
          <span className="underline">{text(d.title) || t("Página sem título")}</span>
        </AppLink>
      );
    case "table":
      return <TableView block={block} />;
    case "column_list":
      return (
        <div className="my-2 flex gap-4">
          {readCanonicalBlocks(block.children).map((column) => {
            const ratio = typeof column.data.width_ratio === "number" && column.data.width_ratio > 0 ? column.data.width_ratio : 1;
            return (
              <div key={column.id} className="min-w-0" style={{ flexGrow: ratio, flexBasis: 0 }}>
                <BlockList blocks={readCanonicalBlocks(column.children)} />
              </div>
            );
          })}
        </div>
      );
    case "table_of_contents":
      return <div className="my-1 text-sm text-neutral-500">{t("Sumário (gerado automaticamente)")}</div>;
    case "breadcrumb":
      return <div className="my-1 text-sm text-neutral-500">{t("Trilha de navegação")}</div>;
    case "child_page":
    case "child_database":
      return (
        <div className="my-1 font-medium">
          {text(d.title) || (block.type === "child_page" ? t("Página") : t("Banco de dados"))}
        </div>
      );
    case "link_to_page": {
      const kind = text(d.type);
      return (
        <div className="my-1 text-sm text-neutral-600 dark:text-neutral-300">
          {linkToPageLabel(kind, t)} · {text(d[kind]).slice(0, 8)}…
        </div>
      );
    }
    default: {
      const content = hasText(d.rich_text) ? d.rich_text : hasText(d.caption) ? d.caption : null;
      return (
        <div className="my-1 rounded-lg border border-dashed border-neutral-300 p-2 dark:border-neutral-700">
          <div className="text-xs text-neutral-500">{block.type}</div>
          <div>{content ? <RichTextView value={content} /> : t("Bloco preservado sem render dedicado.")}</div>
          <Children blocks={block.children} />
        </div>
      );
    }
  }
}

function BlockView({ block, number }: { block: CanonicalBlock; number: number }) {
  const t = useTranslate();
  return (
    <div className="relative" data-block-id={block.id} data-block-type={block.type} style={blockStyle(block.data)}>
      <ReadOnlyBadge block={block} />
      {blockBody(block, number, t)}
    </div>
  );
}

function BlockList({ blocks }: { blocks: CanonicalBlock[] }) {
  const numbers = listNumbers(blocks);
  return (
    <>
      {blocks.map((block, index) => (
        <BlockView key={block.id} block={block} number={numbers[index]!} />
      ))}
    </>
  );
}

/** Numbered items count within an unbroken run of siblings; other blocks get 0. */
function listNumbers(blocks: readonly CanonicalBlock[]): number[] {
  const numbers: number[] = [];
  let run = 0;
  for (const block of blocks) {
    run = block.type === "numbered_list_item" ? run + 1 : 0;
    numbers.push(run);
  }
  return numbers;
}

/** The read-only faithful view of canonical blocks, as stored (imported pages keep their look). */
export function FaithfulView({ blocks }: { blocks: unknown }) {
  const t = useTranslate();
  const list = readCanonicalBlocks(blocks);
  if (list.length === 0) return <p className="text-sm text-neutral-500">{t("Documento vazio.")}</p>;
  return (
    <div className="text-neutral-900 dark:text-neutral-100">
      <BlockList blocks={list} />
    </div>
  );
}
