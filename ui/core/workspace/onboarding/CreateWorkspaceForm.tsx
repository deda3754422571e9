import { useTranslate } from "../../i18n/LocaleProvider";
import { inputClass, primaryButtonClass } from "../../ui/styles";
import { AvailabilityLine } from "./AvailabilityLine";
import { canCreate, type Availability } from "./nameAvailability";

interface CreateWorkspaceFormProps {
  kind: "AGENCY" | "FREELANCER";
  value: string;
  onChange: (value: string) => void;
  availability: Availability;
  busy: boolean;
  onCreate: () => void;
}

/** The name field, its availability line and the create button of the company and freelancer choices. */
export function CreateWorkspaceForm({ kind, value, onChange, availability, busy, onCreate }: CreateWorkspaceFormProps) {
  const t = useTranslate();
  const company = kind === "AGENCY";
  const label = company ? t("Nome da empresa") : t("Nome do seu perfil freelancer");
  const enabled = !busy && canCreate(value.trim(), availability);
  return (
    <form
      className="space-y-3"
      onSubmit={(event) => {
        event.preventDefault();
        if (enabled) onCreate();
      }}
    >
      <label className="block space-y-1">
        <span className="text-sm font-medium text-neutral-800 dark:text-neutral-200">{label}</span>
        <input
          value={value}
          onChange={(event) => onChange(event.target.value)}
          placeholder={company ? t("Ex.: Estúdio Criativo") : t("Seu nome profissional")}
          className={inputClass}
        />
      </label>
      <AvailabilityLine availability={availability} />
      {!company && <p className="text-xs text-neutral-500">{t("Você poderá entrar em empresas depois por convite, sem criar uma empresa própria.")}</p>}
      <button type="submit" disabled={!enabled} className={`w-full ${primaryButtonClass}`}>
        {busy ? t("Criando...") : company ? t("Criar empresa") : t("Criar perfil freelancer")}
      </button>
    </form>
  );
}
