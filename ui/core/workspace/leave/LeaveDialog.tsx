import { useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { errorText } from "../../http/errorText";
import { workspaceApi } from "../api";
import { typedNameMatches } from "../typedName";
import type { Workspace } from "../types";
import { ConfirmActions } from "../components/ConfirmActions";
import { Dialog } from "../../ui/Dialog";
import { dangerButtonClass, inputClass, mutedTextClass, secondaryButtonClass } from "../../ui/styles";

interface LeaveDialogProps {
  workspace: Workspace;
  onCancel: () => void;
  onLeft: () => void;
}

/** Leaving takes two steps: "are you sure?", then typing the workspace's exact name. */
export function LeaveDialog({ workspace, onCancel, onLeft }: LeaveDialogProps) {
  const t = useTranslate();
  const [step, setStep] = useState<"ask" | "type">("ask");
  const [typed, setTyped] = useState("");
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState("");
  const matches = typedNameMatches(typed, workspace.name);

  async function leave() {
    if (!matches) return;
    setMessage("");
    setBusy(true);
    try {
      await workspaceApi.leaveWorkspace(workspace.id, typed.trim());
      onLeft();
    } catch (error) {
      setMessage(errorText(error, t("Falha ao sair do workspace.")));
      setBusy(false);
    }
  }

  return (
    <Dialog title={workspace.name} onClose={busy ? undefined : onCancel}>
      {step === "ask" ? (
        <>
          <h3 className="font-semibold">{t("Sair do workspace")}</h3>
          <p className={mutedTextClass}>
            {t("Essa ação vai lhe remover")} <strong>{t("completamente")}</strong> {t("deste workspace. Tem certeza?")}
          </p>
          <div className="flex justify-end gap-2">
            <button type="button" onClick={onCancel} className={secondaryButtonClass}>
              {t("Não")}
            </button>
            <button type="button" onClick={() => setStep("type")} className={dangerButtonClass}>
              {t("Sim")}
            </button>
          </div>
        </>
      ) : (
        <>
          <h3 className="font-semibold">{t("Confirme digitando o nome")}</h3>
          <p className={mutedTextClass}>{t("Para sair, digite exatamente o nome do workspace:")}</p>
          <p className="font-mono text-sm font-semibold">{workspace.name}</p>
          <input value={typed} onChange={(event) => setTyped(event.target.value)} aria-label={workspace.name} className={inputClass} autoFocus />
          <ConfirmActions
            message={message}
            busy={busy}
            canConfirm={matches}
            confirmLabel={t("Sair do workspace")}
            busyLabel={t("Saindo…")}
            onCancel={onCancel}
            onConfirm={leave}
          />
        </>
      )}
    </Dialog>
  );
}
