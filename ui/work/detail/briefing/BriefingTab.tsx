import { lazy, Suspense, useRef, useState, type ReactNode } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { DeliveryPanel } from "../art/DeliveryPanel";
import { Comments } from "../comments/Comments";
import { useTaskComments, type CommentThread } from "../comments/useTaskComments";
import { useDetail } from "../context";
import { ChangeRequests } from "../revisions/ChangeRequests";
import { BriefingImages } from "./BriefingImages";
import { wordCount } from "./briefingValues";
import { BriefingEditorSlot } from "./EditorSlot";
import { CaptionField } from "./CaptionField";
import { TaskFacts } from "./TaskFacts";

const FullScreenBriefing = lazy(() => import("./FullScreenBriefing"));

function Panel({ number, title, subtitle, children }: { number: number; title: string; subtitle: string; children: ReactNode }) {
  return (
    <section className="flex min-w-0 flex-col gap-4 rounded-xl border border-neutral-200 bg-white p-4 dark:border-neutral-800 dark:bg-neutral-900">
      <header className="flex items-center gap-2">
        <span className="flex h-6 w-6 items-center justify-center rounded-full bg-violet-600 text-xs font-bold text-white">{number}</span>
        <div>
          <h3 className="text-sm font-semibold text-neutral-900 dark:text-neutral-50">{title}</h3>
          <p className="text-xs text-neutral-500 dark:text-neutral-400">{subtitle}</p>
        </div>
      </header>
      {children}
    </section>
  );
}

/** "Briefing e ajustes": context, delivery and conversation. */
export function BriefingTab() {
  const t = useTranslate();
  const { task, canEdit, openTab } = useDetail();
  const thread = useTaskComments(task.id);
  const [fullScreen, setFullScreen] = useState(false);
  const flushInline = useRef<(() => void) | null>(null);
  const words = wordCount(task.briefing);

  return (
    <div className="grid gap-4 lg:grid-cols-3" data-testid="briefing-tab">
      <Panel number={1} title={t("Contexto")} subtitle={t("Entenda o pedido")}>
        <section>
          <div className="flex items-center justify-between gap-2">
            <h4 className="text-sm font-semibold text-neutral-800 dark:text-neutral-100">
              {t("Briefing")}{" "}
              <span className="font-normal text-neutral-500" data-testid="briefing-words">
                {words === 1 ? t("1 palavra") : t("{n} palavras", { n: words })}
              </span>
            </h4>
            <button
              type="button"
              onClick={() => {
                // The edit still waiting goes to the card first, so the full-screen editor opens on it.
                flushInline.current?.();
                setFullScreen(true);
              }}
              title={t("Editar o briefing em tela cheia, sem distrações")}
              className="rounded-md px-2 py-1 text-xs font-medium text-violet-700 hover:bg-violet-50 dark:text-violet-300 dark:hover:bg-violet-900/30"
            >
              {t("Abrir em tela cheia")}
            </button>
          </div>
          {/* Only one editor at a time: the full-screen one takes over, and this one is rebuilt from the card when it closes. */}
          {!fullScreen && <BriefingEditorSlot key={task.id} flushRef={flushInline} className="mt-1 max-h-[38vh] overflow-y-auto rounded-md border border-neutral-200 dark:border-neutral-800" />}
        </section>
        <BriefingImages images={task.briefingImages ?? []} />
        <CaptionField />
        <section>
          <div className="flex items-center justify-between">
            <h4 className="text-sm font-semibold text-neutral-800 dark:text-neutral-100">{t("Detalhes da tarefa")}</h4>
            {canEdit && (
              <button type="button" onClick={() => openTab("details")} className="text-xs font-medium text-violet-700 hover:underline dark:text-violet-300">
                {t("Ver tudo")}
              </button>
            )}
          </div>
          <TaskFacts full />
        </section>
      </Panel>
      <Panel number={2} title={t("Entrega")} subtitle={t("Produza e envie")}>
        <DeliveryPanel />
      </Panel>
      <Panel number={3} title={t("Conversa")} subtitle={t("Feedback e ajustes")}>
        <Conversation thread={thread} />
      </Panel>
      {fullScreen && (
        <Suspense fallback={null}>
          <FullScreenBriefing thread={thread} onClose={() => setFullScreen(false)} />
        </Suspense>
      )}
    </div>
  );
}

/** "Comentários" / "Ajustes", each with its count; a card with change requests opens on them. */
function Conversation({ thread }: { thread: CommentThread }) {
  const t = useTranslate();
  const { task } = useDetail();
  const [view, setView] = useState<"comments" | "revisions">(() => (task.revisions.length > 0 ? "revisions" : "comments"));
  const tab = (key: "comments" | "revisions", label: string, count: number) => (
    <button
      type="button"
      role="tab"
      aria-selected={view === key}
      onClick={() => setView(key)}
      className={`flex-1 rounded-md px-3 py-1.5 text-sm font-medium ${view === key ? "bg-white text-neutral-900 shadow-sm dark:bg-neutral-800 dark:text-neutral-50" : "text-neutral-600 dark:text-neutral-400"}`}
    >
      {label} <span className="ml-1 text-xs text-neutral-500">{count}</span>
    </button>
  );
  return (
    <div className="flex min-h-0 flex-col gap-3">
      <div role="tablist" className="flex gap-1 rounded-lg bg-neutral-100 p-1 dark:bg-neutral-950">
        {tab("comments", t("Comentários"), thread.comments.length)}
        {tab("revisions", t("Ajustes"), task.revisions.length)}
      </div>
      {view === "comments" ? <Comments thread={thread} /> : <ChangeRequests />}
    </div>
  );
}
