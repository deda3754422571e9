import { useState, type FormEvent } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { errorText } from "../../http/errorText";
import { workspaceApi } from "../api";
import { errorTextClass, inputClass, primaryButtonClass } from "../../ui/styles";

const NAME_MAX = 60;

/** The switcher's creation form, offered only to a user who owns no workspace (one per account). */
export function NewWorkspaceForm() {
  const t = useTranslate();
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState("");

  async function submit(event: FormEvent) {
    event.preventDefault();
    const trimmed = name.trim();
    if (trimmed === "" || busy) return;
    setMessage("");
    setBusy(true);
    try {
      await workspaceApi.createWorkspace({ name: trimmed, kind: "AGENCY" });
      window.location.assign("/board");
    } catch (error) {
      setMessage(errorText(error, t("Falha ao criar workspace.")));
      setBusy(false);
    }
  }

  return (
    <form onSubmit={submit} className="space-y-2">
      <label className="block space-y-1">
        <span className="text-xs font-semibold text-neutral-700 dark:text-neutral-200">{t("Criar meu workspace")}</span>
        <input value={name} onChange={(event) => setName(event.target.value)} maxLength={NAME_MAX} placeholder={t("Nome do workspace")} className={inputClass} />
      </label>
      <button type="submit" disabled={busy} className={`w-full ${primaryButtonClass}`}>
        {busy ? t("Criando…") : t("+ Criar workspace")}
      </button>
      {message && (
        <p role="alert" className={errorTextClass}>
          {message}
        </p>
      )}
      <p className="text-xs text-neutral-500">{t("Cada conta cria só um. Depois, entre em outros por convite.")}</p>
    </form>
  );
}
