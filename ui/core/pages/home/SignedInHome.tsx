import { useRef } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { LiveCursorLayer, PresenceBar, usePointerBroadcast, useLivePresence } from "../../realtime";
import { useStoredUser } from "../../app/useStoredUser";
import { getActiveWorkspace } from "../../workspace/activeWorkspace";
import { useActiveWorkspaceId } from "../../workspace/useActiveWorkspaceId";

/** Stand-in for the board until it is built: says who is signed in, in which workspace, and that the page is not here yet. */
export default function SignedInHome() {
  const t = useTranslate();
  const user = useStoredUser();
  // Re-read when the shell settles (or changes) the active workspace.
  const workspaceId = useActiveWorkspaceId();
  const workspace = workspaceId ? getActiveWorkspace() : undefined;
  // Who else is on the board, and their pointers, until the live board takes this place.
  const presence = useLivePresence(workspaceId, "board");
  const area = useRef<HTMLDivElement>(null);
  usePointerBroadcast(area, presence.emitCursor);

  return (
    <div ref={area} className="relative flex min-h-full flex-col items-center justify-center gap-4 px-4 py-10" data-testid="presence-area">
      <PresenceBar online={presence.online} />
      <div className="w-full max-w-md space-y-4 rounded-xl border border-neutral-200 bg-white p-6 text-center shadow-sm dark:border-neutral-800 dark:bg-neutral-900">
        <img src="/kestrel.svg" alt={t("Talvora")} className="mx-auto h-12 w-12" />
        <p className="text-lg font-semibold text-neutral-900 dark:text-neutral-50" data-testid="signed-in-user">
          {t("Você entrou como {name}.", { name: user?.name || user?.email || "—" })}
        </p>
        {user?.email && <p className="text-sm text-neutral-500">{user.email}</p>}
        {workspace && (
          <p className="text-sm text-neutral-700 dark:text-neutral-200" data-testid="shown-workspace">
            {t("Workspace: {name}", { name: workspace.name })}
          </p>
        )}
        <p className="text-sm text-neutral-600 dark:text-neutral-300">{t("O quadro de tarefas ainda não está disponível nesta versão.")}</p>
      </div>
      <LiveCursorLayer store={presence.store} />
    </div>
  );
}
