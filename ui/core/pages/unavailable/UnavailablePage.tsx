import { Link, useLocation } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { CenteredPage } from "../../ui/CenteredPage";

/** Shown for pages this version does not have yet, instead of a page that pretends to work. */
export default function UnavailablePage() {
  const t = useTranslate();
  const { pathname } = useLocation();
  return (
    <CenteredPage title={t("Página ainda não disponível")} lead={t("A página {path} ainda não está disponível nesta versão do Talvora.", { path: pathname })} width="md" card>
      <p className="text-center">
        <Link to="/board" className="text-sm font-medium text-violet-600 hover:underline">
          {t("Ir para o início")}
        </Link>
      </p>
    </CenteredPage>
  );
}
