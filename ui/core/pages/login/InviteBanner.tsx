import { useTranslate } from "../../i18n/LocaleProvider";
import type { InviteInfo } from "../../workspace/types";
import { memberRoleLabel } from "../../workspace/labels";

/** What the login page knows about the invite in its address. */
export type InviteState = { status: "none" } | { status: "loading" } | { status: "checked"; info: InviteInfo };

export function InviteBanner({ invite }: { invite: InviteState }) {
  const t = useTranslate();
  if (invite.status !== "checked") return null;
  const { info } = invite;
  if (!info.valid) {
    return (
      <p role="status" className="rounded-md bg-amber-50 px-3 py-2 text-sm text-amber-900 dark:bg-amber-950 dark:text-amber-100">
        {t("Este convite é inválido ou expirou — você ainda pode entrar normalmente.")}
      </p>
    );
  }
  return (
    <p role="status" className="rounded-md bg-violet-50 px-3 py-2 text-sm text-violet-900 dark:bg-violet-950 dark:text-violet-100">
      {t("Entre com sua conta para participar de")} <strong>{info.workspaceName}</strong> {t("como")}{" "}
      <strong>{memberRoleLabel(info.role)}</strong>
      {"."}
    </p>
  );
}
