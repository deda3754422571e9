import { useState } from "react";
import { Menu, menuTriggerProps, useMenu } from "../../ui/Menu";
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
  const menu = useMenu();
  const triggerProps = menuTriggerProps(menu);
  const { setRoot } = menu;
  const [footer, setFooter] = useState("");

  function toggle() {
    // The host may report its version after the page started, so it is read at every opening.
    setFooter(versionLine(t));
    menu.toggle();
  }

  const entry = "flex items-center gap-2 rounded-md px-2 py-1.5 text-sm text-neutral-700 hover:bg-neutral-100 dark:text-neutral-200 dark:hover:bg-neutral-800";
  return (
    <div ref={setRoot} className="relative">
      <button
        {...triggerProps}
        onClick={toggle}
        title={iconOnly ? t("Ajuda") : undefined}
        aria-label={iconOnly ? t("Ajuda") : undefined}
        className="flex w-full items-center gap-2.5 rounded-md px-2.5 py-1.5 text-sm text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800"
      >
        <Icon name="help" />
        {!iconOnly && t("Ajuda")}
      </button>
      <Menu menu={menu} label={t("Ajuda")} className="absolute bottom-full left-0 z-50 mb-2 w-64 rounded-xl border border-neutral-200 bg-white p-2 shadow-lg dark:border-neutral-800 dark:bg-neutral-900">
          <p className="px-2 pb-1 text-xs font-semibold uppercase text-neutral-500">{t("Ajuda")}</p>
          {/* Plain links on purpose: choosing one loads the page anew. */}
          <a role="menuitem" href="/ajuda" className={entry} onClick={() => menu.close()}>
            <Icon name="help" />
            {t("Central de ajuda")}
          </a>
          <a role="menuitem" href="/suporte" className={entry} onClick={() => menu.close()}>
            <Icon name="chat" />
            {t("Falar com o suporte")}
          </a>
          <a role="menuitem" href={STATUS_PAGE_URL} target="_blank" rel="noopener noreferrer" className={entry} onClick={() => menu.close()}>
            <span aria-hidden="true" className="mx-1 inline-block h-2 w-2 rounded-full bg-green-500" />
            {t("Status do sistema")}
          </a>
          <a role="menuitem" href="/termos" className={entry} onClick={() => menu.close()}>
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
      </Menu>
    </div>
  );
}
