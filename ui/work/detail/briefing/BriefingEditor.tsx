import "@blocknote/core/fonts/inter.css";
import "@blocknote/mantine/style.css";
import { en as enBlocks, es as esBlocks, pt as ptBlocks } from "@blocknote/core/locales";
import { BlockNoteView } from "@blocknote/mantine";
import { useCreateBlockNote } from "@blocknote/react";
import { useEffect, useState, type RefObject } from "react";
import { canonicalToEditor, editorToCanonical, safeLinkUrl, type CanonicalBlock } from "../../../collab/document";
import { docsBlockNoteSchema, spacingExtension, type DocsEditor } from "../../../collab/docs/editor/schema";
import { driveThumbnail } from "../../../collab/docs/editor/toolbarModel";
import { useLocale, useTranslate } from "../../../core/i18n/LocaleProvider";
import { useLatest } from "../../../core/state/useLatest";
import { downscaleImage } from "../../../core/storage/images";
import { translate } from "../../../core/i18n/translate";
import { BriefingDraft } from "./briefingDraft";
import { briefingValuesOf, type BriefingValues } from "./briefingValues";

export interface BriefingEditorProps {
  /** The document the editor opens on; it is read once (remount to rebuild). */
  initial: readonly CanonicalBlock[];
  editable: boolean;
  /** Receives the edit 1000 ms after typing pauses, and at once when the editor closes with an unsent edit. */
  onValues: (values: BriefingValues) => void;
  /** Receives the way to pass the unsent edit on now, for a caller about to rebuild the editor elsewhere. */
  flushRef?: RefObject<(() => void) | null>;
}

/** Pictures put in the briefing are stored in it, scaled down (SVG and GIF as they are). */
async function pictureAddress(file: File): Promise<string> {
  if (!file.type.startsWith("image/")) throw new Error(translate("Envie uma imagem."));
  return downscaleImage(file, 1600, 0.82);
}

function isDark(): boolean {
  return document.documentElement.classList.contains("dark");
}

/** The briefing's block editor (the docs schema, floating toolbar); loaded on demand, it is large. */
export default function BriefingEditor({ initial, editable, onValues, flushRef }: BriefingEditorProps) {
  const t = useTranslate();
  const { locale } = useLocale();
  const pass = useLatest(onValues);
  const [draft] = useState(() => new BriefingDraft<BriefingValues>((values) => pass.current(values)));

  const editor = useCreateBlockNote({
    schema: docsBlockNoteSchema,
    initialContent: initialBlocks(initial),
    dictionary: locale === "en" ? enBlocks : locale === "es" ? esBlocks : ptBlocks,
    extensions: [spacingExtension],
    links: { isValidLink: (href) => safeLinkUrl(href) !== null },
    resolveFileUrl: async (url) => driveThumbnail(url),
    uploadFile: pictureAddress,
    domAttributes: { editor: { "aria-label": t("Briefing") } },
  }) as DocsEditor;

  useEffect(() => {
    const off = editor.onChange(() => {
      // The document is taken now: after the view is gone it can no longer be read.
      const snapshot = editor.document;
      draft.change(() => briefingValuesOf(editorToCanonical(snapshot as unknown[])));
    });
    return () => {
      off();
      draft.flush();
    };
  }, [editor, draft]);

  useEffect(() => {
    if (!flushRef) return;
    flushRef.current = () => draft.flush();
    return () => {
      flushRef.current = null;
    };
  }, [flushRef, draft]);

  return (
    <div data-testid="briefing-editor">
      <BlockNoteView editor={editor} editable={editable} theme={isDark() ? "dark" : "light"} />
    </div>
  );
}

function initialBlocks(initial: readonly CanonicalBlock[]) {
  const blocks = canonicalToEditor({ content: [...initial] });
  return blocks.length ? (blocks as never) : undefined;
}
