import { createContext, useCallback, useContext, useMemo, type ReactNode } from "react";
import { getLocale, setLocale, type Locale } from "./locale";
import { translateTo, type TranslateParams } from "./translate";

interface LocaleContextValue {
  locale: Locale;
  setLocale: (code: Locale) => void;
}

const LocaleContext = createContext<LocaleContextValue>({ locale: getLocale(), setLocale });

/** Gives pages the language chosen at start; changing it reloads the page, so it never changes in place. */
export function LocaleProvider({ children }: { children: ReactNode }) {
  const value = useMemo(() => ({ locale: getLocale(), setLocale }), []);
  return <LocaleContext.Provider value={value}>{children}</LocaleContext.Provider>;
}

export function useLocale(): LocaleContextValue {
  return useContext(LocaleContext);
}

/** `translate` bound to the page's language. */
export function useTranslate(): (text: string, params?: TranslateParams) => string {
  const { locale } = useLocale();
  return useCallback((text: string, params?: TranslateParams) => translateTo(locale, text, params), [locale]);
}
