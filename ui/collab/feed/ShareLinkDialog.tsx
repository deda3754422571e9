import { useEffect, useRef, useState } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { Dialog } from "../../core/ui/Dialog";
import { inputClass, mutedTextClass, primaryButtonClass, secondaryButtonClass } from "../../core/ui/styles";
import type { ShareLinkRequest } from "./types";

export const SHARE_VALIDITY_DAYS = [
  { days: 1, label: "1 dia" },
  { days: 7, label: "7 dias" },
  { days: 30, label: "30 dias" },
  { days: 90, label: "90 dias (máx.)" },
] as const;

interface ShareLinkDialogProps {
  title: string;
  description: string;
  /** Makes the link; resolves with it, or rejects (the page decides what a failure does). */
  onGenerate: (request: ShareLinkRequest) => Promise<string | undefined>;
  /** Offered only when the page can disable the current link. */
  onDisable?: () => Promise<void>;
  onClose: () => void;
}

/** The dialog that makes a public link: validity, an optional approval date and password, then the link to copy. */
export function ShareLinkDialog({ title, description, onGenerate, onDisable, onClose }: ShareLinkDialogProps) {
  const t = useTranslate();
  const [days, setDays] = useState(30);
  const [approvalDueAt, setApprovalDueAt] = useState("");
  const [protect, setProtect] = useState(false);
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState<"generate" | "disable" | undefined>(undefined);
  const [link, setLink] = useState<string | undefined>(undefined);
  const [copied, setCopied] = useState(false);
  const copyTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(copyTimer.current), []);

  async function generate() {
    const request: ShareLinkRequest = { expiresInDays: days };
    if (protect) request.password = password.trim();
    if (approvalDueAt) request.approvalDueAt = approvalDueAt;
    setBusy("generate");
    try {
      const made = await onGenerate(request);
      if (made) setLink(made);
    } finally {
      setBusy(undefined);
    }
  }

  async function disable() {
    if (!onDisable) return;
    setBusy("disable");
    try {
      await onDisable();
    } finally {
      setBusy(undefined);
    }
  }

  async function copy() {
    if (!link) return;
    try {
      await navigator.clipboard.writeText(link);
      setCopied(true);
      clearTimeout(copyTimer.current);
      copyTimer.current = setTimeout(() => setCopied(false), 2000);
    } catch {
      // The link stays selectable for a manual copy.
    }
  }

  return (
    <Dialog title={title} onClose={busy ? undefined : onClose}>
      <p className={mutedTextClass}>{description}</p>
      {link ? (
        <div className="space-y-2" data-testid="share-link-result">
          <p className="text-sm">{t("Link pronto. Copie e envie ao cliente:")}</p>
          <input readOnly className={inputClass} value={link} aria-label={t("Link público")} onFocus={(event) => event.currentTarget.select()} data-testid="share-link" />
          <div className="flex justify-end gap-2">
            <button type="button" className={secondaryButtonClass} onClick={() => void copy()}>
              {copied ? t("Copiado ✓") : t("Copiar")}
            </button>
            <button type="button" className={primaryButtonClass} onClick={onClose}>
              {t("Fechar")}
            </button>
          </div>
        </div>
      ) : (
        <div className="space-y-3 text-sm">
          <label className="block space-y-1">
            <span className="font-medium">{t("Validade do link")}</span>
            <select className={inputClass} value={days} onChange={(event) => setDays(Number(event.target.value))}>
              {SHARE_VALIDITY_DAYS.map((option) => (
                <option key={option.days} value={option.days}>
                  {t(option.label)}
                </option>
              ))}
            </select>
          </label>
          <label className="block space-y-1">
            <span className="font-medium">{t("Aprovar até (opcional)")}</span>
            <input type="date" className={inputClass} value={approvalDueAt} onChange={(event) => setApprovalDueAt(event.target.value)} />
            <span className={mutedTextClass}>{t("O cliente é avisado antes do prazo e alertado se passar — mas o link continua valendo para aprovação.")}</span>
          </label>
          <label className="flex items-center gap-2">
            <input type="checkbox" checked={protect} onChange={(event) => setProtect(event.target.checked)} />
            <span className="font-medium">{t("Proteger com senha")}</span>
          </label>
          {protect && (
            <input type="password" className={inputClass} value={password} placeholder={t("Defina uma senha para o link")} onChange={(event) => setPassword(event.target.value)} />
          )}
          <p className={mutedTextClass}>{protect ? t("O cliente precisará digitar esta senha para abrir o link.") : t("Sem senha, qualquer pessoa com o link pode visualizar.")}</p>
          <div className="flex flex-wrap justify-end gap-2">
            {onDisable && (
              <button type="button" className={secondaryButtonClass} disabled={busy !== undefined} onClick={() => void disable()}>
                {busy === "disable" ? t("Desativando…") : t("Desativar link atual")}
              </button>
            )}
            <button type="button" className={primaryButtonClass} disabled={busy !== undefined || (protect && password.trim() === "")} onClick={() => void generate()}>
              {busy === "generate" ? t("Gerando…") : t("Gerar link")}
            </button>
          </div>
        </div>
      )}
    </Dialog>
  );
}
