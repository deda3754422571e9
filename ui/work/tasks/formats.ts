import type { TaskType } from "./statuses";

/** Formats offered before the workspace's own. */
export const BUILT_IN_FORMATS: readonly string[] = ["Feed", "Carrossel", "Reels", "Story"];

/** Platforms offered when the workspace's catalogue has no "Plataformas" category. */
export const DEFAULT_PLATFORMS: readonly string[] = ["Instagram", "TikTok", "Facebook", "LinkedIn", "Pinterest"];

/** The name of the capacity category that lists platforms. */
export const PLATFORMS_CATEGORY = "Plataformas";

export type FormatClass = "feed" | "story" | "other";

/** The formats of a task's comma-separated `format`, trimmed, empties dropped. */
export function splitFormats(format: string | null | undefined): string[] {
  return (format ?? "")
    .split(",")
    .map((part) => part.trim())
    .filter((part) => part !== "");
}

export function formatClass(format: string): FormatClass {
  const lower = format.toLowerCase();
  if (["feed", "carross", "carous", "reel"].some((word) => lower.includes(word))) return "feed";
  if (lower.includes("stor")) return "story";
  return "other";
}

/** Whether one of the task's platforms is Instagram. */
export function postsToInstagram(socials: readonly string[] | null | undefined): boolean {
  return (socials ?? []).some((social) => social.toLowerCase().includes("instagram"));
}

// Checked in this order: a name that matches several ("Vídeo para site") takes the first.
const TYPE_WORDS: readonly (readonly [TaskType, readonly string[]])[] = [
  ["PRINT", ["impress", "print", "gráfic", "grafic", "papelaria", "cardápio", "cardapio", "flyer"]],
  ["VIDEO", ["motion", "vídeo", "video", "reel", "anima"]],
  ["BRANDING", ["brand", "marca", "identidade"]],
  ["WEB", ["site", "web", "app", "landing", "digital"]],
];

/** The task type a capacity category's name suggests; SOCIAL when nothing matches. */
export function typeFromCategoryName(name: string): TaskType {
  const lower = name.toLowerCase();
  for (const [type, words] of TYPE_WORDS) {
    if (words.some((word) => lower.includes(word))) return type;
  }
  return "SOCIAL";
}

/** The part of a capacity category the platform list reads. */
export interface CatalogueCategory {
  name: string;
  hidden?: boolean;
  services?: readonly { name: string; hidden?: boolean }[];
}

/** The visible services of a visible "Plataformas" category, else the default platforms. */
export function platformsOffered(categories: readonly CatalogueCategory[] | null | undefined): string[] {
  const platforms = (categories ?? []).find((category) => category.name === PLATFORMS_CATEGORY && !category.hidden);
  if (!platforms) return [...DEFAULT_PLATFORMS];
  return (platforms.services ?? []).filter((service) => !service.hidden).map((service) => service.name);
}

/** Whether a capacity category is the one that lists platforms (spelled in any case). */
export function isPlatformsCategory(name: string): boolean {
  return name.trim().toLowerCase() === PLATFORMS_CATEGORY.toLowerCase();
}

/**
 * The workspace's own formats: the trimmed names of the visible services of the
 * visible categories other than "Plataformas", empties and repeats dropped, in
 * catalogue order.
 */
export function workspaceFormats(categories: readonly CatalogueCategory[] | null | undefined): string[] {
  const names = (categories ?? [])
    .filter((category) => !category.hidden && !isPlatformsCategory(category.name))
    .flatMap((category) => (category.services ?? []).filter((service) => !service.hidden).map((service) => service.name.trim()))
    .filter((name) => name !== "");
  return [...new Set(names)];
}

/** The formats a task offers: the built-in list, then the workspace's formats not already in it. */
export function formatsOffered(categories: readonly CatalogueCategory[] | null | undefined): string[] {
  const own = workspaceFormats(categories).filter((name) => !BUILT_IN_FORMATS.includes(name));
  return [...BUILT_IN_FORMATS, ...own];
}
