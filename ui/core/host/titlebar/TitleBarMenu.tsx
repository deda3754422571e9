import type { ReactNode } from "react";
import { Menu, menuTriggerProps, useMenu } from "../../ui/Menu";
import { useTranslate } from "../../i18n/LocaleProvider";
import { CheckIcon, ChevronDownIcon } from "./icons";

export interface TitleBarMenuProps {
  autostartEnabled: boolean;
  onToggleAutostart: () => void;
  onReload: () => void;
  onResetLocalData: () => void;
  onQuit: () => void;
}

/** The logo button and its drop-down; a press anywhere outside closes it. */
export function TitleBarMenu({ autostartEnabled, onToggleAutostart, onReload, onResetLocalData, onQuit }: TitleBarMenuProps) {
  const t = useTranslate();
  const menu = useMenu();
  const triggerProps = menuTriggerProps(menu);
  const { setRoot } = menu;

  const closeThen = (action: () => void) => () => {
    menu.close();
    action();
  };

  return (
    <div ref={setRoot} className="relative h-full">
      <button
        {...triggerProps}
        title={t("Menu")}
        className="flex h-full items-center gap-1.5 px-3 text-xs font-semibold text-neutral-800 hover:bg-neutral-100 dark:text-neutral-100 dark:hover:bg-neutral-800"
      >
        <img src="/kestrel.svg" alt="" className="h-4 w-4" draggable={false} />
        <span>{t("Talvora")}</span>
        <span className="text-neutral-500">
          <ChevronDownIcon />
        </span>
      </button>
      <Menu
          menu={menu}
          label={t("Menu")}
          className="absolute top-full left-1 mt-1 w-64 rounded-lg border border-neutral-200 bg-white py-1 text-sm text-neutral-800 shadow-lg dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100"
        >
          <MenuEntry role="menuitemcheckbox" checked={autostartEnabled} onSelect={onToggleAutostart}>
            <span className="flex w-4 justify-center text-indigo-600 dark:text-indigo-400">
              {autostartEnabled && <CheckIcon />}
            </span>
            {t("Abrir no início do Windows")}
          </MenuEntry>
          <MenuEntry onSelect={closeThen(onReload)}>
            <span className="w-4" />
            {t("Recarregar")}
          </MenuEntry>
          <div role="separator" className="my-1 border-t border-neutral-200 dark:border-neutral-700" />
          <MenuEntry onSelect={closeThen(onResetLocalData)}>
            <span className="w-4" />
            {t("Redefinir dados locais (sair)")}
          </MenuEntry>
          <MenuEntry onSelect={closeThen(onQuit)} danger>
            <span className="w-4" />
            {t("Sair do Talvora")}
          </MenuEntry>
      </Menu>
    </div>
  );
}

interface MenuEntryProps {
  children: ReactNode;
  onSelect: () => void;
  role?: "menuitem" | "menuitemcheckbox";
  checked?: boolean;
  danger?: boolean;
}

function MenuEntry({ children, onSelect, role = "menuitem", checked, danger = false }: MenuEntryProps) {
  return (
    <button
      type="button"
      role={role}
      aria-checked={role === "menuitemcheckbox" ? checked : undefined}
      onClick={onSelect}
      className={`flex w-full items-center gap-2 px-3 py-1.5 text-left hover:bg-neutral-100 dark:hover:bg-neutral-800 ${
        danger ? "text-red-600 dark:text-red-400" : ""
      }`}
    >
      {children}
    </button>
  );
}
