import { useState } from "react";
import { useTranslate } from "../i18n/LocaleProvider";
import { Avatar } from "../ui/Avatar";
import { Icon } from "../shell/Icon";
import { ageText, personOf, requiresAction, workspaceNameOf, type InboxRow, type KnownWorkspace } from "./model";
import type { InboxItem } from "./types";

export interface RowContext {
  now: Date;
  fresh: ReadonlySet<string>;
  workspaces: readonly KnownWorkspace[];
  activeWorkspaceId: string | undefined;
  selectedId: string | undefined;
  onSelect(item: InboxItem): void;
  onMarkRead(item: InboxItem): void;
  onArchive(item: InboxItem): void;
}

/** New: not archived, and in the page's "new" set or still unread. */
export function isShownNew(item: InboxItem, fresh: ReadonlySet<string>): boolean {
  return !item.archivedAt && (fresh.has(item.id) || !item.readAt);
}

function Dot({ item, fresh }: { item: InboxItem; fresh: ReadonlySet<string> }) {
  const colour = isShownNew(item, fresh) ? "bg-sky-500" : requiresAction(item) ? "bg-amber-500" : "";
  return <span aria-hidden="true" className={`h-2 w-2 shrink-0 rounded-full ${colour}`} />;
}

function WorkspaceMark({ name, logo }: { name: string; logo?: string | null }) {
  if (logo) return <img src={logo} alt="" className="h-7 w-7 shrink-0 rounded-md object-cover" />;
  return (
    <span aria-hidden="true" className="inline-flex h-7 w-7 shrink-0 items-center justify-center rounded-md bg-neutral-200 text-[11px] font-semibold uppercase text-neutral-700 dark:bg-neutral-700 dark:text-neutral-100">
      {name.slice(0, 2)}
    </span>
  );
}

/** The workspace logo and the person, or a bell when the item has neither. */
export function ItemAvatars({ item, workspaces }: { item: InboxItem; workspaces: readonly KnownWorkspace[] }) {
  const t = useTranslate();
  const person = personOf(item);
  const hasWorkspace = Boolean(item.workspaceId || item.workspaceName);
  if (!hasWorkspace && !person) {
    const urgent = ["HIGH", "CRITICAL"].includes((item.priority ?? "").toUpperCase());
    return (
      <span className={`inline-flex h-7 w-7 shrink-0 items-center justify-center rounded-full text-white ${urgent ? "bg-amber-500" : "bg-sky-500"}`}>
        <Icon name="inbox" size={14} />
      </span>
    );
  }
  const known = workspaces.find((w) => w.id === item.workspaceId);
  return (
    <span className="flex shrink-0 items-center -space-x-1.5">
      {hasWorkspace && <WorkspaceMark name={workspaceNameOf(item, workspaces, t)} logo={item.workspaceLogoUrl || known?.themeLogoUrl} />}
      {person && <Avatar name={person.name} src={person.avatarUrl} size={24} />}
    </span>
  );
}

function Chip({ children, tone = "plain" }: { children: React.ReactNode; tone?: "plain" | "amber" }) {
  const colours = tone === "amber" ? "bg-amber-100 text-amber-800 dark:bg-amber-900/40 dark:text-amber-200" : "bg-neutral-100 text-neutral-600 dark:bg-neutral-800 dark:text-neutral-300";
  return <span className={`rounded px-1.5 py-0.5 text-[11px] ${colours}`}>{children}</span>;
}

