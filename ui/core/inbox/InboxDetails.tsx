import type { ReactNode } from "react";
import { useTranslate } from "../i18n/LocaleProvider";
import { ExternalLinkModal } from "../shell/ExternalLinkModal";
import { primaryButtonClass, secondaryButtonClass } from "../ui/styles";
import { linkTargetHere } from "./link";
import { categoryOf, fullDateText, isInvite, originText, personOf, workspaceNameOf, type KnownWorkspace } from "./model";
import { isShownNew } from "./InboxRows";
import type { InboxItem } from "./types";

interface InboxDetailsProps {
  item: InboxItem;
  workspaces: readonly KnownWorkspace[];
  fresh: ReadonlySet<string>;
  answering: string | undefined;
  onClose(): void;
  onOpen(item: InboxItem): void;
  /** Marks the item read on the server when it is not (opening it). */
  onSeen(item: InboxItem): void;
  onMarkRead(item: InboxItem): void;
  onArchive(item: InboxItem): void;
  onAnswerInvite(item: InboxItem, accept: boolean): void;
}

function Line({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex gap-3 text-sm">
      <dt className="w-24 shrink-0 text-neutral-500 dark:text-neutral-400">{label}</dt>
      <dd className="min-w-0 text-neutral-800 dark:text-neutral-200">{children}</dd>
    </div>
  );
}

/** The "Detalhes" panel of the selected item, with its actions. */
export function InboxDetails({ item, workspaces, fresh, answering, onClose, onOpen, onSeen, onMarkRead, onArchive, onAnswerInvite }: InboxDetailsProps) {
  const t = useTranslate();
  const hasWorkspace = Boolean(item.workspaceId || item.workspaceName);
  const workspaceName = hasWorkspace ? workspaceNameOf(item, workspaces, t) : undefined;
  const person = personOf(item);
  const invitationId = item.data?.invitationId;
  const target = linkTargetHere(item.ctaUrl);
  const openLabel = item.ctaLabel || t("Abrir tarefa");

  return (
    <aside aria-label={t("Detalhes")} className="space-y-4 rounded-xl border border-neutral-200 bg-white p-5 dark:border-neutral-800 dark:bg-neutral-900">
      <div className="flex items-start justify-between gap-2">
        <h2 className="text-sm font-semibold uppercase tracking-wide text-neutral-500 dark:text-neutral-400">{t("Detalhes")}</h2>
        <button type="button" onClick={onClose} aria-label={t("Fechar detalhes")} className="rounded px-2 text-neutral-500 hover:bg-neutral-100 dark:hover:bg-neutral-800">
          ×
        </button>
      </div>
      <p className="text-base text-neutral-900 dark:text-neutral-50">{item.body}</p>
      {item.title && <p className="text-sm font-medium text-neutral-600 dark:text-neutral-300">{item.title}</p>}
      <dl className="space-y-1.5">
        {workspaceName && <Line label={t("Workspace")}>{workspaceName}</Line>}
        {person && <Line label={t("Responsável")}>{person.name}</Line>}
        <Line label={t("Data")}>{fullDateText(item.createdAt)}</Line>
        <Line label={t("Origem")}>{originText(item, categoryOf(item) === "system" ? undefined : workspaceName, t)}</Line>
      </dl>
      <div className="space-y-2">
        <h3 className="text-xs font-semibold uppercase tracking-wide text-neutral-500 dark:text-neutral-400">{t("Ações")}</h3>
        <div className="flex flex-wrap gap-2">
          {isInvite(item) && !item.archivedAt && invitationId ? (
            <>
              <button type="button" disabled={answering !== undefined} onClick={() => onAnswerInvite(item, true)} className={primaryButtonClass}>
                {answering === "accept" ? t("Entrando…") : t("Aceitar")}
              </button>
              <button type="button" disabled={answering !== undefined} onClick={() => onAnswerInvite(item, false)} className={secondaryButtonClass}>
                {t("Recusar")}
              </button>
            </>
          ) : target.kind === "external" ? (
            // An address outside the program is opened only after the user confirms it.
            <span onClickCapture={() => onSeen(item)}>
              <ExternalLinkModal href={target.url} className={primaryButtonClass}>
                {openLabel}
              </ExternalLinkModal>
            </span>
          ) : (
            <button type="button" onClick={() => onOpen(item)} className={primaryButtonClass}>
              {openLabel}
            </button>
          )}
          {isShownNew(item, fresh) && (
            <button type="button" onClick={() => onMarkRead(item)} className={secondaryButtonClass}>
              {t("Marcar como lida")}
            </button>
          )}
          {!item.archivedAt && (
            <button type="button" onClick={() => onArchive(item)} className={secondaryButtonClass}>
              {t("Arquivar")}
            </button>
          )}
        </div>
      </div>
    </aside>
  );
}
