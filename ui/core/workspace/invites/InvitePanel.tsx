import { useEffect, useRef, useState, type FormEvent } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { errorText } from "../../http/errorText";
import { workspaceApi } from "../api";
import { useActiveWorkspaceId } from "../useActiveWorkspaceId";
import { INVITE_ROLES, inviteRoleLabel } from "../labels";
import type { InvitableRole } from "../types";
import { cardClass, errorTextClass, inputClass, mutedTextClass, primaryButtonClass, secondaryButtonClass } from "../../ui/styles";
import { inviteLink } from "./inviteLink";

const COPIED_FOR_MS = 1800;

/** Settings, team tab: an owner makes an invite link, optionally locked to one e-mail address. */
export function InvitePanel() {
  const t = useTranslate();
  const workspaceId = useActiveWorkspaceId();
  const [role, setRole] = useState<InvitableRole>("MEMBER");
  const [email, setEmail] = useState("");
  const [busy, setBusy] = useState(false);
  const [link, setLink] = useState("");
  const [message, setMessage] = useState("");
  const [copied, setCopied] = useState(false);
  const copiedTimer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => () => clearTimeout(copiedTimer.current), []);

  async function generate(event: FormEvent) {
    event.preventDefault();
    if (!workspaceId) return;
    setMessage("");
    setBusy(true);
    try {
      const address = email.trim();
      const token = await workspaceApi.createInvite(workspaceId, address ? { role, email: address } : { role });
      setLink(inviteLink(token));
      setCopied(false);
    } catch (error) {
      setMessage(errorText(error, t("Falha ao gerar o link.")));
    } finally {
      setBusy(false);
    }
  }

  async function copy() {
    try {
      await navigator.clipboard.writeText(link);
    } catch {
      // No clipboard access: the link stays selectable in the field.
      return;
    }
    setCopied(true);
    clearTimeout(copiedTimer.current);
    copiedTimer.current = setTimeout(() => setCopied(false), COPIED_FOR_MS);
  }

  return (
    <section className={`${cardClass} space-y-3`}>
      <h2 className="text-base font-semibold text-neutral-900 dark:text-neutral-50">{t("Convidar para a equipe")}</h2>
      <p className={mutedTextClass}>{t("Gere um link de convite. Quem se cadastrar por ele entra direto neste workspace — sem o link, não dá pra entrar.")}</p>
      {!workspaceId ? (
        <p className={mutedTextClass}>{t("Nenhum workspace ativo.")}</p>
      ) : (
        <form className="space-y-3" onSubmit={generate}>
          <label className="block space-y-1">
            <span className="text-sm font-medium text-neutral-800 dark:text-neutral-200">{t("Papel")}</span>
            <select value={role} onChange={(event) => setRole(event.target.value as InvitableRole)} className={inputClass}>
              {INVITE_ROLES.map((option) => (
                <option key={option} value={option}>
                  {inviteRoleLabel(option)}
                </option>
              ))}
            </select>
          </label>
          <label className="block space-y-1">
            <span className="text-sm font-medium text-neutral-800 dark:text-neutral-200">{t("Email (opcional — trava o convite a esse email)")}</span>
            <input type="email" value={email} onChange={(event) => setEmail(event.target.value)} placeholder={t("deixe vazio p/ link aberto")} className={inputClass} />
          </label>
          <button type="submit" disabled={busy} className={primaryButtonClass}>
            {busy ? t("Gerando…") : t("Gerar link")}
          </button>
          {message && (
            <p role="alert" className={errorTextClass}>
              {message}
            </p>
          )}
          {link && (
            <div className="space-y-1">
              <div className="flex gap-2">
                <input readOnly value={link} aria-label={t("Link de convite")} onFocus={(event) => event.target.select()} className={inputClass} />
                <button type="button" onClick={copy} className={secondaryButtonClass}>
                  {copied ? t("Copiado") : t("Copiar")}
                </button>
              </div>
              <p className="text-xs text-neutral-500">{t("O link expira em 7 dias.")}</p>
            </div>
          )}
        </form>
      )}
    </section>
  );
}
