import { loadDictionaries } from "../../core/i18n/dictionaries";
import { getLocale } from "../../core/i18n/locale";
import { lazyPage } from "../../core/shell/lazyPage";

/**
 * The docs page tree for the shell's "Docs" section. It loads on first show, with the texts of
 * its subsystem, since the section can be opened away from the Docs route (the small-screen sheet).
 */
export const DocsPageTree = lazyPage(async () => {
  const [module] = await Promise.all([import("./tree/PageTree"), loadDictionaries(getLocale(), "collab")]);
  return module;
});
