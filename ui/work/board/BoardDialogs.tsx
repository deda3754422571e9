import { useState, type FormEvent } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { useStore } from "../../core/state/store";
import { Dialog } from "../../core/ui/Dialog";
import { dangerButtonClass, inputClass, primaryButtonClass, secondaryButtonClass } from "../../core/ui/styles";
import { typedNameMatches } from "../../core/workspace/typedName";
import type { Member } from "../../core/workspace/types";
import type { BoardController, BoardDialog } from "./boardStore";

/** The open dialog of the board, if any. */
export function BoardDialogs({ board, members }: { board: BoardController; members: readonly Member[] }) {
  const dialog = useStore(board.store, (state) => state.dialog);
  if (!dialog) return null;
  const close = () => board.set({ dialog: undefined });
  // A key per dialog: a new one starts with fresh fields.
  const key = JSON.stringify(dialog);
  return <OneDialog key={key} board={board} dialog={dialog} members={members} close={close} />;
}

function OneDialog({ board, dialog, members, close }: { board: BoardController; dialog: BoardDialog; members: readonly Member[]; close: () => void }) {
  switch (dialog.kind) {
    case "newCard":
      return <NewCardDialog board={board} columnKey={dialog.columnKey} members={members} close={close} />;
    case "renameColumn":
      return <RenameColumnDialog board={board} columnKey={dialog.columnKey} close={close} />;
    case "newColumn":
      return <NewColumnDialog board={board} close={close} />;
    case "trashCard":
      return <TrashCardDialog board={board} cardId={dialog.cardId} close={close} />;
    case "removeColumn":
      return <RemoveColumnDialog board={board} columnKey={dialog.columnKey} close={close} />;
  }
}

function Actions({ submit, disabled, close, danger = false }: { submit: string; disabled: boolean; close: () => void; danger?: boolean }) {
  const t = useTranslate();
  return (
    <div className="flex justify-end gap-2">
      <button type="button" className={secondaryButtonClass} onClick={close}>
        {t("Cancelar")}
      </button>
      <button type="submit" disabled={disabled} className={danger ? dangerButtonClass : primaryButtonClass}>
        {submit}
      </button>
    </div>
  );
}

function NewCardDialog({ board, columnKey, members, close }: { board: BoardController; columnKey: string; members: readonly Member[]; close: () => void }) {
  const t = useTranslate();
  const [title, setTitle] = useState("");
  const [people, setPeople] = useState<string[]>([]);
  const [busy, setBusy] = useState(false);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!title.trim() || busy) return;
    setBusy(true);
    void board.createCard(title.trim(), columnKey, people);
  };
  const toggle = (id: string) => setPeople((now) => (now.includes(id) ? now.filter((each) => each !== id) : [...now, id]));
  return (
    <Dialog title={t("Nova tarefa")} onClose={close}>
      <form onSubmit={submit} className="space-y-3">
        <label className="block space-y-1 text-sm">
          <span>{t("Título da tarefa")}</span>
          <input autoFocus required value={title} onChange={(event) => setTitle(event.target.value)} placeholder={t("Ex.: Post de lançamento")} className={inputClass} />
        </label>
        <fieldset className="space-y-1 text-sm">
          <legend>{t("Responsáveis")}</legend>
          <div className="flex max-h-40 flex-wrap gap-1.5 overflow-y-auto">
            {members.map((member) => (
              <button
                key={member.id}
                type="button"
                aria-pressed={people.includes(member.id)}
                onClick={() => toggle(member.id)}
                className={`rounded-full border px-2 py-0.5 text-xs ${people.includes(member.id) ? "border-violet-600 bg-violet-600 text-white" : "border-neutral-300 dark:border-neutral-700"}`}
              >
                {member.name}
              </button>
            ))}
          </div>
        </fieldset>
        <Actions submit={t("Criar")} disabled={!title.trim() || busy} close={close} />
      </form>
    </Dialog>
  );
}

function RenameColumnDialog({ board, columnKey, close }: { board: BoardController; columnKey: string; close: () => void }) {
  const t = useTranslate();
  const column = board.store.get().columns.find((each) => each.id === columnKey);
  const [name, setName] = useState(column?.label ?? "");
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!name.trim()) return;
    board.renameColumn(columnKey, name.trim());
    close();
  };
  return (
    <Dialog title={t("Renomear coluna")} onClose={close}>
      <form onSubmit={submit} className="space-y-3">
        <label className="block space-y-1 text-sm">
          <span>{t("Nome da coluna")}</span>
          <input autoFocus required value={name} onChange={(event) => setName(event.target.value)} placeholder={t("Ex.: Com cliente")} className={inputClass} />
        </label>
        <Actions submit={t("Salvar")} disabled={!name.trim()} close={close} />
      </form>
    </Dialog>
  );
}

function NewColumnDialog({ board, close }: { board: BoardController; close: () => void }) {
  const t = useTranslate();
  const [name, setName] = useState("");
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!name.trim()) return;
    close();
    void board.addColumn(name.trim());
  };
  return (
    <Dialog title={t("Nova coluna")} onClose={close}>
      <form onSubmit={submit} className="space-y-3">
        <label className="block space-y-1 text-sm">
          <span>{t("Nome da coluna")}</span>
          <input autoFocus required value={name} onChange={(event) => setName(event.target.value)} placeholder={t("Ex.: Com cliente")} className={inputClass} />
        </label>
        <Actions submit={t("Criar")} disabled={!name.trim()} close={close} />
      </form>
    </Dialog>
  );
}

function TrashCardDialog({ board, cardId, close }: { board: BoardController; cardId: string; close: () => void }) {
  const t = useTranslate();
  const task = board.store.get().tasks.find((each) => each.id === cardId);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    close();
    board.trash(cardId);
  };
  return (
    <Dialog title={t("Excluir cartão")} onClose={close}>
      <form onSubmit={submit} className="space-y-3">
        <p className="text-sm">{t('Tem certeza que deseja excluir "{title}"? Esta ação não pode ser desfeita.', { title: task?.title ?? "" })}</p>
        <Actions submit={t("Excluir")} disabled={!task} close={close} danger />
      </form>
    </Dialog>
  );
}

function RemoveColumnDialog({ board, columnKey, close }: { board: BoardController; columnKey: string; close: () => void }) {
  const t = useTranslate();
  const column = board.store.get().columns.find((each) => each.id === columnKey);
  const [typed, setTyped] = useState("");
  if (!column) return null;
  const custom = columnKey.startsWith("cstm_");
  const title = custom ? t("Excluir coluna") : t("Ocultar coluna");
  const matches = typedNameMatches(typed, column.label);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!matches) return;
    close();
    if (custom) void board.deleteColumn(columnKey);
    else board.setColumnHidden(columnKey, true);
  };
  return (
    <Dialog title={title} onClose={close}>
      <form onSubmit={submit} className="space-y-3">
        <p className="text-sm">
          {custom
            ? t('Tem certeza que deseja excluir a coluna "{label}"? Os cards que estão nela voltam para a coluna do status real. Digite exatamente o nome da coluna para confirmar.', {
                label: column.label,
              })
            : t("Esta é uma coluna padrão — ela será ocultada (dá pra reexibir depois). Digite exatamente o nome da coluna para confirmar.")}
        </p>
        <label className="block space-y-1 text-sm">
          <span>{t("Nome da coluna")}</span>
          <input autoFocus value={typed} onChange={(event) => setTyped(event.target.value)} placeholder={column.label} className={inputClass} />
        </label>
        <Actions submit={title} disabled={!matches} close={close} danger />
      </form>
    </Dialog>
  );
}
