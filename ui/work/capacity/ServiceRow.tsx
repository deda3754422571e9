import { useState } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { inputClass } from "../../core/ui/styles";
import { serviceEdit } from "./catalogue";
import type { CatalogueActions } from "./useServiceCatalogue";
import type { CapacityService } from "./types";

const smallButton = "rounded-md border border-neutral-300 px-2 py-1 text-xs hover:bg-neutral-100 dark:border-neutral-700 dark:hover:bg-neutral-800";

/** A service: name and base hours, edited in place (only what changed is sent), hiding and deletion. */
export function ServiceRow({ service, actions }: { service: CapacityService; actions: CatalogueActions }) {
  const t = useTranslate();
  const [editing, setEditing] = useState(false);
  const [name, setName] = useState(service.name);
  const [hours, setHours] = useState(String(service.baseHours));

  function save() {
    setEditing(false);
    const changes = serviceEdit(service, name, hours);
    // A refused value (empty name, hours below 1) goes back to the stored one.
    setName(service.name);
    setHours(String(service.baseHours));
    if (changes) void actions.updateService(service.id, changes, "Falha ao salvar servico.");
  }

  return (
    <li className="flex flex-wrap items-center gap-2 py-1.5 text-sm" data-testid="capacity-service">
      {editing ? (
        <>
          {service.isSystem ? (
            <span title={t("(nome travado — so o tempo)")}>{service.name}</span>
          ) : (
            <input aria-label={t("Nome do servico")} className={`${inputClass} max-w-xs`} value={name} onChange={(event) => setName(event.target.value)} onKeyDown={(event) => event.key === "Enter" && save()} />
          )}
          <input
            aria-label={t("Horas-base")}
            className={`${inputClass} w-20`}
            inputMode="numeric"
            value={hours}
            onChange={(event) => setHours(event.target.value)}
            onKeyDown={(event) => event.key === "Enter" && save()}
          />
          <button type="button" className={smallButton} onClick={save}>
            {t("Salvar")}
          </button>
          {service.isSystem && <span className="text-xs text-neutral-500">{t("(nome travado — so o tempo)")}</span>}
        </>
      ) : (
        <button type="button" className="text-left" onClick={() => setEditing(true)}>
          <span className="font-medium">{service.name}</span> <span className="text-neutral-500">· {service.baseHours}{t("h")}</span>
        </button>
      )}
      {service.hidden && <span className="rounded bg-amber-100 px-1.5 text-xs text-amber-800">{t("oculto")}</span>}
      <span className="ml-auto flex gap-1">
        <button type="button" className={smallButton} onClick={() => void actions.updateService(service.id, { hidden: !service.hidden }, "Falha ao ocultar servico.")}>
          {service.hidden ? t("Reexibir") : t("Ocultar")}
        </button>
        {!service.isSystem && (
          <button type="button" className={`${smallButton} text-red-700`} aria-label={t("Excluir servico")} onClick={() => void actions.deleteService(service.id)}>
            ✕
          </button>
        )}
      </span>
    </li>
  );
}
