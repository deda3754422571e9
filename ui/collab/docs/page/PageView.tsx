import { lazy, Suspense, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { canonicalToBriefing, type CanonicalBlock } from "../../document";
import { FaithfulView } from "../../document/render/FaithfulView";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { DOCS_ZOOM_EVENT } from "../../../core/constants";
import { wikiApi } from "../api";
import type { LinkedPage } from "../editor/DocsEditor";
import { signalPagesChanged } from "../pagesSignal";
import type { PageChanges, PageCover, PageSettings, WikiPage } from "../types";
import { A4Sheet } from "./A4Sheet";
import { Cover } from "./Cover";
import { CoverPicker } from "./CoverPicker";
import { randomGalleryId } from "./cover";
import { openingContent, titleToSend, type TitleEdit } from "./content";
import { IconPicker } from "./IconPicker";
import { DebouncedSaver, type SaveStatus } from "./saver";
import { mergeSettings, pageLook } from "./settings";
import { StyleMenu } from "./StyleMenu";
import { useDocsPresence } from "./useDocsPresence";
import { LiveCursorLayer, type LivePresence } from "../../../core/realtime";
import { acceptedZoom, readZoom } from "./zoom";

// The editor is heavy: it loads with the first open page, never with the shell.
const DocsEditor = lazy(() => import("../editor/DocsEditor"));

type SaveKind = "title" | "canonical" | "content";
const SAVE_DELAYS: Record<SaveKind, number> = {
  title: 800,
  canonical: 800,
  // The older rich-text field reports 1000 ms after the last edit; the save waits 800 ms more.
  content: 1800,
};
const NEW_PAGE_SETTINGS = { docType: "blocks", layout: "infinite" } as const;

interface PageViewProps {
  workspaceId: string;
  page: WikiPage;
  pages: WikiPage[];
  onPagesUpdate: (update: (pages: WikiPage[]) => WikiPage[]) => void;
  onOpenPage: (pageId: string) => void;
  /** The Docs presence connection, on this page's surface. */
  presence: LivePresence;
}

function isDark(): boolean {
  return typeof document !== "undefined" && document.documentElement.classList.contains("dark");
}

/** One open docs page: cover, icon, title, style and the block document, each saved on its own. */
export function PageView({ workspaceId, page, onPagesUpdate, onOpenPage, presence }: PageViewProps) {
  const t = useTranslate();
  const pageId = page.id;
  const opening = useMemo(() => openingContent(page), [pageId]); // eslint-disable-line react-hooks/exhaustive-deps
  const [faithful, setFaithful] = useState(opening.faithful);
  const [title, setTitle] = useState(page.title);
  const titleFocused = useRef(false);
  const [icon, setIcon] = useState(page.icon);
  const [cover, setCover] = useState(page.cover);
  const [settings, setSettings] = useState(() => mergeSettings(page.settings));
  const [status, setStatus] = useState<Record<SaveKind, SaveStatus>>({ title: "idle", canonical: "idle", content: "idle" });
  const [picker, setPicker] = useState<"icon" | "cover" | "style" | undefined>();
  const [zoom, setZoom] = useState(readZoom);
  // The document both views start from; refreshed from the editor when it closes for the faithful view.
  const [docBlocks, setDocBlocks] = useState<CanonicalBlock[]>(opening.blocks);
  const latestRead = useRef<(() => CanonicalBlock[]) | undefined>(undefined);
  const areaRef = useRef<HTMLDivElement>(null);
  const dark = isDark();
  useDocsPresence(presence, pageId, areaRef);

  const patch = useCallback(
    async (changes: PageChanges) => {
      const saved = await wikiApi.updatePage(workspaceId, pageId, changes);
      onPagesUpdate((list) => list.map((p) => (p.id === pageId ? { ...p, ...changes, title: saved.title ?? p.title, updatedAt: saved.updatedAt ?? p.updatedAt } : p)));
      return saved;
    },
    [workspaceId, pageId, onPagesUpdate],
  );

  const saver = useMemo(
    () =>
      new DebouncedSaver<SaveKind, unknown>({
        delayMs: SAVE_DELAYS,
        send: async (kind, _pageId, value) => {
          if (kind === "title") {
            const { draft, stored } = value as TitleEdit;
            const next = titleToSend(draft, stored);
            if (next === null) return;
            await patch({ title: next });
            signalPagesChanged("page");
            return;
          }
          const blocks = (value as () => CanonicalBlock[])();
          if (kind === "canonical") await patch({ canonicalContent: blocks });
          else await patch({ content: canonicalToBriefing(blocks) });
        },
        onStatus: (kind, _pageId, next) =>
          setStatus((before) => {
            const shown = kind === "content" && next === "error" ? "idle" : next;
            // Every keystroke reports "pending": keep the same state so the page does not re-render.
            return before[kind] === shown ? before : { ...before, [kind]: shown };
          }),
      }),
    [patch],
  );
  // Leaving the page (another page, or Docs altogether) sends what is still waiting, to this page.
  useEffect(() => () => saver.flushAll(), [saver]);

  useEffect(() => {
    // A reload may bring a new title; the field keeps what is being typed.
    if (!titleFocused.current && !saver.isPending("title")) setTitle(page.title);
  }, [page.title, saver]);

  useEffect(() => {
    const onZoom = (e: Event) => setZoom(acceptedZoom((e as CustomEvent<{ zoom?: unknown }>).detail?.zoom));
    window.addEventListener(DOCS_ZOOM_EVENT, onZoom);
    return () => window.removeEventListener(DOCS_ZOOM_EVENT, onZoom);
  }, []);

  /** Icon, cover and settings: shown at once and sent at once; a failure puts the old value back. */
  const applyNow = <K extends "icon" | "cover" | "settings">(key: K, next: PageChanges[K], previous: PageChanges[K], set: (v: PageChanges[K]) => void) => {
    set(next);
    patch({ [key]: next } as PageChanges).then(
      () => key === "icon" && signalPagesChanged("page"),
      () => set(previous),
    );
  };
  const setIconNow = (next: string | null) => applyNow("icon", next, icon, (v) => setIcon(v ?? null));
  const setCoverNow = (next: PageCover | null) => applyNow("cover", next, cover, (v) => setCover(v ?? null));
  const setSettingsNow = (next: PageSettings) => applyNow("settings", next, settings, (v) => v && setSettings(v));

  const onEditorChange = (read: () => CanonicalBlock[]) => {
    latestRead.current = read;
    saver.schedule(opening.mode === "older" ? "content" : "canonical", pageId, read);
  };

  const createChildPage = useCallback(async (): Promise<LinkedPage | undefined> => {
    try {
      const child = await wikiApi.createPage(workspaceId, { title: "Nova página", parentId: pageId, settings: NEW_PAGE_SETTINGS });
      onPagesUpdate((list) => [...list, child]);
      signalPagesChanged("page");
      return { id: child.id, title: child.title, icon: child.icon };
    } catch {
      return undefined;
    }
  }, [workspaceId, pageId, onPagesUpdate]);

  const look = pageLook(settings, dark);
  const shownStatus = opening.mode === "older" ? status.content : status.canonical;

  const header = (
    <div className="relative">
      {cover && <Cover cover={cover} onChange={setCoverNow} onOpenPicker={() => setPicker("cover")} />}
      {picker === "cover" && (
        <CoverPicker
          onPick={(next) => setCoverNow(next)}
          onRemove={() => {
            setCoverNow(null);
            setPicker(undefined);
          }}
          onClose={() => setPicker(undefined)}
        />
      )}
      <div className="px-12 pt-6" style={{ maxWidth: look.sheet.maxWidth, margin: "0 auto" }}>
        {icon && (
          <div className="relative">
            <button type="button" title={t("Trocar ícone da página")} aria-label={t("Trocar ícone da página")} onClick={() => setPicker("icon")} className="text-5xl leading-none">
              {icon}
            </button>
          </div>
        )}
        <div className="relative mt-2 flex flex-wrap items-center gap-2 text-xs text-neutral-500">
          {!icon && (
            <button type="button" onClick={() => setPicker("icon")} className="rounded px-1.5 py-0.5 hover:bg-neutral-100 dark:hover:bg-neutral-800">
              {t("Adicionar ícone")}
            </button>
          )}
          {!cover && (
            <button
              type="button"
              onClick={() => {
                setCoverNow({ type: "gradient", value: randomGalleryId(), position: 50 });
                setPicker("cover");
              }}
              className="rounded px-1.5 py-0.5 hover:bg-neutral-100 dark:hover:bg-neutral-800"
            >
              {t("Adicionar capa")}
            </button>
          )}
          <button type="button" disabled title={t("Em breve")} className="rounded px-1.5 py-0.5 opacity-50">
            {t("Adicionar comentário")}
          </button>
          <div className="relative">
            <button type="button" onClick={() => setPicker(picker === "style" ? undefined : "style")} className="rounded px-1.5 py-0.5 hover:bg-neutral-100 dark:hover:bg-neutral-800">
              {t("Estilo da página")}
            </button>
            {picker === "style" && <StyleMenu settings={settings} dark={dark} onChange={setSettingsNow} onClose={() => setPicker(undefined)} />}
          </div>
          {opening.mode === "canonical" && opening.faithful && (
            <div role="group" className="inline-flex rounded-md bg-neutral-100 p-0.5 text-neutral-700 dark:bg-neutral-800 dark:text-neutral-200">
              {[
                [true, t("Fiel (importado)")],
                [false, t("Editar")],
              ].map(([value, label]) => (
                <button
                  key={String(value)}
                  type="button"
                  aria-pressed={faithful === value}
                  onClick={() => {
                    if (value === true && latestRead.current) setDocBlocks(latestRead.current());
                    setFaithful(value as boolean);
                  }}
                  className={`rounded px-2 py-0.5 ${faithful === value ? "bg-white shadow-sm dark:bg-neutral-700" : ""}`}
                >
                  {label as string}
                </button>
              ))}
            </div>
          )}
          <span data-testid="save-status" className="ml-auto">
            {shownStatus === "pending" && t("Salvando…")}
            {shownStatus === "saved" && `✓ ${t("Salvo")}`}
            {shownStatus === "error" && t("Erro ao salvar — tentando de novo…")}
          </span>
          {picker === "icon" && (
            <IconPicker
              hasIcon={Boolean(icon)}
              onPick={(next) => {
                setIconNow(next);
                setPicker(undefined);
              }}
              onRemove={() => {
                setIconNow(null);
                setPicker(undefined);
              }}
              onClose={() => setPicker(undefined)}
            />
          )}
        </div>
        <textarea
          aria-label={t("Título da página")}
          value={title}
          rows={1}
          maxLength={200}
          placeholder={t("Nova página")}
          onFocus={() => (titleFocused.current = true)}
          onBlur={() => {
            titleFocused.current = false;
            saver.flush("title");
          }}
          onChange={(e) => {
            setTitle(e.target.value);
            // The stored title (the list's) travels with the draft: an unchanged title is not sent.
            saver.schedule("title", pageId, { draft: e.target.value, stored: page.title } satisfies TitleEdit);
          }}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              e.preventDefault();
              e.currentTarget.blur();
            }
          }}
          ref={(el) => {
            if (el) {
              el.style.height = "auto";
              el.style.height = `${el.scrollHeight}px`;
            }
          }}
          className="mt-2 w-full resize-none overflow-hidden bg-transparent text-4xl font-bold outline-none placeholder:text-neutral-300"
        />
      </div>
    </div>
  );

  const body =
    faithful && opening.mode === "canonical" ? (
      <div className="px-12 py-4">
        <FaithfulView blocks={docBlocks} />
      </div>
    ) : (
      <Suspense fallback={<p className="px-12 py-4 text-sm text-neutral-500">{t("Carregando editor…")}</p>}>
        <DocsEditor
          initial={docBlocks}
          onChange={onEditorChange}
          toolbar={opening.mode === "older" ? "floating" : "fixed"}
          dark={dark}
          background={look.background}
          openPage={onOpenPage}
          createChildPage={createChildPage}
        />
      </Suspense>
    );

  return (
    <div ref={areaRef} data-testid="docs-page" data-page-id={pageId} className="relative min-h-full" style={{ background: look.background }}>
      <LiveCursorLayer store={presence.store} />
      {header}
      <div style={{ zoom: zoom / 100 }}>
        {settings.layout === "a4" ? (
          <A4Sheet settings={settings} text={look.text} blockGap={look.blockGap} onMargins={(margins) => setSettingsNow({ ...settings, margins })}>
            {body}
          </A4Sheet>
        ) : (
          <div className="docs-page-text mx-auto" style={{ ...look.sheet, ...look.text, ["--docs-block-gap" as string]: look.blockGap }}>
            {body}
          </div>
        )}
      </div>
    </div>
  );
}
