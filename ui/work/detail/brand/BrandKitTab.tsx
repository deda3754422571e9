import { useEffect, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { saveFile } from "../../../core/storage/images";
import { useDetail } from "../context";
import { brandKitOf, fileNameOf, isEmptyKit } from "./brandKit";

const COPIED_MS = 1400;

/** The card's client (the first one that is not "—"), and its record when the workspace has it. */
export function useCardClient() {
  const { task, clients } = useDetail();
  const name = task.clients.find((c) => c && c !== "—");
  return { name, record: name ? clients.find((c) => c.name === name) : undefined };
}

const downloadButton = "rounded px-1.5 py-0.5 text-xs font-medium text-violet-700 hover:bg-violet-50 dark:text-violet-300 dark:hover:bg-violet-900/30";

/** "Brandkit": the client's logos, colours, fonts and patterns from its own brand fields. */
export function BrandKitTab() {
  const t = useTranslate();
  const { name, record } = useCardClient();
  const kit = brandKitOf(record);
  if (isEmptyKit(kit)) {
    return (
      <div className="rounded-xl border border-dashed border-neutral-300 p-6 text-center dark:border-neutral-700" data-testid="brandkit-empty">
        <p className="font-semibold text-neutral-800 dark:text-neutral-100">{t("Sem brandkit cadastrado")}</p>
        <p className="mt-1 text-sm text-neutral-500">{t("O cliente {name} ainda não tem logos, cores ou fontes na biblioteca.", { name: name ?? "—" })}</p>
      </div>
    );
  }
  const pictures = (title: string, addresses: readonly string[], fallback: string) =>
    addresses.length > 0 && (
      <section>
        <h4 className="text-sm font-semibold text-neutral-800 dark:text-neutral-100">{title}</h4>
        <ul className="mt-2 grid grid-cols-2 gap-2 sm:grid-cols-4">
          {addresses.map((address, i) => (
            <li key={i} className="overflow-hidden rounded-lg border border-neutral-200 dark:border-neutral-700">
              <img src={address} alt={fileNameOf(address, fallback)} className="h-24 w-full bg-neutral-50 object-contain p-2 dark:bg-neutral-800" />
              <button type="button" className={`m-1 ${downloadButton}`} onClick={() => saveFile(address, fileNameOf(address, `${fallback}-${i + 1}`))}>
                {t("⬇ Baixar")}
              </button>
            </li>
          ))}
        </ul>
      </section>
    );
  return (
    <div className="flex flex-col gap-5" data-testid="brandkit">
      {pictures(t("Logos"), kit.logos, "logo")}
      {kit.colors.length > 0 && (
        <section>
          <h4 className="text-sm font-semibold text-neutral-800 dark:text-neutral-100">{t("Cores")}</h4>
          <p className="text-xs text-neutral-500">{t("Clique no swatch pra copiar o HEX.")}</p>
          <ul className="mt-2 flex flex-wrap gap-3">
            {kit.colors.map((colour, i) => (
              <Swatch key={`${colour}-${i}`} colour={colour} />
            ))}
          </ul>
        </section>
      )}
      {kit.fonts.length > 0 && (
        <section>
          <h4 className="text-sm font-semibold text-neutral-800 dark:text-neutral-100">{t("Fontes")}</h4>
          <ul className="mt-2 flex flex-col gap-1">
            {kit.fonts.map((address, i) => {
              const file = fileNameOf(address, `${t("Fonte")} ${i + 1}`);
              return (
                <li key={i} className="flex items-center justify-between rounded-md border border-neutral-200 px-3 py-2 text-sm dark:border-neutral-700">
                  <span className="truncate text-neutral-800 dark:text-neutral-100">{file}</span>
                  <button type="button" className={downloadButton} onClick={() => saveFile(address, file)}>
                    {t("⬇ Baixar fonte")}
                  </button>
                </li>
              );
            })}
          </ul>
        </section>
      )}
      {pictures(t("Padrões"), kit.patterns, "padrao")}
    </div>
  );
}

function Swatch({ colour }: { colour: string }) {
  const t = useTranslate();
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);
  return (
    <li>
      <button
        type="button"
        onClick={() => {
          void navigator.clipboard?.writeText(colour).then(() => setCopied(true), () => undefined);
        }}
        className="flex flex-col items-center gap-1 text-xs text-neutral-600 dark:text-neutral-300"
      >
        <span className="h-12 w-12 rounded-lg border border-neutral-200 shadow-sm dark:border-neutral-700" style={{ background: colour }} />
        {copied ? t("copiado!") : colour}
      </button>
    </li>
  );
}
