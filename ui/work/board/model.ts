// The board's own rules as plain functions: which cards show where, how a
// refresh meets recent moves, how remote moves and column orders land.
import {
  applyMove,
  cardColumn,
  displayTimeOf,
  filterByPeople,
  isActiveOnBoard,
  isArchived,
  isInTrash,
  isTaskStatus,
  postTimeOf,
  splitFormats,
  type BoardColumn,
  type BoardTask,
} from "../tasks";

/** A local or remote move wins over the server's list for this long. */
export const MOVE_PROTECTION_MS = 9000;
export const REFRESH_EVERY_MS = 15_000;
export const PUBLICATION_WATCH_MS = 5000;
export const JUST_POSTED_MS = 2600;
export const MOVED_BY_OTHER_MS = 1400;
export const NOTICE_MS = 4000;
export const COLUMN_FALLBACK_COLOUR = "#64748b";
const DAY_MS = 86_400_000;

export type BoardView = "kanban" | "table" | "list" | "gallery" | "archived" | "deleted";
export const BOARD_VIEWS: readonly BoardView[] = ["kanban", "table", "list", "gallery", "archived", "deleted"];

/** "all", "overview" (one row per client) or one client's name. */
export type ClientFilter = { kind: "all" } | { kind: "overview" } | { kind: "client"; name: string };

export interface BoardFilters {
  client: ClientFilter;
  memberId?: string;
  urgentOnly: boolean;
}

export const NO_FILTERS: BoardFilters = { client: { kind: "all" }, urgentOnly: false };

export function anyFilterSet(filters: BoardFilters): boolean {
  return filters.client.kind !== "all" || Boolean(filters.memberId) || filters.urgentOnly;
}

/** Task id → time (ms) of its last local or remote move. */
export type Protections = Readonly<Record<string, number>>;

/** The columns the board shows: not hidden, and SCHEDULED only with the Instagram feature. */
export function visibleColumns(columns: readonly BoardColumn[], instagram: boolean): BoardColumn[] {
  return columns.filter((column) => !column.hidden && (instagram || column.id !== "SCHEDULED"));
}

function passesClient(task: Pick<BoardTask, "clients">, client: ClientFilter): boolean {
  return client.kind !== "client" || task.clients.includes(client.name);
}

/** Active cards that pass the person, urgency and client filters. */
export function shownCards(tasks: readonly BoardTask[], filters: BoardFilters, now: number): BoardTask[] {
  const people = filterByPeople(
    tasks.filter((task) => isActiveOnBoard(task, now)),
    { memberId: filters.memberId, urgentOnly: filters.urgentOnly },
  );
  return people.filter((task) => passesClient(task, filters.client));
}

/**
 * Cards by the key of the visible column they sit in, keeping the list order.
 * A card whose column is not visible is in no group at all.
 */
export function groupByColumn(tasks: readonly BoardTask[], columns: readonly BoardColumn[]): Map<string, BoardTask[]> {
  const keys = new Set(columns.map((column) => column.id));
  const groups = new Map<string, BoardTask[]>(columns.map((column) => [column.id, []]));
  for (const task of tasks) groups.get(cardColumn(task, keys))?.push(task);
  return groups;
}

/** The list view: newest display time first. */
export function byDisplayTimeDesc(tasks: readonly BoardTask[]): BoardTask[] {
  const time = (task: BoardTask) => {
    const at = displayTimeOf(task);
    return Number.isNaN(at) ? -Infinity : at;
  };
  return [...tasks].sort((a, b) => time(b) - time(a));
}

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (Array.isArray(a) && Array.isArray(b)) return a.length === b.length && a.every((item, i) => sameValue(item, b[i]));
  if (a && b && typeof a === "object" && typeof b === "object") return JSON.stringify(a) === JSON.stringify(b);
  return false;
}

/** Whether two cards hold the same fields (so the old object can stay and its card need not be drawn again). */
export function sameTask(a: BoardTask, b: BoardTask): boolean {
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]) as Set<keyof BoardTask>;
  for (const key of keys) if (!sameValue(a[key], b[key])) return false;
  return true;
}

export interface RefreshResult {
  tasks: BoardTask[];
  protections: Protections;
  /** Were SCHEDULED here and are POSTED on the server now. */
  justPosted: string[];
}

/**
 * Meets a fresh server list with the local one: a card moved (here or by someone
 * else) less than 9 s ago keeps its local column; older protections are dropped.
 */
export function mergeRefresh(local: readonly BoardTask[], server: readonly BoardTask[], protections: Protections, now: number): RefreshResult {
  const localById = new Map(local.map((task) => [task.id, task]));
  const kept: Record<string, number> = {};
  for (const [id, at] of Object.entries(protections)) if (now - at < MOVE_PROTECTION_MS) kept[id] = at;
  const justPosted: string[] = [];
  const tasks = server.map((task) => {
    const mine = localById.get(task.id);
    if (mine?.status === "SCHEDULED" && task.status === "POSTED") justPosted.push(task.id);
    const next = mine && kept[task.id] !== undefined ? { ...task, status: mine.status, boardColumnKey: mine.boardColumnKey } : task;
    // An unchanged card keeps its object, so nothing redraws it.
    return mine && sameTask(mine, next) ? mine : next;
  });
  return { tasks, protections: kept, justPosted };
}

