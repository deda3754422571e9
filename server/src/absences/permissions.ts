import { NOT_A_MEMBER, permissionCheck, type PermissionTable } from "../workspaces/permissions.ts";

export type AbsenceAction = "review";

// Anyone signed in asks for their own time off (no workspace role needed); owners review the team's.
export const ABSENCE_PERMISSIONS: PermissionTable<AbsenceAction> = {
  review: { roles: ["OWNER", "ADMIN"], refusal: "Apenas o dono ou um administrador pode aprovar ausências." },
};

export const { authorise, may } = permissionCheck(ABSENCE_PERMISSIONS);
export { NOT_A_MEMBER };
