import { useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { errorText } from "../../http/errorText";
import { workspaceApi } from "../api";
import { typedNameMatches } from "../typedName";
import type { Workspace } from "../types";
import { ConfirmActions } from "../components/ConfirmActions";
import { Dialog } from "../../ui/Dialog";
import { inputClass, mutedTextClass } from "../../ui/styles";

interface DeleteWorkspaceDialogProps {
  workspace: Workspace;
  onCancel: () => void;
  onDeleted: () => void;
}

/** Deleting a workspace the user owns, confirmed by typing its exact name. */
export function DeleteWorkspaceDialog({ workspace, onCancel, onDeleted }: DeleteWorkspaceDialogProps) {
  const t = useTranslate();
  const [typed, setTyped] = useState("");
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState("");
  const matches = typedNameMatches(typed, workspace.name);

  async function confirm() {
    if (!matches) {
      setMessage(t("Digite o nome exato do workspace para confirmar."));
      return;
    }
    setMessage("");
    setBusy(true);
    try {
      // The trimmed text, which is the name itself: the server compares exactly.
      await workspaceApi.deleteWorkspace(workspace.id, typed.trim());
      onDeleted();
    } catch (error) {
      setMessage(errorText(error, t("Falha ao excluir o workspace.")));
      setBusy(false);
    }
  }

  return (
    <Dialog title={t("Excluir workspace")} onClose={busy ? undefined : onCancel}>
      <p className={mutedTextClass}>
        {t("Isto exclui")} <strong>{workspace.name}</strong> {t("e todo o conteúdo dele (tarefas, clientes, etc.). Os")}{" "}
        <strong>{t("outros workspaces não são afetados")}</strong>
        {t(". A ação não é reversível pela interface.")}
      </p>
      <label className="block space-y-1">
        <span className="text-sm">
          {t("Digite")} <strong>{workspace.name}</strong> {t("para confirmar:")}
        </span>
        <input value={typed} onChange={(event) => setTyped(event.target.value)} className={inputClass} autoFocus />
      </label>
      <ConfirmActions
        message={message}
        busy={busy}
        canConfirm={matches}
        confirmLabel={t("Excluir definitivamente")}
        busyLabel={t("Excluindo…")}
        onCancel={onCancel}
        onConfirm={confirm}
      />
    </Dialog>
  );
}
