// The inbox's rules: category, action, filters, counts, grouping and ages.
// No React here; the clock is always passed in.
import type { TranslateParams } from "../i18n/translate";
import type { ChannelPrefs, InboxItem, NotificationChannel, NotificationCatalogEntry, NotificationPrefs } from "./types";

export type Translate = (text: string, params?: TranslateParams) => string;

export type InboxCategory = "system" | "approval" | "responsible" | "other";

/** The category of an item, from its lower-cased type (and its responsible person). */
export function categoryOf(item: Pick<InboxItem, "type" | "responsibleName">): InboxCategory {
  const type = (item.type ?? "").toLowerCase();
  if (type.startsWith("system.") || type.startsWith("billing.")) return "system";
  if (type.includes("approv") || type.includes("aprov")) return "approval";
  if (["assign", "responsav", "responsible", "task", "atribu"].some((word) => type.includes(word)) || item.responsibleName) return "responsible";
  return "other";
}

export function isInvite(item: Pick<InboxItem, "type">): boolean {
  return (item.type ?? "").toLowerCase() === "workspace.invite";
}

export function requiresAction(item: Pick<InboxItem, "type" | "responsibleName" | "priority">): boolean {
  const priority = (item.priority ?? "").toUpperCase();
  return isInvite(item) || categoryOf(item) === "approval" || priority === "HIGH" || priority === "CRITICAL";
}

/** Neither read nor archived: what the page adds to its "new" set when it loads. */
export function isUnseen(item: InboxItem): boolean {
  return !item.readAt && !item.archivedAt;
}

export const FILTER_KEYS = ["all", "unread", "action", "responsible", "approvals", "system", "archived"] as const;
export type FilterKey = (typeof FILTER_KEYS)[number];

export const FILTER_LABELS: Record<FilterKey, string> = {
  all: "Todas",
  unread: "Não lidas",
  action: "Requer ação",
  responsible: "Responsável",
  approvals: "Aprovações",
  system: "Sistema",
  archived: "Arquivadas",
};

/** Whether the chip shows the item; `fresh` is the page's "new" set. */
export function chipShows(key: FilterKey, item: InboxItem, fresh: ReadonlySet<string>): boolean {
  switch (key) {
    case "all":
    case "archived":
      return true;
    case "unread":
      return fresh.has(item.id);
    case "action":
      return requiresAction(item);
    case "responsible":
      return categoryOf(item) === "responsible";
    case "approvals":
      return categoryOf(item) === "approval";
    case "system":
      return categoryOf(item) === "system";
  }
}

export interface InboxCounts {
  fresh: number;
  responsible: number;
  action: number;
  archived: number;
}

/** The summary cards' and chips' numbers; archived items count only on the archive card. */
export function countItems(items: readonly InboxItem[], fresh: ReadonlySet<string>, showingArchive: boolean): InboxCounts {
  const live = items.filter((item) => !item.archivedAt);
  return {
    fresh: live.filter((item) => fresh.has(item.id)).length,
    responsible: live.filter((item) => categoryOf(item) === "responsible").length,
    action: live.filter(requiresAction).length,
    archived: showingArchive ? items.length : 0,
  };
}

export interface KnownWorkspace {
  id: string;
  name: string;
  themeLogoUrl?: string | null;
}

/** The name shown for an item's workspace: its own, the known workspace's, else "Workspace". */
export function workspaceNameOf(item: InboxItem, known: readonly KnownWorkspace[], t: Translate): string {
  return item.workspaceName || known.find((w) => w.id === item.workspaceId)?.name || t("Workspace");
}

/** The workspace filter's choices: each workspace that occurs in the items, sorted by name. */
export function workspaceChoices(items: readonly InboxItem[], known: readonly KnownWorkspace[], t: Translate): { id: string; name: string }[] {
  const seen = new Map<string, string>();
  for (const item of items) {
    if (item.workspaceId && !seen.has(item.workspaceId)) seen.set(item.workspaceId, workspaceNameOf(item, known, t));
  }
  return [...seen].map(([id, name]) => ({ id, name })).sort((a, b) => a.name.localeCompare(b.name, "pt-BR"));
}

/** Keeps the items of the chosen workspace ("" for all) that match the trimmed search text. */
export function narrowItems(items: readonly InboxItem[], workspaceId: string, search: string, known: readonly KnownWorkspace[], t: Translate): InboxItem[] {
  const needle = search.trim().toLowerCase();
  return items.filter((item) => {
    if (workspaceId && item.workspaceId !== workspaceId) return false;
    if (!needle) return true;
    const haystack = [item.body, item.title ?? "", workspaceNameOf(item, known, t), item.actorName ?? ""].join(" ").toLowerCase();
    return haystack.includes(needle);
  });
}

export type AgeGroup = "today" | "week" | "lastWeek" | "older";

export const AGE_GROUP_LABELS: Record<AgeGroup, string> = {
  today: "Hoje",
  week: "Esta semana",
  lastWeek: "Última semana",
  older: "Anteriores",
};

const AGE_GROUPS: readonly AgeGroup[] = ["today", "week", "lastWeek", "older"];

/** Local midnight `days` days before today's; calendar days, so a daylight-saving change does not shift it. */
function startOfDay(now: Date, daysBack: number): number {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() - daysBack).getTime();
}

