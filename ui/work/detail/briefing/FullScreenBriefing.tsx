import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { LiveCursorLayer, useLivePresence, usePointerBroadcast } from "../../../core/realtime";
import { Avatar } from "../../../core/ui/Avatar";
import { inTextField, trapTab } from "../../../core/ui/focus";
import { useFocusReturn } from "../../../core/ui/useFocusReturn";
import { ArtSection } from "../art/ArtSection";
import { Comments } from "../comments/Comments";
import type { CommentThread } from "../comments/useTaskComments";
import { useDetail } from "../context";
import { TitleField } from "../header/TitleField";
import { BriefingEditorSlot } from "./EditorSlot";
import { briefingHeadings, type BriefingHeading } from "./briefingValues";
import { TaskFacts } from "./TaskFacts";

const FLASH_MS = 700;
const WIDE = "(min-width: 1024px)";
const SHOWN_AVATARS = 4;

/** The live surface of a card's full-screen briefing. */
export function briefingSurface(taskId: string): string {
  return `briefing:${taskId}`;
}

function useWide(): boolean {
  const [wide, setWide] = useState(() => typeof matchMedia === "undefined" || matchMedia(WIDE).matches);
  useEffect(() => {
    if (typeof matchMedia === "undefined") return;
    const query = matchMedia(WIDE);
    const follow = () => setWide(query.matches);
    query.addEventListener("change", follow);
    return () => query.removeEventListener("change", follow);
  }, []);
  return wide;
}

/** "Briefing em tela cheia": the editor between the index and the conversation, with the others' pointers. */
export default function FullScreenBriefing({ thread, onClose: leave }: { thread: CommentThread; onClose: () => void }) {
  const t = useTranslate();
  const { task, members, workspaceId } = useDetail();
  const root = useRef<HTMLDivElement>(null);
  const flushEditor = useRef<(() => void) | null>(null);
  const wide = useWide();
  // Wide screens show both side panels until collapsed; small ones show them as sheets on demand.
  const [leftOpen, setLeftOpen] = useState(wide);
  const [rightOpen, setRightOpen] = useState(wide);
  const presence = useLivePresence(workspaceId, briefingSurface(task.id));
  usePointerBroadcast(root, presence.emitCursor);
  // The edit typed just before closing reaches the card in the same update that rebuilds the card's editor.
  const onClose = () => {
    flushEditor.current?.();
    leave();
  };

  useFocusReturn(root, "layer");

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    // Keys stay in this layer: the card dialog underneath must neither close nor take the focus.
    event.stopPropagation();
    if (event.key === "Escape") {
      if (inTextField(document.activeElement)) return;
      event.preventDefault();
      if (!wide && (leftOpen || rightOpen)) {
        setLeftOpen(false);
        setRightOpen(false);
        return;
      }
      onClose();
      return;
    }
    if (root.current) trapTab(root.current, event);
  }

  const shownMembers = members.slice(0, SHOWN_AVATARS);
  const more = members.length - shownMembers.length;
  const sideClass = (open: boolean, side: "left" | "right") =>
    wide
      ? `${open ? "flex" : "hidden"} w-72 shrink-0 flex-col gap-4 overflow-y-auto border-neutral-200 p-4 dark:border-neutral-800 ${side === "left" ? "border-r" : "border-l"}`
      : `${open ? "flex" : "hidden"} absolute inset-y-0 ${side === "left" ? "left-0 border-r" : "right-0 border-l"} z-10 w-80 max-w-[90vw] flex-col gap-4 overflow-y-auto border-neutral-200 bg-white p-4 shadow-xl dark:border-neutral-800 dark:bg-neutral-900`;
  const quiet = "rounded-md px-2 py-1 text-xs font-medium text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800";

  return createPortal(
    <div
      ref={root}
      role="dialog"
      aria-modal="true"
      aria-label={t("Briefing em tela cheia")}
      tabIndex={-1}
      onKeyDown={onKeyDown}
      data-testid="briefing-fullscreen"
      className="fixed inset-0 z-[70] flex flex-col bg-white outline-none dark:bg-neutral-950"
    >
      <header className="flex flex-wrap items-center gap-3 border-b border-neutral-200 px-4 py-2 dark:border-neutral-800">
        <button type="button" onClick={onClose} className={quiet}>
          {t("Voltar ao card")}
        </button>
        <p className="min-w-0 flex-1 truncate text-sm font-semibold text-neutral-900 dark:text-neutral-50">
          {task.title} <span className="font-normal text-neutral-500">{t("/ Briefing")}</span>
        </p>
        <span className="text-xs text-emerald-600 dark:text-emerald-400">{t("Todas as alterações salvas")}</span>
        <div className="flex -space-x-2">
          {shownMembers.map((member) => (
            <Avatar key={member.id} src={member.avatarUrl} name={member.name} initials={member.initials} size={26} />
          ))}
          {more > 0 && <span className="flex h-[26px] items-center pl-3 text-xs text-neutral-500">+{more}</span>}
        </div>
        <button type="button" onClick={onClose} className={quiet}>
          {t("Fechar")}
        </button>
        <button type="button" onClick={onClose} className="rounded-md bg-violet-600 px-3 py-1.5 text-xs font-semibold text-white hover:bg-violet-700">
          {t("Concluir edição")}
        </button>
      </header>
      <div className="relative flex min-h-0 flex-1">
        <aside className={sideClass(leftOpen, "left")} aria-label={t("Neste briefing")}>
          <SideHeader title={t("Neste briefing")} onCollapse={() => setLeftOpen(false)} />
          <HeadingIndex headings={briefingHeadings(task.briefingDoc)} root={root} />
          <div>
            <h4 className="text-xs font-semibold uppercase tracking-wide text-neutral-500">{t("Contexto da tarefa")}</h4>
            <TaskFacts full={false} />
          </div>
        </aside>
        <main className="min-w-0 flex-1 overflow-y-auto px-6 py-4">
          <div className="mb-3 flex justify-between gap-2">
            {!leftOpen ? (
              <button type="button" onClick={() => setLeftOpen(true)} className={quiet}>
                {t("Mostrar índice")}
              </button>
            ) : (
              <span />
            )}
            {!rightOpen && (
              <button type="button" onClick={() => setRightOpen(true)} className={quiet}>
                {t("Mostrar comentários e arquivos")}
              </button>
            )}
          </div>
          <div className="mx-auto max-w-3xl">
            <p className="text-xs font-semibold uppercase tracking-wide text-neutral-500">{t("Título do brainstorm")}</p>
            <BrainstormTitle />
            <p className="mt-4 text-xs font-semibold uppercase tracking-wide text-neutral-500">{t("Descrição do briefing")}</p>
            <BriefingEditorSlot key={task.id} flushRef={flushEditor} className="mt-1" />
          </div>
        </main>
        <aside className={sideClass(rightOpen, "right")} aria-label={t("Comentários")}>
          <SideHeader title={t("Comentários")} onCollapse={() => setRightOpen(false)} />
          <Comments thread={thread} />
          <ArtSection kind="feed" />
        </aside>
        <LiveCursorLayer store={presence.store} />
      </div>
    </div>,
    document.body,
  );
}

