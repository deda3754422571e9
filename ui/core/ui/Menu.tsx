import { useCallback, useEffect, useId, useRef, useState, type ReactNode } from "react";

export interface MenuState {
  open: boolean;
  toggle(): void;
  /** Closes the menu; `returnFocus` puts keyboard focus back on its button. */
  close(returnFocus?: boolean): void;
  /** The element holding the button and the menu (a press outside it closes the menu); set as its `ref`. */
  root: HTMLElement | null;
  setRoot(element: HTMLElement | null): void;
  setTrigger(element: HTMLElement | null): void;
  menuId: string;
}

/** The open state of a menu or popover and the elements its parts share (held as state, set by callback refs). */
export function useMenu(): MenuState {
  const [open, setOpen] = useState(false);
  const [root, setRoot] = useState<HTMLElement | null>(null);
  const [trigger, setTrigger] = useState<HTMLElement | null>(null);
  const menuId = useId();
  const close = useCallback(
    (returnFocus = false) => {
      setOpen(false);
      if (returnFocus) trigger?.focus();
    },
    [trigger],
  );
  const toggle = useCallback(() => setOpen((value) => !value), []);
  return { open, toggle, close, root, setRoot, setTrigger, menuId };
}

/** Props for the button that opens `menu`. */
export function menuTriggerProps(menu: MenuState, popup: "menu" | "dialog" = "menu") {
  return {
    ref: menu.setTrigger,
    type: "button" as const,
    "aria-haspopup": popup,
    "aria-expanded": menu.open,
    "aria-controls": menu.open ? menu.menuId : undefined,
    onClick: menu.toggle,
  };
}

/**
 * Closes `menu` on a press outside its root and on Escape (focus back on the button).
 * `ignore` lets presses inside, say, a dialog the menu opened leave it open.
 */
export function useDismiss(menu: MenuState, ignore?: (target: EventTarget | null) => boolean): void {
  const { open, close, root } = menu;
  const ignoreRef = useRef(ignore);
  useEffect(() => {
    ignoreRef.current = ignore;
  });
  useEffect(() => {
    if (!open) return;
    const onPress = (event: PointerEvent | MouseEvent) => {
      const target = event.target;
      if (target instanceof Node && root?.contains(target)) return;
      if (ignoreRef.current?.(target)) return;
      close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") close(true);
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey);
    };
  }, [open, close, root]);
}

const ITEM = "[role=menuitem],[role=menuitemcheckbox],[role=menuitemradio]";

interface MenuProps {
  menu: MenuState;
  /** Names the menu for assistive technology. */
  label: string;
  className?: string;
  children: ReactNode;
}

/**
 * A menu list: shown while `menu.open`, closed by a press outside or Escape, the
 * first item focused on opening, arrow keys, Home and End moving between items.
 */
export function Menu({ menu, label, className, children }: MenuProps) {
  const list = useRef<HTMLDivElement>(null);
  useDismiss(menu);

  useEffect(() => {
    if (menu.open) list.current?.querySelector<HTMLElement>(ITEM)?.focus();
  }, [menu.open]);

  function onKeyDown(event: React.KeyboardEvent) {
    const items = [...(list.current?.querySelectorAll<HTMLElement>(ITEM) ?? [])];
    if (items.length === 0) return;
    const at = items.indexOf(document.activeElement as HTMLElement);
    const moves: Record<string, number> = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 };
    const next = moves[event.key];
    if (next === undefined) {
      if (event.key === "Tab") menu.close();
      return;
    }
    event.preventDefault();
    items[(next + items.length) % items.length]?.focus();
  }

  if (!menu.open) return null;
  return (
    <div ref={list} id={menu.menuId} role="menu" aria-label={label} className={className} onKeyDown={onKeyDown}>
      {children}
    </div>
  );
}
