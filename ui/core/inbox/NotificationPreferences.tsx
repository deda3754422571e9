import { useCallback, useEffect, useRef, useState } from "react";
import { errorText } from "../http/errorText";
import { useTranslate } from "../i18n/LocaleProvider";
import { secondaryButtonClass } from "../ui/styles";
import { inboxApi, type InboxApi } from "./api";
import { channelOn, flipChannel, groupCatalog } from "./model";
import type { NotificationChannel, NotificationPrefs, NotificationSettings } from "./types";

export const SAVE_DELAY_MS = 450;
export const SAVED_SHOWN_MS = 1_800;

const CHANNELS: { key: NotificationChannel; label: string }[] = [
  { key: "email", label: "E-mail" },
  { key: "windows", label: "Windows" },
  { key: "android", label: "Android" },
];

type Api = Pick<InboxApi, "getNotificationSettings" | "updateNotificationSettings">;

function Switch({ on, label, onFlip }: { on: boolean; label: string; onFlip(): void }) {
  return (
    <button type="button" role="switch" aria-checked={on} aria-label={label} onClick={onFlip} className={`relative h-5 w-9 shrink-0 rounded-full transition-colors ${on ? "bg-violet-600" : "bg-neutral-300 dark:bg-neutral-700"}`}>
      <span className={`absolute top-0.5 h-4 w-4 rounded-full bg-white shadow transition-all ${on ? "left-[18px]" : "left-0.5"}`} />
    </button>
  );
}

/** The "Notificações" settings: one switch per type and channel, saved shortly after the last flip. */
export function NotificationPreferences({ api = inboxApi }: { api?: Api }) {
  const t = useTranslate();
  const [settings, setSettings] = useState<NotificationSettings | undefined>();
  const [loadError, setLoadError] = useState<string | undefined>();
  const [round, setRound] = useState(0);
  const [prefs, setPrefs] = useState<NotificationPrefs>({});
  const [saved, setSaved] = useState(false);
  const [saveFailed, setSaveFailed] = useState(false);
  const saveTimer = useRef<number | undefined>(undefined);
  const savedTimer = useRef<number | undefined>(undefined);
  // Counts flips, so an answer to an older save does not undo a newer flip.
  const version = useRef(0);
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
      window.clearTimeout(saveTimer.current);
      window.clearTimeout(savedTimer.current);
    };
  }, []);

  useEffect(() => {
    let current = true;
    // A fresh load starts from nothing shown, so a stale panel never takes a flip.
    // eslint-disable-next-line react-hooks/set-state-in-effect -- reset before the load this effect starts
    setSettings(undefined);
    setLoadError(undefined);
    api.getNotificationSettings().then(
      (loaded) => {
        if (!current) return;
        setSettings(loaded);
        setPrefs(loaded.prefs);
      },
      (error: unknown) => current && setLoadError(errorText(error, "")),
    );
    return () => {
      current = false;
    };
  }, [api, round]);

  const save = useCallback(
    (sent: NotificationPrefs, sentVersion: number) => {
      api.updateNotificationSettings(sent).then(
        (kept) => {
          if (!alive.current) return;
          if (version.current === sentVersion) setPrefs(kept);
          setSaveFailed(false);
          setSaved(true);
          window.clearTimeout(savedTimer.current);
          savedTimer.current = window.setTimeout(() => setSaved(false), SAVED_SHOWN_MS);
        },
        () => {
          if (!alive.current) return;
          setSaved(false);
          setSaveFailed(true);
        },
      );
    },
    [api],
  );

  function flip(type: string, channel: NotificationChannel) {
    const next = flipChannel(prefs, type, channel);
    setPrefs(next);
    version.current += 1;
    const sentVersion = version.current;
    window.clearTimeout(saveTimer.current);
    saveTimer.current = window.setTimeout(() => save(next, sentVersion), SAVE_DELAY_MS);
  }

  return (
    <section className="space-y-4 rounded-xl border border-neutral-200 bg-white p-5 dark:border-neutral-800 dark:bg-neutral-900">
      <header className="flex items-start justify-between gap-2">
        <div>
          <h2 className="text-base font-semibold text-neutral-900 dark:text-neutral-50">{t("Notificações")}</h2>
          <p className="text-sm text-neutral-500 dark:text-neutral-400">{t("Escolha como ser avisado de cada novidade. As notificações dentro do app continuam aparecendo.")}</p>
        </div>
        {saved && <span className="shrink-0 text-sm text-emerald-600 dark:text-emerald-400">{t("Salvo")}</span>}
      </header>
      {saveFailed && (
        <p role="alert" className="text-sm text-red-600 dark:text-red-400">
          {t("Não foi possível salvar. Tente de novo.")}
        </p>
      )}
      {loadError !== undefined ? (
        <div role="alert" className="space-y-2">
          <p className="text-sm font-medium text-red-700 dark:text-red-300">{t("Não foi possível carregar suas preferências.")}</p>
          {loadError && <p className="text-sm text-red-600 dark:text-red-400">{loadError}</p>}
          <button type="button" onClick={() => setRound((n) => n + 1)} className={secondaryButtonClass}>
            {t("Tentar de novo")}
          </button>
        </div>
      ) : settings === undefined ? (
        <div aria-busy="true" className="space-y-2">
          {[0, 1, 2].map((n) => (
            <div key={n} data-testid="placeholder-row" className="h-12 animate-pulse rounded-lg bg-neutral-100 dark:bg-neutral-800" />
          ))}
        </div>
      ) : settings.catalog.length === 0 ? (
        <p className="text-sm text-neutral-500 dark:text-neutral-400">{t("Nenhuma notificação configurável por enquanto.")}</p>
      ) : (
        groupCatalog(settings.catalog).map(({ group, entries }) => (
          <div key={group} className="space-y-1">
            <h3 className="text-xs font-semibold uppercase tracking-wide text-neutral-500 dark:text-neutral-400">{t(group)}</h3>
            <ul className="divide-y divide-neutral-100 dark:divide-neutral-800">
              {entries.map((entry) => (
                <li key={entry.key} className="flex items-center gap-4 py-2.5">
                  <div className="min-w-0 flex-1">
                    <p className="text-sm font-medium text-neutral-900 dark:text-neutral-100">{entry.label}</p>
                    {entry.description && <p className="text-xs text-neutral-500 dark:text-neutral-400">{entry.description}</p>}
                  </div>
                  {CHANNELS.map((channel) => (
                    <label key={channel.key} className="flex flex-col items-center gap-1 text-[11px] text-neutral-500 dark:text-neutral-400">
                      <span aria-hidden="true">{t(channel.label)}</span>
                      <Switch on={channelOn(prefs, entry.key, channel.key)} label={t("{channel} para: {label}", { channel: t(channel.label), label: entry.label })} onFlip={() => flip(entry.key, channel.key)} />
                    </label>
                  ))}
                </li>
              ))}
            </ul>
          </div>
        ))
      )}
      <p className="text-xs text-neutral-500 dark:text-neutral-400">{t("As alterações são salvas automaticamente.")}</p>
    </section>
  );
}