export function ageGroupOf(createdAt: string, now: Date): AgeGroup {
  const time = Date.parse(createdAt);
  if (Number.isNaN(time)) return "older";
  if (time >= startOfDay(now, 0)) return "today";
  if (time >= startOfDay(now, 7)) return "week";
  if (time >= startOfDay(now, 14)) return "lastWeek";
  return "older";
}

export type InboxRow = { kind: "item"; item: InboxItem } | { kind: "run"; key: string; actorName: string; items: InboxItem[] };

/** Three or more consecutive assignments by the same person become one row. */
const RUN_MIN = 3;

function runActor(item: InboxItem): string | undefined {
  return item.actorName && categoryOf(item) === "responsible" ? item.actorName : undefined;
}

/** Collapses runs of assignments by the same actor, keeping the order. */
export function collapseRuns(items: readonly InboxItem[]): InboxRow[] {
  const rows: InboxRow[] = [];
  let index = 0;
  while (index < items.length) {
    const first = items[index]!;
    const actor = runActor(first);
    let end = index + 1;
    if (actor !== undefined) while (end < items.length && runActor(items[end]!) === actor) end++;
    if (actor !== undefined && end - index >= RUN_MIN) {
      rows.push({ kind: "run", key: "run:" + first.id, actorName: actor, items: items.slice(index, end) });
    } else {
      for (let i = index; i < end; i++) rows.push({ kind: "item", item: items[i]! });
    }
    index = end;
  }
  return rows;
}

export interface InboxSection {
  group: AgeGroup;
  rows: InboxRow[];
}

/** The items in their age groups (in the groups' order, the server's order inside), runs collapsed; empty groups left out. */
export function groupItems(items: readonly InboxItem[], now: Date): InboxSection[] {
  const buckets = new Map<AgeGroup, InboxItem[]>(AGE_GROUPS.map((group) => [group, []]));
  for (const item of items) buckets.get(ageGroupOf(item.createdAt, now))!.push(item);
  return AGE_GROUPS.flatMap((group) => {
    const bucket = buckets.get(group)!;
    return bucket.length ? [{ group, rows: collapseRuns(bucket) }] : [];
  });
}

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** "agora", minutes, hours, days, else day and short month in Brazilian Portuguese. */
export function ageText(createdAt: string, now: Date, t: Translate): string {
  const time = Date.parse(createdAt);
  if (Number.isNaN(time)) return "";
  const elapsed = Math.max(0, now.getTime() - time);
  if (elapsed < MINUTE) return t("agora");
  if (elapsed < HOUR) return t("{n}min", { n: Math.floor(elapsed / MINUTE) });
  if (elapsed < DAY) return t("{n}h", { n: Math.floor(elapsed / HOUR) });
  if (elapsed < 7 * DAY) return t("{n}d", { n: Math.floor(elapsed / DAY) });
  return new Intl.DateTimeFormat("pt-BR", { day: "numeric", month: "short" }).format(new Date(time));
}

/** The details panel's date: day, month name, hour and minute in Brazilian Portuguese. */
export function fullDateText(createdAt: string): string {
  const time = Date.parse(createdAt);
  if (Number.isNaN(time)) return "";
  return new Intl.DateTimeFormat("pt-BR", { day: "numeric", month: "long", hour: "2-digit", minute: "2-digit" }).format(new Date(time));
}

/** Where an item comes from, for the details panel. */
export function originText(item: InboxItem, workspaceName: string | undefined, t: Translate): string {
  if (categoryOf(item) === "system") return t("Talvora · Sistema");
  return workspaceName || "Talvora";
}

/** The person an item is about: its actor, else its responsible person. */
export function personOf(item: InboxItem): { name: string; avatarUrl?: string | null } | undefined {
  if (item.actorName) return { name: item.actorName, avatarUrl: item.actorAvatarUrl };
  if (item.responsibleName) return { name: item.responsibleName, avatarUrl: item.responsibleAvatarUrl };
  return undefined;
}

/** Whether the type may use the channel: a missing entry or channel counts as on. */
export function channelOn(prefs: NotificationPrefs, type: string, channel: NotificationChannel): boolean {
  return prefs[type]?.[channel] !== false;
}

/** The preferences with one channel of one type flipped; the type's other channels keep their (default on) state. */
export function flipChannel(prefs: NotificationPrefs, type: string, channel: NotificationChannel): NotificationPrefs {
  const before: ChannelPrefs = prefs[type] ?? {};
  const full: ChannelPrefs = { email: before.email !== false, windows: before.windows !== false, android: before.android !== false };
  return { ...prefs, [type]: { ...full, [channel]: !channelOn(prefs, type, channel) } };
}

const GROUP_ORDER = ["Aprovações", "Tarefas", "Workspace"];

/** The catalogue by group: "Aprovações", "Tarefas", "Workspace", then the others in the order they appear. */
export function groupCatalog(catalog: readonly NotificationCatalogEntry[]): { group: string; entries: NotificationCatalogEntry[] }[] {
  const groups = new Map<string, NotificationCatalogEntry[]>();
  for (const entry of catalog) {
    const list = groups.get(entry.group) ?? [];
    list.push(entry);
    groups.set(entry.group, list);
  }
  const rank = (group: string) => {
    const at = GROUP_ORDER.indexOf(group);
    return at === -1 ? GROUP_ORDER.length : at;
  };
  return [...groups].map(([group, entries]) => ({ group, entries })).sort((a, b) => rank(a.group) - rank(b.group));
}
