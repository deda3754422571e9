import { useTranslate } from "../i18n/LocaleProvider";

export function PageLoading({ fullScreen = false }: { fullScreen?: boolean }) {
  const t = useTranslate();
  return (
    <div className={`flex items-center justify-center text-sm text-neutral-500 ${fullScreen ? "min-h-full" : "p-10"}`}>
      {t("Carregando…")}
    </div>
  );
}

export function FullScreenLoading() {
  return <PageLoading fullScreen />;
}
