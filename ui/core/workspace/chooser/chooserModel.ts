import type { MembershipEntry, Workspace } from "../types";

/** An entry that names its workspace (entries without one are skipped everywhere). */
export type ChooserEntry = MembershipEntry & { workspace: Workspace };

/** What the chooser does with the user's workspace list. */
export type ChooserStart =
  | { kind: "onboarding" }
  | { kind: "choose"; workspace: Workspace }
  | { kind: "cards"; entries: ChooserEntry[] };

const collator = new Intl.Collator("pt-BR");

export function usableEntries(entries: readonly MembershipEntry[]): ChooserEntry[] {
  return entries.filter((entry): entry is ChooserEntry => Boolean(entry.workspace));
}

/**
 * No workspace: onboarding. On a workspace sub-domain: that workspace (or the
 * first). A single workspace: that one, without a card. Otherwise cards by name.
 */
export function startChooser(entries: readonly MembershipEntry[], tenantSlug: string | undefined): ChooserStart {
  const usable = usableEntries(entries);
  if (usable.length === 0) return { kind: "onboarding" };
  if (tenantSlug !== undefined) {
    const wanted = tenantSlug.toLowerCase();
    const match = usable.find((entry) => (entry.workspace.slug ?? "").toLowerCase() === wanted) ?? usable[0]!;
    return { kind: "choose", workspace: match.workspace };
  }
  if (usable.length === 1) return { kind: "choose", workspace: usable[0]!.workspace };
  return { kind: "cards", entries: [...usable].sort((a, b) => collator.compare(a.workspace.name, b.workspace.name)) };
}

/** The first word of the user's name, for the greeting; undefined without a name. */
export function firstName(name: string | undefined | null): string | undefined {
  return (name ?? "").trim().split(/\s+/)[0] || undefined;
}
