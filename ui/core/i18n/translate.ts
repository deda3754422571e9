import { getLocale, type Locale } from "./locale";
import { en } from "./en";
import { es } from "./es";

export type TranslateParams = Record<string, string | number | boolean | null | undefined>;
export type Dictionary = Readonly<Record<string, string>>;

const dictionaries: Record<Exclude<Locale, "pt">, Dictionary> = { en, es };

function fill(text: string, params: TranslateParams | undefined): string {
  if (!params) return text;
  let out = text;
  for (const [name, value] of Object.entries(params)) {
    out = out.split(`{${name}}`).join(String(value));
  }
  return out;
}

/** The Portuguese source text in the given language, with `{name}` placeholders filled. */
export function translateTo(locale: Locale, text: string, params?: TranslateParams): string {
  const found = locale === "pt" ? undefined : dictionaries[locale][text];
  return fill(found ?? text, params);
}

/** The Portuguese source text in the module-wide current language. */
export function translate(text: string, params?: TranslateParams): string {
  return translateTo(getLocale(), text, params);
}
