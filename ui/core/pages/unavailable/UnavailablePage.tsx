import { Link, useLocation } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";

/** Shown for pages this version does not have yet, instead of a page that pretends to work. */
export default function UnavailablePage() {
  const t = useTranslate();
  const { pathname } = useLocation();
  return (
    <main className="flex min-h-full items-center justify-center bg-neutral-50 px-4 dark:bg-neutral-950">
      <div className="w-full max-w-md space-y-3 rounded-xl border border-neutral-200 bg-white p-6 text-center shadow-sm dark:border-neutral-800 dark:bg-neutral-900">
        <img src="/kestrel.svg" alt={t("Talvora")} className="mx-auto h-12 w-12" />
        <h1 className="text-lg font-semibold text-neutral-900 dark:text-neutral-50">{t("Página ainda não disponível")}</h1>
        <p className="text-sm text-neutral-600 dark:text-neutral-300">
          {t("A página {path} ainda não está disponível nesta versão do Talvora.", { path: pathname })}
        </p>
        <Link to="/board" className="inline-block text-sm font-medium text-violet-600 hover:underline">
          {t("Ir para o início")}
        </Link>
      </div>
    </main>
  );
}
