// Demo and benchmark tasks: the same list for the same seed, count and "now".

import type { TaskMeta } from "./meta.ts";

export const TASK_STATUSES = ["REQUESTED", "IN_CREATION", "IN_APPROVAL", "IN_REVISION", "APPROVED", "SCHEDULED", "POSTED"] as const;
type Status = (typeof TASK_STATUSES)[number];

export interface SeedPerson {
  userId: string;
  name: string;
}

export interface SeedClient {
  name: string;
  /** A connected client may have posts scheduled. */
  connected: boolean;
}

export interface SeedTask {
  id: string;
  workspaceId: string;
  title: string;
  status: Status;
  urgency: "URGENT" | "NORMAL";
  dueAt: string;
  createdAt: string;
  createdById: string;
  assignedToId: string | null;
  /** Name of the client, as `meta.clients` names it. */
  clientName: string;
  meta: TaskMeta;
}

/** The people of "Estúdio Aurora" in the demo seed. */
export const AURORA_PEOPLE: readonly SeedPerson[] = [
  { userId: "user-olivia", name: "Olívia Prado" },
  { userId: "user-diego", name: "Diego Martins" },
  { userId: "user-marina", name: "Marina Lopes" },
];

/** The demo clients: "Marca Solar" has Instagram connected, "Padaria Sol" not. */
export const AURORA_CLIENTS: readonly SeedClient[] = [
  { name: "Padaria Sol", connected: false },
  { name: "Marca Solar", connected: true },
];

/** How many tasks the demo workspace starts with. */
export const AURORA_TASK_COUNT = 36;

export interface SeedTasksOptions {
  workspaceId: string;
  count: number;
  now: number;
  people: readonly SeedPerson[];
  clients: readonly SeedClient[];
  seed?: number;
}

const HOUR_MS = 3_600_000;
const DAY_MS = 24 * HOUR_MS;
// Dates of the agency's calendar are São Paulo days (UTC−3 all year).
const LOCAL_OFFSET_MS = -3 * HOUR_MS;

/** A small seeded generator (mulberry32): the same seed gives the same sequence. */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const PIECES = [
  { title: "Post de lançamento", type: "SOCIAL", format: "Feed" },
  { title: "Carrossel de dicas", type: "SOCIAL", format: "Carrossel" },
  { title: "Stories da semana", type: "SOCIAL", format: "Story" },
  { title: "Reels dos bastidores", type: "VIDEO", format: "Reels" },
  { title: "Cardápio de verão", type: "PRINT", format: "Cardápio" },
  { title: "Flyer da promoção", type: "PRINT", format: "Flyer" },
  { title: "Banner do site", type: "WEB", format: "Banner" },
  { title: "Ajuste no logotipo", type: "BRANDING", format: "Logotipo" },
  { title: "Post de depoimento", type: "SOCIAL", format: "Feed, Story" },
] as const;

const THEMES: Readonly<Record<string, readonly string[]>> = {
  "Padaria Sol": ["pão de fermentação natural", "café da manhã", "bolo de fubá", "fornada das 7h", "Dia das Mães"],
  "Marca Solar": ["energia solar em casa", "economia na conta de luz", "instalação em 1 dia", "cliente do mês", "Black Friday"],
};
const DEFAULT_THEMES = ["campanha do mês", "novidade", "bastidores", "promoção", "data comemorativa"];

const BRIEFINGS = [
  "Tom leve e próximo. Usar a paleta da marca e a foto enviada pelo cliente.",
  "Destacar o benefício principal no primeiro slide; CTA para o link da bio.",
  "Seguir a referência aprovada no mês passado. Texto curto.",
  "Cliente pediu fundo claro e a logo no canto inferior direito.",
];

// How far from now the post date sits for each status, in days (negative = past).
const DATE_RANGE: Readonly<Record<Status, readonly [number, number]>> = {
  REQUESTED: [5, 25],
  IN_CREATION: [3, 18],
  IN_APPROVAL: [2, 12],
  IN_REVISION: [1, 10],
  APPROVED: [1, 14],
  SCHEDULED: [1, 10],
  POSTED: [-20, -1],
};

function localDay(ms: number): string {
  return new Date(ms + LOCAL_OFFSET_MS).toISOString().slice(0, 10);
}

/** A local day and time as an ISO instant. */
function instant(day: string, time: string): string {
  return new Date(Date.parse(`${day}T${time}:00.000Z`) - LOCAL_OFFSET_MS).toISOString();
}

