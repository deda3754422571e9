import { FEATURE_STORAGE_KEYS } from "../../core/constants";
import { readKey, writeKey } from "../../core/storage";

/** One line of a card's local change log: kept on this device only, never sent. */
export interface HistoryEntry {
  id: string;
  actor: string;
  action: string;
  /** ISO instant. */
  at: string;
}

export function historyKey(taskId: string): string {
  return FEATURE_STORAGE_KEYS.taskHistoryPrefix + taskId;
}

function isEntry(value: unknown): value is HistoryEntry {
  if (typeof value !== "object" || value === null) return false;
  const entry = value as Record<string, unknown>;
  return typeof entry.id === "string" && typeof entry.actor === "string" && typeof entry.action === "string" && typeof entry.at === "string";
}

/** The stored log of a card, oldest first; anything unreadable counts as no log. */
export function readHistory(taskId: string): HistoryEntry[] {
  const raw = readKey(historyKey(taskId));
  if (!raw) return [];
  try {
    const parsed: unknown = JSON.parse(raw);
    return Array.isArray(parsed) ? parsed.filter(isEntry) : [];
  } catch {
    return [];
  }
}

/** Seven random base-36 characters. */
export function entryId(random: () => number = Math.random): string {
  let id = "";
  while (id.length < 7) id += Math.floor(random() * 36).toString(36);
  return id;
}

/** Who the log names: the stored user's trimmed name, else `fallback` ("Você"). */
export function actorName(name: string | null | undefined, fallback: string): string {
  const trimmed = (name ?? "").trim();
  return trimmed !== "" ? trimmed : fallback;
}

/** Appends one entry to the card's stored log and gives the whole log back. */
export function appendHistory(taskId: string, entry: Omit<HistoryEntry, "id">, random: () => number = Math.random): HistoryEntry[] {
  const next = [...readHistory(taskId), { id: entryId(random), ...entry }];
  writeKey(historyKey(taskId), JSON.stringify(next));
  return next;
}

const two = (n: number) => String(n).padStart(2, "0");

/** "DD/MM HH:MM" in local time; empty for an unreadable instant. */
export function shortMoment(iso: string): string {
  const at = new Date(iso);
  if (Number.isNaN(at.getTime())) return "";
  return `${two(at.getDate())}/${two(at.getMonth() + 1)} ${two(at.getHours())}:${two(at.getMinutes())}`;
}

/** "DD/MM/YYYY HH:MM" in local time; empty for an unreadable instant. */
export function fullMoment(iso: string): string {
  const at = new Date(iso);
  if (Number.isNaN(at.getTime())) return "";
  return `${two(at.getDate())}/${two(at.getMonth() + 1)}/${at.getFullYear()} ${two(at.getHours())}:${two(at.getMinutes())}`;
}
