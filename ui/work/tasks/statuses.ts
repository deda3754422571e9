import type { TranslateParams } from "../../core/i18n/translate";

/** A text lookup: the Portuguese source text in the reader's language. */
export type TextLookup = (text: string, params?: TranslateParams) => string;

/** The seven task statuses, in board order. */
export const TASK_STATUSES = ["REQUESTED", "IN_CREATION", "IN_APPROVAL", "IN_REVISION", "APPROVED", "SCHEDULED", "POSTED"] as const;
export type TaskStatus = (typeof TASK_STATUSES)[number];

interface StatusInfo {
  /** Board columns and the task detail. */
  board: string;
  /** Lists, reports and filters. */
  list: string;
  color: string;
}

const STATUS_INFO: Readonly<Record<TaskStatus, StatusInfo>> = {
  REQUESTED: { board: "Solicitado", list: "Solicitado", color: "#64748b" },
  IN_CREATION: { board: "Em Criação", list: "Em criação", color: "#2563eb" },
  IN_APPROVAL: { board: "Em Aprovação", list: "Em aprovação", color: "#d97706" },
  IN_REVISION: { board: "Em Alteração", list: "Em alteração", color: "#db2777" },
  APPROVED: { board: "Aprovado", list: "Aprovado", color: "#059669" },
  SCHEDULED: { board: "Agendado", list: "Agendado", color: "#7c3aed" },
  POSTED: { board: "Postado", list: "Postado", color: "#0891b2" },
};

const STATUS_SET: ReadonlySet<string> = new Set(TASK_STATUSES);

/** True only for the seven statuses. */
export function isTaskStatus(value: unknown): value is TaskStatus {
  return typeof value === "string" && STATUS_SET.has(value);
}

/** APPROVED, SCHEDULED, POSTED: a blocker here no longer blocks; the cover shows at full strength. */
export function isApprovedLike(status: string): boolean {
  return status === "APPROVED" || status === "SCHEDULED" || status === "POSTED";
}

/** The statuses a list or picker offers: SCHEDULED only with the Instagram feature. */
export function shownStatuses(instagram: boolean): TaskStatus[] {
  return TASK_STATUSES.filter((status) => instagram || status !== "SCHEDULED");
}

/** Label on board columns and in the task detail, untranslated (see `boardLabel`). */
export function boardLabelSource(status: TaskStatus): string {
  return STATUS_INFO[status].board;
}

/** Label on board columns and in the task detail. */
export function boardLabel(status: TaskStatus, t: TextLookup): string {
  return t(STATUS_INFO[status].board);
}

/** Label in lists, reports and filters. */
export function listLabel(status: TaskStatus, t: TextLookup): string {
  return t(STATUS_INFO[status].list);
}

/** Default colour of the status's column. */
export function statusColor(status: TaskStatus): string {
  return STATUS_INFO[status].color;
}

/** Every label the status table holds, for the dictionary check. */
export const STATUS_LABEL_TEXTS: readonly string[] = [...new Set(TASK_STATUSES.flatMap((s) => [STATUS_INFO[s].board, STATUS_INFO[s].list]))];

/** Task types; SOCIAL is the default. */
export const TASK_TYPES = ["SOCIAL", "PRINT", "VIDEO", "BRANDING", "WEB"] as const;
export type TaskType = (typeof TASK_TYPES)[number];

const TYPE_LABELS: Readonly<Record<TaskType, string>> = {
  SOCIAL: "Redes sociais",
  PRINT: "Impresso",
  VIDEO: "Vídeo",
  BRANDING: "Branding",
  WEB: "Web",
};

export const DEFAULT_TASK_TYPE: TaskType = "SOCIAL";

export function isTaskType(value: unknown): value is TaskType {
  return typeof value === "string" && (TASK_TYPES as readonly string[]).includes(value);
}

/** The type's label; an unknown type reads as its own text. */
export function typeLabel(type: string, t: TextLookup): string {
  return isTaskType(type) ? t(TYPE_LABELS[type]) : type;
}

export const TYPE_LABEL_TEXTS: readonly string[] = Object.values(TYPE_LABELS);