/** A move someone else made; unknown ids leave the list as it is. The sender's status is not trusted. */
export function applyRemoteMove(tasks: readonly BoardTask[], cardId: string, columnKey: string): readonly BoardTask[] {
  const index = tasks.findIndex((task) => task.id === cardId);
  if (index < 0) return tasks;
  const next = tasks.slice();
  next[index] = applyMove(tasks[index]!, columnKey);
  return next;
}

/**
 * Columns named in `order` first, in that order (unknown keys skipped), the rest
 * after in their previous order; the same list back when nothing changes.
 */
export function applyColumnOrder(columns: readonly BoardColumn[], order: readonly unknown[]): readonly BoardColumn[] {
  const byKey = new Map(columns.map((column) => [column.id, column]));
  const named: BoardColumn[] = [];
  for (const key of order) {
    const column = typeof key === "string" ? byKey.get(key) : undefined;
    if (column && !named.includes(column)) named.push(column);
  }
  const next = [...named, ...columns.filter((column) => !named.includes(column))];
  return next.every((column, i) => column === columns[i]) ? columns : next;
}

/** The visible column a dragged column goes before: the first whose middle lies right of the pointer; undefined = the end. */
export function columnDropTarget(visible: readonly { id: string; middle: number }[], pointerX: number): string | undefined {
  return visible.find((column) => column.middle > pointerX)?.id;
}

/** The full column list with `dragged` taken out and put before `before` (or last); the same list when unchanged. */
export function moveColumnBefore(columns: readonly BoardColumn[], dragged: string, before: string | undefined): readonly BoardColumn[] {
  if (before === dragged) return columns;
  const moving = columns.find((column) => column.id === dragged);
  if (!moving) return columns;
  const rest = columns.filter((column) => column.id !== dragged);
  const at = before === undefined ? rest.length : rest.findIndex((column) => column.id === before);
  rest.splice(at < 0 ? rest.length : at, 0, moving);
  return rest.every((column, i) => column === columns[i]) ? columns : rest;
}

/** Keeps the local `hidden` flag of every column across a reload of the list. */
export function keepHidden(fresh: readonly BoardColumn[], local: readonly BoardColumn[]): BoardColumn[] {
  const hidden = new Set(local.filter((column) => column.hidden).map((column) => column.id));
  return fresh.map((column) => (hidden.has(column.id) ? { ...column, hidden: true } : column));
}

/** Header text colour: dark on light colours (luminance above 0.62), white otherwise. */
export function headerTextColour(colour: string | undefined): string {
  const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(colour ?? COLUMN_FALLBACK_COLOUR);
  if (!match) return "#ffffff";
  const [r, g, b] = [match[1], match[2], match[3]].map((hex) => parseInt(hex!, 16)) as [number, number, number];
  return (0.299 * r + 0.587 * g + 0.114 * b) / 255 > 0.62 ? "#1c1c1c" : "#ffffff";
}

function channels(hex: string): [number, number, number] | undefined {
  const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(hex);
  return match ? [parseInt(match[1]!, 16), parseInt(match[2]!, 16), parseInt(match[3]!, 16)] : undefined;
}

