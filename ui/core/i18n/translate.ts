import { getLocale, type Locale } from "./locale";

export type TranslateParams = Record<string, string | number | boolean | null | undefined>;
export type Dictionary = Readonly<Record<string, string>>;
export type TranslatedLocale = Exclude<Locale, "pt">;

// Texts of the dictionaries loaded so far, per language; Portuguese is the source and needs none.
const loaded: Record<TranslatedLocale, Map<string, string>> = { en: new Map(), es: new Map() };

/** Adds a dictionary's texts to a language; a later dictionary wins on a repeated text. */
export function addDictionary(locale: TranslatedLocale, dictionary: Dictionary): void {
  const texts = loaded[locale];
  for (const text of Object.keys(dictionary)) {
    // Own keys only: an inherited name such as "constructor" is not a text.
    if (Object.hasOwn(dictionary, text)) texts.set(text, dictionary[text]!);
  }
}

function fill(text: string, params: TranslateParams | undefined): string {
  if (!params) return text;
  let out = text;
  for (const [name, value] of Object.entries(params)) {
    out = out.split(`{${name}}`).join(String(value));
  }
  return out;
}

/**
 * The Portuguese source text in the given language, with `{name}` placeholders filled.
 * WARNING: pass only texts written in the code; a message from the server is shown as it is.
 */
export function translateTo(locale: Locale, text: string, params?: TranslateParams): string {
  const found = locale === "pt" ? undefined : loaded[locale].get(text);
  return fill(found ?? text, params);
}

/** The Portuguese source text in the module-wide current language. */
export function translate(text: string, params?: TranslateParams): string {
  return translateTo(getLocale(), text, params);
}
