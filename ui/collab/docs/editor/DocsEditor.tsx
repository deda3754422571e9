import "@blocknote/core/fonts/inter.css";
import "@blocknote/mantine/style.css";
import "./docs.css";
import { createExtension, filterSuggestionItems, insertOrUpdateBlockForSlashMenu } from "@blocknote/core";
import { en as enBlocks, es as esBlocks, pt as ptBlocks } from "@blocknote/core/locales";
import { BlockNoteView, type Theme } from "@blocknote/mantine";
import { getDefaultReactSlashMenuItems, SuggestionMenuController, useCreateBlockNote } from "@blocknote/react";
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { canonicalToEditor, editorToCanonical, safeLinkUrl, type CanonicalBlock, type EditorBlock } from "../../document";
import { useLocale, useTranslate } from "../../../core/i18n/LocaleProvider";
import { DocsBlockContext } from "./blockContext";
import { countText, nodeTreeText, type TextNode } from "./counts";
import { FixedToolbar } from "./FixedToolbar";
import { docsBlockNoteSchema, spacingExtension, type DocsEditor as Editor } from "./schema";
import { CUSTOM_SLASH_GROUP, CUSTOM_SLASH_ITEMS, type CustomSlashKey } from "./slashItems";
import { driveThumbnail } from "./toolbarModel";

const COUNT_DELAY_MS = 300;

/** A page created for a "Página" item: what the link block shows. */
export interface LinkedPage {
  id: string;
  title: string;
  icon: string | null;
}

export interface DocsEditorProps {
  /** The document the editor opens on (canonical blocks; empty gives one empty paragraph). */
  initial: readonly CanonicalBlock[];
  /** Called on every change; `read` converts the editor's document when the save needs it. */
  onChange: (read: () => CanonicalBlock[]) => void;
  /** "fixed": the toolbar above the page; "floating": the library's own selection toolbar (older content). */
  toolbar: "fixed" | "floating";
  dark: boolean;
  /** Editor background (the page colour's swatch). */
  background: string;
  openPage: (pageId: string) => void;
  /** Creates a child page for the "Página" item; absent when the page or workspace is not known. */
  createChildPage?: () => Promise<LinkedPage | undefined>;
}

function theme(dark: boolean, background: string): Theme {
  const highlight = (text: string, back: string) => ({ text, background: back });
  return {
    colors: {
      editor: { text: dark ? "#e5e5e5" : "#171717", background },
      menu: { text: dark ? "#e5e5e5" : "#171717", background: dark ? "#171717" : "#ffffff" },
      tooltip: { text: dark ? "#e5e5e5" : "#171717", background: dark ? "#262626" : "#f5f5f5" },
      hovered: { text: dark ? "#e5e5e5" : "#171717", background: dark ? "#262626" : "#f5f5f5" },
      selected: { text: "#ffffff", background: "#7c3aed" },
      disabled: { text: dark ? "#737373" : "#a3a3a3", background: dark ? "#171717" : "#fafafa" },
      border: dark ? "#404040" : "#e5e5e5",
      shadow: dark ? "#000000" : "#d4d4d4",
      sideMenu: dark ? "#737373" : "#a3a3a3",
      highlights: dark
        ? {
            gray: highlight("#bebdb8", "#2f2f2f"),
            brown: highlight("#8e6552", "#4a3229"),
            red: highlight("#ec4040", "#5c1a1a"),
            orange: highlight("#e3790d", "#5c3b23"),
            yellow: highlight("#dfab01", "#56452f"),
            green: highlight("#0b6e99", "#253d30"),
            blue: highlight("#0b6e99", "#1e3a5f"),
            purple: highlight("#8d59c2", "#3c2d49"),
            pink: highlight("#ad1a72", "#4e2c3c"),
          }
        : {
            gray: highlight("#9b9a97", "#ebeced"),
            brown: highlight("#64473a", "#e9e5e3"),
            red: highlight("#e03e3e", "#fbe4e4"),
            orange: highlight("#d9730d", "#f6e9d9"),
            yellow: highlight("#dfab01", "#fbf3db"),
            green: highlight("#4d6461", "#ddedea"),
            blue: highlight("#0b6e99", "#ddebf1"),
            purple: highlight("#6940a5", "#eae4f2"),
            pink: highlight("#ad1a72", "#f4dfeb"),
          },
    },
    borderRadius: 8,
    fontFamily: 'ui-sans-serif, system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif',
  };
}

/** Ctrl+Enter: a page break after the block holding the cursor, then an empty paragraph to type in. */
const pageBreakShortcut = createExtension({
  key: "docsPageBreakShortcut",
  keyboardShortcuts: {
    "Mod-Enter": ({ editor }) => {
      const here = editor.getTextCursorPosition().block;
      const [, paragraph] = editor.insertBlocks([{ type: "pageBreak" }, { type: "paragraph" }], here, "after");
      if (paragraph) editor.setTextCursorPosition(paragraph, "start");
      return true;
    },
  },
});

