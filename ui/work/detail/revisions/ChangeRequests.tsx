import { useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { Dialog } from "../../../core/ui/Dialog";
import { primaryButtonClass } from "../../../core/ui/styles";
import type { Revision } from "../../tasks/api";
import { formatDate } from "../../tasks/times";
import { ArtPicture } from "../art/ArtPicture";
import { useDetail } from "../context";
import { ChangeRequestDialog } from "./ChangeRequestDialog";
import { PinnedArt } from "./PinnedArt";
import { revisionText } from "./pins";

function when(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return "—";
  const two = (n: number) => String(n).padStart(2, "0");
  return `${formatDate(iso)} ${two(date.getHours())}:${two(date.getMinutes())}`;
}

const LINK = "text-xs font-medium text-violet-700 hover:underline dark:text-violet-300";

/** "Ajustes": the change requests and, for editors, "Solicitar alteração". */
export function ChangeRequests() {
  const t = useTranslate();
  const { task, canEdit, update } = useDetail();
  const [asking, setAsking] = useState(false);
  const [viewing, setViewing] = useState<number | null>(null);
  const revisions = task.revisions;
  // Numbered by creation order, shown newest first.
  const shown = revisions.map((revision, index) => ({ revision, n: index + 1 })).reverse();

  function setResolved(index: number, resolved: boolean) {
    const next = revisions.map((revision, i) => (i === index ? { ...revision, resolved } : revision));
    update({ revisions: next }, resolved ? t("Alteração {n} resolvida", { n: index + 1 }) : t("Alteração {n} reaberta", { n: index + 1 }));
  }

  function remove(index: number) {
    update({ revisions: revisions.filter((_, i) => i !== index) }, t("Alteração {n} removida", { n: index + 1 }));
  }

  const viewed = viewing === null ? undefined : revisions[viewing];
  return (
    <div className="space-y-3" data-testid="change-requests">
      <div className="flex items-center justify-between gap-2">
        <h4 className="text-sm font-semibold">{t("Ajustes solicitados")}</h4>
        {canEdit && (
          <button type="button" className={primaryButtonClass} onClick={() => setAsking(true)}>
            {t("Solicitar alteração")}
          </button>
        )}
      </div>
      {revisions.length === 0 ? (
        <p className="text-sm text-neutral-500">
          {t("Nenhuma alteração solicitada.")}
          {canEdit && t(" Clique em \"Solicitar alteração\" para pedir um ajuste.")}
        </p>
      ) : (
        <ul className="space-y-2">
          {shown.map(({ revision, n }) => (
            <RevisionItem
              key={revision.id}
              revision={revision}
              n={n}
              canDelete={canEdit}
              onView={() => setViewing(n - 1)}
              onResolved={(resolved) => setResolved(n - 1, resolved)}
              onDelete={() => remove(n - 1)}
            />
          ))}
        </ul>
      )}
      {asking && <ChangeRequestDialog onClose={() => setAsking(false)} />}
      {viewed && <MarkingViewer revision={viewed} onClose={() => setViewing(null)} />}
    </div>
  );
}

function RevisionItem({ revision, n, canDelete, onView, onResolved, onDelete }: { revision: Revision; n: number; canDelete: boolean; onView: () => void; onResolved: (resolved: boolean) => void; onDelete: () => void }) {
  const t = useTranslate();
  const text = revisionText(revision);
  const images = revision.images ?? [];
  const pins = revision.pins ?? [];
  return (
    <li className="space-y-1 rounded-lg border border-neutral-200 p-3 text-sm dark:border-neutral-800" data-testid="change-request">
      <div className="flex flex-wrap items-center gap-2">
        <span className="font-semibold">#{n}</span>
        <span>{revision.authorName}</span>
        <span className="rounded bg-neutral-100 px-1.5 text-[11px] dark:bg-neutral-800">{revision.authorName === "Dono" ? t("Dono") : t("Planner")}</span>
        <span className="text-xs text-neutral-500">{when(revision.createdAt)}</span>
        <span className={`ml-auto rounded px-1.5 text-[11px] font-semibold ${revision.resolved ? "bg-emerald-100 text-emerald-800" : "bg-amber-100 text-amber-800"}`}>{revision.resolved ? t("Resolvido") : t("Pendente")}</span>
      </div>
      <p className="whitespace-pre-wrap">{text || t("(sem conteúdo)")}</p>
      {images[0] !== undefined && (
        <div className="flex items-center gap-2 text-xs text-neutral-500">
          <ArtPicture address={images[0]} alt={t("Imagem {n}", { n: 1 })} className="h-12 w-12 rounded object-cover" />
          <span data-testid="pin-count">📍 {pins.length}</span>
          {images.length > 1 && <span>+{images.length - 1}</span>}
        </div>
      )}
      <div className="flex flex-wrap gap-3">
        <button type="button" className={LINK} onClick={onView}>
          {t("Ver marcação")}
        </button>
        <button type="button" className={LINK} onClick={() => onResolved(!revision.resolved)}>
          {revision.resolved ? t("Reabrir") : t("Marcar como resolvido")}
        </button>
        {canDelete && (
          <button type="button" className="text-xs font-medium text-red-600 hover:underline" onClick={onDelete}>
            {t("excluir")}
          </button>
        )}
      </div>
    </li>
  );
}

/** "Marcação da alteração": the request's pictures with its pins. */
function MarkingViewer({ revision, onClose }: { revision: Revision; onClose: () => void }) {
  const t = useTranslate();
  const images = revision.images ?? [];
  const pins = revision.pins ?? [];
  const text = revisionText(revision);
  return (
    <Dialog title={t("Marcação da alteração")} onClose={onClose} panelClassName="max-h-[92vh] w-full max-w-4xl space-y-3 overflow-y-auto rounded-xl bg-white p-5 shadow-xl dark:bg-neutral-900">
      <p className="text-sm text-neutral-500">
        {revision.authorName} · {when(revision.createdAt)}
      </p>
      {text && <p className="whitespace-pre-wrap text-sm">{text}</p>}
      <div className="grid gap-3 md:grid-cols-2">
        {images.map((address, index) => (
          <PinnedArt key={`${index}-${address.slice(-24)}`} address={address} index={index} pins={pins} />
        ))}
      </div>
      {pins.length > 0 && (
        <ol className="list-decimal space-y-1 pl-5 text-sm">
          {pins.map((pin) => (
            <li key={pin.id}>
              {images.length > 1 && t("imagem {n}: ", { n: pin.img + 1 })}
              {pin.text}
            </li>
          ))}
        </ol>
      )}
      <div className="flex justify-end">
        <button type="button" className={primaryButtonClass} onClick={onClose}>
          {t("Fechar")}
        </button>
      </div>
    </Dialog>
  );
}
