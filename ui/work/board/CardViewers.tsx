import { useEffect, useState } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { formatDate, firstPicture, isTaskStatus, boardLabel, typeLabel, tasksApi, type BoardTask, type TaskArt } from "../tasks";
import { useBoardCards } from "./boardContext";
import { Thumb } from "./TaskCard";

/** Full-screen art of one card; the full art is asked for only now. Escape or a click outside closes it. */
export function ArtViewer({ task, onClose, loadArt = tasksApi.getTaskArt }: { task: BoardTask; onClose: () => void; loadArt?: (id: string) => Promise<TaskArt> }) {
  const t = useTranslate();
  const [art, setArt] = useState<TaskArt | null | undefined>(undefined);
  useEffect(() => {
    let current = true;
    loadArt(task.id).then(
      (answer) => current && setArt(answer),
      () => current && setArt(null),
    );
    return () => {
      current = false;
    };
  }, [task.id, loadArt]);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);

  const cover = firstPicture(task);
  const feed = art ? (art.images.length > 0 ? art.images : cover ? [cover] : []) : [];
  const story = art?.storyImages ?? [];
  const reel = art?.reelVideoUrl ?? null;
  return (
    <div className="fixed inset-0 z-50 overflow-y-auto bg-black/85 p-6 text-white" onMouseDown={(event) => event.target === event.currentTarget && onClose()} data-testid="art-viewer">
      <div className="mx-auto max-w-4xl space-y-6" onMouseDown={(event) => event.stopPropagation()}>
        <h2 className="text-lg font-semibold">{task.title}</h2>
        {art === undefined ? (
          <p>{t("Carregando…")}</p>
        ) : feed.length === 0 && story.length === 0 && !reel ? (
          <p>{t("Nenhuma arte nesta peça ainda.")}</p>
        ) : (
          <>
            {feed.length > 0 && (
              <section>
                <h3 className="mb-2 text-sm font-semibold">{feed.length > 1 ? t("Carrossel · {n} páginas", { n: feed.length }) : t("Feed")}</h3>
                <div className="grid grid-cols-2 gap-2 md:grid-cols-3">
                  {feed.map((address, i) => (
                    <Thumb key={i} address={address} wanted className="aspect-square w-full" />
                  ))}
                </div>
              </section>
            )}
            {story.length > 0 && (
              <section>
                <h3 className="mb-2 text-sm font-semibold">{t("Story")}</h3>
                <div className="grid grid-cols-3 gap-2 md:grid-cols-5">
                  {story.map((address, i) => (
                    <Thumb key={i} address={address} wanted className="aspect-[9/16] w-full" />
                  ))}
                </div>
              </section>
            )}
            {reel && (
              <section>
                <h3 className="mb-2 text-sm font-semibold">{t("Reels")}</h3>
                <video src={reel} controls className="max-h-[70vh] rounded" />
              </section>
            )}
          </>
        )}
      </div>
    </div>
  );
}

/** A plain read-only panel of a card's fields, until the task detail takes its place. */
export function CardPanel({ task, onClose }: { task: BoardTask; onClose: () => void }) {
  const t = useTranslate();
  const { person } = useBoardCards();
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);
  const rows: [string, string][] = [
    [t("Status"), isTaskStatus(task.status) ? boardLabel(task.status, t) : task.status],
    [t("Tipo"), typeLabel(task.type, t)],
    [t("Clientes"), task.clients.join(", ") || "—"],
    [t("Responsáveis"), task.assignees.map((id) => person(id).name).join(", ") || "—"],
    [t("Prioridade"), task.urgent ? t("Urgente") : t("Normal")],
    [t("Criado em"), formatDate(task.createdAt)],
    [t("Prazo de entrega:"), formatDate(task.dueAt)],
    [t("Postagem:"), formatDate(task.postDate) + (task.postTime ? " · " + task.postTime : "")],
    [t("Formato"), task.format || "—"],
    [t("Plataformas"), (task.socials ?? []).join(", ") || "—"],
  ];
  return (
    <div className="fixed inset-0 z-40 flex justify-end bg-black/40" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <aside role="dialog" aria-modal="true" aria-label={task.title} className="h-full w-full max-w-md overflow-y-auto bg-white p-5 shadow-xl dark:bg-neutral-900" data-testid="card-panel" data-task-id={task.id}>
        <div className="mb-4 flex items-start gap-2">
          <h2 className="flex-1 text-lg font-semibold">{task.title}</h2>
          <button type="button" onClick={onClose} aria-label={t("Fechar")} className="rounded px-2 text-lg">
            ×
          </button>
        </div>
        <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-2 text-sm">
          {rows.map(([label, value]) => (
            <div key={label} className="contents">
              <dt className="text-neutral-500">{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
        {(task.briefing || task.caption) && (
          <div className="mt-4 space-y-3 text-sm">
            {task.briefing && <p className="whitespace-pre-wrap">{task.briefing}</p>}
            {task.caption && <p className="whitespace-pre-wrap text-neutral-600 dark:text-neutral-300">{task.caption}</p>}
          </div>
        )}
      </aside>
    </div>
  );
}
