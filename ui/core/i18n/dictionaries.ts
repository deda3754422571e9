import type { Locale } from "./locale";
import { addDictionary, type Dictionary, type TranslatedLocale } from "./translate";

// A feature brings its texts by holding `i18n/en.ts` and `i18n/es.ts` (default export: a
// Dictionary) in its folder, `ui/<subsystem>/<feature>/i18n/` (or a section folder below the
// feature's); nothing else lists them.
// The build puts each subsystem's files of one language in one chunk.
const FILES = import.meta.glob<Dictionary>("./*/*/**/i18n/{en,es}.ts", { import: "default", base: "../../" });

const FILE_PATH = /^\.\/([^/]+)\/(?:[^/]+\/)+i18n\/(en|es)\.ts$/;

interface DictionaryFile {
  subsystem: string;
  locale: TranslatedLocale;
  load: () => Promise<Dictionary>;
}

const files: DictionaryFile[] = Object.entries(FILES).flatMap(([path, load]) => {
  const match = FILE_PATH.exec(path);
  return match ? [{ subsystem: match[1]!, locale: match[2] as TranslatedLocale, load }] : [];
});

const pending = new Map<string, Promise<void>>();

/**
 * Loads one subsystem's texts in a language, once; Portuguese needs nothing.
 * Resolves when `translate` knows them, so a caller awaits it before the first render that shows them.
 */
export function loadDictionaries(locale: Locale, subsystem: string): Promise<void> {
  if (locale === "pt") return Promise.resolve();
  const key = `${subsystem}:${locale}`;
  let loading = pending.get(key);
  if (!loading) {
    const wanted = files.filter((file) => file.subsystem === subsystem && file.locale === locale);
    loading = Promise.all(wanted.map((file) => file.load())).then((dictionaries) => {
      for (const dictionary of dictionaries) addDictionary(locale, dictionary);
    });
    // A failed load may be tried again by the next page that needs it.
    loading.catch(() => pending.delete(key));
    pending.set(key, loading);
  }
  return loading;
}

/** The subsystems that hold dictionaries (for tests and the build). */
export function dictionarySubsystems(): string[] {
  return [...new Set(files.map((file) => file.subsystem))].sort();
}
