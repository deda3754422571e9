import { useEffect, useRef, useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { isDesktopHost } from "../../config/runtime";
import { Icon } from "../../shell/Icon";
import { PRODUCT_DOMAIN, STATUS_PAGE_URL } from "./helpSettings";

function versionLine(t: (text: string) => string): string {
  const version = typeof window === "undefined" ? undefined : window.__TALVORA_VERSION__;
  return version ? t("Talvora versão ") + version : t("Talvora") + " · " + PRODUCT_DOMAIN;
}

/** "Ajuda": help centre, support, status page, terms, and in the desktop host a reload. */
export function HelpMenu({ iconOnly = false }: { iconOnly?: boolean }) {
  const t = useTranslate();
  const [open, setOpen] = useState(false);
  const [footer, setFooter] = useState("");
  const ref = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!ref.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    window.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      window.removeEventListener("keydown", onKey);
    };
  }, [open]);

  function toggle() {
    // The host may report its version after the page started, so it is read at every opening.
    setFooter(versionLine(t));
    setOpen((value) => !value);
  }

  const entry = "flex items-center gap-2 rounded-md px-2 py-1.5 text-sm text-neutral-700 hover:bg-neutral-100 dark:text-neutral-200 dark:hover:bg-neutral-800";
  return (
    <div ref={ref} className="relative">
      <button
        type="button"
        onClick={toggle}
        aria-expanded={open}
        title={iconOnly ? t("Ajuda") : undefined}
        aria-label={iconOnly ? t("Ajuda") : undefined}
        className="flex w-full items-center gap-2.5 rounded-md px-2.5 py-1.5 text-sm text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800"
      >
        <Icon name="help" />
        {!iconOnly && t("Ajuda")}
      </button>
      {open && (
        <div role="menu" className="absolute bottom-full left-0 z-50 mb-2 w-64 rounded-xl border border-neutral-200 bg-white p-2 shadow-lg dark:border-neutral-800 dark:bg-neutral-900">
          <p className="px-2 pb-1 text-xs font-semibold uppercase text-neutral-500">{t("Ajuda")}</p>
          {/* Plain links on purpose: choosing one loads the page anew. */}
          <a role="menuitem" href="/ajuda" className={entry} onClick={() => setOpen(false)}>
            <Icon name="help" />
            {t("Central de ajuda")}
          </a>
          <a role="menuitem" href="/suporte" className={entry} onClick={() => setOpen(false)}>
            <Icon name="chat" />
            {t("Falar com o suporte")}
          </a>
          <a role="menuitem" href={STATUS_PAGE_URL} target="_blank" rel="noopener noreferrer" className={entry} onClick={() => setOpen(false)}>
            <span aria-hidden="true" className="mx-1 inline-block h-2 w-2 rounded-full bg-green-500" />
            {t("Status do sistema")}
          </a>
          <a role="menuitem" href="/termos" className={entry} onClick={() => setOpen(false)}>
            <Icon name="lock" />
            {t("Termos e privacidade")}
          </a>
          {isDesktopHost() && (
            <>
              <hr className="my-1 border-neutral-200 dark:border-neutral-800" />
              <button role="menuitem" type="button" className={`${entry} w-full`} onClick={() => window.location.reload()}>
                {t("Recarregar o app")}
              </button>
            </>
          )}
          <p className="mt-1 border-t border-neutral-200 px-2 pt-2 text-xs text-neutral-500 dark:border-neutral-800">{footer}</p>
        </div>
      )}
    </div>
  );
}
