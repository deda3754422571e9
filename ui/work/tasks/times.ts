import type { BoardTask } from "./convert";

const CALENDAR_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
const TIME_PREFIX = /^(\d{2}):(\d{2})/;
/** A real clock time, as the scheduling message shows it. */
const CLOCK_TIME = /^([01]\d|2[0-3]):[0-5]\d$/;

/** A YYYY-MM-DD text as a local calendar date; undefined for anything else or a day that does not exist. */
function localDay(text: string): Date | undefined {
  const match = CALENDAR_DATE.exec(text);
  if (!match) return undefined;
  const [year, month, dayOfMonth] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = new Date(year, month - 1, dayOfMonth);
  return date.getFullYear() === year && date.getMonth() === month - 1 && date.getDate() === dayOfMonth ? date : undefined;
}

/** Milliseconds of a local date at a time ("HH:MM…", else midnight); undefined when the date is not a real day. */
function localMillis(date: string | undefined, time: string | undefined): number | undefined {
  if (!date) return undefined;
  const day = localDay(date.slice(0, 10));
  if (!day) return undefined;
  const match = time === undefined ? null : TIME_PREFIX.exec(time);
  if (match) day.setHours(Number(match[1]), Number(match[2]));
  const ms = day.getTime();
  return Number.isNaN(ms) ? undefined : ms;
}

/** The display date with its post time (or 00:00), local time, in ms; NaN when the date is not a real day. */
export function displayTimeOf(task: Pick<BoardTask, "date" | "postTime">): number {
  return localMillis(task.date, task.postTime) ?? Number.NaN;
}

/** The post date with its post time (or 00:00), local time, in ms; 0 without a (valid) post date. */
export function postTimeOf(task: Pick<BoardTask, "postDate" | "postTime">): number {
  return localMillis(task.postDate, task.postTime) ?? 0;
}

/**
 * A date for people, DD/MM/YYYY: an exact YYYY-MM-DD is a local calendar day,
 * anything else a date-time; empty or invalid shows "—".
 */
export function formatDate(text: string | null | undefined): string {
  if (!text) return "—";
  const date = CALENDAR_DATE.test(text) ? localDay(text) : new Date(text);
  if (!date || Number.isNaN(date.getTime())) return "—";
  const two = (n: number) => String(n).padStart(2, "0");
  return `${two(date.getDate())}/${two(date.getMonth() + 1)}/${date.getFullYear()}`;
}

/** "DD/MM/YYYY" of the post date, plus " HH:MM" when the post time is a real clock time. */
export function postMomentText(postDate: string, postTime: string | undefined): string {
  const date = formatDate(postDate);
  return postTime !== undefined && CLOCK_TIME.test(postTime) ? `${date} ${postTime}` : date;
}
