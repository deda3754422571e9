import { useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { useWorkspaceCatalogue } from "../../capacity/useWorkspaceCatalogue";
import { connectedClientNames } from "../../board/api";
import { splitFormats, typeLabel } from "../../tasks";
import { useDetail } from "../context";
import { firstClient } from "../opening";
import { formatCategories, formatToggle, platformToggle, type FieldChange } from "./changes";
import { Block } from "./DetailsTab";
import { PlatformIcon } from "./PlatformIcon";
import { AUTOMATION_TEXTS, automationState } from "./summary";

const TOGGLE = "inline-flex items-center gap-1.5 rounded-full border px-2.5 py-1 text-sm";
const ON = "border-violet-500 bg-violet-50 text-violet-800 dark:bg-violet-950 dark:text-violet-200";
const OFF = "border-neutral-300 text-neutral-700 hover:bg-neutral-50 dark:border-neutral-700 dark:text-neutral-200 dark:hover:bg-neutral-800";

/** "Formato e publicação": formats by category, platforms and what will be posted. */
export function FormatPanel() {
  const t = useTranslate();
  const { task, workspaceId, canEdit, clients, instagram, update } = useDetail();
  const catalogue = useWorkspaceCatalogue(workspaceId || undefined);
  const categories = formatCategories(catalogue.categories);
  const chosen = splitFormats(task.format);
  const apply = (change: FieldChange) => update(change.fields, change.log);
  const toggleFormat = (format: string) => apply(formatToggle(task, format, catalogue.categories, t));
  const known = new Set([...catalogue.formats, ...categories.flatMap((category) => category.services.map((service) => service.name.trim()))]);
  const client = firstClient(task);
  const connected = client !== undefined && connectedClientNames(clients).has(client);
  const state = AUTOMATION_TEXTS[automationState(task, connected)];

  return (
    <div className="space-y-5">
      <Block title={t("Tipo de tarefa")}>
        <p className="text-xs text-neutral-600 dark:text-neutral-400">{t("Abra uma categoria e marque os formatos. O tipo do card é definido pela categoria escolhida.")}</p>
        {categories.length > 0 ? (
          <div className="space-y-2">
            {categories.map((category) => (
              <CategoryToggles key={category.id} name={category.name} formats={category.services.filter((service) => !service.hidden).map((service) => service.name.trim())} chosen={chosen} disabled={!canEdit} onToggle={toggleFormat} />
            ))}
          </div>
        ) : (
          <div className="flex flex-wrap gap-2">
            {catalogue.formats.map((format) => (
              <button key={format} type="button" aria-pressed={chosen.includes(format)} disabled={!canEdit} onClick={() => toggleFormat(format)} className={`${TOGGLE} ${chosen.includes(format) ? ON : OFF}`}>
                {format}
              </button>
            ))}
          </div>
        )}
        {chosen.length > 0 && (
          <div className="flex flex-wrap items-center gap-2 text-sm" data-testid="chosen-formats">
            <span className="text-xs text-neutral-600 dark:text-neutral-400">{t("Selecionados:")}</span>
            {chosen.map((format) => {
              const outside = !known.has(format);
              return (
                <button
                  key={format}
                  type="button"
                  disabled={!canEdit}
                  title={outside ? t("Formato fora do catálogo — clique para remover") : t('Remover "{f}"', { f: format })}
                  aria-label={outside ? t("Formato fora do catálogo — clique para remover") : t('Remover "{f}"', { f: format })}
                  onClick={() => toggleFormat(format)}
                  className={`rounded-full px-2 py-0.5 text-xs ${outside ? "bg-amber-100 text-amber-900 dark:bg-amber-900 dark:text-amber-100" : "bg-violet-100 text-violet-800 dark:bg-violet-900 dark:text-violet-100"}`}
                >
                  {format} ×
                </button>
              );
            })}
          </div>
        )}
        <p className="text-sm">
          <span className="text-neutral-600 dark:text-neutral-400">{t("Tipo do card:")}</span> <strong data-testid="card-type">{typeLabel(task.type, t)}</strong>
        </p>
      </Block>

      <Block title={t("Plataformas")}>
        <p className="text-xs text-neutral-600 dark:text-neutral-400">{t("Em quais redes este conteúdo será publicado (pode escolher mais de uma).")}</p>
        <div className="flex flex-wrap gap-2">
          {catalogue.platforms.map((platform) => {
            const on = (task.socials ?? []).includes(platform);
            return (
              <button key={platform} type="button" aria-pressed={on} disabled={!canEdit} onClick={() => apply(platformToggle(task.socials, platform, t))} className={`${TOGGLE} ${on ? ON : OFF}`}>
                <PlatformIcon name={platform} />
                {platform}
              </button>
            );
          })}
        </div>
      </Block>

      {instagram && (
        <Block title={t("Automação da publicação")} aside={connected && <span className="text-xs font-medium text-emerald-700 dark:text-emerald-400">@{client} {t("conectado")}</span>}>
          <div className="rounded-md border border-neutral-200 p-3 dark:border-neutral-800" data-testid="automation-state">
            <p className="text-sm font-semibold">{t(state.title)}</p>
            <p className="text-xs text-neutral-600 dark:text-neutral-400">{t(state.text)}</p>
          </div>
        </Block>
      )}
    </div>
  );
}

/** One category: closed until clicked, or open while one of its formats is chosen. */
function CategoryToggles({ name, formats, chosen, disabled, onToggle }: { name: string; formats: string[]; chosen: readonly string[]; disabled: boolean; onToggle: (format: string) => void }) {
  const t = useTranslate();
  const picked = formats.filter((format) => chosen.includes(format)).length;
  const [clicked, setClicked] = useState(false);
  const open = clicked || picked > 0;
  return (
    <div className="rounded-md border border-neutral-200 dark:border-neutral-800">
      <button type="button" aria-expanded={open} onClick={() => setClicked(!open)} className="flex w-full items-center gap-2 px-3 py-2 text-left text-sm">
        <span aria-hidden>{open ? "▾" : "▸"}</span>
        <span className="flex-1 font-medium">{name}</span>
        <span className="text-xs text-neutral-600 dark:text-neutral-400">
          {picked > 0 ? `${picked} ${picked === 1 ? t("selecionado") : t("selecionados")}` : `${formats.length} ${formats.length === 1 ? t("formato") : t("formatos")}`}
        </span>
      </button>
      {open && (
        <div className="flex flex-wrap gap-2 border-t border-neutral-200 px-3 py-2 dark:border-neutral-800">
          {formats.length === 0 ? (
            <p className="text-xs text-neutral-500">{t("Sem itens nesta categoria.")}</p>
          ) : (
            formats.map((format) => (
              <button key={format} type="button" aria-pressed={chosen.includes(format)} disabled={disabled} onClick={() => onToggle(format)} className={`${TOGGLE} ${chosen.includes(format) ? ON : OFF}`}>
                {format}
              </button>
            ))
          )}
        </div>
      )}
    </div>
  );
}
