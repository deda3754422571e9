// The block editor's emoji picker loads its emoji names and search words per
// language, from one chunk per language (24 of them, some 2.8 MB in all). The
// UI speaks Portuguese, English and Spanish only, so the picker never asks for
// the others: this plugin drops their loaders from the library's module, and
// their chunks are never built. A language without a loader already falls
// back to English in the library.
import type { Plugin } from "vite";

/** The languages whose emoji data the built UI keeps. */
export const UI_EMOJI_LANGUAGES = ["pt", "en", "es"] as const;

const EMOJI_DATA_MODULE = /\/@blocknote\/core\/dist\/emoji-data\.js$/;

// One entry of the library's language table: `ar: () => import("./ar-HASH.js"),`
// or `"zh-hant": () => import("./zh-hant-HASH.js")`, one per line.
const LOADER_LINE = /^[ \t]*("?)([a-z]{2,3}(?:-[a-z]+)?)\1:[ \t]*\(\)[ \t]*=>[ \t]*import\("\.\/[^"\n]+\.js"\),?[ \t]*\r?\n/gm;

/**
 * The emoji data module's text with the loaders of `keep` only.
 * WARNING: it reads the library's built file; a new version that lays the
 * table out differently fails the build here instead of shipping every language.
 */
export function keepEmojiLanguages(code: string, keep: readonly string[]): string {
  const found = new Set<string>();
  const kept = code.replace(LOADER_LINE, (line: string, _quote: string, language: string) => {
    found.add(language);
    return keep.includes(language) ? line : "";
  });
  const missing = keep.filter((language) => !found.has(language));
  if (found.size === 0 || missing.length > 0) {
    throw new Error(
      `emoji languages: the editor's emoji data module no longer has the expected table of language loaders ` +
        `(found ${found.size === 0 ? "none" : [...found].join(", ")}; missing ${missing.join(", ") || "none"})`,
    );
  }
  const imports = kept.match(/\bimport\(/g)?.length ?? 0;
  if (imports !== keep.length) {
    throw new Error(`emoji languages: ${imports} dynamic imports left in the emoji data module, expected ${keep.length}`);
  }
  return kept;
}

/** Vite plugin: the built UI keeps the emoji data of `languages` only. */
export function uiEmojiLanguages(languages: readonly string[] = UI_EMOJI_LANGUAGES): Plugin {
  return {
    name: "talvora-ui-emoji-languages",
    transform(code, id) {
      if (!EMOJI_DATA_MODULE.test(id.split("?")[0] ?? "")) return null;
      return { code: keepEmojiLanguages(code, languages), map: null };
    },
  };
}
