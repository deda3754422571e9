import { useEffect } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { api } from "../../api/core";
import { signOutHere } from "../../app/signOut";
import { useStoredUser } from "../../app/useStoredUser";

/** Stand-in for the workspace pages: says who is signed in and offers to leave. */
export default function SignedInHome() {
  const t = useTranslate();
  const user = useStoredUser();

  useEffect(() => {
    // Refreshes the stored user; a session that ended elsewhere surfaces here as a 401.
    api.me().catch(() => undefined);
  }, []);

  return (
    <main className="flex min-h-full items-center justify-center bg-neutral-50 px-4 dark:bg-neutral-950">
      <div className="w-full max-w-md space-y-4 rounded-xl border border-neutral-200 bg-white p-6 text-center shadow-sm dark:border-neutral-800 dark:bg-neutral-900">
        <img src="/kestrel.svg" alt={t("Talvora")} className="mx-auto h-12 w-12" />
        <p className="text-lg font-semibold text-neutral-900 dark:text-neutral-50" data-testid="signed-in-user">
          {t("Você entrou como {name}.", { name: user?.name || user?.email || "—" })}
        </p>
        {user?.email && <p className="text-sm text-neutral-500">{user.email}</p>}
        <p className="text-sm text-neutral-600 dark:text-neutral-300">
          {t("As páginas do workspace ainda não estão disponíveis nesta versão.")}
        </p>
        <button
          type="button"
          onClick={signOutHere}
          className="rounded-md border border-neutral-300 px-4 py-2 text-sm font-medium text-neutral-800 hover:bg-neutral-100 dark:border-neutral-700 dark:text-neutral-100 dark:hover:bg-neutral-800"
        >
          {t("Sair")}
        </button>
      </div>
    </main>
  );
}
