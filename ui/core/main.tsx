import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./styles.css";
// Importing these computes the API base address and the starting language.
import "./config/apiBase";
import { getLocale } from "./i18n/locale";
import { loadDictionaries } from "./i18n/dictionaries";
import { purgeStoredCache } from "./http/cache";
import { applyTheme, getStoredTheme } from "./theme";
import { installDesktopSignIn } from "./session/socialLogin";
import { loadHostVersion } from "./host/internals";
import { LocaleProvider } from "./i18n/LocaleProvider";
import { App, router } from "./app/App";
import { warmFirstScreen } from "./app/warmFirstScreen";

purgeStoredCache();
applyTheme(getStoredTheme());
installDesktopSignIn();
void loadHostVersion();
warmFirstScreen(window.location.pathname);

const root = document.getElementById("root");
// The core's texts and the first route's modules travel at once, and the first
// render waits for both: one render of the real page, no loading text before it.
if (root) {
  void Promise.allSettled([loadDictionaries(getLocale(), "core"), routerSettled()]).then(() => renderApp(root));
}

function routerSettled(): Promise<void> {
  if (router.state.initialized) return Promise.resolve();
  return new Promise((settled) => {
    // A failed module load also ends initialisation; the route's error shows then.
    const stop = router.subscribe((state) => {
      if (!state.initialized) return;
      stop();
      settled();
    });
  });
}

function renderApp(root: HTMLElement): void {
  createRoot(root).render(
    <StrictMode>
      <LocaleProvider>
        <App />
      </LocaleProvider>
    </StrictMode>,
  );
}
