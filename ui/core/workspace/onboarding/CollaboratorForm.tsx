import { useTranslate } from "../../i18n/LocaleProvider";
import { inputClass, primaryButtonClass, secondaryButtonClass } from "../../ui/styles";
import type { InviteInfo } from "../types";

export interface VerifiedInvite {
  token: string;
  info: InviteInfo;
}

interface CollaboratorFormProps {
  text: string;
  onTextChange: (text: string) => void;
  verified: VerifiedInvite | undefined;
  functionLabel: string;
  onFunctionChange: (label: string) => void;
  busy: "verify" | "join" | undefined;
  onVerify: () => void;
  onJoin: () => void;
}

/** Joining an existing company: paste an invite, verify it, pick a function, join. */
export function CollaboratorForm(props: CollaboratorFormProps) {
  const t = useTranslate();
  const { verified } = props;
  const functions = verified?.info.functions ?? [];
  return (
    <div className="space-y-3">
      <label className="block space-y-1">
        <span className="text-sm font-medium text-neutral-800 dark:text-neutral-200">{t("Link ou token de convite")}</span>
        <input
          value={props.text}
          onChange={(event) => props.onTextChange(event.target.value)}
          placeholder={t("Cole aqui o convite enviado pela empresa")}
          className={inputClass}
        />
      </label>
      {verified && (
        <p role="status" className="text-sm text-neutral-700 dark:text-neutral-200">
          {t("Convite para")} <strong>{verified.info.workspaceName}</strong>
          {"."}
        </p>
      )}
      {verified && functions.length > 0 && (
        <label className="block space-y-1">
          <span className="text-sm font-medium text-neutral-800 dark:text-neutral-200">{t("Sua função")}</span>
          <select value={props.functionLabel} onChange={(event) => props.onFunctionChange(event.target.value)} className={inputClass}>
            {functions.map((label) => (
              <option key={label} value={label}>
                {label}
              </option>
            ))}
          </select>
        </label>
      )}
      <div className="flex gap-2">
        <button type="button" onClick={props.onVerify} disabled={props.busy !== undefined} className={`flex-1 ${secondaryButtonClass}`}>
          {props.busy === "verify" ? t("Verificando...") : t("Verificar convite")}
        </button>
        <button
          type="button"
          onClick={props.onJoin}
          disabled={props.busy !== undefined || !verified?.info.valid}
          className={`flex-1 ${primaryButtonClass}`}
        >
          {props.busy === "join" ? t("Entrando...") : t("Entrar como colaborador")}
        </button>
      </div>
    </div>
  );
}
