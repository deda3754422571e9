import { STORAGE_KEY_PREFIXES } from "../../constants";
import { readKey, writeKey } from "../../storage";

export const REVIEW_SNOOZE_MS = 259_200_000;
export const REVIEW_DELAY_MS = 2_500;
export const COMMENT_MAX = 2000;
export const ROLE_MAX = 60;

/** True while a "later" chosen for this workspace has not run out. */
export function reviewSnoozed(workspaceId: string, now: number): boolean {
  const until = Number(readKey(STORAGE_KEY_PREFIXES.reviewSnooze + workspaceId));
  return Number.isFinite(until) && until > now;
}

export function snoozeReview(workspaceId: string, now: number): void {
  writeKey(STORAGE_KEY_PREFIXES.reviewSnooze + workspaceId, String(now + REVIEW_SNOOZE_MS));
}

/** The line under the stars for the chosen number of stars. */
export function starHint(stars: number): string {
  if (stars <= 0) return "Toque nas estrelas";
  if (stars <= 2) return "Que pena — o que podemos melhorar?";
  if (stars === 3) return "Obrigado! Como podemos melhorar?";
  return "Que ótimo! O que mais te ajudou?";
}

export function canSendReview(stars: number, comment: string): boolean {
  return stars >= 1 && comment.trim().length >= 3;
}
