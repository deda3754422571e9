import { useEffect, useState } from "react";
import { loadDictionaries } from "./dictionaries";
import { useLocale } from "./LocaleProvider";

/**
 * For a section shown on another subsystem's page (the core settings page shows
 * work sections): loads that subsystem's texts in the current language and draws
 * again once they are there. Routes load their own subsystem's texts already.
 */
export function useSubsystemTexts(subsystem: string): void {
  const { locale } = useLocale();
  const [, setLoaded] = useState(false);
  useEffect(() => {
    let live = true;
    loadDictionaries(locale, subsystem).then(
      () => live && setLoaded(true),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [locale, subsystem]);
}
