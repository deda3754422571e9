import { createReactBlockSpec } from "@blocknote/react";
import { useState, type KeyboardEvent } from "react";
import { customBlockProps, safeEmbedUrl, safeLinkUrl } from "../../document";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { useDocsBlockActions } from "./blockContext";

// The program's own editor blocks. Their properties come from the document model, so the stored
// form and the editor cannot drift apart; here they only get drawn.

const box = "my-1 w-full rounded-lg border p-3 text-sm";

export const notionRawBlock = createReactBlockSpec(
  { type: "notionRaw", propSchema: customBlockProps.notionRaw, content: "none" },
  {
    render: function NotionRaw({ block }) {
      const t = useTranslate();
      const { notionType, notionFidelity, preview } = block.props;
      return (
        <div contentEditable={false} className={`${box} border-dashed border-neutral-300 text-neutral-600 dark:border-neutral-600 dark:text-neutral-300`}>
          <div className="text-xs font-medium uppercase tracking-wide text-neutral-500">
            {t("somente leitura")}
            {" · "}
            {notionType || "—"}
            {notionFidelity ? ` ${t("(classe {letter})", { letter: notionFidelity })}` : ""}
          </div>
          <div className="mt-1 line-clamp-3 whitespace-pre-wrap">{preview || t("Conteúdo preservado para round-trip fiel.")}</div>
        </div>
      );
    },
  },
);

export const notionCalloutBlock = createReactBlockSpec(
  { type: "notionCallout", propSchema: customBlockProps.notionCallout, content: "inline" },
  {
    render: function NotionCallout({ block, contentRef }) {
      const tinted = block.props.bgColor !== "default";
      return (
        <div className={`my-1 flex w-full gap-2 rounded-lg p-3 ${tinted ? "bg-neutral-100 dark:bg-neutral-800" : "border border-neutral-200 dark:border-neutral-700"}`}>
          <span contentEditable={false} className="select-none" aria-hidden="true">
            {block.props.icon || "ℹ️"}
          </span>
          <div ref={contentRef} className="min-w-0 flex-1" />
        </div>
      );
    },
  },
);

export const notionEquationBlock = createReactBlockSpec(
  { type: "notionEquation", propSchema: customBlockProps.notionEquation, content: "none" },
  {
    render: function NotionEquation({ block, editor }) {
      const t = useTranslate();
      return (
        <div contentEditable={false} className={`${box} border-neutral-200 dark:border-neutral-700`}>
          <div className="text-xs font-medium text-neutral-500">LaTeX</div>
          <input
            value={block.props.expression}
            placeholder={t("Clique para inserir uma equação em LaTeX")}
            onChange={(e) => editor.updateBlock(block, { props: { expression: e.target.value } })}
            className="mt-1 w-full bg-transparent font-mono outline-none"
          />
        </div>
      );
    },
  },
);

function LinkCardBody({
  title,
  placeholder,
  url,
  caption,
  safe,
  onUrl,
}: {
  title: string;
  placeholder: string;
  url: string;
  caption: string;
  safe: (address: string) => string | null;
  onUrl: (url: string) => void;
}) {
  const [draft, setDraft] = useState(url);
  const href = safe(url);
  const onKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key !== "Enter") return;
    e.preventDefault();
    // Only an address with an allowed scheme is kept; anything else leaves the block as it was.
    const accepted = safe(draft);
    if (accepted) onUrl(accepted);
    else setDraft(url);
  };
  return (
    <div contentEditable={false} className={`${box} border-neutral-200 dark:border-neutral-700`}>
      <div className="text-xs font-medium uppercase tracking-wide text-neutral-500">{title}</div>
      {href ? (
        <a href={href} target="_blank" rel="noopener noreferrer" className="block break-all text-violet-600 underline dark:text-violet-400">
          {url}
        </a>
      ) : null}
      <input value={draft} placeholder={placeholder} onChange={(e) => setDraft(e.target.value)} onKeyDown={onKey} className="mt-1 w-full bg-transparent text-sm outline-none" />
      {caption ? <div className="mt-1 text-neutral-500">{caption}</div> : null}
    </div>
  );
}

export const notionBookmarkBlock = createReactBlockSpec(
  { type: "notionBookmark", propSchema: customBlockProps.notionBookmark, content: "none" },
  {
    render: function NotionBookmark({ block, editor }) {
      const t = useTranslate();
      return (
        <LinkCardBody
          title={t("Marcador (bookmark)")}
          placeholder={t("Cole uma URL e tecle Enter…")}
          url={block.props.url}
          caption={block.props.caption}
          safe={safeLinkUrl}
          onUrl={(url) => editor.updateBlock(block, { props: { url } })}
        />
      );
    },
  },
);

export const notionEmbedBlock = createReactBlockSpec(
  { type: "notionEmbed", propSchema: customBlockProps.notionEmbed, content: "none" },
  {
    render: function NotionEmbed({ block, editor }) {
      const t = useTranslate();
      return (
        <LinkCardBody
          title={t("Incorporar (embed)")}
          placeholder={t("Cole a URL para incorporar e tecle Enter…")}
          url={block.props.url}
          caption={block.props.caption}
          safe={safeEmbedUrl}
          onUrl={(url) => editor.updateBlock(block, { props: { url } })}
        />
      );
    },
  },
);

export const pageLinkBlock = createReactBlockSpec(
  { type: "zezozudevPageLink", propSchema: customBlockProps.zezozudevPageLink, content: "none" },
  {
    render: function PageLink({ block }) {
      const t = useTranslate();
      const { openPage } = useDocsBlockActions();
      const { pageId, title, icon } = block.props;
      return (
        <button
          type="button"
          contentEditable={false}
          disabled={!pageId}
          title={title || t("Abrir página")}
          data-page-link={pageId}
          onClick={() => pageId && openPage(pageId)}
          className="my-0.5 flex w-full items-center gap-2 rounded-md px-2 py-1 text-left hover:bg-neutral-100 disabled:opacity-60 dark:hover:bg-neutral-800"
        >
          <span aria-hidden="true">{icon || "📄"}</span>
          <span className="underline decoration-neutral-300 underline-offset-4">{title || t("Página sem título")}</span>
        </button>
      );
    },
  },
);

export const pageBreakBlock = createReactBlockSpec(
  { type: "pageBreak", propSchema: customBlockProps.pageBreak, content: "none" },
  {
    render: function PageBreak() {
      const t = useTranslate();
      return (
        <div contentEditable={false} data-page-break="true" className="my-2 flex w-full items-center gap-2 text-xs text-neutral-400">
          <span className="flex-1 border-t border-dashed border-neutral-300 dark:border-neutral-600" />
          {t("Quebra de página")}
          <span className="flex-1 border-t border-dashed border-neutral-300 dark:border-neutral-600" />
        </div>
      );
    },
  },
);