function SideHeader({ title, onCollapse }: { title: string; onCollapse: () => void }) {
  const t = useTranslate();
  return (
    <div className="flex items-center justify-between">
      <h3 className="text-sm font-semibold text-neutral-900 dark:text-neutral-50">{title}</h3>
      <button type="button" onClick={onCollapse} className="text-xs text-neutral-500 hover:underline">
        {t("Recolher")}
      </button>
    </div>
  );
}

/** The index of the briefing's headings; a click brings the heading into view and flashes it. */
function HeadingIndex({ headings, root }: { headings: readonly BriefingHeading[]; root: React.RefObject<HTMLDivElement | null> }) {
  const t = useTranslate();
  if (headings.length === 0) return <p className="text-xs text-neutral-500">{t("Use títulos no briefing para montar o índice.")}</p>;
  function go(heading: BriefingHeading) {
    const found = root.current?.querySelectorAll<HTMLElement>('[data-testid="briefing-editor"] [data-content-type="heading"]')[heading.index];
    if (!found) return;
    found.scrollIntoView({ behavior: "smooth", block: "center" });
    found.classList.add("bg-amber-100", "dark:bg-amber-900/40");
    setTimeout(() => found.classList.remove("bg-amber-100", "dark:bg-amber-900/40"), FLASH_MS);
  }
  return (
    <nav>
      <ul className="flex flex-col gap-0.5">
        {headings.map((heading) => (
          <li key={`${heading.index}-${heading.text}`} style={{ paddingLeft: (heading.level - 1) * 12 }}>
            <button type="button" onClick={() => go(heading)} className="w-full truncate rounded px-1 py-0.5 text-left text-sm text-neutral-700 hover:bg-neutral-100 dark:text-neutral-200 dark:hover:bg-neutral-800">
              {heading.text}
            </button>
          </li>
        ))}
      </ul>
    </nav>
  );
}

/** The card's title, editable in place as in the card's header. */
function BrainstormTitle() {
  const t = useTranslate();
  const { task, canEdit, update } = useDetail();
  return <TitleField title={task.title} editable={canEdit} onCommit={(title) => update({ title }, t("Título editado"))} className="text-2xl font-bold" />;
}
