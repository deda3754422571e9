import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./styles.css";
// Importing these computes the API base address and the starting language.
import "./config/apiBase";
import "./i18n/locale";
import { purgeStoredCache } from "./http/cache";
import { applyTheme, getStoredTheme } from "./theme";
import { installDesktopSignIn } from "./session/socialLogin";
import { loadHostVersion } from "./bridge/host";
import { LocaleProvider } from "./i18n/LocaleProvider";
import { App } from "./app/App";

purgeStoredCache();
applyTheme(getStoredTheme());
installDesktopSignIn();
void loadHostVersion();

const root = document.getElementById("root");
if (root) {
  createRoot(root).render(
    <StrictMode>
      <LocaleProvider>
        <App />
      </LocaleProvider>
    </StrictMode>,
  );
}
