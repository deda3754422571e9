import { translate } from "../i18n/translate";
import type { InvitableRole, RoleView } from "./types";

// Written as functions so each label is translated in the language of the moment.
const MEMBER_ROLE_LABELS: Record<string, () => string> = {
  OWNER: () => translate("Dono"),
  ADMIN: () => translate("Administrador"),
  DESIGNER: () => translate("Designer"),
  PUBLICITARIO: () => translate("Publicitário"),
  MEMBER: () => translate("Membro"),
};

/** The label of a member role; an unknown role shows as it is. */
export function memberRoleLabel(role: string | undefined): string {
  if (!role) return "";
  return MEMBER_ROLE_LABELS[role]?.() ?? role;
}

const KIND_LABELS: Record<string, () => string> = {
  AGENCY: () => translate("Agência"),
  CLIENT: () => translate("Cliente"),
  FREELANCER: () => translate("Freelancer"),
};

/** The label of a workspace kind; any other kind shows its raw value. */
export function kindLabel(kind: string | undefined): string {
  if (!kind) return "";
  return KIND_LABELS[kind]?.() ?? kind;
}

const ROLE_VIEW_LABELS: Record<RoleView, () => string> = {
  OWNER: () => translate("Dono da agência"),
  PLANNER: () => translate("Planner"),
  DESIGNER: () => translate("Designer"),
};

export function roleViewLabel(view: RoleView): string {
  return ROLE_VIEW_LABELS[view]();
}

/** The chooser's badge for how the user reaches a workspace: "Dono", "Admin", "Membro", or none. */
export function membershipBadge(via: readonly string[] | undefined): string | undefined {
  const texts = via ?? [];
  if (texts.some((text) => text.includes("OWNER"))) return translate("Dono");
  if (texts.some((text) => text.includes("ADMIN"))) return translate("Admin");
  if (texts.some((text) => text.startsWith("member"))) return translate("Membro");
  return undefined;
}

/** The roles the invite form offers, in its order (MEMBER first, preselected). */
export const INVITE_ROLES: readonly InvitableRole[] = ["MEMBER", "DESIGNER", "PUBLICITARIO", "ADMIN"];

const INVITE_ROLE_LABELS: Record<InvitableRole, () => string> = {
  MEMBER: () => translate("Membro"),
  DESIGNER: () => translate("Designer"),
  PUBLICITARIO: () => translate("Publicitário"),
  ADMIN: () => translate("Admin"),
};

export function inviteRoleLabel(role: InvitableRole): string {
  return INVITE_ROLE_LABELS[role]();
}