function relativeLuminance([r, g, b]: [number, number, number]): number {
  const linear = (c: number) => {
    const v = c / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

const READABLE_CONTRAST = 4.5;

/**
 * The header's background and text: the column colour, with dark text on light colours.
 * A mid colour (the default green and cyan among them) gives white text too little
 * contrast to read, so its header is darkened just enough; the column body keeps the colour.
 */
export function headerColours(colour: string): { background: string; text: string } {
  const text = headerTextColour(colour);
  const rgb = channels(colour);
  if (!rgb || text !== "#ffffff") return { background: colour, text };
  let shade = rgb;
  for (let step = 0; step < 20 && 1.05 / (relativeLuminance(shade) + 0.05) < READABLE_CONTRAST; step++) {
    shade = shade.map((c) => Math.round(c * 0.95)) as [number, number, number];
  }
  const hex = "#" + shade.map((c) => c.toString(16).padStart(2, "0")).join("");
  return { background: hex, text };
}

/** A column's colour, or the fallback when it has none (or it is not a plain hex colour). */
export function columnColour(colour: string | undefined): string {
  return colour && /^#[0-9a-f]{6}$/i.test(colour) ? colour : COLUMN_FALLBACK_COLOUR;
}

export type PostLine =
  | { kind: "none" }
  | { kind: "scheduled"; at: number }
  | { kind: "countdown"; left: string }
  | { kind: "publishing" }
  | { kind: "post"; at: number };

function hhmmss(ms: number): string {
  const seconds = Math.max(0, Math.ceil(ms / 1000));
  const two = (n: number) => String(n).padStart(2, "0");
  return `${two(Math.floor(seconds / 3600))}:${two(Math.floor((seconds % 3600) / 60))}:${two(seconds % 60)}`;
}

/** The card's post line: only with a post date and a platform; a countdown in the last 24 h of a SCHEDULED post. */
export function postLine(task: Pick<BoardTask, "status" | "postDate" | "postTime" | "socials">, now: number): PostLine {
  const at = postTimeOf(task);
  if (!task.postDate || at === 0 || (task.socials ?? []).length === 0) return { kind: "none" };
  if (task.status !== "SCHEDULED") return { kind: "post", at };
  if (now >= at) return { kind: "publishing" };
  if (at - now <= DAY_MS) return { kind: "countdown", left: hhmmss(at - now) };
  return { kind: "scheduled", at };
}

/** Whether a SCHEDULED card's post moment has come, so the board should look for its publication now. */
export function publicationDue(tasks: readonly BoardTask[], now: number): boolean {
  return tasks.some((task) => task.status === "SCHEDULED" && postTimeOf(task) <= now);
}

/** Days a trashed card can still be restored: 7 minus whole days since deletion, not below 0. */
export function restorableDays(deletedAt: string | null | undefined, now: number): number {
  const at = deletedAt ? Date.parse(deletedAt) : Number.NaN;
  if (Number.isNaN(at)) return 0;
  return Math.max(0, 7 - Math.floor((now - at) / DAY_MS));
}

/** The trash: client filter only, most recently deleted first. */
export function trashCards(tasks: readonly BoardTask[], client: ClientFilter, now: number): BoardTask[] {
  const at = (task: BoardTask) => Date.parse(task.deletedAt ?? "") || 0;
  return tasks.filter((task) => isInTrash(task, now) && passesClient(task, client)).sort((a, b) => at(b) - at(a));
}

export interface ArchiveQuery {
  search: string;
  format: string;
  /** YYYY-MM-DD or empty. */
  from: string;
  to: string;
}

export const NO_ARCHIVE_QUERY: ArchiveQuery = { search: "", format: "", from: "", to: "" };

function dayStart(text: string, endOfDay: boolean): number | undefined {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!match) return undefined;
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  if (endOfDay) date.setHours(23, 59, 59, 999);
  return date.getTime();
}

/** Archived cards that pass the filters and the archive's own search, format and dates; newest first. */
export function archivedCards(tasks: readonly BoardTask[], filters: BoardFilters, query: ArchiveQuery, now: number): BoardTask[] {
  const people = filterByPeople(
    tasks.filter((task) => isArchived(task, now) && passesClient(task, filters.client)),
    { memberId: filters.memberId, urgentOnly: filters.urgentOnly },
  );
  const needle = query.search.trim().toLowerCase();
  const from = dayStart(query.from, false);
  const to = dayStart(query.to, true);
  const matches = people.filter((task) => {
    if (needle && !task.title.toLowerCase().includes(needle) && !task.clients.some((c) => c.toLowerCase().includes(needle))) return false;
    if (query.format && !splitFormats(task.format).includes(query.format)) return false;
    const shownAt = displayTimeOf(task);
    if (from !== undefined && !(shownAt >= from)) return false;
    if (to !== undefined && !(shownAt <= to)) return false;
    return true;
  });
  return byDisplayTimeDesc(matches);
}

/** Every format found among archived cards, sorted. */
export function archivedFormats(tasks: readonly BoardTask[], now: number): string[] {
  return [...new Set(tasks.filter((task) => isArchived(task, now)).flatMap((task) => splitFormats(task.format)))].sort((a, b) => a.localeCompare(b));
}

export interface OverviewRow {
  name: string;
  urgent: number;
  total: number;
  perColumn: number[];
}

/** One row per client: its urgent and total counts, and counts per visible column, over cards that pass the person filters. */
export function overviewRows(clientNames: readonly string[], tasks: readonly BoardTask[], columns: readonly BoardColumn[]): OverviewRow[] {
  const keys = new Set(columns.map((column) => column.id));
  return clientNames.map((name) => {
    const mine = tasks.filter((task) => task.clients.includes(name));
    return {
      name,
      urgent: mine.filter((task) => task.urgent).length,
      total: mine.length,
      perColumn: columns.map((column) => mine.filter((task) => cardColumn(task, keys) === column.id).length),
    };
  });
}

/** A card made from a column: a status column sets the status, a custom one keeps REQUESTED and names itself. */
export function newCard(title: string, columnKey: string, assignees: readonly string[], now: Date, id = "temp"): BoardTask {
  const two = (n: number) => String(n).padStart(2, "0");
  const today = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
  const status = isTaskStatus(columnKey) ? columnKey : "REQUESTED";
  return {
    id,
    title,
    status,
    boardColumnKey: isTaskStatus(columnKey) ? null : columnKey,
    createdAt: now.toISOString(),
    type: "SOCIAL",
    urgent: false,
    date: today,
    clients: [],
    assignees: [...assignees],
    blockedBy: [],
    revisions: [],
    coverUrl: null,
    storyCoverUrl: null,
    reelVideoUrl: null,
  };
}

/** A key for a column made without a workspace: "col" and 4 base-36 characters. */
export function localColumnKey(random: () => number = Math.random): string {
  let out = "col";
  for (let i = 0; i < 4; i++) out += Math.floor(random() * 36).toString(36);
  return out;
}