function insertCustom(editor: Editor, key: CustomSlashKey, createChildPage: DocsEditorProps["createChildPage"]): void {
  switch (key) {
    case "callout":
      insertOrUpdateBlockForSlashMenu(editor, { type: "notionCallout" });
      return;
    case "equation":
      insertOrUpdateBlockForSlashMenu(editor, { type: "notionEquation" });
      return;
    case "bookmark":
      insertOrUpdateBlockForSlashMenu(editor, { type: "notionBookmark" });
      return;
    case "embed":
      insertOrUpdateBlockForSlashMenu(editor, { type: "notionEmbed" });
      return;
    case "pageBreak":
      insertOrUpdateBlockForSlashMenu(editor, { type: "pageBreak" });
      return;
    case "page": {
      if (!createChildPage) return;
      const here = editor.getTextCursorPosition().block;
      // A failure inserts nothing; the page is created first so the link never points nowhere.
      void createChildPage().then((page) => {
        if (!page) return;
        const link = { type: "zezozudevPageLink" as const, props: { pageId: page.id, title: page.title, icon: page.icon ?? "" } };
        const emptyParagraph = here.type === "paragraph" && Array.isArray(here.content) && here.content.length === 0;
        if (emptyParagraph) editor.replaceBlocks([here], [link]);
        else editor.insertBlocks([link], here, "after");
      });
      return;
    }
  }
}

/** The docs block editor, with its schema, slash menu, shortcuts, counts and (optionally) the fixed toolbar. */
export default function DocsEditor(props: DocsEditorProps) {
  const t = useTranslate();
  const { locale } = useLocale();
  // Callbacks of the editor's own handlers read the newest props through this.
  const propsRef = useRef(props);
  useLayoutEffect(() => {
    propsRef.current = props;
  });

  const editor = useCreateBlockNote({
    schema: docsBlockNoteSchema,
    initialContent: initialBlocks(props.initial),
    dictionary: locale === "en" ? enBlocks : locale === "es" ? esBlocks : ptBlocks,
    extensions: [spacingExtension, pageBreakShortcut],
    // Only web and mail addresses become links, whether typed, pasted or imported.
    links: { isValidLink: (href) => safeLinkUrl(href) !== null },
    // File blocks take addresses only; a shared Drive file is shown through its thumbnail.
    resolveFileUrl: async (url) => driveThumbnail(url),
    domAttributes: { editor: { "aria-label": t("Conteúdo da página") } },
  }) as Editor;

  const [counts, setCounts] = useState(() => countsOf(editor));
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const off = editor.onChange(() => {
      propsRef.current.onChange(() => editorToCanonical(editor.document as unknown as EditorBlock[]));
      clearTimeout(timer);
      timer = setTimeout(() => setCounts(countsOf(editor)), COUNT_DELAY_MS);
    });
    return () => {
      off();
      clearTimeout(timer);
    };
  }, [editor]);

  const blockActions = useMemo(() => ({ openPage: (id: string) => propsRef.current.openPage(id) }), []);
  const themed = useMemo(() => theme(props.dark, props.background), [props.dark, props.background]);

  const getItems = async (query: string) => {
    const custom = CUSTOM_SLASH_ITEMS.filter((item) => item.key !== "page" || propsRef.current.createChildPage).map((item) => ({
      title: t(item.title),
      subtext: t(item.subtext),
      aliases: item.aliases,
      group: t(CUSTOM_SLASH_GROUP),
      onItemClick: () => insertCustom(editor, item.key, propsRef.current.createChildPage),
    }));
    return filterSuggestionItems([...getDefaultReactSlashMenuItems(editor), ...custom], query);
  };

  return (
    <DocsBlockContext.Provider value={blockActions}>
      {props.toolbar === "fixed" && <FixedToolbar editor={editor} onPrint={() => window.print()} />}
      <div data-testid="docs-editor" className="py-2">
        <BlockNoteView editor={editor} theme={themed} slashMenu={false} formattingToolbar={props.toolbar === "floating"}>
          <SuggestionMenuController triggerCharacter="/" getItems={getItems} />
        </BlockNoteView>
      </div>
      <div data-testid="docs-counts" className="px-12 pb-6 text-xs text-neutral-500">
        {counts.words === 1 ? t("{n} palavra", { n: counts.words }) : t("{n} palavras", { n: counts.words })}
        {" · "}
        {counts.characters === 1 ? t("{n} caractere", { n: counts.characters }) : t("{n} caracteres", { n: counts.characters })}
      </div>
    </DocsBlockContext.Provider>
  );
}

function countsOf(editor: Editor) {
  return countText(nodeTreeText(editor.prosemirrorState.doc as unknown as TextNode));
}

function initialBlocks(initial: readonly CanonicalBlock[]) {
  const blocks = canonicalToEditor({ content: [...initial] });
  // The editor replaces an empty document with one empty paragraph itself.
  return blocks.length ? (blocks as never) : undefined;
}
