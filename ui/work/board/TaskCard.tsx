import { memo, useEffect, useRef, useState, type MouseEvent } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { Avatar } from "../../core/ui/Avatar";
import { imageAddress } from "../../core/ui/imageAddress";
import { formatDate, firstPicture, isApprovedLike, splitFormats, typeLabel, type BoardTask } from "../tasks";
import { permissions, useBoardCards, type CardViewer } from "./boardContext";
import { postLine } from "./model";
import { useImageAddress } from "./useImageAddress";
import { useNearViewport } from "./useNearViewport";

export type CardHighlight = "posted" | "moved" | undefined;

interface TaskCardProps {
  task: BoardTask;
  /** Titles of the cards blocking this one, joined; empty when free. */
  blockers: string;
  highlight: CardHighlight;
  viewers: readonly CardViewer[];
  dragging: boolean;
  /** Picked up with the keyboard. */
  picked: boolean;
}

const NO_VIEWERS: readonly CardViewer[] = [];
export { NO_VIEWERS };

/** One card of the board: cover, title and people, dates, chips, references, blockers. */
export const TaskCard = memo(function TaskCard({ task, blockers, highlight, viewers, dragging, picked }: TaskCardProps) {
  const t = useTranslate();
  const board = useBoardCards();
  const root = useRef<HTMLElement>(null);
  const near = useNearViewport(root);
  const [menu, setMenu] = useState<{ x: number; y: number }>();
  const client = task.clients.map((name) => board.clientsByName.get(name)).find(Boolean);
  const knownClients = task.clients.filter((name) => board.clientsByName.has(name));
  const cover = firstPicture(task);
  const outline = viewers[0]?.colour;

  const onContext = (event: MouseEvent) => {
    event.preventDefault();
    setMenu({ x: event.nativeEvent.offsetX, y: event.nativeEvent.offsetY });
  };

  return (
    <article
      ref={root}
      tabIndex={0}
      aria-label={task.title}
      title={t("Abrir detalhes")}
      draggable
      onDragStart={(event) => {
        if (!board.canDrag()) return event.preventDefault();
        event.dataTransfer.effectAllowed = "move";
        event.dataTransfer.setData("text/plain", task.id);
        board.dragStart(task.id);
      }}
      onDragEnd={board.dragEnd}
      onClick={() => board.open(task.id)}
      onKeyDown={(event) => board.cardKey(event, task.id)}
      onContextMenu={onContext}
      data-testid="task-card"
      data-task-id={task.id}
      data-highlight={highlight}
      data-picked={picked || undefined}
      className={`group relative cursor-pointer rounded-lg border bg-white p-2.5 text-left text-sm shadow-sm transition-shadow hover:shadow-md focus:outline-none focus-visible:ring-2 focus-visible:ring-violet-500 dark:bg-neutral-900 ${
        highlight === "moved" ? "ring-2 ring-amber-400" : highlight === "posted" ? "ring-2 ring-cyan-500" : ""
      } ${picked ? "ring-2 ring-violet-600" : ""} border-neutral-200 dark:border-neutral-800`}
      style={{ opacity: dragging ? 0.4 : 1, ...(outline ? { outline: `2px solid ${outline}`, outlineOffset: 1 } : {}) }}
    >
      <ViewerChips viewers={viewers} />
      {permissions.trash(board.role) && (
        <button
          type="button"
          title={t("Excluir cartão")}
          aria-label={t("Excluir cartão")}
          onClick={(event) => {
            event.stopPropagation();
            board.askTrash(task.id);
          }}
          className="absolute left-1 top-1 z-10 hidden h-6 w-6 items-center justify-center rounded bg-white/90 text-xs text-red-600 shadow group-hover:flex dark:bg-neutral-800"
          data-testid="card-trash"
        >
          ✕
        </button>
      )}
      {cover && <Cover address={cover} wanted={near} title={task.title} approved={isApprovedLike(task.status)} />}
      <div className="flex items-start gap-2">
        <p className="min-w-0 flex-1 break-words font-medium text-neutral-900 dark:text-neutral-50" data-testid="card-title">
          {task.title}
        </p>
        {client && <ClientAvatar name={client.name} src={client.avatarUrl} colour={client.brandColor} />}
      </div>
      {(task.assignees.length > 0 || task.urgent) && (
        <div className="mt-1.5 flex items-center gap-1">
          {task.assignees.map((id) => {
            const member = board.person(id);
            return <Avatar key={id} name={member.name} src={member.avatarUrl} initials={member.initials} size={20} />;
          })}
          {task.urgent && <span className="ml-auto rounded bg-red-600 px-1.5 py-0.5 text-[10px] font-bold text-white">{t("URGENTE")}</span>}
        </div>
      )}
      <div className="mt-1.5 space-y-0.5 text-[11px] text-neutral-500 dark:text-neutral-400">
        <p>
          {t("Criado em")} {formatDate(task.createdAt)}
        </p>
        {task.dueAt && (
          <p>
            {t("Prazo de entrega:")} {formatDate(task.dueAt)}
          </p>
        )}
        {board.role !== "DESIGNER" && <PostLineText task={task} />}
      </div>
      <div className="mt-1.5 flex flex-wrap gap-1 text-[10px]">
        {knownClients.map((name) => (
          <span key={"c" + name} className="rounded-full bg-neutral-100 px-1.5 py-0.5 dark:bg-neutral-800">
            {name}
          </span>
        ))}
        <span className="rounded-full bg-violet-100 px-1.5 py-0.5 text-violet-800">{typeLabel(task.type, t)}</span>
        {task.format && <span className="rounded-full bg-neutral-100 px-1.5 py-0.5 dark:bg-neutral-800">{task.format}</span>}
        {(task.socials ?? []).map((social) => (
          <span key={"s" + social} className="rounded-full bg-sky-100 px-1.5 py-0.5 text-sky-800">
            {social}
          </span>
        ))}
      </div>
      {(task.references ?? []).length > 0 && <References addresses={task.references!} wanted={near} />}
      {cover && (
        <button
          type="button"
          onClick={(event) => {
            event.stopPropagation();
            board.viewArt(task.id);
          }}
          className="mt-1.5 text-[11px] font-medium text-violet-700 hover:underline dark:text-violet-300"
        >
          {artButtonText(task, t)}
        </button>
      )}
      {blockers && (
        <span title={t("Bloqueado por: {list}", { list: blockers })} className="mt-1.5 inline-block rounded bg-amber-100 px-1.5 py-0.5 text-[10px] font-semibold text-amber-900" data-testid="card-blocked">
          {t("Bloqueado")}
        </span>
      )}
      {menu && <CardMenu taskId={task.id} at={menu} onClose={() => setMenu(undefined)} />}
    </article>
  );
});

