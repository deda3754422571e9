import { useState, type ReactNode } from "react";
import { useTranslate } from "../i18n/LocaleProvider";
import { Dialog } from "../ui/Dialog";
import { displayHost, safeHref } from "./safeHref";

interface ExternalLinkModalProps {
  href: string | null | undefined;
  children: ReactNode;
  className?: string;
}

/** A button that, after a confirmation, opens an outside address in a new window without opener or referrer. */
export function ExternalLinkModal({ href, children, className }: ExternalLinkModalProps) {
  const t = useTranslate();
  const [open, setOpen] = useState(false);
  const address = (href ?? "").trim();

  function proceed() {
    const safe = safeHref(address);
    if (safe) window.open(safe, "_blank", "noopener,noreferrer");
    setOpen(false);
  }

  return (
    <>
      <button type="button" disabled={!address} onClick={() => setOpen(true)} className={className}>
        {children}
      </button>
      {open && (
        <Dialog title={t("Você está saindo do Talvora")} onClose={() => setOpen(false)}>
          <p className="text-sm text-neutral-600 dark:text-neutral-300">
            {t("Você está indo para um link externo")} {t("({host}). Não nos responsabilizamos pelas informações que advirão do acesso ao link.", { host: displayHost(address) })}
          </p>
          <div className="flex justify-end gap-2">
            <button type="button" onClick={() => setOpen(false)} className="rounded-md border border-neutral-300 px-3 py-1.5 text-sm dark:border-neutral-700">
              {t("Cancelar")}
            </button>
            <button type="button" onClick={proceed} className="rounded-md bg-violet-600 px-3 py-1.5 text-sm font-medium text-white hover:bg-violet-700">
              {t("Continuar")}
            </button>
          </div>
        </Dialog>
      )}
    </>
  );
}
