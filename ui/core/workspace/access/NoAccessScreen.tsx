import { useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { tenantUrl } from "../../config/tenant";
import { signOutHere } from "../../app/signOut";
import { useStoredUser } from "../../app/useStoredUser";
import { workspaceApi } from "../api";
import { personInitials } from "../initials";
import type { Workspace } from "../types";
import { Avatar } from "../../ui/Avatar";
import { LockIcon } from "../components/LockIcon";
import { cardClass, errorTextClass, mutedTextClass, primaryButtonClass, secondaryButtonClass } from "../../ui/styles";

type Sending = "idle" | "sending" | "sent" | "failed";

/** Shown when this sub-domain names a workspace the signed-in user is not in. */
export function NoAccessScreen({ slug, workspaces }: { slug: string; workspaces: readonly Workspace[] }) {
  const t = useTranslate();
  const user = useStoredUser();
  const [sending, setSending] = useState<Sending>("idle");
  const own = workspaces.find((workspace) => workspace.slug);

  async function requestAccess() {
    setSending("sending");
    try {
      await workspaceApi.requestWorkspaceAccess(slug);
      setSending("sent");
    } catch {
      setSending("failed");
    }
  }

  return (
    <div className="flex min-h-full items-center justify-center p-6">
      <div className={`${cardClass} w-full max-w-md space-y-4 text-center`}>
        <LockIcon className="mx-auto h-10 w-10 text-neutral-500" />
        <h1 className="text-lg font-semibold text-neutral-900 dark:text-neutral-50">{t("Sem permissão pra entrar")}</h1>
        <p className={mutedTextClass}>
          {t("Sua conta não tem acesso ao workspace")} <strong>{slug}</strong>
          {"."}
        </p>
        <div className="rounded-lg border border-neutral-200 p-3 text-left dark:border-neutral-800">
          <p className="text-xs text-neutral-500">{t("Conta conectada atualmente")}</p>
          <div className="mt-2 flex items-center gap-3">
            <Avatar src={user?.avatarUrl} initials={personInitials(user?.name)} size={36} />
            <span className="min-w-0">
              <span className="block truncate text-sm font-medium">{user?.name || "—"}</span>
              <span className="block truncate text-xs text-neutral-500">{user?.email}</span>
            </span>
          </div>
        </div>
        <div className="flex flex-col gap-2">
          {own?.slug && (
            <button type="button" onClick={() => window.location.assign(tenantUrl(own.slug!, "/board"))} className={primaryButtonClass}>
              {t("Ir para o meu workspace ({name})", { name: own.name })}
            </button>
          )}
          <button type="button" onClick={signOutHere} className={secondaryButtonClass}>
            {t("Trocar de conta")}
          </button>
          <button type="button" onClick={requestAccess} disabled={sending === "sending" || sending === "sent"} className={secondaryButtonClass}>
            {sending === "sending" ? t("Enviando…") : sending === "sent" ? t("Solicitação enviada ✓") : t("Solicitar permissão")}
          </button>
        </div>
        {sending === "sent" && <p className={mutedTextClass}>{t("Pedido registrado. O dono precisa te convidar pra liberar o acesso.")}</p>}
        {sending === "failed" && (
          <p role="alert" className={errorTextClass}>
            {t("Não foi possível enviar agora. Tente de novo.")}
          </p>
        )}
      </div>
    </div>
  );
}