function artButtonText(task: BoardTask, t: (text: string) => string): string {
  const formats = splitFormats(task.format).join(",").toLowerCase();
  if (formats.includes("reel") || task.reelVideoUrl) return t("Ver reels");
  if (formats.includes("carross")) return t("Ver carrossel completo");
  return t("Ver feed");
}

function Cover({ address, wanted, title, approved }: { address: string; wanted: boolean; title: string; approved: boolean }) {
  const t = useTranslate();
  const [load, fail] = useImageAddress(address, wanted);
  // As tall as the picture: a card that changes height makes a long column re-measure and shift.
  if (load.state === "failed") {
    return <div className="mb-2 flex h-32 items-center justify-center rounded bg-neutral-100 text-[11px] text-neutral-500 dark:bg-neutral-800">{t("Imagem não disponível")}</div>;
  }
  return (
    <div className="relative mb-2 h-32 overflow-hidden rounded bg-neutral-100 dark:bg-neutral-800" data-testid="card-cover">
      {load.state === "ready" && (
        <img src={load.src} alt="" loading="lazy" decoding="async" onError={fail} className="h-full w-full object-cover" style={{ opacity: approved ? 1 : 0.55 }} />
      )}
      {!approved && <span className="absolute bottom-1 left-1 rounded bg-black/60 px-1.5 py-0.5 text-[10px] text-white">{t("em andamento")}</span>}
      {load.state === "ready" && (
        <a
          href={load.src}
          download={(title || "arte") + ".jpg"}
          title={t("Baixar arte")}
          aria-label={t("Baixar arte")}
          onClick={(event) => event.stopPropagation()}
          className="absolute bottom-1 right-1 rounded bg-white/90 px-1.5 py-0.5 text-[10px] text-neutral-800"
        >
          ⬇
        </a>
      )}
    </div>
  );
}

function References({ addresses, wanted }: { addresses: readonly string[]; wanted: boolean }) {
  const t = useTranslate();
  return (
    <div className="mt-1.5">
      <p className="text-[10px] font-semibold uppercase text-neutral-500">{t("Repertório visual")}</p>
      <div className="mt-1 grid grid-cols-4 gap-1">
        {addresses.map((address, i) => (
          <Thumb key={i} address={address} wanted={wanted} />
        ))}
      </div>
    </div>
  );
}

