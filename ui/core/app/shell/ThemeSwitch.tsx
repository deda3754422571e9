import { useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { applyTheme, getStoredTheme, type Theme } from "../../theme";
import { Icon } from "../../shell/Icon";

export function ThemeSwitch() {
  const t = useTranslate();
  const [theme, setTheme] = useState<Theme>(getStoredTheme);
  function toggle() {
    const next: Theme = theme === "dark" ? "light" : "dark";
    applyTheme(next);
    setTheme(next);
  }
  return (
    <button type="button" title={t("Alternar tema claro/escuro")} aria-label={t("Alternar tema")} onClick={toggle} className="flex h-9 w-9 items-center justify-center rounded-md text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800">
      <Icon name={theme === "dark" ? "sun" : "moon"} />
    </button>
  );
}