/**
 * `count` varied tasks for one workspace, spread over the statuses, clients,
 * people and dates around `now`. Whenever the count allows, the list has a
 * card in each status, urgent cards, a card blocked by an unfinished one, one
 * posted three days ago (so archived by itself) and one in the trash.
 */
export function seedTasks({ workspaceId, count, now, people, clients, seed = 1 }: SeedTasksOptions): SeedTask[] {
  if (people.length === 0 || clients.length === 0) throw new Error("seedTasks needs at least one person and one client");
  const random = seededRandom(seed);
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)]!;
  const between = (low: number, high: number) => low + Math.floor(random() * (high - low + 1));
  const connected = clients.filter((client) => client.connected);
  const width = String(Math.max(count, 1)).length;
  const tasks: SeedTask[] = [];

  for (let i = 0; i < count; i++) {
    // The first seven cover every status; after that, mostly work in progress.
    const status: Status = i < TASK_STATUSES.length ? TASK_STATUSES[i]! : pick([...TASK_STATUSES, "IN_CREATION", "REQUESTED", "IN_APPROVAL"]);
    // A scheduled or posted card needs a client with a connected account.
    const client = (status === "SCHEDULED" || status === "POSTED") && connected.length > 0 ? pick(connected) : clients[i % clients.length]!;
    const piece = pick(PIECES);
    const theme = pick(THEMES[client.name] ?? DEFAULT_THEMES);
    const [from, to] = DATE_RANGE[status];
    const postedDaysAgo = status === "POSTED" && i === TASK_STATUSES.indexOf("POSTED");
    const offsetDays = postedDaysAgo ? -3 : between(from, to);
    const date = localDay(now + offsetDays * DAY_MS);
    const postTime = pick(["09:00", "11:30", "12:00", "18:00", "19:30"]);
    const assignee = people[(i + 1) % people.length]!;
    const urgent = i === 2 || random() < 0.15;
    const createdAt = new Date(now - between(Math.max(2, -offsetDays + 1), 40) * DAY_MS - between(0, 23) * HOUR_MS).toISOString();
    const socials = piece.type === "SOCIAL" || piece.type === "VIDEO" ? ["Instagram"] : [];

    const meta: TaskMeta = {
      type: piece.type,
      urgent,
      date,
      postTime,
      postAt: instant(date, postTime),
      igMediaId: status === "POSTED" ? `ig-${seed}-${i + 1}` : null,
      clients: [client.name],
      assignees: [assignee.userId],
      briefing: pick(BRIEFINGS),
      caption: status === "REQUESTED" ? "" : `${piece.title} — ${theme}. Conta pra gente nos comentários!`,
      format: piece.format,
      socials: status === "SCHEDULED" || status === "POSTED" ? ["Instagram"] : socials,
      checklist: null,
      references: [],
      briefingImages: [],
      briefingDoc: [],
      pinned: false,
      archived: false,
      archivedAt: null,
      deletedAt: null,
      planning: false,
      planningStatus: null,
      mesRef: null,
      feedbackCliente: null,
      clientUploads: [],
      feedApprovedAt: status === "POSTED" ? instant(localDay(now + (offsetDays - 2) * DAY_MS), "10:00") : null,
      blockedBy: [],
      revisions: [],
      boardColumnKey: null,
      reelVideoUrl: null,
    };

    tasks.push({
      id: `${workspaceId}-t${String(i + 1).padStart(width, "0")}`,
      workspaceId,
      title: `${piece.title} — ${theme}`,
      status,
      urgency: urgent ? "URGENT" : "NORMAL",
      dueAt: instant(localDay(now + (offsetDays - 1) * DAY_MS), "18:00"),
      createdAt,
      createdById: people[0]!.userId,
      assignedToId: assignee.userId,
      clientName: client.name,
      meta,
    });
  }

  // The card in creation waits for the requested one, which is not finished.
  if (count >= 2) tasks[1]!.meta.blockedBy = [tasks[0]!.id];
  // One card was thrown away two days ago: it is still in the trash.
  if (count >= TASK_STATUSES.length + 1) tasks[TASK_STATUSES.length]!.meta.deletedAt = new Date(now - 2 * DAY_MS).toISOString();
  return tasks;
}

/** The demo tasks of "Estúdio Aurora". */
export function auroraTasks(now: number): SeedTask[] {
  return seedTasks({ workspaceId: "ws-aurora", count: AURORA_TASK_COUNT, now, people: AURORA_PEOPLE, clients: AURORA_CLIENTS });
}
