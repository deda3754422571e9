import type { ReactNode } from "react";
import { useTranslate } from "../i18n/LocaleProvider";
import { mutedTextClass } from "./styles";

const WIDTH = { sm: "max-w-sm", md: "max-w-md", lg: "max-w-lg", "2xl": "max-w-2xl" } as const;
const CARD = "rounded-xl border border-neutral-200 bg-white p-6 shadow-sm dark:border-neutral-800 dark:bg-neutral-900";

interface CenteredPageProps {
  title: ReactNode;
  /** The line under the title. */
  lead?: ReactNode;
  width?: keyof typeof WIDTH;
  /** On a white card instead of the page's grey. */
  card?: boolean;
  children?: ReactNode;
}

/** A page outside the shell (sign-in, workspace choice, onboarding, a page not there yet): one centred column under the logo, title and lead. */
export function CenteredPage({ title, lead, width = "sm", card = false, children }: CenteredPageProps) {
  const t = useTranslate();
  return (
    <main className="flex min-h-full items-center justify-center bg-neutral-50 px-4 py-10 dark:bg-neutral-950">
      <div className={`w-full ${WIDTH[width]} space-y-5 ${card ? CARD : ""}`}>
        <header className="flex flex-col items-center gap-2 text-center">
          <img src="/kestrel.svg" alt={t("Talvora")} className="h-12 w-12" />
          <h1 className="text-xl font-semibold text-neutral-900 dark:text-neutral-50">{title}</h1>
          {lead && <p className={mutedTextClass}>{lead}</p>}
        </header>
        {children}
      </div>
    </main>
  );
}
