import { useEffect, useState } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { firstPicture, tasksApi, type BoardTask, type TaskArt } from "../tasks";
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
