import { useEffect, useState } from "react";
import { useStore } from "../../state/store";
import { useTranslate } from "../../i18n/LocaleProvider";
import { hostInternals, type HostInternals } from "../internals";
import { scheduleUpdateChecks, UpdateBannerModel, type BannerView, type UpdaterPort } from "./bannerModel";
import { INDETERMINATE } from "./progress";
import { checkForUpdate, restartProgram } from "./updater";

function hostUpdater(internals: HostInternals | undefined): UpdaterPort | undefined {
  if (!internals) return undefined;
  return { check: () => checkForUpdate(internals), restart: () => restartProgram(internals) };
}

/** Offers a published update over every page; outside the desktop host it never checks and shows nothing. */
export function UpdateBanner() {
  const [model] = useState(() => new UpdateBannerModel(hostUpdater(hostInternals()), Date.now));
  const view = useStore(model.store);

  useEffect(() => {
    if (!model.canCheck) return;
    return scheduleUpdateChecks(model, { window, document });
  }, [model]);

  if (view.state === "idle" || view.state === "none" || view.state === "dismissed") return null;
  return <UpdateCard view={view} onUpdate={() => void model.updateNow()} onDismiss={() => model.dismiss()} />;
}

interface UpdateCardProps {
  view: BannerView;
  onUpdate: () => void;
  onDismiss: () => void;
}

function UpdateCard({ view, onUpdate, onDismiss }: UpdateCardProps) {
  const t = useTranslate();
  return (
    <div
      role="status"
      className="fixed right-4 bottom-4 z-[2147483000] w-80 max-w-[calc(100vw-32px)] rounded-xl bg-neutral-900 p-4 text-white opacity-100 shadow-2xl ring-1 ring-white/10 transition-opacity duration-200 starting:opacity-0"
    >
      <div className="flex items-start gap-3">
        <div className="mt-0.5 shrink-0 text-indigo-300">{view.state === "available" ? <DownloadIcon /> : <Spinner />}</div>
        <div className="min-w-0 flex-1">
          <p className="text-sm font-semibold">{t("Nova atualização disponível")}</p>
          {view.state === "available" && (
            <>
              <p className="mt-0.5 text-xs text-neutral-400">{t("Versão {version}", { version: view.version })}</p>
              <div className="mt-3 flex gap-2">
                <button
                  type="button"
                  onClick={onUpdate}
                  className="rounded-md bg-indigo-600 px-3 py-1.5 text-xs font-semibold text-white hover:bg-indigo-500"
                >
                  {t("Atualizar agora")}
                </button>
                <button
                  type="button"
                  onClick={onDismiss}
                  className="rounded-md px-3 py-1.5 text-xs font-medium text-neutral-300 hover:bg-white/10 hover:text-white"
                >
                  {t("Depois")}
                </button>
              </div>
            </>
          )}
          {view.state === "downloading" && <DownloadProgressBar percent={view.progress} />}
          {view.state === "installing" && (
            <p className="mt-0.5 text-xs text-neutral-400">{t("Instalando… o app vai reiniciar.")}</p>
          )}
        </div>
        {view.state === "available" && (
          <button
            type="button"
            onClick={onDismiss}
            aria-label={t("Fechar")}
            title={t("Fechar")}
            className="-mt-1 -mr-1 shrink-0 rounded-md p-1 text-neutral-400 hover:bg-white/10 hover:text-white"
          >
            <CloseIcon />
          </button>
        )}
      </div>
    </div>
  );
}

function DownloadProgressBar({ percent }: { percent: number }) {
  const t = useTranslate();
  const indeterminate = percent === INDETERMINATE;
  return (
    <div className="mt-2">
      <div className="flex items-center justify-between text-xs text-neutral-400">
        <span>{t("Baixando…")}</span>
        <span className="tabular-nums">{indeterminate ? "" : `${percent}%`}</span>
      </div>
      {/* Without a known size the bar has no value, which assistive technology reads as "busy". */}
      <div role="progressbar" aria-label={t("Baixando…")} aria-valuemin={0} aria-valuemax={100} aria-valuenow={indeterminate ? undefined : percent} className="mt-1.5 h-1.5 overflow-hidden rounded-full bg-white/10">
        <div
          className={`h-full rounded-full bg-indigo-500 ${indeterminate ? "w-1/3 animate-pulse" : "transition-[width] duration-200"}`}
          style={indeterminate ? undefined : { width: `${percent}%` }}
        />
      </div>
    </div>
  );
}

function DownloadIcon() {
  return (
    <svg width="20" height="20" viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
      <path d="M12 3v12" />
      <path d="m7 10 5 5 5-5" />
      <path d="M5 21h14" />
    </svg>
  );
}

function Spinner() {
  return <span aria-hidden="true" className="block h-5 w-5 animate-spin rounded-full border-2 border-white/25 border-t-indigo-300" />;
}

function CloseIcon() {
  return (
    <svg width="14" height="14" viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="2" strokeLinecap="round" aria-hidden="true">
      <path d="M6 6l12 12M18 6 6 18" />
    </svg>
  );
}