function ItemRowView({ item, ctx, indented = false }: { item: InboxItem; ctx: RowContext; indented?: boolean }) {
  const t = useTranslate();
  const isNew = isShownNew(item, ctx.fresh);
  const person = personOf(item);
  const hasWorkspace = Boolean(item.workspaceId || item.workspaceName);
  const elsewhere = Boolean(item.workspaceId) && item.workspaceId !== ctx.activeWorkspaceId;
  const selected = ctx.selectedId === item.id;
  return (
    <li data-testid="inbox-row" className={`group flex items-center gap-2 rounded-lg px-2 ${indented ? "ml-8" : ""} ${selected ? "bg-violet-50 dark:bg-violet-950/40" : "hover:bg-neutral-100 dark:hover:bg-neutral-800/60"}`}>
      <button type="button" onClick={() => ctx.onSelect(item)} className="flex min-w-0 flex-1 items-center gap-3 py-2.5 text-left">
        <Dot item={item} fresh={ctx.fresh} />
        <ItemAvatars item={item} workspaces={ctx.workspaces} />
        <span className="min-w-0 flex-1">
          <span data-testid="inbox-body" className={`block truncate text-sm ${isNew ? "font-semibold text-neutral-900 dark:text-neutral-50" : "text-neutral-700 dark:text-neutral-300"}`}>{item.body}</span>
          <span className="mt-0.5 flex flex-wrap items-center gap-1">
            {item.title && <Chip>{item.title}</Chip>}
            {hasWorkspace && <Chip tone={elsewhere ? "amber" : "plain"}>{workspaceNameOf(item, ctx.workspaces, t)}</Chip>}
            {person && <span className="text-[11px] text-neutral-500 dark:text-neutral-400">{"· " + person.name}</span>}
          </span>
        </span>
        <span className="shrink-0 text-xs text-neutral-500 dark:text-neutral-400">{ageText(item.createdAt, ctx.now, t)}</span>
      </button>
      <span className="flex shrink-0 gap-1 opacity-0 group-focus-within:opacity-100 group-hover:opacity-100">
        {isNew && (
          <button type="button" onClick={() => ctx.onMarkRead(item)} className="rounded px-2 py-1 text-xs text-neutral-600 hover:bg-neutral-200 dark:text-neutral-300 dark:hover:bg-neutral-700">
            {t("Marcar como lida")}
          </button>
        )}
        <button type="button" onClick={() => ctx.onArchive(item)} className="rounded px-2 py-1 text-xs text-neutral-600 hover:bg-neutral-200 dark:text-neutral-300 dark:hover:bg-neutral-700">
          {t("Arquivar")}
        </button>
      </span>
    </li>
  );
}

function RunRowView({ row, ctx }: { row: Extract<InboxRow, { kind: "run" }>; ctx: RowContext }) {
  const t = useTranslate();
  const [open, setOpen] = useState(false);
  const first = row.items[0]!;
  return (
    <li>
      <button type="button" aria-expanded={open} onClick={() => setOpen(!open)} className="flex w-full items-center gap-3 rounded-lg px-2 py-2.5 text-left hover:bg-neutral-100 dark:hover:bg-neutral-800/60">
        <Dot item={first} fresh={ctx.fresh} />
        <ItemAvatars item={first} workspaces={ctx.workspaces} />
        <span className="min-w-0 flex-1 truncate text-sm text-neutral-800 dark:text-neutral-200">
          {`${row.actorName} ${t("atribuiu")} ${row.items.length} ${t("tarefas a você")}`}
          <span className="ml-2 text-xs text-neutral-500 dark:text-neutral-400">{workspaceNameOf(first, ctx.workspaces, t)}</span>
        </span>
        <span className="shrink-0 text-xs text-neutral-500 dark:text-neutral-400">{ageText(first.createdAt, ctx.now, t)}</span>
        <span aria-hidden="true" className={`shrink-0 text-neutral-400 transition-transform ${open ? "rotate-90" : ""}`}>›</span>
      </button>
      {open && (
        <ul>
          {row.items.map((item) => (
            <ItemRowView key={item.id} item={item} ctx={ctx} indented />
          ))}
        </ul>
      )}
    </li>
  );
}

export function InboxRowView({ row, ctx }: { row: InboxRow; ctx: RowContext }) {
  return row.kind === "run" ? <RunRowView row={row} ctx={ctx} /> : <ItemRowView item={row.item} ctx={ctx} />;
}
