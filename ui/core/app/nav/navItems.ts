// The navigation of the shell as data: what the sidebar, the "Mais" sheet and
// the owner-only check all read, so that no two places disagree on a gate.
import type { RoleView } from "../../workspace/types";

export type NavGroupKey = "estrategia" | "ferramentas" | "negocios" | "equipe";
export type NavBadge = "inbox" | "chat";

export interface NavItem {
  label: string;
  path: string;
  icon: string;
  owner?: boolean;
  hideForDesigner?: boolean;
  hidden?: boolean;
  badge?: NavBadge;
  dividerAfter?: boolean;
}

export interface NavGroup {
  key: NavGroupKey;
  label: string;
  items: readonly NavItem[];
}

export const TOP_ITEMS: readonly NavItem[] = [
  { label: "Caixa de entrada", path: "/inbox", icon: "inbox", badge: "inbox" },
  { label: "Meu Trabalho", path: "/meu-trabalho", icon: "meu-trabalho", dividerAfter: true },
  { label: "Tarefas", path: "/board", icon: "tarefas" },
];

export const NAV_GROUPS: readonly NavGroup[] = [
  {
    key: "estrategia",
    label: "Estratégia",
    items: [
      { label: "Planejamento", path: "/planejamento", icon: "calendar", hideForDesigner: true },
      { label: "Calendário", path: "/calendar", icon: "calendar", hideForDesigner: true },
      { label: "Agendamentos", path: "/agendamentos", icon: "agendamentos", owner: true },
      { label: "Reuniões", path: "/meetings", icon: "meetings" },
    ],
  },
  {
    key: "ferramentas",
    label: "Ferramentas",
    items: [
      { label: "Formulários", path: "/forms", icon: "forms", hideForDesigner: true },
      { label: "Flow", path: "/flow", icon: "swap", hideForDesigner: true },
      { label: "Portal do Cliente", path: "/portal", icon: "feed", hideForDesigner: true },
      { label: "Automações", path: "/automacoes", icon: "swap", hideForDesigner: true },
    ],
  },
  {
    key: "negocios",
    label: "Negócios",
    items: [
      { label: "Clientes", path: "/clients", icon: "clientes", owner: true },
      { label: "Relatórios", path: "/reports", icon: "relatorios", owner: true },
      { label: "Marketplace", path: "/marketplace", icon: "marketplace", hidden: true },
    ],
  },
  {
    key: "equipe",
    label: "Equipe",
    items: [
      { label: "Chats", path: "/chat", icon: "chat", badge: "chat" },
      { label: "Membros", path: "/team", icon: "equipe" },
      { label: "Ausências", path: "/absences", icon: "vacancy" },
    ],
  },
];

export const DEFAULT_OPEN_GROUPS: Readonly<Record<NavGroupKey, boolean>> = {
  estrategia: true,
  ferramentas: true,
  negocios: false,
  equipe: true,
};

/** Paths whose content only the agency's owners may see ("/carteira" has no item of its own). */
export const OWNER_ONLY_PATHS: ReadonlySet<string> = new Set([
  ...[...TOP_ITEMS, ...NAV_GROUPS.flatMap((group) => group.items)].filter((item) => item.owner).map((item) => item.path),
  "/carteira",
]);

export interface GateContext {
  roleView: RoleView;
  /** The stored user's Instagram feature. */
  instagram: boolean;
}

/** Whether the navigation shows the item to this role view. */
export function itemShown(item: NavItem, { roleView, instagram }: GateContext): boolean {
  if (item.owner && roleView !== "OWNER") return false;
  if (item.hidden) return false;
  if (item.hideForDesigner && roleView === "DESIGNER") return false;
  return instagram || item.path !== "/agendamentos";
}

export interface ShownGroup extends NavGroup {
  items: NavItem[];
}

/** The groups with only their shown items; a group with none is left out. */
export function shownGroups(context: GateContext): ShownGroup[] {
  return NAV_GROUPS.map((group) => ({ ...group, items: group.items.filter((item) => itemShown(item, context)) })).filter(
    (group) => group.items.length > 0,
  );
}

export function shownTopItems(context: GateContext): NavItem[] {
  return TOP_ITEMS.filter((item) => itemShown(item, context));
}

/** True when the role view may not see the page at this path. */
export function isRestrictedFor(roleView: RoleView, pathname: string): boolean {
  return roleView !== "OWNER" && OWNER_ONLY_PATHS.has(pathname);
}

/**
 * The open groups: the stored JSON merged over the defaults. Only boolean values of
 * known group keys count; anything unreadable leaves the defaults.
 */
export function mergeOpenGroups(stored: string | undefined): Record<NavGroupKey, boolean> {
  const open = { ...DEFAULT_OPEN_GROUPS };
  if (!stored) return open;
  let parsed: unknown;
  try {
    parsed = JSON.parse(stored);
  } catch {
    return open;
  }
  if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) return open;
  for (const key of Object.keys(open) as NavGroupKey[]) {
    const value: unknown = Reflect.get(parsed, key);
    if (typeof value === "boolean") open[key] = value;
  }
  return open;
}

/** A badge's text: nothing for 0 (or less), the number up to 9, "9+" above. */
export function badgeText(count: number): string | undefined {
  if (!(count > 0)) return undefined;
  return count > 9 ? "9+" : String(Math.floor(count));
}
