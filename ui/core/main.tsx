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
import { App } from "./app/App";

purgeStoredCache();
applyTheme(getStoredTheme());
installDesktopSignIn();
void loadHostVersion();

const root = document.getElementById("root");
// The core's texts arrive before the first render (Portuguese needs none); the
// router meanwhile loads the first route's modules, so both travel at once.
if (root) {
  void loadDictionaries(getLocale(), "core").finally(() => renderApp(root));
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
