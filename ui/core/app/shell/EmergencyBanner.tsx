import { useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { shellApi } from "./shellApi";

/** Shown while the user pressed the panic button: access to tasks is suspended until released. */
export function EmergencyBanner({ userId }: { userId: string }) {
  const t = useTranslate();
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState(false);

  async function release() {
    setBusy(true);
    setFailed(false);
    try {
      await shellApi.clearEmergency(userId);
      window.location.reload();
    } catch {
      setFailed(true);
      setBusy(false);
    }
  }

  return (
    <div role="alert" className="flex flex-wrap items-center gap-3 bg-red-600 px-4 py-2 text-sm text-white">
      <p>
        <strong>{t("Modo emergência ativo")}</strong>
        {t(" — seu acesso a tarefas está suspenso (Botão de Pânico / ")}&quot;{t("Estou doente")}&quot;).
      </p>
      <button type="button" onClick={() => void release()} disabled={busy} className="rounded-md bg-white px-3 py-1 font-medium text-red-700 disabled:opacity-60">
        {busy ? t("Liberando…") : t("Voltar ao trabalho")}
      </button>
      {failed && <p className="w-full">{t("Não consegui liberar sozinho — peça ao dono/Planner da agência para liberar seu acesso.")}</p>}
    </div>
  );
}
