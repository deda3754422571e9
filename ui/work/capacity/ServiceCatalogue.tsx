import { useEffect, useState } from "react";
import { errorText } from "../../core/http/errorText";
import { loadDictionaries } from "../../core/i18n/dictionaries";
import { useLocale, useTranslate } from "../../core/i18n/LocaleProvider";
import { getToken } from "../../core/session/session";
import { cardClass, errorTextClass, inputClass, mutedTextClass, primaryButtonClass } from "../../core/ui/styles";
import { useActiveWorkspaceId } from "../../core/workspace/useActiveWorkspaceId";
import { formatsOffered } from "../tasks";
import { capacityApi, type CapacityApi } from "./api";
import { CategoryCard } from "./CategoryCard";
import { StudioStatusLine } from "./StudioStatusLine";
import { useServiceCatalogue } from "./useServiceCatalogue";

/** Settings section "Serviços": categories, their services and base hours, and the studio status. */
export function ServiceCatalogue({ api = capacityApi }: { api?: CapacityApi }) {
  const t = useTranslate();
  useWorkTexts();
  const workspaceId = useActiveWorkspaceId();
  const catalogue = useServiceCatalogue(workspaceId, t, api);
  const { categories, loading, loadError, status, notice } = catalogue.state;
  const [newName, setNewName] = useState("");
  const [creating, setCreating] = useState(false);

  async function create() {
    const name = newName.trim();
    if (!name || creating) return;
    setCreating(true);
    if (await catalogue.createCategory(name)) setNewName("");
    setCreating(false);
  }

  let body;
  if (!workspaceId || !getToken()) body = <p className={errorTextClass}>{t("Sessao expirada. Faca login novamente.")}</p>;
  else if (loading && !categories) body = <p className={mutedTextClass}>{t("Carregando servicos…")}</p>;
  else if (!categories) body = <p className={errorTextClass}>{errorText(loadError, t("Falha ao carregar os servicos."))}</p>;
  else {
    body = (
      <>
        <StudioStatusLine status={status} />
        <div className="flex gap-2">
          <label className="flex-1">
            <span className="sr-only">{t("Nova categoria")}</span>
            <input
              className={inputClass}
              value={newName}
              placeholder={t("Ex.: Redes Sociais, Impresso, Motion, Site, Aplicativo…")}
              onChange={(event) => setNewName(event.target.value)}
              onKeyDown={(event) => event.key === "Enter" && void create()}
            />
          </label>
          <button type="button" className={primaryButtonClass} disabled={creating || newName.trim() === ""} onClick={() => void create()}>
            {creating ? t("Criando…") : t("+ Criar categoria")}
          </button>
        </div>
        {notice && (
          <p role="alert" className={errorTextClass}>
            {notice}
          </p>
        )}
        <p className="text-xs text-neutral-500" data-testid="formats-offered">
          {t("Formatos oferecidos nos cards:")} {formatsOffered(categories).join(", ")}
        </p>
        {categories.length === 0 ? (
          <p className={mutedTextClass}>{t("Nenhuma categoria ainda. Crie a primeira acima.")}</p>
        ) : (
          <ul className="space-y-3">
            {categories.map((category) => (
              <CategoryCard key={category.id} category={category} actions={catalogue} />
            ))}
          </ul>
        )}
      </>
    );
  }

  return (
    <section className={`${cardClass} space-y-3`} aria-labelledby="service-catalogue-title" data-testid="service-catalogue">
      <h2 id="service-catalogue-title" className="text-base font-semibold text-neutral-900 dark:text-neutral-50">
        {t("Serviços")}
      </h2>
      <p className={mutedTextClass}>
        {t("Crie cada")} <strong>{t("categoria")}</strong> {t("(Redes Sociais, Impresso, Motion…) e cadastre os")} <strong>{t("servicos")}</strong>{" "}
        {t("dentro dela (Feed, Story, Cardapio…), com as horas-base de producao. Os formatos dos cards e a previsao de prazo saem daqui.")}
      </p>
      {body}
    </section>
  );
}

/**
 * The settings page belongs to the core, whose route loads only core texts; this
 * section's texts live with the work pages, so it loads them and draws again.
 */
function useWorkTexts(): void {
  const { locale } = useLocale();
  const [, setLoaded] = useState(false);
  useEffect(() => {
    let live = true;
    loadDictionaries(locale, "work").then(
      () => live && setLoaded(true),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [locale]);
}
