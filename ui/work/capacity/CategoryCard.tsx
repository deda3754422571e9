import { useState } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { inputClass, mutedTextClass, secondaryButtonClass } from "../../core/ui/styles";
import { deleteCategoryQuestion, parseBaseHours } from "./catalogue";
import { ServiceRow } from "./ServiceRow";
import type { CatalogueActions } from "./useServiceCatalogue";
import type { CapacityCategory } from "./types";

const smallButton = "rounded-md border border-neutral-300 px-2 py-1 text-xs hover:bg-neutral-100 dark:border-neutral-700 dark:hover:bg-neutral-800";

/** One category: its name (renamed in place), hiding, deletion with confirmation, and its services. */
export function CategoryCard({ category, actions }: { category: CapacityCategory; actions: CatalogueActions }) {
  const t = useTranslate();
  const [renaming, setRenaming] = useState(false);
  const [draft, setDraft] = useState(category.name);
  const [confirming, setConfirming] = useState(false);
  const count = category.services.length;

  function commitName() {
    setRenaming(false);
    const name = draft.trim();
    if (name !== "" && name !== category.name) void actions.updateCategory(category.id, { name }, "Falha ao renomear categoria.");
    else setDraft(category.name);
  }

  const question = deleteCategoryQuestion(count);
  return (
    <li className="space-y-2 rounded-lg border border-neutral-200 p-3 dark:border-neutral-800" data-testid="capacity-category">
      <div className="flex flex-wrap items-center gap-2">
        {renaming ? (
          <input
            autoFocus
            aria-label={t("Nome da categoria")}
            className={`${inputClass} max-w-xs`}
            value={draft}
            onChange={(event) => setDraft(event.target.value)}
            onBlur={commitName}
            onKeyDown={(event) => {
              if (event.key === "Enter") commitName();
              if (event.key === "Escape") {
                setDraft(category.name);
                setRenaming(false);
              }
            }}
          />
        ) : (
          <button
            type="button"
            disabled={category.isSystem}
            className="text-left font-semibold text-neutral-900 disabled:cursor-default dark:text-neutral-50"
            onClick={() => {
              setDraft(category.name);
              setRenaming(true);
            }}
          >
            {category.name}
          </button>
        )}
        {category.isSystem && <span className="rounded bg-neutral-100 px-1.5 text-xs text-neutral-600 dark:bg-neutral-800">{t("Fixo")}</span>}
        {category.hidden && <span className="rounded bg-amber-100 px-1.5 text-xs text-amber-800">{t("oculto")}</span>}
        <span className="text-xs text-neutral-500">
          {count} {count === 1 ? t("servico") : t("servicos")}
        </span>
        <span className="ml-auto flex gap-1">
          <button
            type="button"
            className={smallButton}
            onClick={() => void actions.updateCategory(category.id, { hidden: !category.hidden }, "Falha ao ocultar categoria.")}
          >
            {category.hidden ? t("Reexibir") : t("Ocultar")}
          </button>
          {!category.isSystem && (
            <button type="button" className={`${smallButton} text-red-700`} onClick={() => setConfirming(true)}>
              {t("Excluir categoria")}
            </button>
          )}
        </span>
      </div>
      {confirming && (
        <div role="alertdialog" className="flex flex-wrap items-center gap-2 rounded-md bg-red-50 p-2 text-sm text-red-800 dark:bg-red-950 dark:text-red-200">
          <span>{question.params ? t("Excluir categoria e {n} servico(s)?", question.params) : t("Excluir categoria?")}</span>
          <button
            type="button"
            className="rounded-md bg-red-600 px-2 py-1 text-xs font-semibold text-white"
            onClick={() => {
              setConfirming(false);
              void actions.deleteCategory(category.id);
            }}
          >
            {t("Excluir")}
          </button>
          <button type="button" className={smallButton} onClick={() => setConfirming(false)}>
            {t("Cancelar")}
          </button>
        </div>
      )}
      {count === 0 ? (
        <p className={mutedTextClass}>{t("Nenhum servico nesta categoria ainda.")}</p>
      ) : (
        <ul className="divide-y divide-neutral-100 dark:divide-neutral-800">
          {category.services.map((service) => (
            <ServiceRow key={service.id} service={service} actions={actions} />
          ))}
        </ul>
      )}
      <NewServiceForm categoryId={category.id} actions={actions} />
    </li>
  );
}

function NewServiceForm({ categoryId, actions }: { categoryId: string; actions: CatalogueActions }) {
  const t = useTranslate();
  const [name, setName] = useState("");
  const [hours, setHours] = useState("");
  const [adding, setAdding] = useState(false);
  const baseHours = parseBaseHours(hours);
  const valid = name.trim() !== "" && baseHours !== undefined;

  async function add() {
    if (!valid || adding || baseHours === undefined) return;
    setAdding(true);
    if (await actions.createService(categoryId, name.trim(), baseHours)) {
      setName("");
      setHours("");
    }
    setAdding(false);
  }

  return (
    <div className="flex flex-wrap gap-2">
      <label className="min-w-40 flex-1">
        <span className="sr-only">{t("Novo servico")}</span>
        <input className={inputClass} value={name} placeholder={t("Ex.: Feed, Story, Cardapio Metade A4 Vertical…")} onChange={(event) => setName(event.target.value)} />
      </label>
      <label className="w-24">
        <span className="sr-only">{t("Horas-base")}</span>
        <input className={inputClass} inputMode="numeric" value={hours} placeholder={t("8")} onChange={(event) => setHours(event.target.value)} />
      </label>
      <button type="button" className={secondaryButtonClass} disabled={!valid || adding} onClick={() => void add()}>
        {t("+ Adicionar servico")}
      </button>
    </div>
  );
}