export function Thumb({ address, wanted, className = "h-10 w-full" }: { address: string | undefined; wanted: boolean; className?: string }) {
  const [load, fail] = useImageAddress(address, wanted);
  return load.state === "ready" ? (
    <img src={load.src} alt="" onError={fail} className={`${className} rounded object-cover`} />
  ) : (
    <span aria-hidden="true" className={`${className} block rounded bg-neutral-100 dark:bg-neutral-800`} />
  );
}

function ClientAvatar({ name, src, colour }: { name: string; src?: string | null; colour?: string | null }) {
  const ring = colour || "#737373";
  const initials = name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => Array.from(word)[0])
    .join("")
    .toUpperCase();
  const address = imageAddress(src);
  if (address) return <img src={address} alt={name} title={name} className="h-6 w-6 shrink-0 rounded-full object-cover" style={{ boxShadow: `0 0 0 2px ${ring}` }} />;
  return (
    <span title={name} className="inline-flex h-6 w-6 shrink-0 items-center justify-center rounded-full text-[9px] font-bold text-white" style={{ backgroundColor: ring }}>
      {initials}
    </span>
  );
}

function ViewerChips({ viewers }: { viewers: readonly CardViewer[] }) {
  const t = useTranslate();
  if (viewers.length === 0) return null;
  if (viewers.length >= 3) {
    return (
      <span
        className="absolute right-1 top-1 z-10 rounded-full bg-neutral-900/80 px-1.5 py-0.5 text-[10px] text-white"
        title={t("Vendo agora · {n}", { n: viewers.length }) + "\n" + viewers.map((v) => v.name).join("\n")}
        data-testid="card-viewers"
      >
        👁 {viewers.length}
      </span>
    );
  }
  return (
    <span className="absolute right-1 top-1 z-10 flex gap-1" data-testid="card-viewers">
      {viewers.map((viewer) => (
        <span key={viewer.userId} className="rounded-full px-1.5 py-0.5 text-[10px] text-white" style={{ backgroundColor: viewer.colour }}>
          👁 {viewer.name}
        </span>
      ))}
    </span>
  );
}

/** The post date line; a SCHEDULED card's countdown ticks every second. */
function PostLineText({ task }: { task: BoardTask }) {
  const t = useTranslate();
  const [now, setNow] = useState(() => Date.now());
  const line = postLine(task, now);
  // Every second while counting down; a far-off post only needs to notice the day it enters the last 24 h.
  const every = line.kind === "countdown" ? 1000 : line.kind === "scheduled" ? 60_000 : 0;
  useEffect(() => {
    if (!every) return;
    const timer = setInterval(() => setNow(Date.now()), every);
    return () => clearInterval(timer);
  }, [every]);
  const when = () => formatDate(task.postDate) + (task.postTime && /^\d{2}:\d{2}/.test(task.postTime) ? " · " + task.postTime.slice(0, 5) : "");
  switch (line.kind) {
    case "none":
      return null;
    case "scheduled":
      return (
        <p className="text-violet-700 dark:text-violet-300">
          {t("Agendado para:")} {when()}
        </p>
      );
    case "countdown":
      return (
        <p className="font-semibold text-violet-700 dark:text-violet-300">
          {t("Faltam:")} {line.left}
        </p>
      );
    case "publishing":
      return <p className="font-semibold text-cyan-700">{t("Publicando…")}</p>;
    case "post":
      return (
        <p>
          {t("Postagem:")} {when()}
        </p>
      );
  }
}

function CardMenu({ taskId, at, onClose }: { taskId: string; at: { x: number; y: number }; onClose: () => void }) {
  const t = useTranslate();
  const board = useBoardCards();
  useEffect(() => {
    const close = () => onClose();
    window.addEventListener("click", close);
    return () => window.removeEventListener("click", close);
  }, [onClose]);
  const item = "block w-full px-3 py-1.5 text-left text-sm hover:bg-neutral-100 dark:hover:bg-neutral-800";
  const run = (action: () => void) => (event: MouseEvent) => {
    event.stopPropagation();
    onClose();
    action();
  };
  return (
    <div role="menu" className="absolute z-20 min-w-32 rounded-md border border-neutral-200 bg-white py-1 shadow-lg dark:border-neutral-700 dark:bg-neutral-900" style={{ left: at.x, top: at.y }}>
      <button type="button" role="menuitem" className={item} onClick={run(() => board.open(taskId))}>
        {t("Abrir")}
      </button>
      {permissions.archive(board.role) && (
        <button type="button" role="menuitem" className={item} onClick={run(() => board.archive(taskId))}>
          {t("Arquivar")}
        </button>
      )}
      {permissions.trash(board.role) && (
        <button type="button" role="menuitem" className={`${item} text-red-600`} onClick={run(() => board.askTrash(taskId))}>
          {t("Excluir")}
        </button>
      )}
    </div>
  );
}
